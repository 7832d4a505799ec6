#pragma once
// Grid and spreadsheet routines of the utility unit: the "Exportar" spreadsheet of the
// indicator screens and the dispatch monitor, sorting a grid by a clicked column title, and
// the check-box picture and toggling of 0/1 columns. They keep no state.
#include "foundation/data/TClientDataSet.h"

#include <QList>
#include <QStringList>
#include <QString>

#include <functional>

class QBrush;
class QIODevice;
class QPainter;
class QPixmap;
class QRect;

// Runs the writing step of an export (a window puts it under its wait window).
using TExecutorGravacao = std::function<void(const std::function<void()>& gravar)>;

// Asks for a file name (save dialog "Exportar Consulta", "Planilha Excel|*.xls") and writes
// the table there as an XML spreadsheet, then shows "Exportação realizada com sucesso!", with
// what the file could not hold on the lines below it (GravarPlanilhaExcel's list).
// Cancelling writes nothing and shows nothing; a writing error is raised (no box shown).
// The table is walked from its first to its last row and is left at the last one. The
// writing alone (not the dialog, not the box) goes through `executar` when one is given.
void ExportarExcel(TClientDataSet& tabela, const TExecutorGravacao& executar = {});

// The spreadsheet itself, without dialog or box: XML Spreadsheet 2003 text in UTF-16
// little-endian with a byte-order mark, lines ended by CR LF. Exported columns: the visible
// fields, except those named "Ativo", "Excluir" or "Remover" (any case). The worksheet is
// named after the program's title. NULL numbers and Booleans are empty cells; Booleans are
// the numbers 1 and 0 shown as True and False. Returns what the file could not hold as the
// grid shows it (characters XML cannot carry, values that are no number), one Portuguese
// sentence per kind; empty when nothing.
QStringList GravarPlanilhaExcel(TClientDataSet& tabela, QIODevice& destino);
// Same, into a file (replaced only once completely written); raises EVexaErro on failure.
QStringList GravarPlanilhaExcel(TClientDataSet& tabela, const QString& arquivo);

// Title click: the field becomes the first key of the table's index, the keys clicked
// before follow, most recent first; every key ascending. Each name is kept with a blank on
// each side (" A ; B ") so that one name never matches inside another.
void OrdenarPorColuna(TClientDataSet& tabela, const QString& campo);

// Owner drawing of a 0/1 cell: fills the rectangle with the brush, then draws picture 0 or 1
// (16 pixels wide) centred on the column, one pixel below the top; other values leave the
// cell empty.
void DesenharImagemCelula(const TClientDataSet::TCampo& campo, int larguraColuna, QPainter& canvas,
                          const QBrush& pincel, const QList<QPixmap>& imagens, const QRect& retangulo);

// Click on a 0/1 column: flips 0 and 1 in the current row (NULL reads as 0) and posts it; any
// other value is posted unchanged. Nothing happens on an empty table.
void AlternarMarcacao(TClientDataSet& tabela, const QString& campo);
