/*
 * Keeps the dispatch area's batch balance and supplies the dispatch monitor's figures. Salvar and
 * ListarEstoque pass this area's queries to the shared stock helpers. Each of the six monitor
 * functions hands its own query to Abrir. Abrir turns the two screen dates into SQL date text,
 * binds all seven filters by name and returns the opened query's rows. Both dates are converted
 * before the query is touched, so a bad date raises while the query is still as it was.
 */
#include "model/receiving/TEstoqueExpedicao.h"

#include "foundation/text/TConversao.h"
#include "foundation/data/TQuery.h"
#include "foundation/text/TRelogio.h"
#include "model/receiving/TdmEstoqueExpedicao.h"
#include "model/receiving/uEstoque.h"

namespace {
// A date edit's text as "yyyy-mm-dd": the empty edit is today.
QString DataSql(const QString& pTexto)
{
    // Only the exact mask text counts as empty; any other text goes to TConversao::TextoParaData
    // and may raise there. The mask gives today's date from TRelogio; a "dd/mm/yyyy" edit gives
    // that day.
    const QDate data = pTexto == TEstoqueExpedicao::DataVazia ? TRelogio::Agora().date() : TConversao::TextoParaData(pTexto);
    // In Qt's format, capital MM is the month; lowercase mm would be minutes.
    return data.toString(QStringLiteral("yyyy-MM-dd"));
}
} // namespace

// DataSql compares against this exact text. It has two spaces, a slash, two spaces, a slash and
// four spaces, so it matches the mask of an empty edit.
const QString TEstoqueExpedicao::DataVazia = QStringLiteral("  /  /    ");

int TEstoqueExpedicao::Salvar(int pCodigoLote, int pQtdLote)
{
    return AplicarAlteracaoSaldo(*dmEstoqueExpedicao->qrySalvar, {{"pCdLote", pCodigoLote}, {"pQtLote", pQtdLote}});
}

DataPacket TEstoqueExpedicao::ListarEstoque(const QString& pProduto, const QString& pLote)
{
    return ListarPorProdutoLote(*dmEstoqueExpedicao->qryListarEstoque, pProduto, pLote);
}

DataPacket TEstoqueExpedicao::Abrir(TQuery* pQry, int pCdCliente, int pCdCargaIni, int pCdCargaFin,
                                    const QString& pDtSaidaIni, const QString& pDtSaidaFin, int pCdRotaIni,
                                    int pCdRotaFin)
{
    // Converted first, so a conversion error leaves the query's open state and its parameters
    // unchanged.
    const QString inicial = DataSql(pDtSaidaIni);
    const QString final = DataSql(pDtSaidaFin);
    // Closing lets the new parameter values take effect when the query opens again.
    pQry->Close();
    pQry->ParamByName(QStringLiteral("pCdCliente")).Value = pCdCliente;
    pQry->ParamByName(QStringLiteral("pDtSaidaIni")).Value = inicial;
    pQry->ParamByName(QStringLiteral("pDtSaidaFin")).Value = final;
    pQry->ParamByName(QStringLiteral("pCdCargaIni")).Value = pCdCargaIni;
    pQry->ParamByName(QStringLiteral("pCdCargaFin")).Value = pCdCargaFin;
    pQry->ParamByName(QStringLiteral("pCdRotaIni")).Value = pCdRotaIni;
    pQry->ParamByName(QStringLiteral("pCdRotaFin")).Value = pCdRotaFin;
    // The query stays open after its rows are taken; the next call closes it before rebinding.
    pQry->Open();
    return pQry->Data();
}

DataPacket TEstoqueExpedicao::Monitor(int pCdCliente, int pCdCargaIni, int pCdCargaFin, const QString& pDtSaidaIni,
                                      const QString& pDtSaidaFin, int pCdRotaIni, int pCdRotaFin)
{
    // The monitors differ only in the query they pass; every filter reaches Abrir unchanged.
    return Abrir(dmEstoqueExpedicao->QryMonitor, pCdCliente, pCdCargaIni, pCdCargaFin, pDtSaidaIni, pDtSaidaFin,
                 pCdRotaIni, pCdRotaFin);
}

DataPacket TEstoqueExpedicao::MonitorSaidas(int pCdCliente, int pCdCargaIni, int pCdCargaFin,
                                            const QString& pDtSaidaIni, const QString& pDtSaidaFin, int pCdRotaIni,
                                            int pCdRotaFin)
{
    return Abrir(dmEstoqueExpedicao->QryMonitorSaidas, pCdCliente, pCdCargaIni, pCdCargaFin, pDtSaidaIni,
                 pDtSaidaFin, pCdRotaIni, pCdRotaFin);
}

DataPacket TEstoqueExpedicao::MonitorVolumes(int pCdCliente, int pCdCargaIni, int pCdCargaFin,
                                             const QString& pDtSaidaIni, const QString& pDtSaidaFin, int pCdRotaIni,
                                             int pCdRotaFin)
{
    return Abrir(dmEstoqueExpedicao->QryMonitorVolumes, pCdCliente, pCdCargaIni, pCdCargaFin, pDtSaidaIni,
                 pDtSaidaFin, pCdRotaIni, pCdRotaFin);
}

DataPacket TEstoqueExpedicao::MonitorProdutos(int pCdCliente, int pCdCargaIni, int pCdCargaFin,
                                              const QString& pDtSaidaIni, const QString& pDtSaidaFin, int pCdRotaIni,
                                              int pCdRotaFin)
{
    return Abrir(dmEstoqueExpedicao->QryMonitorProdutos, pCdCliente, pCdCargaIni, pCdCargaFin, pDtSaidaIni,
                 pDtSaidaFin, pCdRotaIni, pCdRotaFin);
}

DataPacket TEstoqueExpedicao::MonitorCargas(int pCdCliente, int pCdCargaIni, int pCdCargaFin,
                                            const QString& pDtSaidaIni, const QString& pDtSaidaFin, int pCdRotaIni,
                                            int pCdRotaFin)
{
    return Abrir(dmEstoqueExpedicao->QryMonitorCargas, pCdCliente, pCdCargaIni, pCdCargaFin, pDtSaidaIni,
                 pDtSaidaFin, pCdRotaIni, pCdRotaFin);
}

DataPacket TEstoqueExpedicao::MonitorClientes(int pCdCliente, int pCdCargaIni, int pCdCargaFin,
                                              const QString& pDtSaidaIni, const QString& pDtSaidaFin, int pCdRotaIni,
                                              int pCdRotaFin)
{
    // Like the other monitors, this query is given the same seven parameter names, with the dates
    // already in "yyyy-MM-dd" form.
    return Abrir(dmEstoqueExpedicao->QryMonitorClientes, pCdCliente, pCdCargaIni, pCdCargaFin, pDtSaidaIni,
                 pDtSaidaFin, pCdRotaIni, pCdRotaFin);
}
