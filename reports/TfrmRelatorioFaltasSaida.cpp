/*
 * Pivot report of outbound shortages: date groups on Data, the product in rows, ten filter fields,
 * and six summed shortage quantities. Each search reads the picking address mask and then reloads
 * the rows for the date range. CamposCalculados passes each loaded packet through
 * ComEnderecoMascarado with that mask, so the mask must be current before the rows arrive.
 */
#include "reports/TfrmRelatorioFaltasSaida.h"

#include "model/shipping/TSaida.h"
#include "reports/TGradePivo.h"
#include "reports/uIndicadoresSaida.h"

#include <QLineEdit>

TfrmRelatorioFaltasSaida::TfrmRelatorioFaltasSaida(TSessao& sessao, QWidget* parent) : TfrmPadraoRelatorioCubo(sessao, parent)
{
    setWindowTitle(QStringLiteral("Relatório de Faltas da Saída"));
    QList<TCampoPivo> c = CamposData(QStringLiteral("Data"));
    // The product goes in the rows at position 2, after the date groups.
    c << TCampoPivo::Grupo("Produto", "nmProduto", TAreaPivo::Linha, 2);
    const char* const filtros[][2] = {{"Cód. Saída", "cdSaida"}, {"Nº Documento", "nrDocumento"},
                                      {"Tipo", "nmSaidaTipo"},   {"Cód. Cliente", "cdCliente"},
                                      {"Cliente", "nmCliente"},  {"Cód. Rota", "cdRota"},
                                      {"Rota", "nmRota"},        {"Cód. Produto", "cdProduto"},
                                      {"Endereço", "Endereco"},  {"Setor", "nmEnderecoSetor"}};
    // i is each filter's position, so the ten filters appear in the order of the table.
    for (int i = 0; i < 10; ++i)
        c << TCampoPivo::Grupo(QString::fromUtf8(filtros[i][0]), QString::fromUtf8(filtros[i][1]), TAreaPivo::Filtro, i);
    const char* const dados[][2] = {{"Não Impresso", "qtNaoImpressa"},           {"Falta Automática", "qtFaltaAutomatica"},
                                    {"Falta Conferência", "qtFaltaConferencia"}, {"Pendentes", "qtPendente"},
                                    {"Cancelados", "qtCancelada"},               {"Falta Total", "qtFaltaTotal"}};
    // The six quantities take data positions 0 to 5 in the table order, each summed and shown as a
    // grouped integer.
    for (int i = 0; i < 6; ++i)
        c << TCampoPivo::Dado(QString::fromUtf8(dados[i][0]), QString::fromUtf8(dados[i][1]), i, TResumoPivo::Soma,
                              QStringLiteral("###,###,###,###0"));
    cboRelatorio->DefinirCampos(c);
}

QList<TCampoDef> TfrmRelatorioFaltasSaida::CamposRelatorio() const
{
    QList<TCampoDef> c = {{"cdSaida", TTipoCampo::ftLargeint},        {"Data", TTipoCampo::ftDateTime},
                          {"nrDocumento", TTipoCampo::ftString, 255}, {"nmSaidaTipo", TTipoCampo::ftString, 255},
                          {"cdCliente", TTipoCampo::ftInteger},       {"nmCliente", TTipoCampo::ftString, 255},
                          {"cdRota", TTipoCampo::ftInteger},          {"nmRota", TTipoCampo::ftString, 255},
                          {"cdProduto", TTipoCampo::ftLargeint},      {"nmProduto", TTipoCampo::ftString, 255},
                          {"nmEndereco", TTipoCampo::ftString, 255},  {"nmEnderecoSetor", TTipoCampo::ftString, 255}};
    // The six counts are appended as integers after the twelve descriptive columns, in the same
    // order as the data fields.
    for (const char* n : {"qtNaoImpressa", "qtFaltaAutomatica", "qtFaltaConferencia", "qtPendente", "qtCancelada", "qtFaltaTotal"})
        c.append({QString::fromLatin1(n), TTipoCampo::ftInteger});
    return c;
}

DataPacket TfrmRelatorioFaltasSaida::CamposCalculados(const DataPacket& pacote) const
{
    // Uses the mask read by the last search; before any search it is an empty QString.
    return ComEnderecoMascarado(pacote, vgMascaraPicking);
}

void TfrmRelatorioFaltasSaida::PesquisarRegistros()
{
    TfrmPadraoRelatorioCubo::PesquisarRegistros();
    // Read before FecharCds and AtribuirCds, so the packet being loaded is masked with the current
    // parameter.
    vgMascaraPicking = LerParametro(QStringLiteral("endMascaraPicking"));
    FecharCds();
    AtribuirCds(TSaida::RelatorioFaltas(TextoData(edtDataInicial), TextoData(edtDataFinal)));
}
