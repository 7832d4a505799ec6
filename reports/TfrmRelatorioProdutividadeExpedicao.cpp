/*
 * Dispatch productivity cube built on the date groups of dtExpedicao: route and client fields are
 * filters, and the data fields count client rows and sum orders, volumes and units.
 * PesquisarRegistros fills it from TCarga for the period typed.
 */
#include "reports/TfrmRelatorioProdutividadeExpedicao.h"

#include "model/shipping/TCarga.h"
#include "reports/TGradePivo.h"

#include <QLineEdit>

TfrmRelatorioProdutividadeExpedicao::TfrmRelatorioProdutividadeExpedicao(TSessao& sessao, QWidget* parent)
    : TfrmPadraoRelatorioCubo(sessao, parent)
{
    setWindowTitle(QStringLiteral("Relatório de Produtividade da Expedição"));
    const QString formato = QStringLiteral("###,###,###,###0");
    QList<TCampoPivo> c = CamposData(QStringLiteral("dtExpedicao"));
    // Label and column of each filter; i, its position in this table, becomes the filter index.
    const char* const filtros[][2] = {{"Cód. Rota", "cdRota"}, {"Rota", "nmRota"}, {"Cód. Cliente", "cdCliente"}, {"Cliente", "nmCliente"}};
    for (int i = 0; i < 4; ++i)
        c << TCampoPivo::Grupo(QString::fromUtf8(filtros[i][0]), QString::fromLatin1(filtros[i][1]), TAreaPivo::Filtro, i).SemDados();
    // the rows of the cell that carry a client, not the distinct clients
    c << TCampoPivo::Dado("Clientes", "cdCliente", 0, TResumoPivo::Contagem, formato)
      << TCampoPivo::Dado("Saídas", "qtSaidas", 1, TResumoPivo::Soma, formato)
      << TCampoPivo::Dado("Volumes", "qtVolumes", 2, TResumoPivo::Soma, formato)
      << TCampoPivo::Dado("Unidades", "qtUnidades", 3, TResumoPivo::Soma, formato);
    cboRelatorio->DefinirCampos(c);
}

QList<TCampoDef> TfrmRelatorioProdutividadeExpedicao::CamposRelatorio() const
{
    // The columns the rows must carry, by name and type, matching the fields the constructor
    // groups and sums.
    return {{"dtExpedicao", TTipoCampo::ftDateTime}, {"cdRota", TTipoCampo::ftInteger},
            {"nmRota", TTipoCampo::ftString, 255},   {"cdCliente", TTipoCampo::ftInteger},
            {"nmCliente", TTipoCampo::ftString, 255}, {"qtSaidas", TTipoCampo::ftInteger},
            {"qtVolumes", TTipoCampo::ftInteger},     {"qtUnidades", TTipoCampo::ftInteger}};
}

void TfrmRelatorioProdutividadeExpedicao::PesquisarRegistros()
{
    TfrmPadraoRelatorioCubo::PesquisarRegistros();
    // After the base step, the old rows are closed before the period's rows are assigned.
    FecharCds();
    AtribuirCds(TCarga::RelatorioProdutividade(TextoData(edtDataInicial), TextoData(edtDataFinal)));
}
