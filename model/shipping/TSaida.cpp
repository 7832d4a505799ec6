#include "model/shipping/TSaida.h"

#include "foundation/EVexaErro.h"
#include "foundation/TLoggerSingleton.h"
#include "foundation/TQuery.h"
#include "foundation/uDepuracao.h"
#include "foundation/uFuncoes.h"
#include "model/shipping/TdmSaida.h"


const QString TSaida::ArquivoSqlProdutividade = QStringLiteral("IndicadorProdu.Sql");

namespace {

// The period the user typed, checked without a log line.
TPeriodo Periodo(const QString& pDataInicial, const QString& pDataFinal)
{
    const QDate inicial = ConverterData(pDataInicial, QStringLiteral("Data Inicial"));
    const QDate final_ = ConverterData(pDataFinal, QStringLiteral("Data Final"));
    if (final_ < inicial)
        throw EVexaErro(QStringLiteral("Datas inválidas!\rA Data Inicial não pode ser maior que a Data Final"));
    return TPeriodo{inicial, final_};
}

DataPacket Abrir(TQuery& q)
{
    q.Open();
    return q.Data();
}

// Closes the query and sets the period; the caller opens it.
TQuery& PrepararPeriodo(TQuery* q, const QString& pDataInicial, const QString& pDataFinal)
{
    const TPeriodo p = Periodo(pDataInicial, pDataFinal);
    q->Close();
    q->ParamByName(QStringLiteral("pDataInicial")).Value = p.InicialSql();
    q->ParamByName(QStringLiteral("pDataFinal")).Value = p.FinalSql();
    return *q;
}

DataPacket AbrirMes(TQuery* q, int pMes, int pAno)
{
    q->Close();
    q->ParamByName(QStringLiteral("pMes")).Value = pMes;
    q->ParamByName(QStringLiteral("pAno")).Value = pAno;
    return Abrir(*q);
}

} // namespace

DataPacket TSaida::RelatorioEficienciaSeparacao(const QString& pDataInicial, const QString& pDataFinal)
{
    return Abrir(PrepararPeriodo(dmSaida->qryRelatorioEficienciaSeparacao, pDataInicial, pDataFinal));
}

DataPacket TSaida::RelatorioFaltas(const QString& pDataInicial, const QString& pDataFinal)
{
    return Abrir(PrepararPeriodo(dmSaida->qryRelatorioFaltas, pDataInicial, pDataFinal));
}

DataPacket TSaida::RelatorioProdutividadeGeral(const QString& pDataInicial, const QString& pDataFinal)
{
    TQuery& q = PrepararPeriodo(dmSaida->qryRelatorioProdutividadeGeral, pDataInicial, pDataFinal);
    if (DepuradorPresente()) // for whoever looks into a figure with a debugger
        GravarSql(q, ArquivoSqlProdutividade, QStringLiteral("TSaida"));
    return Abrir(q);
}

DataPacket TSaida::RelatorioProdutividadeSeparacao(const QString& pDataInicial, const QString& pDataFinal)
{
    return Abrir(PrepararPeriodo(dmSaida->qryRelatorioProdutividadeSeparacao, pDataInicial, pDataFinal));
}

DataPacket TSaida::RelatorioReconferencia(const QString& pDataInicial, const QString& pDataFinal,
                                          const QString& pCdUsuario, int pEndSetor)
{
    TQuery& q = PrepararPeriodo(dmSaida->qryRelatorioReconferencia, pDataInicial, pDataFinal);
    q.ParamByName(QStringLiteral("pCdUsuario")).Value = pCdUsuario;
    q.ParamByName(QStringLiteral("pCdEnderecoSetor")).Value = pEndSetor;
    return Abrir(q);
}

DataPacket TSaida::ProducaoDiaria(int pMes, int PAno) { return AbrirMes(dmSaida->QryProducaoDiaria, pMes, PAno); }

DataPacket TSaida::ProdDiaItem(int pMes, int PAno) { return AbrirMes(dmSaida->QryProdDiaItem, pMes, PAno); }

DataPacket TSaida::ProducaoDiariaExcl(int pMes, int PAno) { return AbrirMes(dmSaida->QryProducaoDiariaExcl, pMes, PAno); }

DataPacket TSaida::DhsSaidaAnual(int pAnoBase, int pMesBase)
{
    TQuery* q = dmSaida->QryDhsSaidaAnual;
    q->Close();
    q->ParamByName(QStringLiteral("pAnoBase")).Value = pAnoBase;
    q->ParamByName(QStringLiteral("pMesBase")).Value = pMesBase;
    return Abrir(*q);
}

DataPacket TSaida::RelatorioProdutividadeIndividual(int pCodigoUsuario, int pTipo)
{
    TQuery* q = nullptr;
    switch (pTipo) {
    case 0: q = dmSaida->qryRelatorioProdutividadeIndividualNoDia; break;
    case 1: q = dmSaida->qryRelatorioProdutividadeIndividualNoMes; break;
    case 2: q = dmSaida->qryRelatorioProdutividadeIndividualNoAno; break;
    default: return DataPacket();
    }
    q->Close();
    q->ParamByName(QStringLiteral("pCdUsuario")).Value = pCodigoUsuario;
    return Abrir(*q);
}
