/*
 * Pivot report of checking errors: date groups on Data, the user in rows, the error type in
 * columns, four filters, and the error count summed. Column totals are turned on after the fields
 * are set. Each search closes the old rows and loads those of the date range.
 */
#include "reports/TfrmRelatorioErrosConferencia.h"

#include "model/shipping/TSaidaVolumeErro.h"
#include "reports/TGradePivo.h"

#include <QLineEdit>

TfrmRelatorioErrosConferencia::TfrmRelatorioErrosConferencia(TSessao& sessao, QWidget* parent)
    : TfrmPadraoRelatorioCubo(sessao, parent)
{
    setWindowTitle(QStringLiteral("Relatório de Erros da Conferência"));
    QList<TCampoPivo> c = CamposData(QStringLiteral("Data"));
    // SemDados keeps these grouping fields out of the data area; user is at row position 2 and
    // type at column position 1.
    c << TCampoPivo::Grupo("Usuário", "nmUsuario", TAreaPivo::Linha, 2).SemDados()
      << TCampoPivo::Grupo("Tipo", "nmErroTipo", TAreaPivo::Coluna, 1).SemDados();
    const char* const filtros[][2] = {{"Cód. Usuário", "cdUsuario"}, {"Cód. Produto", "cdProduto"},
                                      {"Produto", "nmProduto"},      {"Setor", "nmEnderecoSetor"}};
    // Captions may hold accents and are read as UTF-8; field names are plain ASCII and read as
    // Latin-1. i sets the filter order.
    for (int i = 0; i < 4; ++i)
        c << TCampoPivo::Grupo(QString::fromUtf8(filtros[i][0]), QString::fromLatin1(filtros[i][1]), TAreaPivo::Filtro, i).SemDados();
    c << TCampoPivo::Dado("Qt. Erros", "qtErro", 0, TResumoPivo::Soma, QStringLiteral("###,###,###,###0")).SoDados();
    cboRelatorio->DefinirCampos(c);
    // Called after DefinirCampos, once the fields it totals exist.
    TotaisDeColuna();
}

QList<TCampoDef> TfrmRelatorioErrosConferencia::CamposRelatorio() const
{
    return {{"Data", TTipoCampo::ftDateTime},         {"nmErroTipo", TTipoCampo::ftString, 255},
            {"cdUsuario", TTipoCampo::ftInteger},     {"nmUsuario", TTipoCampo::ftString, 255},
            {"cdProduto", TTipoCampo::ftLargeint},    {"nmProduto", TTipoCampo::ftString, 255},
            {"nmEnderecoSetor", TTipoCampo::ftString, 255}, {"qtErro", TTipoCampo::ftInteger}};
}

void TfrmRelatorioErrosConferencia::PesquisarRegistros()
{
    TfrmPadraoRelatorioCubo::PesquisarRegistros();
    // The previous rows are closed before the packet of the new date range is attached.
    FecharCds();
    AtribuirCds(TSaidaVolumeErro::RelatorioErrosConferencia(TextoData(edtDataInicial), TextoData(edtDataFinal)));
}
