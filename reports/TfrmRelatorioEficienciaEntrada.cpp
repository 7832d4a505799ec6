/*
 * Builds the receiving efficiency report: the date layout of the period reports, six averaged
 * counts, and an efficiency column computed per cell and coloured against two parameters. Each
 * search reads the goal and acceptable levels first, then replaces the rows with those of the
 * typed period.
 */
#include "reports/TfrmRelatorioEficienciaEntrada.h"

#include "model/receiving/TEntrada.h"
#include "reports/TGradePivo.h"

#include <QLineEdit>

TfrmRelatorioEficienciaEntrada::TfrmRelatorioEficienciaEntrada(TSessao& sessao, QWidget* parent)
    : TfrmPadraoRelatorioCubo(sessao, parent)
{
    setWindowTitle(QStringLiteral("Relatório de Eficiência da Entrada"));
    QList<TCampoPivo> c = CamposData(QStringLiteral("Data"));
    const char* const dados[][2] = {{"Notas", "qtNotas"},       {"Notas Conf.", "qtNotasConferidas"},
                                    {"Volumes", "qtVolumes"},   {"Volumes Conf.", "qtVolumesConferidos"},
                                    {"Unidades", "qtUnidades"}, {"Unidades Conf.", "qtUnidadesConferidas"}};
    for (int i = 0; i < 6; ++i)
        c << TCampoPivo::Dado(QString::fromUtf8(dados[i][0]), QString::fromUtf8(dados[i][1]), i, TResumoPivo::Media,
                              QStringLiteral("###,###,###,###0"));
    // Computed per cell from that cell's own figures, so a total is the checked units of the
    // whole group in percent of its received units.
    TCampoPivo ef = TCampoPivo::Dado("Eficiência", "qtUnidadesConferidas", 6, TResumoPivo::Personalizado, "0.00%");
    ef.ColunasResumo = {QStringLiteral("qtUnidades"), QStringLiteral("qtUnidadesConferidas")};
    // A group with no received units shows 100; means of 150 checked over 200 received give 75.0.
    ef.ResumoPersonalizado = [](const TValoresCelula& v) {
        const double unidades = v.Media(QStringLiteral("qtUnidades"));
        return unidades > 0 ? v.Media(QStringLiteral("qtUnidadesConferidas")) * 100.0 / unidades : 100.0;
    };
    // Reads the limits when the cell is painted, so colours follow the last search's parameters;
    // before any search both are 0 and every non-negative value is lime.
    ef.Cor = [this](double valor) -> std::optional<QColor> {
        return CorEficiencia(valor, vgEficienciaMeta, vgEficienciaAceitavel);
    };
    c << ef;
    cboRelatorio->DefinirCampos(c);
}

QColor TfrmRelatorioEficienciaEntrada::CorEficiencia(double valor, double meta, double aceitavel)
{
    // The bounds are inclusive: with goal 95 and acceptable 85, 95 is lime, 90 yellow and 84.9
    // red.
    if (valor >= meta)
        return QColor(0x00, 0xFF, 0x00); // clLime
    if (valor >= aceitavel)
        return QColor(0xFF, 0xFF, 0x00); // clYellow
    return QColor(0xFF, 0x00, 0x00);     // clRed
}

QList<TCampoDef> TfrmRelatorioEficienciaEntrada::CamposRelatorio() const
{
    QList<TCampoDef> c = {{"Data", TTipoCampo::ftDateTime}};
    for (const char* n : {"qtNotas", "qtNotasConferidas", "qtVolumes", "qtVolumesConferidos", "qtUnidades", "qtUnidadesConferidas"})
        c.append({QString::fromLatin1(n), TTipoCampo::ftInteger});
    return c;
}

void TfrmRelatorioEficienciaEntrada::PesquisarRegistros()
{
    TfrmPadraoRelatorioCubo::PesquisarRegistros();
    // Loaded before the rows, so the cells colour against the levels of this search.
    vgEficienciaMeta = ParametroNumerico(QStringLiteral("entIndicadoresEficienciaMeta"));
    vgEficienciaAceitavel = ParametroNumerico(QStringLiteral("entIndicadoresEficienciaAceitavel"));
    FecharCds();
    // The edits go as typed, blank mask included.
    AtribuirCds(TEntrada::RelatorioEficiencia(TextoData(edtDataInicial), TextoData(edtDataFinal)));
}
