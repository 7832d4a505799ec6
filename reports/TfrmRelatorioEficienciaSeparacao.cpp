/*
 * Pivot report of picking efficiency. The constructor declares the date groups on dtSaida, seven
 * filter fields, summed requested and served units, and a custom "Eficiência" field. That field is
 * computed in each cell from the cell's two sums and coloured against 100 and a minimum. Each
 * search reads saiEficienciaMinima before reloading the rows, so the colours follow the current
 * parameter. CamposRelatorio gives the columns and types of the loaded rows.
 */
#include "reports/TfrmRelatorioEficienciaSeparacao.h"

#include "model/shipping/TSaida.h"
#include "reports/TGradePivo.h"
#include "reports/TfrmRelatorioEficienciaEntrada.h"
#include "reports/uIndicadoresSaida.h"

#include <QLineEdit>

TfrmRelatorioEficienciaSeparacao::TfrmRelatorioEficienciaSeparacao(TSessao& sessao, QWidget* parent)
    : TfrmPadraoRelatorioCubo(sessao, parent)
{
    setWindowTitle(QStringLiteral("Relatório de Eficiência da Separação"));
    // A thousands-grouped integer format shared by the two quantity fields.
    const QString formato = QStringLiteral("###,###,###,###0");
    QList<TCampoPivo> c = CamposData(QStringLiteral("dtSaida"));
    const char* const filtros[][2] = {{"Cód. Saída", "cdSaida"}, {"Tipo de Saída", "nmSaidaTipo"},
                                      {"Cód. Cliente", "cdCliente"}, {"Cliente", "nmCliente"},
                                      {"Cód. Rota", "cdRota"},   {"Rota", "nmRota"},
                                      {"Setor", "nmEnderecoSetor"}};
    // i is the field's position in the filter area, so the filters appear in the order of the
    // table.
    for (int i = 0; i < 7; ++i)
        c << TCampoPivo::Grupo(QString::fromUtf8(filtros[i][0]), QString::fromUtf8(filtros[i][1]), TAreaPivo::Filtro, i);
    c << TCampoPivo::Dado("Qtd. Solicitada", "qtSolicitada", 0, TResumoPivo::Soma, formato).SoDados()
      << TCampoPivo::Dado("Qtd. Atendida", "qtAtendida", 1, TResumoPivo::Soma, formato).SoDados();
    // Per cell from the cell's own sums, totals included.
    TCampoPivo ef = TCampoPivo::Dado("Eficiência", "qtAtendida", 2, TResumoPivo::Personalizado, QStringLiteral("0.00%"));
    ef.ColunasResumo = {QStringLiteral("qtSolicitada"), QStringLiteral("qtAtendida")};
    ef.ResumoPersonalizado = [](const TValoresCelula& v) {
        // Served over requested: a cell with 90 served and 120 requested passes 90 and 120 to
        // PercentualCortado, and the result is shown with the 0.00% format.
        return PercentualCortado(SomaInteira(v.Soma(QStringLiteral("qtAtendida"))),
                                 SomaInteira(v.Soma(QStringLiteral("qtSolicitada"))));
    };
    // Nothing requested: nothing to judge.
    ef.CorCelula = [this](double valor, const TValoresCelula& v) -> std::optional<QColor> {
        // A requested sum of zero or less returns no colour, so the cell keeps its default look.
        if (SomaInteira(v.Soma(QStringLiteral("qtSolicitada"))) <= 0)
            return std::nullopt;
        // The lambda captures this, so the colour uses the minimum read at the last search, with
        // 100 as the target.
        return TfrmRelatorioEficienciaEntrada::CorEficiencia(valor, 100, vgEficienciaMinima);
    };
    c << ef.SoDados();
    cboRelatorio->DefinirCampos(c);
}

QList<TCampoDef> TfrmRelatorioEficienciaSeparacao::CamposRelatorio() const
{
    return {{"cdSaida", TTipoCampo::ftLargeint},        {"dtSaida", TTipoCampo::ftDateTime},
            {"nmSaidaTipo", TTipoCampo::ftString, 255}, {"cdCliente", TTipoCampo::ftInteger},
            {"nmCliente", TTipoCampo::ftString, 255},   {"cdRota", TTipoCampo::ftInteger},
            {"nmRota", TTipoCampo::ftString, 255},      {"nmEnderecoSetor", TTipoCampo::ftString, 255},
            {"qtSolicitada", TTipoCampo::ftInteger},    {"qtAtendida", TTipoCampo::ftInteger}};
}

void TfrmRelatorioEficienciaSeparacao::PesquisarRegistros()
{
    TfrmPadraoRelatorioCubo::PesquisarRegistros();
    // Read after the base search and before the rows load, so the colours of the new rows use the
    // current parameter.
    vgEficienciaMinima = ParametroInteiro(QStringLiteral("saiEficienciaMinima"));
    // The old rows are closed before the new packet for the date range is attached.
    FecharCds();
    AtribuirCds(TSaida::RelatorioEficienciaSeparacao(TextoData(edtDataInicial), TextoData(edtDataFinal)));
}
