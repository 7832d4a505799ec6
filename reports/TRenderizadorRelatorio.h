#pragma once
// Lays a data packet out into pages after a template, without widgets: the same pages go to
// the preview, the printer and every export.
//
// - Every page gets the page header and the column header at the top and the page footer at
//   the bottom; the other bands follow one another down the page and a band that does not
//   fit starts a new page (a group header only starts where one row of its group fits too).
// - With a group header, rows are put in the order of the group's key (stable, so rows of a
//   group keep their order) and each run of equal keys is a group; "dia" groups a date-time
//   by its calendar day. Group headers and footers show the summaries of their own rows.
// - A form wider than the paper between the margins is reduced as a whole to fit it
//   (TModeloRelatorio::Reducao): lengths, lines and fonts alike; nothing is cut.
// - A field or variable that the data does not carry prints empty; its name is reported in
//   CamposAusentes, so the caller can log it once. Nothing here raises for missing data.
#include "foundation/data/DataPacket.h"
#include "reports/TModeloRelatorio.h"
#include "reports/TRelatorioPreparado.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QStringList>

struct TOpcoesRenderizacao {
    // Variables by name (case ignored): "vUsuario" -> "D'Ávila".
    QHash<QString, QString> Variaveis;
    QHash<QString, QImage> Imagens;
    QDateTime Agora;              // [DATE] and [TIME]
    QSet<int> GruposExpandidos;   // groups (0-based) whose folded rows are shown
    QString Titulo;
};

class TRenderizadorRelatorio {
public:
    static TRelatorioPreparado Renderizar(const TModeloRelatorio& modelo, const DataPacket& dados,
                                          const TOpcoesRenderizacao& opcoes, QStringList* camposAusentes = nullptr);
};
