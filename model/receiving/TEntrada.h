#pragma once
// The receiving invoice ("Entrada"): its report and indicator class functions (efficiency per
// day, month or year and its chart series, productivity overall and per user, the day's
// production figures, entries per product, divergent batches, minimum shelf life) and the
// queries of the receiving dashboards and of the check-in performance report.
#include "foundation/DataPacket.h"
#include "foundation/TPadrao.h"

#include <QDateTime>

// A date argument of the dashboard queries that is not valid (QDateTime()) is "no date".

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

    // Dashboard queries. Dates go as "yyyy-mm-dd" (the time of day dropped; the end bound is
    // midnight starting the final day); no start date is 1 January 1900 (no lower bound), no
    // end date 31 December 2099. pAnoBase 0: every month.
    // Checked units per month (AnoBase, MesBase, QtEntrada), the twelve months ending with
    // pMesBase/pAnoBase.
    static DataPacket DhsEntradaAnual(int pCdEntrada, const QDateTime& pDtInicial, const QDateTime& pDtFinal,
                                      const QString& pNrFiscal, int pAnoBase, int pMesBase);
    // Per sector of the month pMesBase/pAnoBase ("Não endereçado" for products without one):
    // checked (nmEnderecoSetor, QtEntrada), returned (QtDevolvida) and segregated (QtSegregada)
    // units. The returned and segregated queries take only the month and year.
    static DataPacket DhsEntradaMesSetor(int pCdEntrada, const QDateTime& pDtInicial, const QDateTime& pDtFinal,
                                         const QString& pNrFiscal, int pAnoBase, int pMesBase);
    static DataPacket DhsDevolucaoMesSetor(int pCdEntrada, const QDateTime& pDtInicial, const QDateTime& pDtFinal,
                                           const QString& pNrFiscal, int pAnoBase, int pMesBase);
    static DataPacket DhsSegregadoMesSetor(int pCdEntrada, const QDateTime& pDtInicial, const QDateTime& pDtFinal,
                                           const QString& pNrFiscal, int pAnoBase, int pMesBase);
    // Units checked per user (CdUsuario, NmUsuario, Entrada) between two checking days: the
    // confirmed lines for every invoice (0) or a checked one, the work in progress of an open one.
    static DataPacket DhsEntrPorUsuario(int pCdEntrada, const QDateTime& pDtInicial, const QDateTime& pDtFinal);
    // Units of checked invoices per sector (NmEnderecoSetor as stored, QtEntra) in a month.
    static DataPacket DhsEntrPorSetor(int pMesBase, int pAnoBase);
    // Totals of the invoices checked in a period (one row, NULL where nothing matches):
    // QtNotaFiscal, QtEntrada, QtSegregado, QtDevolvida and QtEspera (waiting-area stock of
    // their batches). No date is no bound here.
    static DataPacket DshEntrada01(int pCdEntrada, const QDateTime& pDtInicial, const QDateTime& pDtFinal);
    // Every invoice checked in the period, or entered in it and not yet checked, with its
    // units, the load's arrival, its waiting-area stock and its first and last checking start.
    static DataPacket AcompanhamentoCheckIn(const QDateTime& pDtInicial, const QDateTime& pDtFinal);
    // Units checked per operator: CdUsuario, NmUsuario, one column per sector in ascending
    // sector-code order (titled by the sector's name without "PICKING ", 0 where none) and
    // TotalSKU; rows by operator name. No date: no bound. Raises "Não há dados de CheckIn
    // nesse período!" (logged) when the period has no check-in. Writes its statement and values
    // to "DesempCheckIn.Sql" in the working folder (a failure only warns).
    static DataPacket DesempenhoCheckIn(const QDateTime& pDtInicial, const QDateTime& pDtFinal);
    // The column title of a sector in DesempenhoCheckIn, unique among pUsados (compared
    // ignoring case, as field lookups do): the name without "PICKING "; "Setor " + code when
    // nothing is left; " (" + code + ")" added while the title is taken.
    static QString TituloSetorCheckIn(int pCdSetor, const QString& pNmSetor, const QStringList& pUsados);
};
