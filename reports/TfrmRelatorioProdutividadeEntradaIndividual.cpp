/*
 * Receiving productivity per user: the constructor lays out the pivot, CamposRelatorio declares
 * the row columns and PesquisarRegistros loads the period's rows from TEntrada. Year runs across;
 * month, day and user run down, so each day splits into the users who checked. The invoice and
 * product fields are filters, and five quantities are summed.
 */
#include "reports/TfrmRelatorioProdutividadeEntradaIndividual.h"

#include "model/receiving/TEntrada.h"
#include "reports/TGradePivo.h"

#include <QLineEdit>

TfrmRelatorioProdutividadeEntradaIndividual::TfrmRelatorioProdutividadeEntradaIndividual(TSessao& sessao, QWidget* parent)
    : TfrmPadraoRelatorioCubo(sessao, parent)
{
    setWindowTitle(QStringLiteral("Relatório de Produtividade da Entrada - Individual"));
    // Row levels 0 to 2 give the nesting order: month, then day, then user.
    QList<TCampoPivo> c = {TCampoPivo::Grupo("Ano", "dtConferencia", TAreaPivo::Coluna, 0, TIntervaloGrupo::Ano),
                           TCampoPivo::Grupo("Mês", "dtConferencia", TAreaPivo::Linha, 0, TIntervaloGrupo::Mes),
                           TCampoPivo::Grupo("Dia", "dtConferencia", TAreaPivo::Linha, 1, TIntervaloGrupo::Dia),
                           TCampoPivo::Grupo("Usuário", "nmUsuario", TAreaPivo::Linha, 2)};
    const char* const filtros[][2] = {{"Cód. Entrada", "cdEntrada"}, {"Nº Nota Fiscal", "nrNotaFiscal"},
                                      {"Tipo", "nmEntradaTipo"},     {"Fornecedor", "nmFornecedor"},
                                      {"Cód. Produto", "cdProduto"}, {"Produto", "nmProduto"}};
    // The bound 6 must match the rows of filtros; i becomes the filter's position.
    for (int i = 0; i < 6; ++i)
        c << TCampoPivo::Grupo(QString::fromUtf8(filtros[i][0]), QString::fromUtf8(filtros[i][1]), TAreaPivo::Filtro, i);
    const char* const dados[][2] = {{"Volumes", "qtVolumes"},
                                    {"Unidades", "qtUnidades"},
                                    {"Qt. Entrada", "qtEntrada"},
                                    {"Qt. Segregada", "qtSegregada"},
                                    {"Qt. Devolvida", "qtDevolvida"}};
    // The bound 5 must match the rows of dados; i becomes the data index, so Volumes comes first.
    for (int i = 0; i < 5; ++i)
        c << TCampoPivo::Dado(QString::fromUtf8(dados[i][0]), QString::fromUtf8(dados[i][1]), i, TResumoPivo::Soma,
                              QStringLiteral("###,###,###,###0"));
    cboRelatorio->DefinirCampos(c);
}

QList<TCampoDef> TfrmRelatorioProdutividadeEntradaIndividual::CamposRelatorio() const
{
    QList<TCampoDef> c = {{"dtConferencia", TTipoCampo::ftDateTime}, {"cdEntrada", TTipoCampo::ftInteger}};
    for (const char* n : {"nrNotaFiscal", "nmEntradaTipo", "nmFornecedor", "nmUsuario"})
        c.append({QString::fromLatin1(n), TTipoCampo::ftString, 255});
    // The product code is declared as a large integer, unlike the entry code.
    c.append({"cdProduto", TTipoCampo::ftLargeint});
    c.append({"nmProduto", TTipoCampo::ftString, 255});
    for (const char* n : {"qtVolumes", "qtUnidades", "qtEntrada", "qtSegregada", "qtDevolvida"})
        c.append({QString::fromLatin1(n), TTipoCampo::ftInteger});
    return c;
}

void TfrmRelatorioProdutividadeEntradaIndividual::PesquisarRegistros()
{
    // The base step runs first; then the old rows are closed and the rows for the two date texts
    // are assigned.
    TfrmPadraoRelatorioCubo::PesquisarRegistros();
    FecharCds();
    AtribuirCds(TEntrada::RelatorioProdutividadeIndividual(TextoData(edtDataInicial), TextoData(edtDataFinal)));
}
