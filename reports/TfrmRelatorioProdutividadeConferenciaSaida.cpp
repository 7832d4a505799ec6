/*
 * Pivot report of outbound checking productivity per day and user. The rows bring Data as text, so
 * CamposCalculados adds a hidden date column parsed by DiaDoTexto, and the date groups are built
 * on that column. The data fields are: units summed, time summed and shown as hours, a custom
 * units-per-hour value from each cell's sums, and each cell's share of its column's units.
 * Productivity is coloured against a goal and an acceptable level, both read at each search before
 * the rows reload.
 */
#include "reports/TfrmRelatorioProdutividadeConferenciaSaida.h"

#include "model/shipping/TSaida.h"
#include "reports/TGradePivo.h"
#include "reports/TfrmRelatorioEficienciaEntrada.h"
#include "reports/uIndicadoresSaida.h"

#include <QDate>
#include <QLineEdit>

namespace {
// A thousands-grouped integer format for units, time and productivity.
const QString FORMATO = QStringLiteral("###,###,###,###0");
// The day read from the Data text, hidden: what the year, month and day fields group by.
const QString DIA = QStringLiteral("DiaConferencia");
} // namespace

TfrmRelatorioProdutividadeConferenciaSaida::TfrmRelatorioProdutividadeConferenciaSaida(TSessao& sessao, QWidget* parent)
    : TfrmPadraoRelatorioCubo(sessao, parent)
{
    setWindowTitle(QStringLiteral("Relatório de Produtividade da Conferência de Saída"));
    // The groups use the computed date column, so text that does not parse gives rows with no day.
    QList<TCampoPivo> c = CamposData(DIA);
    c << TCampoPivo::Grupo("Usuário", "nmUsuario", TAreaPivo::Linha, 2)
      << TCampoPivo::Grupo("Cód. Usuário", "cdUsuario", TAreaPivo::Filtro, 0);
    c << TCampoPivo::Dado("Unidades", "Unidades", 0, TResumoPivo::Soma, FORMATO).SoDados();
    TCampoPivo tempo = TCampoPivo::Dado("Tempo", "Tempo", 1, TResumoPivo::Soma, FORMATO);
    // The sum is kept as a number for totals; only its display becomes hours, through TempoHoras
    // of the integer sum.
    tempo.Exibicao = [](double segundos) { return TempoHoras(SomaInteira(segundos)); };
    c << tempo.SoDados();
    // Per cell from the cell's own sums, totals included.
    TCampoPivo prod = TCampoPivo::Dado("Prod. (u/h)", "Produtividade", 2, TResumoPivo::Personalizado, FORMATO);
    prod.ColunasResumo = {QStringLiteral("Unidades"), QStringLiteral("Tempo")};
    // Each cell divides its own sums: for example, 600 units and 7200 in Tempo go to
    // UnidadesPorHora(600, 7200). The result is cast to double for the pivot.
    prod.ResumoPersonalizado = [](const TValoresCelula& v) {
        return static_cast<double>(UnidadesPorHora(SomaInteira(v.Soma(QStringLiteral("Unidades"))),
                                                   SomaInteira(v.Soma(QStringLiteral("Tempo")))));
    };
    // A cell that took no time has no productivity to judge.
    prod.CorCelula = [this](double valor, const TValoresCelula& v) -> std::optional<QColor> {
        // A cell whose time sum is zero or less gets no colour.
        if (SomaInteira(v.Soma(QStringLiteral("Tempo"))) <= 0)
            return std::nullopt;
        // The lambda captures this, so the goal and acceptable level are those read at the last
        // search.
        return TfrmRelatorioEficienciaEntrada::CorEficiencia(valor, vgProdutividadeMeta, vgProdutividadeAceitavel);
    };
    c << prod.SoDados();
    // Units are summed again, but PercentualColuna shows each cell as a share of its column's
    // total with the 0.00% format.
    TCampoPivo part = TCampoPivo::Dado("Part. (%)", "Unidades", 3, TResumoPivo::Soma, QStringLiteral("0.00%"));
    part.Variacao = TVariacaoPivo::PercentualColuna;
    c << part.SoDados();
    cboRelatorio->DefinirCampos(c);
}

QDate TfrmRelatorioProdutividadeConferenciaSaida::DiaDoTexto(const QString& texto)
{
    const QString t = texto.trimmed();
    // Only the first 10 characters after trimming are read, so a trailing time is ignored.
    // "25/03/2024" parses on the first try and "2024-03-25 14:00" on the second; anything else
    // returns an invalid QDate.
    QDate d = QDate::fromString(t.left(10), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    return d;
}

QList<TCampoDef> TfrmRelatorioProdutividadeConferenciaSaida::CamposRelatorio() const
{
    // The types of the loaded rows; Data stays text of up to 10 characters, which is why the date
    // is parsed separately.
    return {{"Data", TTipoCampo::ftString, 10},     {"CdUsuario", TTipoCampo::ftInteger},
            {"NmUsuario", TTipoCampo::ftString, 50}, {"Unidades", TTipoCampo::ftInteger},
            {"Tempo", TTipoCampo::ftInteger},        {"Produtividade", TTipoCampo::ftInteger}};
}

DataPacket TfrmRelatorioProdutividadeConferenciaSaida::CamposCalculados(const DataPacket& pacote) const
{
    // The Data index is looked up once, outside the per-row lambda.
    const int data = pacote.IndiceCampoObrigatorio(QStringLiteral("Data"));
    return pacote.ComColunaCalculada({DIA, TTipoCampo::ftDate}, [&](int l) {
        const QDate d = DiaDoTexto(pacote.Texto(l, data));
        // An unparsed text gives a null QVariant, so that row has no day instead of a wrong date.
        return d.isValid() ? QVariant(d) : QVariant();
    });
}

void TfrmRelatorioProdutividadeConferenciaSaida::PesquisarRegistros()
{
    TfrmPadraoRelatorioCubo::PesquisarRegistros();
    // Both parameters are read after the base search and before the rows load, so the new cells
    // are coloured with the current values.
    vgProdutividadeMeta = ParametroNumerico(QStringLiteral("saiIndicadoresProdutividadeMeta"));
    vgProdutividadeAceitavel = ParametroNumerico(QStringLiteral("saiIndicadoresProdutividadeAceitavel"));
    FecharCds();
    AtribuirCds(TSaida::RelatorioProdutividadeGeral(TextoData(edtDataInicial), TextoData(edtDataFinal)));
}
