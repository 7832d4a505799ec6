#pragma once
// The result grids of the indicator screens: read-only, titles of numeric fields to the
// right, a title click sorts the table by that field (OrdenarPorColuna), and the cells keep
// the colours of the screen's styling function: the current row is drawn bold while the grid
// has the focus instead of being highlighted.
#include "foundation/data/DataPacket.h"
#include "foundation/data/TClientDataSetModel.h"

#include <QList>

class QTableView;
class QWidget;

// The grid on its own model of `tabela` (ModeloDaGrade gives it back).
QTableView* CriarGradeColorida(QWidget* pai, const QString& nome, TClientDataSet* tabela,
                               TClientDataSetModel::TEstilizador estilo);
TClientDataSetModel* ModeloDaGrade(const QTableView* grade);
// Columns fitted to their contents (in bold), `larga` taking the width left.
void AjustarColunasGrade(QTableView* grade, const QString& larga);

// A column of a result grid: its field, title and whether it shows.
struct TColunaGrade {
    QString Nome;
    QString Titulo;
    bool Visivel = true;
};
// The fields of a grid's dataset, in the grid's order: each column's type and size are those
// its query declares (pDeclarados, the query's descriptor), so the grid cannot drift from the
// statement; the title and visibility are the grid's own. A column the query does not declare
// raises.
QList<TCampoDef> CamposDaGrade(const QList<TCampoDef>& pDeclarados, const QList<TColunaGrade>& pColunas);
