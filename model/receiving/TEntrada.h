#pragma once
// The receiving invoice ("Entrada"): its report and indicator class functions (efficiency per
// day, month or year and its chart series, productivity overall and per user, the day's
// production figures, entries per product, divergent batches, minimum shelf life).
#include "foundation/DataPacket.h"
#include "foundation/TPadrao.h"

#include <QDateTime>

class TEntrada : public TPadrao {
public:
    QString NomeClasse() const override { return QStringLiteral("TEntrada"); }

    // Periods are the texts the user typed ("dd/mm/yyyy").
    static DataPacket RelatorioEficiencia(const QString& pDataInicial, const QString& pDataFinal);
    // Tipo 0..6: invoices, invoices checked, volumes, volumes checked, units, units checked,
    // efficiency in percent; columns Label, Value, RGB.
    static DataPacket GraficosEficiencia(const QString& pDataInicial, const QString& pDataFinal, int Tipo);
    // pTipo < 0: report form; otherwise the chart form, which stops at the current time.
    static DataPacket RelatorioEficienciaDiario(int pMes, int pAno, int pTipo);
    // pTipo 0: report form; otherwise the chart form (stopping at the current time for 1).
    static DataPacket RelatorioEficienciaMensal(int pAno, int pTipo);
    static DataPacket RelatorioProducao(const QDateTime& vData);
    static DataPacket RelatorioProducaoExcl(const QDateTime& vData);
    static DataPacket RelatorioProducaoVolume(const QDateTime& vData);
    static DataPacket RelatorioProducaoTempo(const QDateTime& vData);
    static DataPacket RelatorioProdutividadeGeral(const QString& pDataInicial, const QString& pDataFinal);
    // Also writes its statement to "ProdIndividual.Sql" in the working directory.
    static DataPacket RelatorioProdutividadeIndividual(const QString& pDataInicial, const QString& pDataFinal);
    static DataPacket RelatorioProdutividadeIndividualDiario(int pMes, int pAno, int pCodigoUsuario);
    static DataPacket RelatorioProdutividadeIndividualMensal(int pAno, int pCodigoUsuario);
    static DataPacket RelatorioEntradaPorProduto(qint64 pCodigoProduto, const QString& pCodigoLote,
                                                 const QString& pDataInicial, const QString& pDataFinal);
    static DataPacket RelatorioLotesDivergentes(const QString& pCodigo, const QString& pDataEntrada,
                                                const QString& pNotaFiscal, const QString& pDataNotaFiscal,
                                                const QString& pCodigoEntradaTipo, const QString& pCodigoFornecedor,
                                                const QString& pCodigoProduto);
    static DataPacket RelatorioLotesDivergentesProdutos(int pCodigoEntrada);
    static DataPacket RelatorioLotesDivergentesLotes(int pCodigoEntrada);
    static DataPacket RelatorioValidadeMinima(const QString& pCodEntrada, const QString& pDataInicial,
                                              const QString& pDataFinal, const QString& pCodTipo,
                                              const QString& pNotaFiscal, const QString& pCodFornecedor,
                                              const QString& pCodProduto);
};
