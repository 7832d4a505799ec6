/*
 * Pivot report of picking errors: date groups on Data, the error type in columns, four filters
 * including the station, and the error count summed. Column totals are turned on after the fields
 * are set. Each search closes the old rows and loads those of the date range.
 */
#include "reports/TfrmRelatorioErrosSeparacao.h"

#include "model/shipping/TSaidaVolumeErro.h"
#include "reports/TGradePivo.h"

#include <QLineEdit>

TfrmRelatorioErrosSeparacao::TfrmRelatorioErrosSeparacao(TSessao& sessao, QWidget* parent)
    : TfrmPadraoRelatorioCubo(sessao, parent)
{
    setWindowTitle(QStringLiteral("Relatório de Erros da Separação"));
    QList<TCampoPivo> c = CamposData(QStringLiteral("Data"));
    // The type goes in the columns at position 1 and is kept out of the data area.
    c << TCampoPivo::Grupo("Tipo", "nmErroTipo", TAreaPivo::Coluna, 1).SemDados();
    const char* const filtros[][2] = {{"Cód. Produto", "cdProduto"}, {"Produto", "nmProduto"},
                                      {"Setor", "nmEnderecoSetor"},  {"Estação", "Estacao"}};
    // Accented captions are read as UTF-8 and ASCII field names as Latin-1; i sets the filter
    // order.
    for (int i = 0; i < 4; ++i)
        c << TCampoPivo::Grupo(QString::fromUtf8(filtros[i][0]), QString::fromLatin1(filtros[i][1]), TAreaPivo::Filtro, i).SemDados();
    c << TCampoPivo::Dado("Qt. Erros", "qtErro", 0, TResumoPivo::Soma, QStringLiteral("###,###,###,###0")).SoDados();
    cboRelatorio->DefinirCampos(c);
    // Follows DefinirCampos, once the fields exist.
    TotaisDeColuna();
}

QList<TCampoDef> TfrmRelatorioErrosSeparacao::CamposRelatorio() const
{
    return {{"Data", TTipoCampo::ftDateTime},          {"nmErroTipo", TTipoCampo::ftString, 255},
            {"cdProduto", TTipoCampo::ftLargeint},     {"nmProduto", TTipoCampo::ftString, 255},
            {"nmEnderecoSetor", TTipoCampo::ftString, 255}, {"Estacao", TTipoCampo::ftString, 255},
            {"qtErro", TTipoCampo::ftInteger}};
}

void TfrmRelatorioErrosSeparacao::PesquisarRegistros()
{
    TfrmPadraoRelatorioCubo::PesquisarRegistros();
    // The previous rows are closed before the new packet is attached.
    FecharCds();
    AtribuirCds(TSaidaVolumeErro::RelatorioErrosSeparacao(TextoData(edtDataInicial), TextoData(edtDataFinal)));
}
