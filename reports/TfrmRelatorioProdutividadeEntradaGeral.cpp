/*
 * Receiving productivity cube: the constructor lays out the pivot fields, CamposRelatorio declares
 * the columns the rows carry, and PesquisarRegistros fetches the period's rows from TEntrada. Year
 * runs across, and month and day run down, all three grouped from dtConferencia; the invoice
 * fields are filters and the seven counts are summed.
 */
#include "reports/TfrmRelatorioProdutividadeEntradaGeral.h"

#include "model/receiving/TEntrada.h"
#include "reports/TGradePivo.h"

#include <QLineEdit>

namespace {
// Integer display mask with thousands grouping, shared by every data field.
const QString FORMATO = QStringLiteral("###,###,###,###0");
}

TfrmRelatorioProdutividadeEntradaGeral::TfrmRelatorioProdutividadeEntradaGeral(TSessao& sessao, QWidget* parent)
    : TfrmPadraoRelatorioCubo(sessao, parent)
{
    setWindowTitle(QStringLiteral("Relatório de Produtividade da Entrada - Geral"));
    QList<TCampoPivo> c = {
        TCampoPivo::Grupo("Ano", "dtConferencia", TAreaPivo::Coluna, 0, TIntervaloGrupo::Ano).SemDados(),
        TCampoPivo::Grupo("Mês", "dtConferencia", TAreaPivo::Linha, 0, TIntervaloGrupo::Mes).SemDados(),
        TCampoPivo::Grupo("Dia", "dtConferencia", TAreaPivo::Linha, 1, TIntervaloGrupo::Dia).SemDados(),
        TCampoPivo::Grupo("Código", "cdEntrada", TAreaPivo::Filtro, 0).SemDados(),
        TCampoPivo::Grupo("Nº Nota Fiscal", "nrNotaFiscal", TAreaPivo::Filtro, 1),
        TCampoPivo::Grupo("Tipo", "nmEntradaTipo", TAreaPivo::Filtro, 2).SemDados(),
        TCampoPivo::Grupo("Fornecedor", "nmFornecedor", TAreaPivo::Filtro, 3).SemDados()};
    // Label and column of each summed field; its position in this table becomes the field's data
    // index.
    const char* const dados[][2] = {{"Notas", "qtNotas"},         {"Itens", "qtItens"},
                                    {"Volumes", "qtVolumes"},     {"Unidades", "qtUnidades"},
                                    {"Qt. Entrada", "qtEntrada"}, {"Qt. Segregada", "qtSegregada"},
                                    {"Qt. Devolvida", "qtDevolvida"}};
    // The bound 7 must match the number of rows in dados.
    for (int i = 0; i < 7; ++i) {
        TCampoPivo d = TCampoPivo::Dado(QString::fromUtf8(dados[i][0]), QString::fromUtf8(dados[i][1]), i,
                                        TResumoPivo::Soma, FORMATO);
        d.Largura = 90;
        c << d;
    }
    cboRelatorio->DefinirCampos(c);
}

QList<TCampoDef> TfrmRelatorioProdutividadeEntradaGeral::CamposRelatorio() const
{
    // Each column the pivot uses must appear here by name and type; the counts are integers and
    // the texts hold up to 255 characters.
    QList<TCampoDef> c = {{"dtConferencia", TTipoCampo::ftDateTime}, {"cdEntrada", TTipoCampo::ftInteger},
                          {"nrNotaFiscal", TTipoCampo::ftString, 255}, {"nmEntradaTipo", TTipoCampo::ftString, 255},
                          {"nmFornecedor", TTipoCampo::ftString, 255}};
    for (const char* n : {"qtNotas", "qtItens", "qtUnidades", "qtVolumes", "qtEntrada", "qtSegregada", "qtDevolvida"})
        c.append({QString::fromLatin1(n), TTipoCampo::ftInteger});
    return c;
}

void TfrmRelatorioProdutividadeEntradaGeral::PesquisarRegistros()
{
    // The base step runs first; the old rows are then closed before the new set, queried with the
    // texts of both date edits, is assigned.
    TfrmPadraoRelatorioCubo::PesquisarRegistros();
    FecharCds();
    AtribuirCds(TEntrada::RelatorioProdutividadeGeral(TextoData(edtDataInicial), TextoData(edtDataFinal)));
}
