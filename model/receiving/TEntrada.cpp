/*
 * Serves the receiving invoice: report and dashboard datasets, loading one invoice, recording its
 * checked quantities and confirming it into stock. Most database steps use a shared statement on
 * dmEntrada, which the local helpers close, fill by parameter name, open, take as a DataPacket and
 * close again, so the next method finds it closed. Most checking changes go through Conferencia,
 * which runs the change and the recount of the product's quantities in one transaction.
 * Confirmation is Salvar: ValidarDados first, then, in a transaction retried on deadlock, a
 * re-read of the status, batch locks and checks, SalvarProdutos with its stock movements,
 * SalvarEntrada, clean-up of the checking rows and the history record, in that order.
 */
#include "model/receiving/TEntrada.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/log/TLoggerSingleton.h"
#include "foundation/data/TQuery.h"
#include "foundation/text/TRelogio.h"
#include "foundation/data/TTransacao.h"
#include "foundation/data/uImpasse.h"
#include "foundation/text/uDataHora.h"
#include "foundation/data/uDepuracao.h"
#include "foundation/text/uFuncoes.h"
#include "foundation/data/TClientDataSet.h"
#include "foundation/entity/THistorico.h"
#include "foundation/data/TLogWMS.h"
#include "model/receiving/TDmCadastroGeral.h"
#include "model/receiving/TEndereco.h"
#include "model/receiving/TLote.h"
#include "model/receiving/TMovimentacao.h"
#include "model/receiving/TProduto.h"
#include "model/receiving/TProdutoControle.h"
#include "model/receiving/TdmEntrada.h"

#include <QMap>
#include <QHash>

#include <utility>


namespace {

// The class tag given to Registrar, ValidarPeriodo, GravarSql and the diagnostic dumps made in
// this file.
const QString CLASSE = QStringLiteral("TEntrada");

// Logs "[TEntrada] " + the text (blank for "\r") at ERROR and raises the text.
[[noreturn]] void Recusar(const QString& texto)
{
    // The log copy has its carriage returns turned into spaces so the entry stays on one line; the
    // exception keeps the original text with its breaks.
    TPadrao::Registrar(CLASSE, QString(texto).replace(QLatin1Char('\r'), QLatin1Char(' ')), llError);
    throw EVexaErro(texto);
}

// Midnight of the month's first day as text, e.g. (3, 2024) gives "2024-03-01 00:00:00"; a month
// outside 1 to 12 makes the QDate invalid and is refused.
QString PrimeiroDiaDoMes(int pMes, int pAno)
{
    // Year 0 is already invalid for QDate, but negative years are valid dates, so the explicit
    // range 1 to 9999 is what refuses them and any year past 9999.
    const QDate d(pAno, pMes, 1);
    if (!d.isValid() || pAno < 1 || pAno > 9999)
        Recusar(QStringLiteral("Operação inválida!\rO Mês e o Ano informados não formam uma data válida."));
    return d.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
}

// The same for January 1 of the year, e.g. 2024 gives "2024-01-01 00:00:00"; the monthly reports
// use it since they cover a whole year.
QString PrimeiroDiaDoAno(int pAno)
{
    const QDate d(pAno, 1, 1);
    if (!d.isValid() || pAno < 1 || pAno > 9999)
        Recusar(QStringLiteral("Operação inválida!\rO Ano informado não forma uma data válida."));
    return d.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
}

// Runs the statement and returns its rows as a DataPacket, closing the statement again so the next
// method sharing it starts from a closed statement.
DataPacket Abrir(TQuery* q)
{
    q->Open();
    DataPacket p = q->Data();
    q->Close();
    return p;
}

// ValidarPeriodo checks the two texts and gives the bounds; the statement receives them in the
// form InicialSql and FinalSql produce, not the raw text typed.
DataPacket Periodo(TQuery* q, const QString& pDataInicial, const QString& pDataFinal)
{
    const TPeriodo p = TPadrao::ValidarPeriodo(CLASSE, pDataInicial, pDataFinal);
    q->Close();
    q->ParamByName(QStringLiteral("pDataInicial")).Value = p.InicialSql();
    q->ParamByName(QStringLiteral("pDataFinal")).Value = p.FinalSql();
    return Abrir(q);
}

// The production queries: inside the caller's transaction, or one of their own.
DataPacket Producao(TQuery* q, const QString& pDataInicial, const QString& dump = QString())
{
    // The transaction is committed only after the rows are read; a throw before that ends the
    // scope without Commit, so it is rolled back, and the error is logged under this class and
    // rethrown unchanged.
    try {
        TTransacao t;
        q->Close();
        q->ParamByName(QStringLiteral("pDataInicial")).Value = pDataInicial;
        // The dump is written only when a debugger is attached and the caller named a file, which
        // only RelatorioProducaoTempo does.
        if (!dump.isEmpty() && DepuradorPresente())
            GravarSql(*q, dump, CLASSE);
        DataPacket p = Abrir(q);
        t.Commit();
        return p;
    } catch (const std::exception& e) {
        TPadrao::Registrar(CLASSE, TPadrao::MensagemDe(e), llError);
        throw;
    }
}

// True for blank text and for an empty date mask: "  /  /    " loses its slashes and trims to
// nothing, so it counts as no date.
bool Vazio(const QString& texto) { return QString(texto).remove(QLatin1Char('/')).trimmed().isEmpty(); }

// Turns a typed date into a filter: no date gives "%", any value; a readable one gives
// "yyyy-MM-dd"; anything else is refused with the caller's message.
QString DataFiltro(const QString& texto, const QString& mensagem)
{
    if (Vazio(texto))
        return QStringLiteral("%");
    const QDate d = TPadrao::LerData(texto.trimmed());
    if (!d.isValid())
        Recusar(mensagem);
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// A dashboard date as the statements take it: "yyyy-mm-dd"; no date is 1 January 1900 for a
// start (which the statements read as no bound) and 31 December 2099 for an end.
QString DataPainel(const QDateTime& pData, bool pInicial)
{
    // E.g. an invalid end gives "2099-12-31", and 14:30 on 5 March 2024 as a start gives
    // "2024-03-05", since the time is dropped.
    if (!pData.isValid())
        return pInicial ? QStringLiteral("1900-01-01") : QStringLiteral("2099-12-31");
    return pData.date().toString(QStringLiteral("yyyy-MM-dd"));
}

// The base month and year of the dashboard queries; the invoice, period and invoice-number
// filters only where the statement has them.
DataPacket PorMes(TQuery* q, int pCdEntrada, const QDateTime& pDtInicial, const QDateTime& pDtFinal,
                  const QString& pNrFiscal, int pAnoBase, int pMesBase)
{
    // Only statements that declare pCdEntrada get the code, dates and invoice number, so one
    // helper serves statements with and without those filters; every statement here gets the base
    // year and month.
    q->Close();
    if (TSqlParametro* p = q->Parameters().FindParam(QStringLiteral("pCdEntrada"))) {
        p->Value = pCdEntrada;
        q->ParamByName(QStringLiteral("pDtInicial")).Value = DataPainel(pDtInicial, true);
        q->ParamByName(QStringLiteral("pDtFinal")).Value = DataPainel(pDtFinal, false);
        q->ParamByName(QStringLiteral("pNrFiscal")).Value = pNrFiscal;
    }
    q->ParamByName(QStringLiteral("pAnoBase")).Value = pAnoBase;
    q->ParamByName(QStringLiteral("pMesBase")).Value = pMesBase;
    return Abrir(q);
}


// The query closed, its values set by name.
using TValores = std::initializer_list<std::pair<const char*, QVariant>>;

// Sets each listed value by parameter name after closing the statement, so the next Open or
// ExecSQL runs with these values; the order of the list has no effect.
void Definir(TQuery* q, TValores valores)
{
    q->Close();
    for (const auto& [nome, valor] : valores)
        q->ParamByName(QString::fromLatin1(nome)).Value = valor;
}

// Closed, filled and opened in one step, leaving the shared statement closed for the next call.
DataPacket Consultar(TQuery* q, TValores valores)
{
    Definir(q, valores);
    return Abrir(q);
}

// Returns what ExecSQL returns; callers read it as the number of rows touched, e.g. Excluir treats
// 0 as invoice not found and RegistrarChegada returns whether it is above 0.
int Executar(TQuery* q, TValores valores)
{
    Definir(q, valores);
    return q->ExecSQL();
}

// The first column of the first row (0 when none).
qint64 Escalar(TQuery* q, TValores valores)
{
    // For single-value statements: a count or total is the first column of the first row, and an
    // empty result reads as 0, so a batch with nothing counted yet gives a total of 0 rather than
    // an error.
    const DataPacket p = Consultar(q, valores);
    return p.IsEmpty() ? 0 : p.Inteiro(0, 0);
}

} // namespace

// Efficiency report for a validated period, through Periodo.
DataPacket TEntrada::RelatorioEficiencia(const QString& pDataInicial, const QString& pDataFinal)
{
    return Periodo(dmEntrada->qryRelatorioEficiencia, pDataInicial, pDataFinal);
}

DataPacket TEntrada::GraficosEficiencia(const QString& pDataInicial, const QString& pDataFinal, int Tipo)
{
    const TPeriodo p = ValidarPeriodo(CLASSE, pDataInicial, pDataFinal);
    TQuery* q = dmEntrada->QryGrafEficienciaNotas;
    q->Close();
    // Unlike Periodo, this statement receives the plain dates "yyyy-MM-dd" of the validated
    // period, without time, plus the chart type.
    q->ParamByName(QStringLiteral("pDataInicial")).Value = p.Inicial.toString(QStringLiteral("yyyy-MM-dd"));
    q->ParamByName(QStringLiteral("pDataFinal")).Value = p.Final.toString(QStringLiteral("yyyy-MM-dd"));
    q->ParamByName(QStringLiteral("pTipo")).Value = Tipo;
    return Abrir(q);
}

DataPacket TEntrada::RelatorioEficienciaDiario(int pMes, int pAno, int pTipo)
{
    const QString data = PrimeiroDiaDoMes(pMes, pAno);
    // A negative pTipo selects the report statement, any other value the daily chart statement;
    // both get only the month's first day, and pTipo itself is not bound.
    TQuery* q = pTipo < 0 ? dmEntrada->qryRelatorioEficienciaDiario : dmEntrada->QryGrafEficienciaDiaria;
    q->Close();
    q->ParamByName(QStringLiteral("pData")).Value = data;
    return Abrir(q);
}

DataPacket TEntrada::RelatorioEficienciaMensal(int pAno, int pTipo)
{
    const QString data = PrimeiroDiaDoAno(pAno);
    // pTipo 0 selects the monthly report, any other value the monthly chart, and only the chart
    // also receives pTipo; both receive January 1 of the year.
    TQuery* q = pTipo == 0 ? dmEntrada->qryRelatorioEficienciaMensal : dmEntrada->QryGraphEficienciaMensal;
    q->Close();
    q->ParamByName(QStringLiteral("pData")).Value = data;
    if (pTipo != 0)
        q->ParamByName(QStringLiteral("pTipo")).Value = pTipo;
    return Abrir(q);
}

DataPacket TEntrada::RelatorioProducao(const QDateTime& vData)
{
    // The day of vData at midnight: 15:40 on a given day becomes that day at "00:00:00", the time
    // part dropped.
    return Producao(dmEntrada->QryRelatorioProducao, vData.date().toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
}

DataPacket TEntrada::RelatorioProducaoExcl(const QDateTime& vData)
{
    return Producao(dmEntrada->QryRelatorioProducaoExcl, vData.date().toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
}

DataPacket TEntrada::RelatorioProducaoVolume(const QDateTime& vData)
{
    return Producao(dmEntrada->QryRelatorioProducaoVolume, vData.date().toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
}

DataPacket TEntrada::RelatorioProducaoTempo(const QDateTime& vData)
{
    // Unlike the other production reports, this one takes the day's last second, "23:59:59", and
    // dumps its statement to TempoProducao.Txt when a debugger is present.
    return Producao(dmEntrada->QryRelatorioProducaoTempo, vData.date().toString(QStringLiteral("yyyy-MM-dd 23:59:59")),
                    QStringLiteral("TempoProducao.Txt"));
}

DataPacket TEntrada::RelatorioProdutividadeGeral(const QString& pDataInicial, const QString& pDataFinal)
{
    return Periodo(dmEntrada->qryRelatorioProdutividadeGeral, pDataInicial, pDataFinal);
}

DataPacket TEntrada::RelatorioProdutividadeIndividual(const QString& pDataInicial, const QString& pDataFinal)
{
    const TPeriodo p = ValidarPeriodo(CLASSE, pDataInicial, pDataFinal);
    TQuery* q = dmEntrada->qryRelatorioProdutividadeIndividual;
    q->Close();
    // This dump is written on every call, with no debugger check, and before the period values are
    // set.
    GravarSql(*q, QStringLiteral("ProdIndividual.Sql"), CLASSE);
    q->ParamByName(QStringLiteral("pDataInicial")).Value = p.InicialSql();
    q->ParamByName(QStringLiteral("pDataFinal")).Value = p.FinalSql();
    return Abrir(q);
}

DataPacket TEntrada::RelatorioProdutividadeIndividualDiario(int pMes, int pAno, int pCodigoUsuario)
{
    // The month and year must form a valid date; the user code is bound as given.
    const QString data = PrimeiroDiaDoMes(pMes, pAno);
    TQuery* q = dmEntrada->qryRelatorioProdutividadeIndividualDiario;
    q->Close();
    q->ParamByName(QStringLiteral("pData")).Value = data;
    q->ParamByName(QStringLiteral("pCdUsuario")).Value = pCodigoUsuario;
    return Abrir(q);
}

DataPacket TEntrada::RelatorioProdutividadeIndividualMensal(int pAno, int pCodigoUsuario)
{
    const QString data = PrimeiroDiaDoAno(pAno);
    TQuery* q = dmEntrada->qryRelatorioProdutividadeIndividualMensal;
    q->Close();
    q->ParamByName(QStringLiteral("pData")).Value = data;
    q->ParamByName(QStringLiteral("pCdUsuario")).Value = pCodigoUsuario;
    return Abrir(q);
}

DataPacket TEntrada::RelatorioEntradaPorProduto(qint64 pCodigoProduto, const QString& pCodigoLote,
                                                const QString& pDataInicial, const QString& pDataFinal)
{
    // The text of an unfilled date mask; either bound left unfilled is widened so the range covers
    // every entry, the start to "01/01/1800" and the end to "31/12/3000".
    const QString mascara = QStringLiteral("  /  /    ");
    const TPeriodo p = ValidarPeriodo(CLASSE, pDataInicial == mascara ? QStringLiteral("01/01/1800") : pDataInicial,
                                      pDataFinal == mascara ? QStringLiteral("31/12/3000") : pDataFinal);
    TQuery* q = dmEntrada->qryRelatorioEntradaPorProduto;
    q->Close();
    // Product 0 means any product and binds "%"; otherwise the code goes as text, so the parameter
    // has the same type in both cases.
    q->ParamByName(QStringLiteral("pCdProduto")).Value =
        pCodigoProduto == 0 ? QStringLiteral("%") : QString::number(pCodigoProduto);
    // An empty batch name also becomes "%"; a name of spaces is not trimmed and is passed as is.
    q->ParamByName(QStringLiteral("pNmLote")).Value = pCodigoLote.isEmpty() ? QStringLiteral("%") : pCodigoLote;
    q->ParamByName(QStringLiteral("pDataInicial")).Value = p.InicialSql();
    q->ParamByName(QStringLiteral("pDataFinal")).Value = p.FinalSql();
    return Abrir(q);
}

DataPacket TEntrada::RelatorioLotesDivergentes(const QString& pCodigo, const QString& pDataEntrada,
                                               const QString& pNotaFiscal, const QString& pDataNotaFiscal,
                                               const QString& pCodigoEntradaTipo, const QString& pCodigoFornecedor,
                                               const QString& pCodigoProduto)
{
    // When an entry code or invoice number is given, both date filters become "%" and the typed
    // dates are neither read nor validated, so a bad date is ignored rather than refused.
    const bool porDocumento = !pCodigo.trimmed().isEmpty() || !pNotaFiscal.trimmed().isEmpty();
    const QString dtEntrada = porDocumento ? QStringLiteral("%") : DataFiltro(pDataEntrada, QStringLiteral("Data da Entrada inválida!"));
    const QString dtNota =
        porDocumento ? QStringLiteral("%") : DataFiltro(pDataNotaFiscal, QStringLiteral("Data da Nota Fiscal inválida!"));
    TQuery* q = dmEntrada->qryRelatorioLotesDivergentes;
    q->Close();
    q->ParamByName(QStringLiteral("pCdEntrada")).Value = Curinga(pCodigo);
    q->ParamByName(QStringLiteral("pDtEntrada")).Value = dtEntrada;
    // A blank number gives "%"; otherwise "%" is put before the trimmed number, e.g. " 123 "
    // becomes "%123".
    q->ParamByName(QStringLiteral("pNrNotaFiscal")).Value =
        pNotaFiscal.trimmed().isEmpty() ? QStringLiteral("%") : QStringLiteral("%") + pNotaFiscal.trimmed();
    q->ParamByName(QStringLiteral("pDtNotaFiscal")).Value = dtNota;
    q->ParamByName(QStringLiteral("pCdEntradaTipo")).Value = Curinga(pCodigoEntradaTipo);
    q->ParamByName(QStringLiteral("pCdFornecedor")).Value = Curinga(pCodigoFornecedor);
    q->ParamByName(QStringLiteral("pCdProduto")).Value = Curinga(pCodigoProduto);
    return Abrir(q);
}

// The two detail lists of the divergent-batch report, this one and the next, are each bound only
// by the entry code.
DataPacket TEntrada::RelatorioLotesDivergentesProdutos(int pCodigoEntrada)
{
    TQuery* q = dmEntrada->qryRelatorioLotesDivergentesProdutos;
    q->Close();
    q->ParamByName(QStringLiteral("pCdEntrada")).Value = pCodigoEntrada;
    return Abrir(q);
}

DataPacket TEntrada::RelatorioLotesDivergentesLotes(int pCodigoEntrada)
{
    TQuery* q = dmEntrada->qryRelatorioLotesDivergentesLotes;
    q->Close();
    q->ParamByName(QStringLiteral("pCdEntrada")).Value = pCodigoEntrada;
    return Abrir(q);
}

DataPacket TEntrada::RelatorioValidadeMinima(const QString& pCodEntrada, const QString& pDataInicial,
                                             const QString& pDataFinal, const QString& pCodTipo,
                                             const QString& pNotaFiscal, const QString& pCodFornecedor,
                                             const QString& pCodProduto)
{
    // A blank start means 1 January 1900; typed text that LerData cannot read gives an invalid
    // date and is refused.
    const QDate inicial = Vazio(pDataInicial) ? QDate(1900, 1, 1) : LerData(pDataInicial.trimmed());
    if (!inicial.isValid())
        Recusar(QStringLiteral("Data Inicial inválida!"));
    // A blank end means 120 months after today's date as TRelogio gives it, ten years ahead.
    const QDate final_ = Vazio(pDataFinal) ? TRelogio::Agora().date().addMonths(120) : LerData(pDataFinal.trimmed());
    if (!final_.isValid())
        Recusar(QStringLiteral("Data Final inválida!"));
    TQuery* q = dmEntrada->qryValidadeMinima;
    q->Close();
    q->ParamByName(QStringLiteral("pCdEntrada")).Value = Curinga(pCodEntrada);
    // The start is bound at midnight and the end at "23:59:59", so the last day counts whole.
    q->ParamByName(QStringLiteral("pDataInicial")).Value = inicial.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    q->ParamByName(QStringLiteral("pDataFinal")).Value = final_.toString(QStringLiteral("yyyy-MM-dd 23:59:59"));
    q->ParamByName(QStringLiteral("pCdEntradaTipo")).Value = Curinga(pCodTipo);
    q->ParamByName(QStringLiteral("pNrNotaFiscal")).Value = Curinga(pNotaFiscal);
    q->ParamByName(QStringLiteral("pCdFornecedor")).Value = Curinga(pCodFornecedor);
    q->ParamByName(QStringLiteral("pCdProduto")).Value = Curinga(pCodProduto);
    return Abrir(q);
}

// The four month-based dashboard queries differ only in the statement they run; PorMes decides
// which filters each statement receives.
DataPacket TEntrada::DhsEntradaAnual(int pCdEntrada, const QDateTime& pDtInicial, const QDateTime& pDtFinal,
                                     const QString& pNrFiscal, int pAnoBase, int pMesBase)
{
    return PorMes(dmEntrada->QryDhsEntradaAnual, pCdEntrada, pDtInicial, pDtFinal, pNrFiscal, pAnoBase, pMesBase);
}

DataPacket TEntrada::DhsEntradaMesSetor(int pCdEntrada, const QDateTime& pDtInicial, const QDateTime& pDtFinal,
                                        const QString& pNrFiscal, int pAnoBase, int pMesBase)
{
    return PorMes(dmEntrada->QryDshEntraMesSetor, pCdEntrada, pDtInicial, pDtFinal, pNrFiscal, pAnoBase, pMesBase);
}

DataPacket TEntrada::DhsDevolucaoMesSetor(int pCdEntrada, const QDateTime& pDtInicial, const QDateTime& pDtFinal,
                                          const QString& pNrFiscal, int pAnoBase, int pMesBase)
{
    return PorMes(dmEntrada->QryDshDevolucaoMesSetor, pCdEntrada, pDtInicial, pDtFinal, pNrFiscal, pAnoBase, pMesBase);
}

DataPacket TEntrada::DhsSegregadoMesSetor(int pCdEntrada, const QDateTime& pDtInicial, const QDateTime& pDtFinal,
                                          const QString& pNrFiscal, int pAnoBase, int pMesBase)
{
    return PorMes(dmEntrada->QryDshSegregadoMesSetor, pCdEntrada, pDtInicial, pDtFinal, pNrFiscal, pAnoBase, pMesBase);
}

DataPacket TEntrada::DhsEntrPorUsuario(int pCdEntrada, const QDateTime& pDtInicial, const QDateTime& pDtFinal)
{
    TQuery* q = dmEntrada->QryDhsEntrPorUsuario;
    q->Close();
    q->ParamByName(QStringLiteral("pCdEntrada")).Value = pCdEntrada;
    // Missing dates become the wide bounds of DataPainel, so no date means no limit on that side.
    q->ParamByName(QStringLiteral("pDtInicial")).Value = DataPainel(pDtInicial, true);
    q->ParamByName(QStringLiteral("pDtFinal")).Value = DataPainel(pDtFinal, false);
    return Abrir(q);
}

// Takes month before year, the reverse of the methods that go through PorMes; both are bound by
// name, so only the call sites depend on the order.
DataPacket TEntrada::DhsEntrPorSetor(int pMesBase, int pAnoBase)
{
    TQuery* q = dmEntrada->QryDhsEntrPorSetor;
    q->Close();
    q->ParamByName(QStringLiteral("pMesBase")).Value = pMesBase;
    q->ParamByName(QStringLiteral("pAnoBase")).Value = pAnoBase;
    return Abrir(q);
}

DataPacket TEntrada::DshEntrada01(int pCdEntrada, const QDateTime& pDtInicial, const QDateTime& pDtFinal)
{
    TQuery* q = dmEntrada->QryDhsEntrada01;
    q->Close();
    q->ParamByName(QStringLiteral("pCdEntrada")).Value = pCdEntrada;
    // no date: NULL, which the statement reads as no bound
    q->ParamByName(QStringLiteral("pDtInicial")).Value = pDtInicial.isValid() ? QVariant(DataPainel(pDtInicial, true)) : QVariant();
    q->ParamByName(QStringLiteral("pDtFinal")).Value = pDtFinal.isValid() ? QVariant(DataPainel(pDtFinal, false)) : QVariant();
    return Abrir(q);
}

DataPacket TEntrada::AcompanhamentoCheckIn(const QDateTime& pDtInicial, const QDateTime& pDtFinal)
{
    // No date is the date 0 (30 December 1899), as any other date.
    auto texto = [](const QDateTime& d) {
        return (d.isValid() ? d.date() : QDate(1899, 12, 30)).toString(QStringLiteral("yyyy-MM-dd"));
    };
    TQuery* q = dmEntrada->QryAcompanhamentoCheckIn;
    q->Close();
    // Both bounds go as plain dates "yyyy-MM-dd"; the time of the given values is dropped.
    q->ParamByName(QStringLiteral("pDataInicial")).Value = texto(pDtInicial);
    q->ParamByName(QStringLiteral("pDataFinal")).Value = texto(pDtFinal);
    return Abrir(q);
}

// Column title of a sector in DesempenhoCheckIn: the name without "PICKING ", or "Setor <code>"
// when nothing is left; a title already used, in any letter case, gets " (<code>)" appended until
// it is free. E.g. sector 7 named "PICKING A" gives "A", or "A (7)" when "A" is taken, or "A (7)
// (7)" when that is taken too.
QString TEntrada::TituloSetorCheckIn(int pCdSetor, const QString& pNmSetor, const QStringList& pUsados)
{
    // QString::remove is case-sensitive here and drops every occurrence, not only a leading one;
    // the caller's text is left untouched since a copy is changed.
    QString titulo = QString(pNmSetor).remove(QStringLiteral("PICKING "), Qt::CaseSensitive);
    if (titulo.trimmed().isEmpty())
        titulo = QStringLiteral("Setor %1").arg(pCdSetor);
    // Each pass makes the title longer while pUsados stays the same, so the loop ends.
    while (pUsados.contains(titulo, Qt::CaseInsensitive))
        titulo += QStringLiteral(" (%1)").arg(pCdSetor);
    return titulo;
}

DataPacket TEntrada::DesempenhoCheckIn(const QDateTime& pDtInicial, const QDateTime& pDtFinal)
{
    // The statement returns one row per operator and sector with bound dates; the sectors
    // become columns here, so no name ever reaches the statement's text.
    const QDateTime semData = DataHoraParede(QDate(1900, 1, 1));
    TQuery* q = dmEntrada->QryDesempenhoCheckIn;
    q->Close();
    // Either missing bound is sent as semData, 1 January 1900 at midnight; given bounds keep their
    // time.
    q->ParamByName(QStringLiteral("pDtInicial")).Value = pDtInicial.isValid() ? pDtInicial : semData;
    q->ParamByName(QStringLiteral("pDtFinal")).Value = pDtFinal.isValid() ? pDtFinal : semData;
    GravarDiagnostico(CLASSE, QStringLiteral("DesempCheckIn.Sql"), TextoDiagnostico(*q)); // statement and values
    const DataPacket linhas = Abrir(q);
    // No rows raises instead of returning an empty table.
    if (linhas.IsEmpty())
        Recusar(QStringLiteral("Não há dados de CheckIn nesse período!"));

    // Column positions are looked up once by name, so the statement's column order does not
    // matter.
    const int cUsuario = linhas.IndiceCampoObrigatorio(QStringLiteral("CdUsuario"));
    const int cNome = linhas.IndiceCampoObrigatorio(QStringLiteral("NmUsuario"));
    const int cSetor = linhas.IndiceCampoObrigatorio(QStringLiteral("CdEnderecoSetor"));
    const int cNomeSetor = linhas.IndiceCampoObrigatorio(QStringLiteral("NmEnderecoSetor"));
    const int cQt = linhas.IndiceCampoObrigatorio(QStringLiteral("QtEntrada"));

    // Sectors in ascending code order, each with its column.
    QMap<qint64, QString> setores;
    // The QMap keeps one entry per code in ascending order; when rows disagree on a sector's name,
    // the last row read wins.
    for (int l = 0; l < linhas.RecordCount(); ++l)
        setores.insert(linhas.Inteiro(l, cSetor), linhas.Texto(l, cNomeSetor));
    // The fixed leading columns; TotalSKU is added last, after every sector column.
    QList<TCampoDef> campos{{QStringLiteral("CdUsuario"), TTipoCampo::ftInteger},
                            {QStringLiteral("NmUsuario"), TTipoCampo::ftString, 255}};
    // The taken titles start with the fixed column names, so a sector named e.g. "TotalSKU" gets a
    // suffix instead of a duplicate column.
    QStringList usados{QStringLiteral("CdUsuario"), QStringLiteral("NmUsuario"), QStringLiteral("TotalSKU")};
    QHash<qint64, int> colunaDoSetor;
    for (auto it = setores.cbegin(); it != setores.cend(); ++it) {
        const QString titulo = TituloSetorCheckIn(static_cast<int>(it.key()), it.value(), usados);
        usados << titulo;
        // A sector's column is the size of campos before its append: sectors 4 and 9 get columns 2
        // and 3, and TotalSKU then becomes column 4.
        colunaDoSetor.insert(it.key(), static_cast<int>(campos.size()));
        campos.append({titulo, TTipoCampo::ftInteger});
    }
    campos.append({QStringLiteral("TotalSKU"), TTipoCampo::ftInteger});

    // The rows come by operator, so each operator's sectors are consecutive.
    DataPacket::Construtor c(campos);
    // The operator row being filled; empty means no row is started.
    QVariantList linha;
    qint64 usuarioAtual = 0;
    // Closes the current row: the last column, TotalSKU, becomes the sum of every sector column
    // from index 2 up to the one before it, e.g. sectors holding 5 and 3 give 8. Does nothing when
    // no row is open.
    auto concluirLinha = [&] {
        if (linha.isEmpty())
            return;
        qint64 total = 0;
        for (int i = 2; i < linha.size() - 1; ++i)
            total += linha[i].toLongLong();
        linha.last() = total;
        c.AdicionarLinha(linha);
        linha.clear();
    };
    for (int l = 0; l < linhas.RecordCount(); ++l) {
        const qint64 usuario = linhas.Inteiro(l, cUsuario);
        // A change of operator closes the previous row and starts a new one; if one operator's
        // rows were not consecutive, that operator would get more than one row.
        if (linha.isEmpty() || usuario != usuarioAtual) {
            concluirLinha();
            usuarioAtual = usuario;
            // Every column starts at a qint64 zero, so sectors an operator never touched show 0
            // and the sum works over them.
            linha = QVariantList(campos.size(), QVariant::fromValue<qint64>(0));
            linha[0] = usuario;
            linha[1] = linhas.Texto(l, cNome);
        }
        // Every sector in linhas was put in colunaDoSetor above, so the lookup finds a column;
        // several rows for the same operator and sector are added together.
        const int col = colunaDoSetor.value(linhas.Inteiro(l, cSetor));
        linha[col] = linha[col].toLongLong() + linhas.Inteiro(l, cQt);
    }
    // The last operator has no following change to close its row.
    concluirLinha();
    return c.Concluir();
}

// ======================================================================================
// The invoice
// ======================================================================================

TEntrada::TEntrada() : FStatus(std::make_unique<TEntradaStatus>()), FImpressao(std::make_unique<TImpressaoStatus>())
{
    // A new invoice starts with supplier code 0.
    FFornecedor.SetCodigo(0);
}

// FStatus and FImpressao are unique_ptr members, so they are released with the object.
TEntrada::~TEntrada() = default;

// Takes ownership of the supplier object; a negative code it carries is raised to 0, so the code
// is not below zero after this call.
void TEntrada::SetFornecedor(std::unique_ptr<TFornecedor> v)
{
    FFornecedor.SetObjeto(std::move(v));
    if (FFornecedor.Codigo() < 0)
        FFornecedor.SetCodigo(0);
}

// Loads one invoice by its code as text and returns a new object owned by the caller; non-numeric
// text and an unknown code are both refused.
std::unique_ptr<TEntrada> TEntrada::PegarEntrada(const QString& pCodigo)
{
    bool ok = false;
    // " 42 " reads as 42; "4a" or blank fails toInt and is refused.
    const int codigo = pCodigo.trimmed().toInt(&ok);
    if (!ok)
        ErroSemPrefixo(CLASSE, QStringLiteral("Código da Entrada inválido!"));
    TQuery* q = dmEntrada->qryPegar;
    Definir(q, {{"pCdEntrada", codigo}});
    q->Open();
    // The statement is closed before raising, so an unknown code does not leave the shared
    // statement open.
    if (q->IsEmpty()) {
        q->Close();
        ErroSemPrefixo(CLASSE, QStringLiteral("Entrada não encontrada!"));
    }
    auto e = std::make_unique<TEntrada>();
    const auto campo = [q](const char* nome) { return q->FieldByName(QString::fromLatin1(nome)); };
    // Status and print status are rebuilt from the stored code and name.
    e->FStatus = std::make_unique<TEntradaStatus>(campo("cdEntradaStatus").AsInteger(), campo("nmEntradaStatus").AsString());
    e->FImpressao = std::make_unique<TImpressaoStatus>(campo("cdImpressaoStatus").AsInteger(),
                                                       campo("nmImpressaoStatus").AsString());
    // A motive code of 0 means none: FMotivoSegregado stays empty, and the confirmation then sends
    // 0 for it.
    if (campo("cdSegregadoMotivo").AsInteger() != 0)
        e->FMotivoSegregado = std::make_unique<TSegregadoMotivo>(campo("cdSegregadoMotivo").AsInteger(),
                                                                 campo("nmSegregadoMotivo").AsString());
    e->FCodigo = campo("cdEntrada").AsInteger();
    e->FData = campo("dtEntrada").AsDateTime();
    e->FNotaFiscal = campo("nrNotaFiscal").AsString();
    e->FDataNotaFiscal = campo("dtNotaFiscal").AsDateTime();
    e->FDataConferencia = campo("dtConferencia").AsDateTime();
    // The arrival date comes as text "dd/MM/yyyy"; null leaves the default date, and text in
    // another form gives an invalid QDate.
    if (!campo("DtChegadaCarga").IsNull())
        e->FDtChegadaCarga = QDate::fromString(campo("DtChegadaCarga").AsString(), QStringLiteral("dd/MM/yyyy"));
    e->FHrChegadaCarga = campo("HrChegadaCarga").AsString();
    e->FChegaCarga = campo("ChegaCarga").AsDateTime();
    e->FTpMarcacao = campo("TpMarcacao").AsInteger();
    e->FInicioConferencia = campo("DtConfIni").AsDateTime();
    e->FFinalConferencia = campo("DtConfFin").AsDateTime();
    // Type and supplier are set by code only.
    e->FTipo.SetCodigo(campo("cdEntradaTipo").AsInteger());
    e->FFornecedor.SetCodigo(campo("cdFornecedor").AsInteger());
    // Closed only after every field has been read from the open statement.
    q->Close();
    return e;
}

// Re-reads the status code and name from the database into FStatus, creating it when missing; an
// invoice no longer found is refused.
void TEntrada::AtualizarStatus()
{
    const DataPacket p = Consultar(dmEntrada->qryAtualizarStatus, {{"pCdEntrada", FCodigo}});
    if (p.IsEmpty())
        LogErrorRaise(QStringLiteral("Entrada não encontrada!"));
    if (!FStatus)
        FStatus = std::make_unique<TEntradaStatus>();
    FStatus->SetCodigo(static_cast<int>(p.Inteiro(0, 0)));
    FStatus->SetNome(p.Texto(0, 1));
}

void TEntrada::Excluir(THistorico& pHistorico)
{
    // The status is refreshed first, so the check uses the stored status rather than the one
    // loaded earlier; only status code 1 may be deleted, and the message shows the current status
    // name.
    AtualizarStatus();
    if (FStatus->Codigo() != 1)
        LogErrorRaise(QStringLiteral("Operação inválida!\rA Entrada selecionada não pode ser excluída.\r\rStatus atual: ")
                      + FStatus->Nome());
    // Delete and history record commit together: no row deleted throws before the history is
    // written, and any error leaves the scope without Commit, rolling both back, before
    // LogErrorRaise reports the message.
    try {
        TTransacao t;
        if (Executar(dmEntrada->qryExcluir, {{"pCdEntrada", FCodigo}}) == 0)
            throw EVexaErro(QStringLiteral("Entrada não encontrada!"));
        pHistorico.SetCodigoRegistro(FCodigo);
        pHistorico.SetObservacao(QStringLiteral("Exclusão da Entrada"));
        pHistorico.Salvar();
        t.Commit();
    } catch (const std::exception& e) {
        LogErrorRaise(MensagemDe(e));
    }
}

// Stores a new entry type for this invoice; no transaction is opened here.
void TEntrada::AlterarTipoEntrada(int pCodigoTipo)
{
    Executar(dmEntrada->qryAlterarTipoEntrada, {{"pCdEntrada", FCodigo}, {"pCdEntradaTipo", pCodigoTipo}});
}

// Saves the print status, then sets only its code on the object, creating the object when missing;
// its name is not reloaded.
void TEntrada::AlterarImpressaoStatus(int pCodigoStatus)
{
    Executar(dmEntrada->qryAlterarImpressaoStatus, {{"pCdEntrada", FCodigo}, {"pCdImpressaoStatus", pCodigoStatus}});
    if (!FImpressao)
        FImpressao = std::make_unique<TImpressaoStatus>();
    FImpressao->SetCodigo(pCodigoStatus);
}

// Records arrival date, time and marking type for an invoice given by code; returns true when the
// update touched a row.
bool TEntrada::RegistrarChegada(int pCdEntrada, const QDateTime& pDtChegada, const QString& pHoraChegada,
                                int pTpMarcacao)
{
    try {
        // "14:05:30" reads at once; "14:05" reads on the second try and is stored as "14:05:00".
        QTime hora = QTime::fromString(pHoraChegada.trimmed(), QStringLiteral("HH:mm:ss"));
        if (!hora.isValid())
            hora = QTime::fromString(pHoraChegada.trimmed(), QStringLiteral("HH:mm"));
        if (!hora.isValid())
            throw EVexaErro(QStringLiteral("Hora de Chegada inválida!"));
        // The date is checked after the time, so with both bad the time message is the one raised.
        if (!pDtChegada.isValid())
            throw EVexaErro(QStringLiteral("Data de Chegada inválida!"));
        return Executar(dmEntrada->qryRegistrarChegada,
                        {{"pCdEntrada", pCdEntrada},
                         {"pDtChegada", pDtChegada.date().toString(QStringLiteral("yyyy-MM-dd"))},
                         {"pHrChegada", hora.toString(QStringLiteral("HH:mm:ss"))},
                         {"pTpMarcacao", pTpMarcacao}})
               > 0;
    } catch (const std::exception& e) {
        // Logged under this class and rethrown as is, so the caller gets the original exception.
        Registrar(CLASSE, MensagemDe(e), llError);
        throw;
    }
}

// The statement takes no parameters; errors are logged and rethrown.
DataPacket TEntrada::GetEntradaRegChegada()
{
    try {
        return Consultar(dmEntrada->qryGetEntradaRegChegada, {});
    } catch (const std::exception& e) {
        Registrar(CLASSE, MensagemDe(e), llError);
        throw;
    }
}

// ======================================================================================
// Checking
// ======================================================================================

void TEntrada::Conferencia(qint64 pCodigoProduto, const std::function<void()>& pOperacao)
{
    // Runs one checking change and then the recount of the product's quantities in a single
    // transaction, in that order so the recount sees the change; any throw from either ends the
    // scope without Commit, rolls both back and goes to LogErrorRaise.
    try {
        TTransacao t;
        pOperacao();
        Executar(dmEntrada->qryAtualizarQuantidades, {{"pCdEntrada", FCodigo}, {"pCdProduto", pCodigoProduto}});
        t.Commit();
    } catch (const std::exception& e) {
        LogErrorRaise(MensagemDe(e));
    }
}

// Reads the product's line on this invoice; no row means the product is no longer on it and raises
// pMensagem. The first column comes back as an int, which callers add to the recorded totals to
// get the most that may be counted.
int TEntrada::TravarProduto(qint64 pCodigoProduto, const QString& pMensagem)
{
    const DataPacket p = Consultar(dmEntrada->qryTravarProduto, {{"pCdEntrada", FCodigo}, {"pCdProduto", pCodigoProduto}});
    if (p.IsEmpty())
        throw EVexaErro(pMensagem);
    return static_cast<int>(p.Inteiro(0, 0));
}

void TEntrada::ValidarLoteDoProduto(qint64 pCodigoProduto, int pCodigoLote) const
{
    // a batch of another product would be counted on this product's line, and confirmed with
    // no stock movement behind it
    const DataPacket p = Consultar(dmEntrada->qryLotePorCodigo, {{"pCdLote", pCodigoLote}});
    // The statement gives the batch's product code in the first column and its name in the second.
    if (p.IsEmpty())
        throw EVexaErro(QStringLiteral("Lote não encontrado!\rCódigo informado: %1").arg(pCodigoLote));
    if (p.Inteiro(0, 0) != pCodigoProduto)
        throw EVexaErro(QStringLiteral("Lote inválido!\rO Lote %1 não é do Produto %2.").arg(p.Texto(0, 1)).arg(pCodigoProduto));
}

// Sets or adds to the counted quantity of one batch, by pAcao, within what the product allows;
// zero is accepted, so this also clears a count, as VerificarValidades does.
void TEntrada::ConferirLote(qint64 pCodigoProduto, int pCodigoLote, int pCodigoUsuario, int pQuantidade,
                            TTipoAcao pAcao, int pCdUsuarioAuth)
{
    if (pQuantidade < 0)
        LogErrorRaise(QStringLiteral("Quantidade do Lote inválida!\r\nA quantidade do lote não pode ser menor que zero."));
    Conferencia(pCodigoProduto, [&] {
        const int divergencia = TravarProduto(
            pCodigoProduto, QStringLiteral("Produto inválido!\r\nO produto selecionado foi removido desta Entrada."));
        ValidarLoteDoProduto(pCodigoProduto, pCodigoLote);
        const int totalLote = static_cast<int>(
            Escalar(dmEntrada->qryTotalLote, {{"pCdEntrada", FCodigo}, {"pCdLote", pCodigoLote}}));
        // The batch's current count is added back because it is being replaced or added to. E.g.
        // divergence 10 and batch total 4 allow 14: taSomar of 12 asks for 16 and is refused;
        // taSubstituir of 12 asks for 12 and passes.
        const qint64 permitido = static_cast<qint64>(divergencia) + totalLote;
        const qint64 pedido = pAcao == taSomar ? static_cast<qint64>(pQuantidade) + totalLote : pQuantidade;
        if (permitido < pedido)
            throw EVexaErro(QStringLiteral(
                "Quantidade do Lote inválida!\r\nA quantidade total dos Lotes está acima da quantidade do Produto."));
        // Written only after every check above passed; the action is bound as its integer value.
        Executar(dmEntrada->qryConferirLote, {{"pCdEntrada", FCodigo},
                                              {"pCdLote", pCodigoLote},
                                              {"pCdUsuario", pCodigoUsuario},
                                              {"pQtEntrada", pQuantidade},
                                              {"pAcao", static_cast<int>(pAcao)},
                                              {"pCdUsuarioAuth", pCdUsuarioAuth}});
    });
}

// What tells segregated and returned checking apart.
struct TMotivoConferencia {
    // Total reads the quantity already recorded for the motive; Conferir writes the new one.
    TQuery* Total;
    TQuery* Conferir;
    // Names of the motive and quantity parameters, which differ between the segregated and
    // returned statements.
    const char* ParametroMotivo;
    const char* ParametroQuantidade;
    // Messages for a product no longer on the invoice and for a quantity above the product.
    QString ProdutoRemovido;
    QString AcimaDoProduto;
};

// Segregated checking: ConferirMotivo with the segregated statements, parameter names and
// messages.
void TEntrada::ConferirSegregado(qint64 pCodigoProduto, int pCodigoLote, int pCodigoUsuario, int pCodigoMotivo,
                                 int pQuantidade, TTipoAcao pAcao)
{
    const TMotivoConferencia m{
        dmEntrada->qryTotalSegregado, dmEntrada->qryConferirSegregado, "pCdSegregadoMotivo", "pQtSegregada",
        QStringLiteral("Produto inválido!\rO produto selecionado foi removido desta Entrada."),
        QStringLiteral("Quantidade do Lote inválida!\rA quantidade total dos Lotes está acima da quantidade do Produto.")};
    ConferirMotivo(m, pCodigoProduto, pCodigoLote, pCodigoUsuario, pCodigoMotivo, pQuantidade, pAcao);
}

// Returned checking: the same flow with the return statements and parameter names.
void TEntrada::ConferirDevolucao(qint64 pCodigoProduto, int pCodigoLote, int pCodigoUsuario, int pCodigoMotivo,
                                 int pQuantidade, TTipoAcao pAcao)
{
    const TMotivoConferencia m{
        dmEntrada->qryTotalDevolvido, dmEntrada->qryConferirDevolucao, "pCdDevolucaoMotivo", "pQtDevolvida",
        QStringLiteral("Produto inválido!\r\nO produto selecionado foi removido desta Entrada."),
        QStringLiteral("Quantidade do Lote inválida!\r\nA quantidade total dos Lotes está acima da quantidade do Produto.")};
    ConferirMotivo(m, pCodigoProduto, pCodigoLote, pCodigoUsuario, pCodigoMotivo, pQuantidade, pAcao);
}

void TEntrada::ConferirMotivo(const TMotivoConferencia& m, qint64 pCodigoProduto, int pCodigoLote, int pCodigoUsuario,
                              int pCodigoMotivo, int pQuantidade, TTipoAcao pAcao)
{
    // Unlike ConferirLote, zero is refused here; clearing goes through ExcluirSegregado and
    // ExcluirDevolucao.
    if (pQuantidade <= 0)
        LogErrorRaise(QStringLiteral("Quantidade do Lote inválida!\r\nA quantidade do lote deve ser maior do que zero."));
    Conferencia(pCodigoProduto, [&] {
        const int divergencia = TravarProduto(pCodigoProduto, m.ProdutoRemovido);
        ValidarLoteDoProduto(pCodigoProduto, pCodigoLote);
        // The user is passed only for taSomar; any other action sends user 0 to the total
        // statement.
        const qint64 totalMotivo = Escalar(m.Total, {{"pCdEntrada", FCodigo},
                                                     {"pCdLote", pCodigoLote},
                                                     {"pCdMotivo", pCodigoMotivo},
                                                     {"pCdUsuario", pAcao == taSomar ? pCodigoUsuario : 0}});
        // E.g. divergence 5 and a recorded total of 3 allow up to 8, so 9 is refused; the quantity
        // is compared alone, whatever the action.
        if (divergencia + totalMotivo < pQuantidade)
            throw EVexaErro(m.AcimaDoProduto);
        // The motive and quantity go under the parameter names carried in m.
        Executar(m.Conferir, {{"pCdEntrada", FCodigo},
                              {"pCdLote", pCodigoLote},
                              {"pCdUsuario", pCodigoUsuario},
                              {m.ParametroMotivo, pCodigoMotivo},
                              {m.ParametroQuantidade, pQuantidade},
                              {"pAcao", static_cast<int>(pAcao)}});
    });
}

// Removes one user's count of a batch and recounts the product in the same transaction; no product
// or batch check is made first.
void TEntrada::ExcluirLote(qint64 pCodigoProduto, int pCodigoLote, int pCodigoUsuario)
{
    Conferencia(pCodigoProduto, [&] {
        Executar(dmEntrada->qryExcluirLote,
                 {{"pCdEntrada", FCodigo}, {"pCdLote", pCodigoLote}, {"pCdUsuario", pCodigoUsuario}});
    });
}

void TEntrada::ExcluirSegregado(qint64 pCodigoProduto, int pCodigoLote, int pCodigoUsuario, int pCodigoMotivo)
{
    Conferencia(pCodigoProduto, [&] {
        Executar(dmEntrada->qryExcluirSegregado, {{"pCdEntrada", FCodigo},
                                                  {"pCdLote", pCodigoLote},
                                                  {"pCdUsuario", pCodigoUsuario},
                                                  {"pCdSegregadoMotivo", pCodigoMotivo}});
    });
}

void TEntrada::ExcluirDevolucao(qint64 pCodigoProduto, int pCodigoLote, int pCodigoUsuario, int pCodigoMotivo)
{
    Conferencia(pCodigoProduto, [&] {
        Executar(dmEntrada->qryExcluirDevolucao, {{"pCdEntrada", FCodigo},
                                                  {"pCdLote", pCodigoLote},
                                                  {"pCdUsuario", pCodigoUsuario},
                                                  {"pCdDevolucaoMotivo", pCodigoMotivo}});
    });
}

// Deletes the invoice's checking rows in a TTransacao; Salvar calls it after the movements have
// been built from those rows.
void TEntrada::LimparConferencia()
{
    try {
        TTransacao t;
        Executar(dmEntrada->qryLimparConferencia, {{"pCdEntrada", FCodigo}});
        t.Commit();
    } catch (const std::exception& e) {
        LogErrorRaise(MensagemDe(e));
    }
}

// Records a batch whose expiry is below the minimum, with both dates as "yyyy-MM-dd"; no
// transaction is opened here.
void TEntrada::ConferirLoteAbaixoValidadeMinima(int pCodigoLote, int pCodigoUsuario, const QDate& pDataVencimento,
                                                const QDate& pDataValidadeMinima)
{
    Executar(dmEntrada->qryConferirLoteAbaixoValidadeMinima,
             {{"pCdEntrada", FCodigo},
              {"pCdLote", pCodigoLote},
              {"pCdUsuario", pCodigoUsuario},
              {"pDtVencimento", pDataVencimento.toString(QStringLiteral("yyyy-MM-dd"))},
              {"pDtValidadeMinima", pDataValidadeMinima.toString(QStringLiteral("yyyy-MM-dd"))}});
}

bool TEntrada::VerificarValidades(int pCodigoUsuario, const TConfirmacao& pConfirmar)
{
    const DataPacket lotes = Consultar(dmEntrada->qryVerificarValidades, {{"pCdEntrada", FCodigo}});
    // No such batch: nothing to ask, and the caller may go on.
    if (lotes.IsEmpty())
        return true;
    // With no callback, or a refusal, nothing is removed and false stops the caller.
    if (!pConfirmar || !pConfirmar(QStringLiteral("Confirmação"),
                                   QStringLiteral("Existem Lotes com Data de Vencimento abaixo da Validade Mínima!\r"
                                                  "O sistema irá REMOVER esses Lotes para nova conferência.\r\r"
                                                  "Deseja continuar?")))
        return false;
    const int cLote = lotes.IndiceCampoObrigatorio(QStringLiteral("cdLote"));
    const int cProduto = lotes.IndiceCampoObrigatorio(QStringLiteral("cdProduto"));
    // Each batch is set to 0 with taSubstituir, each in its own Conferencia, so a failure part way
    // leaves the earlier ones already cleared.
    for (int i = 0; i < lotes.RecordCount(); ++i)
        ConferirLote(lotes.Inteiro(i, cProduto), static_cast<int>(lotes.Inteiro(i, cLote)), pCodigoUsuario, 0,
                     taSubstituir, 0);
    return true;
}

// Moves this invoice's checking of a product from one batch name to another, inside Conferencia.
void TEntrada::UpdConferenciaLote(qint64 pCdProduto, const QString& pLote, const QString& pLoteAntigo,
                                  int pCdUsuarioAuth)
{
    Conferencia(pCdProduto, [&] {
        // Resolves a batch name to its code for this product; an unknown name is refused with that
        // name.
        const auto lote = [&](const QString& nome) {
            const DataPacket p = Consultar(dmEntrada->qryLoteProduto, {{"pCdProduto", pCdProduto}, {"pNmLote", nome}});
            if (p.IsEmpty())
                throw EVexaErro(QStringLiteral("Lote inválido!\rO Lote %1 não existe para este Produto.").arg(nome));
            return static_cast<int>(p.Inteiro(0, 0));
        };
        const int antigo = lote(pLoteAntigo);
        const int novo = lote(pLote);
        // Same batch on both sides: nothing to change, though Conferencia still runs the recount.
        if (antigo == novo)
            return;
        const qint64 linhas = Escalar(dmEntrada->qryUpdConferenciaLote, {{"pCdEntrada", FCodigo},
                                                                         {"pCdLoteAntigo", antigo},
                                                                         {"pCdLoteNovo", novo},
                                                                         {"pCdUsuarioAuth", pCdUsuarioAuth}});
        // The statement's first value is read as the number of rows moved; 0 means the old batch
        // had no checking on this invoice, and the throw rolls back.
        if (linhas == 0)
            throw EVexaErro(QStringLiteral("Lote inválido!\rO Lote %1 não foi conferido nesta Entrada.").arg(pLoteAntigo));
    });
}

bool TEntrada::CheckControleSNGPC(int pCdEntrada, qint64 pCdProduto)
{
    const DataPacket p = Consultar(dmEntrada->qryCheckControleSNGPC, {{"pCdEntrada", pCdEntrada}, {"pCdProduto", pCdProduto}});
    // False when the statement returns no row or 0 in its first column.
    return !p.IsEmpty() && p.Inteiro(0, 0) != 0;
}

void TEntrada::SavePrinEtqSNGPC(int pCdEntrada, int pCdLote)
{
    Executar(dmEntrada->qrySavePrinEtqSNGPC, {{"pCdEntrada", pCdEntrada}, {"pCdLote", pCdLote}});
}

// ======================================================================================
// Lists and searches
// ======================================================================================

namespace {

// A code, status or number filter: trimmed, blank = every value.
QString Filtro(const QString& texto) { return TPadrao::FiltroTexto(texto); }

// An entry date of the searches: "yyyy-mm-dd", or blank.
QString DataEntrada(const QString& texto)
{
    // Unlike DataFiltro, no date gives an empty string, which the callers turn into null or "%".
    if (Vazio(texto))
        return QString();
    const QDate d = TPadrao::LerData(texto.trimmed());
    if (!d.isValid())
        Recusar(QStringLiteral("Data da Entrada inválida!"));
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// Always a pattern: blank gives "%", "123" gives "%123".
QString FiltroNotaFiscal(const QString& texto) { return QStringLiteral("%") + texto.trimmed(); }

// Empty text becomes a null value instead of an empty string.
QVariant TextoOuNulo(const QString& texto) { return texto.isEmpty() ? QVariant() : QVariant(texto); }

// The QDate form of DataPainel: an invalid date widens to 1900-01-01 for a start or 2099-12-31 for
// an end.
QString DataRelatorio(const QDate& d, bool pInicial)
{
    if (!d.isValid())
        return pInicial ? QStringLiteral("1900-01-01") : QStringLiteral("2099-12-31");
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

DataPacket TEntrada::Pesquisar(const QString& pCodigo, const QString& pDataEntradaIni, const QString& pDataEntradaFim,
                               const QString& pNotaFiscal, const QString& pDataNotaFiscal,
                               const QString& pCodigoFornecedor, const QString& pFornecedor,
                               const QString& pCodigoEntradaTipo, const QString& pCodigoEntradaStatus,
                               const QString& pCodigoImpressaoStatus, const QString& pCodigoProduto)
{
    const QString inicial = DataEntrada(pDataEntradaIni);
    const QString final_ = DataEntrada(pDataEntradaFim);
    // Both entry dates or neither: one alone is refused, so the statement never gets half a range;
    // neither gives two nulls.
    if (inicial.isEmpty() != final_.isEmpty())
        Recusar(QStringLiteral("Preencha a data inicial e final"));
    // The invoice date filter is "%" when blank.
    const QString dataNota = DataFiltro(pDataNotaFiscal, QStringLiteral("Data da Nota Fiscal inválida!"));
    return Consultar(dmEntrada->qryPesquisar, {{"pCdEntrada", Filtro(pCodigo)},
                                               {"pDtEntradaIni", TextoOuNulo(inicial)},
                                               {"pDtEntradaFim", TextoOuNulo(final_)},
                                               {"pNrNotaFiscal", FiltroNotaFiscal(pNotaFiscal)},
                                               {"pDtNotaFiscal", dataNota},
                                               {"pCdFornecedor", Filtro(pCodigoFornecedor)},
                                               {"pNmFornecedor", FiltroNome(pFornecedor)},
                                               {"pCdEntradaTipo", Filtro(pCodigoEntradaTipo)},
                                               {"pCdEntradaStatus", Filtro(pCodigoEntradaStatus)},
                                               {"pCdImpressaoStatus", Filtro(pCodigoImpressaoStatus)},
                                               {"pCdProduto", Filtro(pCodigoProduto)}});
}

DataPacket TEntrada::Pesquisar(const QString& pCodigo, const QString& pDataEntrada, const QString& pNotaFiscal,
                               const QString& pDataNotaFiscal, const QString& pCodigoFornecedor,
                               const QString& pFornecedor, const QString& pCodigoEntradaTipo,
                               const QString& pCodigoEntradaStatus, const QString& pCodigoImpressaoStatus,
                               const QString& pCodigoProduto)
{
    // One entry date is used as both bounds, so the search covers that single day.
    return Pesquisar(pCodigo, pDataEntrada, pDataEntrada, pNotaFiscal, pDataNotaFiscal, pCodigoFornecedor, pFornecedor,
                     pCodigoEntradaTipo, pCodigoEntradaStatus, pCodigoImpressaoStatus, pCodigoProduto);
}

DataPacket TEntrada::PesquisarColetor(const QString& pCodigo, const QString& pDataEntrada, const QString& pNotaFiscal,
                                      const QString& pDataNotaFiscal, const QString& pCodigoFornecedor,
                                      const QString& pFornecedor, const QString& pCodigoEntradaTipo,
                                      const QString& /*pCodigoEntradaStatus*/,
                                      const QString& /*pCodigoImpressaoStatus*/, const QString& /*pCodigoProduto*/)
{
    // A blank entry date becomes "%" here rather than null.
    const QString data = DataEntrada(pDataEntrada);
    const QString dataNota = DataFiltro(pDataNotaFiscal, QStringLiteral("Data da Nota Fiscal inválida!"));
    return Consultar(dmEntrada->QryPesquisarColetor, {{"pCdEntrada", Filtro(pCodigo)},
                                                      {"pDtEntrada", data.isEmpty() ? QStringLiteral("%") : data},
                                                      {"pNrNotaFiscal", FiltroNotaFiscal(pNotaFiscal)},
                                                      {"pDtNotaFiscal", dataNota},
                                                      {"pCdFornecedor", Filtro(pCodigoFornecedor)},
                                                      {"pNmFornecedor", FiltroNome(pFornecedor)},
                                                      {"pCdEntradaTipo", Filtro(pCodigoEntradaTipo)}});
}

DataPacket TEntrada::ListarProdutos() const { return Consultar(dmEntrada->qryListarProdutos, {{"pCdEntrada", FCodigo}}); }

DataPacket TEntrada::ListarProdutoLote() const
{
    return Consultar(dmEntrada->QryListarProdutoLote, {{"pCdEntrada", FCodigo}});
}

// Batches of one product with their counts; SalvarProdutos and LocalizarLote pass user 0.
DataPacket TEntrada::ListarLotes(qint64 pCodigoProduto, int pCodigoUsuario) const
{
    return Consultar(dmEntrada->qryListarLotes,
                     {{"pCdEntrada", FCodigo}, {"pCdProduto", pCodigoProduto}, {"pCdUsuario", pCodigoUsuario}});
}

DataPacket TEntrada::ListarSegregados(qint64 pCodigoProduto, int pCodigoUsuario) const
{
    return Consultar(dmEntrada->qryListarSegregados,
                     {{"pCdEntrada", FCodigo}, {"pCdProduto", pCodigoProduto}, {"pCdUsuario", pCodigoUsuario}});
}

DataPacket TEntrada::ListarDevolvidos(qint64 pCodigoProduto, int pCodigoUsuario) const
{
    return Consultar(dmEntrada->qryListarDevolvidos,
                     {{"pCdEntrada", FCodigo}, {"pCdProduto", pCodigoProduto}, {"pCdUsuario", pCodigoUsuario}});
}

DataPacket TEntrada::ListarPorProduto(TQuery* pQry, qint64 pCodigoProduto) const
{
    return Consultar(pQry, {{"pCdEntrada", FCodigo}, {"pCdProduto", pCodigoProduto}});
}

// Segregated and returned lists have their own statements; tlEntrada and any other value get the
// batch users.
DataPacket TEntrada::ListarUsuarios(TTipoLista pTipoLista, qint64 pCodigoProduto) const
{
    switch (pTipoLista) {
    case tlSegregados:
        return ListarPorProduto(dmEntrada->qryListarUsuariosSegregado, pCodigoProduto);
    case tlDevolvidos:
        return ListarPorProduto(dmEntrada->qryListarUsuariosDevolucao, pCodigoProduto);
    case tlEntrada:
        break;
    }
    return ListarPorProduto(dmEntrada->qryListarUsuariosLote, pCodigoProduto);
}

DataPacket TEntrada::PlanilhaCegaProdutos() const
{
    return Consultar(dmEntrada->qryPlanilhaCegaProdutos, {{"pCdEntrada", FCodigo}});
}

DataPacket TEntrada::PlanilhaCegaLotes() const { return Consultar(dmEntrada->qryPlanilhaCegaLotes, {{"pCdEntrada", FCodigo}}); }

DataPacket TEntrada::PlanilhaCegaEANs() const { return Consultar(dmEntrada->qryPlanilhaCegaEANs, {{"pCdEntrada", FCodigo}}); }

DataPacket TEntrada::AcompanharConferencia() { return Consultar(dmEntrada->qryAcompanharConferencia, {}); }

DataPacket TEntrada::AcompanharConferenciaFornecedor(int pCodigo)
{
    return Consultar(dmEntrada->qryAcompanharConferenciaFornecedor, {{"pCdFornecedor", pCodigo}});
}

DataPacket TEntrada::AcompanharConferenciaPedido(int pCodigo)
{
    return Consultar(dmEntrada->qryAcompanharConferenciaPedido, {{"pCdEntrada", pCodigo}});
}

// Missing dates widen to the DataRelatorio bounds; the invoice number is trimmed and bound even
// when empty.
DataPacket TEntrada::EntradaDetalhe(int pCdEntrada, const QDate& pDtInicial, const QDate& pDtFinal,
                                    const QString& pNrFiscal)
{
    return Consultar(dmEntrada->QryEntradaDetalhe, {{"pCdEntrada", pCdEntrada},
                                                    {"pDtInicial", DataRelatorio(pDtInicial, true)},
                                                    {"pDtFinal", DataRelatorio(pDtFinal, false)},
                                                    {"pNrFiscal", pNrFiscal.trimmed()}});
}

DataPacket TEntrada::EntradaDetalheLote(int pCdEntrada)
{
    return Consultar(dmEntrada->QryEntradaDetalheLotes, {{"pCdEntrada", pCdEntrada}});
}

DataPacket TEntrada::EntradaEspelho(qint64 pCdProduto, int pCdEntrada, const QDate& pDtInicial, const QDate& pDtFinal,
                                    const QString& pNrFiscal)
{
    return Consultar(dmEntrada->QryEspelhoEntrada, {{"pCdProduto", pCdProduto},
                                                    {"pCdEntrada", pCdEntrada},
                                                    {"pDtInicial", DataRelatorio(pDtInicial, true)},
                                                    {"pDtFinal", DataRelatorio(pDtFinal, false)},
                                                    {"pNrFiscal", pNrFiscal.trimmed()}});
}

DataPacket TEntrada::EtqControlados(qint64 pCdProduto, int pCdEntrada, const QDate& pDtInicial, const QDate& pDtFinal,
                                    const QString& pNrFiscal)
{
    // With a start date the confirmed lines of confirmed invoices, without it the checking work
    // of open invoices; each filter only when given, every value bound.
    const bool confirmadas = pDtInicial.isValid();
    // The statement text is assembled from fixed pieces only; every caller value is bound as a
    // parameter.
    QStringList sql{
        QStringLiteral("Select Lt.CdProduto as \"CdProduto\", El.CdEntrada as \"CdEntrada\", El.CdLote as \"CdLote\","
                       " Prd.NmProduto as \"NmProduto\", Lt.NmLote as \"NmLote\","),
        QStringLiteral("\tLt.DtFabricacao as \"DtFabricacao\", Lt.DtVencimento as \"DtVencimento\","),
        QStringLiteral("       Sum(El.QtEntrada) as \"QtEntrada\", El.PrintEan as \"PrintEan\""),
        confirmadas ? QStringLiteral("  From tbEntradaLote El") : QStringLiteral("  From tbEntradaConferenciaLote El"),
        QStringLiteral(" Inner Join TbLote Lt On Lt.CdLote = El.CdLote"),
        QStringLiteral(" Inner Join TbEntrada Ent On Ent.CdEntrada = El.CdEntrada"),
        QStringLiteral(" Inner Join vwProduto Prd On Prd.CdProduto = Lt.CdProduto"),
        QStringLiteral("where ((:pCdEntrada = 0) or (Ent.cdentrada = :pCdEntrada)) ")};
    // pCdEntrada is always bound; 0 matches every entry through the first condition.
    QVariantMap valores{{QStringLiteral("pCdEntrada"), pCdEntrada}};
    // Product 0 adds no product condition.
    if (pCdProduto != 0) {
        sql << QStringLiteral("   and Lt.CdProduto = :pCdProduto");
        valores.insert(QStringLiteral("pCdProduto"), pCdProduto);
    }
    // The start date both picks the source table above and adds the lower bound.
    if (confirmadas) {
        sql << QStringLiteral("   and Cast(Ent.dtConferencia as Date) >= cast(:pDtInicial as date)");
        valores.insert(QStringLiteral("pDtInicial"), pDtInicial.toString(QStringLiteral("yyyy-MM-dd")));
    }
    // An end date is applied in either mode.
    if (pDtFinal.isValid()) {
        sql << QStringLiteral("   and Cast(Ent.dtConferencia as Date) <= cast(:pDtFinal as date)");
        valores.insert(QStringLiteral("pDtFinal"), pDtFinal.toString(QStringLiteral("yyyy-MM-dd")));
    }
    if (!pNrFiscal.trimmed().isEmpty()) {
        sql << QStringLiteral("   and Ent.NrNotaFiscal = :pNrFiscal");
        valores.insert(QStringLiteral("pNrFiscal"), pNrFiscal.trimmed());
    }
    // Status 2 with a start date, status 1 without, and only products with ControlSNGPC = 1,
    // whatever the filters.
    sql << (confirmadas ? QStringLiteral("   and Ent.cdEntradaStatus = 2") : QStringLiteral("   and Ent.cdEntradaStatus = 1"))
        << QStringLiteral("   and Prd.ControlSNGPC = 1")
        << QStringLiteral(" Group By Lt.CdProduto, El.CdEntrada, El.CdLote, Prd.NmProduto, Lt.NmLote, Lt.DtFabricacao,"
                          " Lt.DtVencimento, El.PrintEan")
        << QStringLiteral(" Order By \"NmProduto\", \"NmLote\"");
    TQuery* q = dmEntrada->QryEtqControlados;
    q->Close();
    // The shared statement's text is replaced on every call, so it is closed first and any earlier
    // text is lost.
    q->SQL = sql;
    // Each key in valores matches a parameter of the text just built, since a key is inserted only
    // together with its condition.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        q->ParamByName(it.key()).Value = it.value();
    GravarDiagnostico(CLASSE, QStringLiteral("EtqControlados.Sql"), TextoDiagnostico(*q));
    return Abrir(q);
}

DataPacket TEntrada::EtqControladosEstoque(qint64 pCdProduto)
{
    return Consultar(dmEntrada->QryEtqControladosEstoque, {{"pCdProduto", pCdProduto}});
}

DataPacket TEntrada::AnaliseMovimentacaoEntrSaida(int pAnoBase, qint64 pCdProduto, int pCdEnderecoSetor,
                                                  int pCdFabricante)
{
    return Consultar(dmEntrada->QryAnaliseMovEntradaSaida, {{"pAnoBase", pAnoBase},
                                                            {"pCdProduto", pCdProduto},
                                                            {"pCdEnderecoSetor", pCdEnderecoSetor},
                                                            {"pCdFabricante", pCdFabricante}});
}

// ======================================================================================
// Confirmation
// ======================================================================================

namespace {

// Where the receiving type's stock keeps received goods: 1 or 3 the waiting area, 2 cross
// docking, 6 the product's picking address (its text and code); anything else none.
struct TAreaRecebimento {
    int Estoque = 0;
    QString Texto;
    int Endereco = 0;
};

const QString SALVAR = QStringLiteral("TEntrada.Salvar");

// E.g. stock type 3 gives the same area as 1, stock code 1; type 6 keeps the caller's text and
// address; any unlisted type gives stock 0 with no text.
TAreaRecebimento AreaRecebimento(int pEstoqueTipo, const QString& pTextoPicking, int pCdEndereco)
{
    switch (pEstoqueTipo) {
    case 1:
    case 3:
        return {1, QStringLiteral("Área de Espera"), 0};
    case 2:
        return {2, QStringLiteral("Cross Docking"), 0};
    case 6:
        return {6, pTextoPicking, pCdEndereco};
    default:
        return {};
    }
}

// One stock movement of a batch, saved at once (in the confirmation's transaction). Exits from
// an address carry it in the destination address, as the movement expects.
void Movimentar(int pUsuario, int pLote, int pTipo, const TAreaRecebimento& pOrigem, const TAreaRecebimento& pDestino, int pMotivo,
                int pQuantidade)
{
    // Each call saves its own movement at once.
    TMovimentacao m;
    m.SetCodigoUsuario(pUsuario);
    m.SetCodigoLote(pLote);
    m.SetQtdMovimentada(pQuantidade);
    m.SetCodigoMotivo(pMotivo);
    m.Tipo()->SetCodigo(pTipo);
    m.EstoqueOrigem()->SetCodigo(pOrigem.Estoque);
    m.SetOrigem(pOrigem.Texto);
    m.EstoqueDestino()->SetCodigo(pDestino.Estoque);
    m.SetDestino(pDestino.Texto);
    // A destination address is used when set, otherwise the origin's: a picking origin with
    // address 55 and the segregated destination store 55.
    m.SetCodigoEnderecoDestino(pDestino.Endereco != 0 ? pDestino.Endereco : pOrigem.Endereco);
    m.Salvar();
}

} // namespace

// Checks, before any transaction, that the invoice can be confirmed: a type exists, no product is
// divergent unless the checking type is 3, every product has a picking address when the stock type
// is 6, and the RecusaLotes rules hold; each step is traced in TLogWMS.
void TEntrada::ValidarDados()
{
    const QString metodo = QStringLiteral("TEntrada.ValidarDados");
    TEntradaTipo* tipo = Tipo();
    if (!tipo)
        LogErrorRaise(QStringLiteral("Tipo de Entrada não encontrado!"));
    // No checking type counts as 0, which falls into the divergence check.
    const int conferencia = tipo->TipoConferencia() ? tipo->TipoConferencia()->Codigo() : 0;
    const int estoque = tipo->Estoque()->Codigo();
    TLogWMS::RegistrarLogInicioMetodo(metodo,
                                      QStringLiteral("Self.Tipo.TipoConferencia.Codigo = %1\r\nSelf.Tipo.Estoque.Codigo = %2")
                                          .arg(conferencia)
                                          .arg(estoque),
                                      0);
    if (conferencia != 3) {
        TLogWMS::RegistrarLog(metodo, QStringLiteral("Self.Tipo.TipoConferencia.Codigo <> 3"), 0);
        const DataPacket produtos = ListarProdutos();
        const int cDivergente = produtos.IndiceCampoObrigatorio(QStringLiteral("qtDivergente"));
        bool divergente = false;
        // Stops at the first product with a non-zero divergent quantity.
        for (int i = 0; i < produtos.RecordCount() && !divergente; ++i)
            divergente = produtos.Inteiro(i, cDivergente) != 0;
        if (divergente) {
            TLogWMS::RegistrarLog(metodo, QStringLiteral("vlProdutos.IsEmpty = False"), 0);
            LogErrorRaise(QStringLiteral("Produtos com Divergência!\rConfira todos os produtos antes de confirmar a entrada"));
        }
        TLogWMS::RegistrarLog(metodo, QStringLiteral("else, vlProdutos.IsEmpty <> False"), 0);
    }
    // The search lists invoice products whose product row has no address; any row refuses.
    if (estoque == 6) {
        const auto semEndereco = DmCadastroGeral->OpenSearch(
            {QStringLiteral("Select EntP.*, Prd.CdEndereco From tbEntradaProduto EntP"),
             QStringLiteral("Inner Join TbProduto Prd On Prd.CdProduto = EntP.CdProduto and CdEndereco Is Null"),
             QStringLiteral("where CdEntrada = :pCdEntrada::integer")},
            {{QStringLiteral("pCdEntrada"), FCodigo}});
        if (semEndereco->RecordCount() > 0)
            LogErrorRaise(QStringLiteral("Produtos sem Endereço de Picking."));
    }
    // The batch rules run last; Salvar runs them again after locking.
    const QString lotes = RecusaLotes(conferencia);
    if (!lotes.isEmpty())
        LogErrorRaise(lotes);
    TLogWMS::RegistrarLogFimMetodo(metodo, QString(), 0);
}

namespace {
// "L1 (Produto 100), L7 (Produto 200)" of rows with cdProduto and nmLote.
QString ListaLotes(const DataPacket& p)
{
    // Batch name and product code of each row, joined with ", "; an empty packet gives empty text.
    QStringList lotes;
    const int cProduto = p.IndiceCampoObrigatorio(QStringLiteral("cdProduto"));
    const int cLote = p.IndiceCampoObrigatorio(QStringLiteral("nmLote"));
    for (int i = 0; i < p.RecordCount(); ++i)
        lotes << QStringLiteral("%1 (Produto %2)").arg(p.Texto(i, cLote)).arg(p.Inteiro(i, cProduto));
    return lotes.join(QStringLiteral(", "));
}
} // namespace

// Returns the refusal text instead of throwing, so ValidarDados can raise it through LogErrorRaise
// and Salvar can throw it inside its transaction; empty text means the batches pass.
QString TEntrada::RecusaLotes(int pTipoConferencia) const
{
    // Checked batches of products not on this invoice are refused for every checking type.
    const DataPacket fora = Consultar(dmEntrada->qryLotesForaDaEntrada, {{"pCdEntrada", FCodigo}});
    if (!fora.IsEmpty())
        return QStringLiteral("Lote inválido!\rLotes conferidos de Produtos que não são desta Entrada: ")
               + ListaLotes(fora);
    // automatic checking counts the announced batches by their numbers: one that names no batch
    // would leave its product short with no word
    if (pTipoConferencia == 3) {
        const DataPacket semCadastro = Consultar(dmEntrada->qryLotesAnunciadosSemCadastro, {{"pCdEntrada", FCodigo}});
        if (!semCadastro.IsEmpty())
            return QStringLiteral("Lote não encontrado!\rLotes da Nota Fiscal sem cadastro (ou renumerados): ")
                   + ListaLotes(semCadastro);
    }
    return QString();
}

void TEntrada::Salvar(THistorico& pHistorico)
{
    const QString dados = QStringLiteral("CdEntrada: ") + QString::number(FCodigo);
    TLogWMS::RegistrarLogInicioMetodo(SALVAR, dados, 0);
    // A first validation outside the transaction refuses early; the status and batch checks are
    // repeated inside it after the locks.
    ValidarDados();
    try {
        // a deadlock with another workstation's stock runs the confirmation again, whole
        RepetirSeImpasse([&] {
            // A new transaction on each try of RepetirSeImpasse.
            TTransacao t;
            // The invoice's row stays locked until the end: a second workstation confirming it
            // waits here and then finds it no longer open.
            const DataPacket status = Consultar(dmEntrada->qryReler, {{"pCdEntrada", FCodigo}});
            if (status.IsEmpty())
                throw EVexaErro(QStringLiteral("Entrada não encontrada!"));
            // Only status 1 is confirmed; any other status is refused with the message that
            // another user saved it.
            if (status.Inteiro(0, 0) != 1)
                throw EVexaErro(QStringLiteral("Operação cancelada!\rEsta Entrada já foi salva por outro usuário."));
            // Every batch the confirmation may move locked in code order, then the batch checks
            // again: a renumbering from here on waits for the confirmation, and one that came
            // since the first check is refused as if it had come before it.
            TEntradaTipo* tipo = Tipo();
            // Unlike ValidarDados, a missing type here gives checking type 0 rather than a
            // refusal.
            const int conferencia = tipo && tipo->TipoConferencia() ? tipo->TipoConferencia()->Codigo() : 0;
            // pAnunciados is 1 only for checking type 3, the type whose announced batches
            // RecusaLotes also checks.
            Consultar(dmEntrada->qryTravarLotes, {{"pCdEntrada", FCodigo}, {"pAnunciados", conferencia == 3 ? 1 : 0}});
            const QString lotes = RecusaLotes(conferencia);
            if (!lotes.isEmpty())
                throw EVexaErro(lotes);
            // Movements and confirmed lines are built from the checking rows, so they come first
            // and the checking rows are cleared only after.
            SalvarProdutos(pHistorico.CodigoUsuario());
            SalvarEntrada(pHistorico.CodigoUsuario());
            LimparLotesValidadeMinima();
            LimparConferencia();
            pHistorico.SetCodigoRegistro(FCodigo);
            pHistorico.SetObservacao(QStringLiteral("Registro de Entrada"));
            pHistorico.Salvar();
            t.Commit();
        });
    } catch (const std::exception& e) {
        // The transaction is already rolled back here (its scope has ended, and a failing
        // rollback is only logged), so this trace row stays and the message is the original one.
        const QString mensagem = MensagemDe(e);
        TLogWMS::RegistrarLogExcecao(SALVAR, mensagem, 0);
        // The original exception is passed along with the message.
        LogErrorRaise(mensagem, e);
    }
    // Reached only when the confirmation committed.
    TLogWMS::RegistrarLogFimMetodo(SALVAR, dados, 0);
}

// Turns the checking into confirmed quantities and stock movements; Salvar calls it inside its
// transaction.
void TEntrada::SalvarProdutos(int pCodigoUsuario)
{
    TEntradaTipo* tipo = Tipo();
    const int conferencia = tipo->TipoConferencia() ? tipo->TipoConferencia()->Codigo() : 0;
    const int estoque = tipo->Estoque()->Codigo();
    // no manual checking: every batch of every product counts as checked at its invoice quantity
    const DataPacket produtos = conferencia == 3 ? ListarProdutos() : DataPacket();
    // For checking type 3 each batch is first counted at its invoice quantity through the normal
    // checking methods; for other types the packet is empty and this loop is skipped.
    for (int i = 0; i < produtos.RecordCount(); ++i) {
        const qint64 produto = produtos.Inteiro(i, produtos.IndiceCampoObrigatorio(QStringLiteral("cdProduto")));
        {
            const DataPacket lotes = ListarLotes(produto, 0);
            const int cLote = lotes.IndiceCampoObrigatorio(QStringLiteral("cdLote"));
            const int cNota = lotes.IndiceCampoObrigatorio(QStringLiteral("qtNotaFiscal"));
            for (int l = 0; l < lotes.RecordCount(); ++l) {
                const int lote = static_cast<int>(lotes.Inteiro(l, cLote));
                const int quantidade = static_cast<int>(lotes.Inteiro(l, cNota));
                // Stock types 1, 2 and 6 count the batch as received, type 3 as segregated with
                // the invoice's motive or 0; other stock types count nothing.
                if (estoque == 1 || estoque == 2 || estoque == 6)
                    ConferirLote(produto, lote, pCodigoUsuario, quantidade, taSubstituir, 0);
                else if (estoque == 3)
                    ConferirSegregado(produto, lote, pCodigoUsuario, FMotivoSegregado ? FMotivoSegregado->Codigo() : 0,
                                      quantidade, taSubstituir);
            }
        }
    }
    // Movements are made from the checking before the save statements below replace the confirmed
    // lines.
    SalvarMovimentos(pCodigoUsuario, estoque);
    // the confirmed lines of every product replaced by its checking work
    for (TQuery* q : {dmEntrada->qrySalvarLote, dmEntrada->qrySalvarSegregado, dmEntrada->qrySalvarDevolucao})
        Executar(q, {{"pCdEntrada", FCodigo}, {"pCdProduto", 0}});
}

// Makes one stock movement per row of qryMovimentosEntrada, the row's Tipo choosing origin,
// destination and movement type.
void TEntrada::SalvarMovimentos(int pCodigoUsuario, int pEstoqueTipo)
{
    const DataPacket m = Consultar(dmEntrada->qryMovimentosEntrada, {{"pCdEntrada", FCodigo}});
    const int cTipo = m.IndiceCampoObrigatorio(QStringLiteral("Tipo"));
    const int cLote = m.IndiceCampoObrigatorio(QStringLiteral("cdLote"));
    const int cMotivo = m.IndiceCampoObrigatorio(QStringLiteral("cdMotivo"));
    const int cQuantidade = m.IndiceCampoObrigatorio(QStringLiteral("qtMovimentada"));
    const int cEndereco = m.IndiceCampoObrigatorio(QStringLiteral("cdEndereco"));
    const int cNomeEndereco = m.IndiceCampoObrigatorio(QStringLiteral("nmEndereco"));
    // Origin of received goods: no stock, with the entry number as its text.
    const TAreaRecebimento fora{0, QStringLiteral("Entrada n.: ") + QString::number(FCodigo), 0};
    const TAreaRecebimento segregado{3, QStringLiteral("Segregado"), 0};
    const TAreaRecebimento devolucao{0, QStringLiteral("Devolução"), 0};
    // every batch the confirmation moves, locked first in code order (the stock lock order)
    QList<int> lotes;
    // A batch on several rows is listed once per row.
    for (int i = 0; i < m.RecordCount(); ++i)
        lotes.append(static_cast<int>(m.Inteiro(i, cLote)));
    TMovimentacao::TravarLotes(lotes);
    for (int i = 0; i < m.RecordCount(); ++i) {
        // the product's picking address: where a store return's goods go and what its
        // segregated and returned units leave
        const int cdEndereco = static_cast<int>(m.Inteiro(i, cEndereco));
        const QString nmEndereco = m.Texto(i, cNomeEndereco);
        const int lote = static_cast<int>(m.Inteiro(i, cLote));
        const int quantidade = static_cast<int>(m.Inteiro(i, cQuantidade));
        const int motivo = static_cast<int>(m.Inteiro(i, cMotivo));
        switch (m.Inteiro(i, cTipo)) {
        case 1:
            // Tipo 1: goods enter from outside stock into the stock type's receiving area, as
            // movement type 1 with no motive.
            Movimentar(pCodigoUsuario, lote, 1, fora,
                       AreaRecebimento(pEstoqueTipo, QStringLiteral("Picking(Dev Loja) ") + nmEndereco, cdEndereco), 0,
                       quantidade);
            break;
        // Tipo 2: segregated units leave the receiving area into stock 3, as movement type 3 with
        // the row's motive.
        case 2:
            Movimentar(pCodigoUsuario, lote, 3, AreaRecebimento(pEstoqueTipo, QStringLiteral("Picking"), cdEndereco),
                       segregado, motivo, quantidade);
            break;
        // Any other Tipo: returned units leave the receiving area with no destination stock, as
        // movement type 3 with the row's motive.
        default:
            Movimentar(pCodigoUsuario, lote, 3,
                       AreaRecebimento(pEstoqueTipo, QStringLiteral("Picking (Dev Loja) ") + nmEndereco, cdEndereco),
                       devolucao, motivo, quantidade);
            break;
        }
    }
}

// Stores the invoice's type and segregation motive, 0 when none, then runs qryProcessarRetorno for
// the user; the first statement returning no row is taken as invoice not found.
void TEntrada::SalvarEntrada(int pCodigoUsuario)
{
    const QString metodo = QStringLiteral("TEntrada.SalvarEntrada");
    const QString dados = QStringLiteral("Self.Codigo = %1\r\nSelf.Tipo.Codigo = %2\r\n").arg(FCodigo).arg(CodigoTipo());
    TLogWMS::RegistrarLogInicioMetodo(metodo, dados, pCodigoUsuario);
    if (Consultar(dmEntrada->qrySalvarEntrada, {{"pCdEntrada", FCodigo},
                                                 {"pCdEntradaTipo", CodigoTipo()},
                                                 {"pCdSegregadoMotivo", FMotivoSegregado ? FMotivoSegregado->Codigo() : 0}})
            .IsEmpty())
        throw EVexaErro(QStringLiteral("Entrada não encontrada!"));
    Executar(dmEntrada->qryProcessarRetorno, {{"pCdEntrada", FCodigo}, {"pCdUsuario", pCodigoUsuario}});
    TLogWMS::RegistrarLogFimMetodo(metodo, dados, pCodigoUsuario);
}

// Deletes this invoice's rows through qryLimparLotesValidadeMinima; Salvar runs it after the
// movements.
void TEntrada::LimparLotesValidadeMinima()
{
    Executar(dmEntrada->qryLimparLotesValidadeMinima, {{"pCdEntrada", FCodigo}});
}

// Finds the checked batch of a product on this invoice by name, or by expiry date for control
// codes 2 and 3; for code 3 with no match a new batch is created and counted at zero.
std::unique_ptr<TLote> TEntrada::LocalizarLote(TProduto& pProduto, const QString& pCodigoUsuario, const QString& pLote,
                                               const QString& pDataVencimento)
{
    const int controle = pProduto.Controle() ? pProduto.Controle()->Codigo() : 0;
    QString nome = pLote.trimmed();
    // For control codes 2 and 3 the typed name is ignored and the name becomes the expiry as
    // "yyMMdd", e.g. 7 March 2026 gives "260307".
    if (controle == 2 || controle == 3) {
        const QDate vencimento = LerData(pDataVencimento.trimmed());
        if (!vencimento.isValid())
            LogErrorRaise(QStringLiteral("Data de Vencimento inválida!"));
        nome = vencimento.toString(QStringLiteral("yyMMdd"));
    }
    // Only batches listed for this product on the invoice are searched; names compare exactly,
    // letter case included.
    const DataPacket lotes = ListarLotes(pProduto.Codigo(), 0);
    const int cNome = lotes.IndiceCampoObrigatorio(QStringLiteral("nmLote"));
    for (int i = 0; i < lotes.RecordCount(); ++i) {
        if (lotes.Texto(i, cNome) != nome)
            continue;
        auto lote = std::make_unique<TLote>();
        lote->SetCodigo(static_cast<int>(lotes.Inteiro(i, lotes.IndiceCampoObrigatorio(QStringLiteral("cdLote")))));
        lote->SetLote(nome);
        lote->SetLoteAntigo(nome);
        lote->SetDataFabricacao(lotes.DataHora(i, lotes.IndiceCampoObrigatorio(QStringLiteral("dtFabricacao"))));
        lote->SetDataVencimento(lotes.DataHora(i, lotes.IndiceCampoObrigatorio(QStringLiteral("dtVencimento"))));
        lote->SetProduto(TProduto::PegarProduto(QString::number(pProduto.Codigo())));
        return lote;
    }
    // No match: codes 1 and 2 are refused, code 3 goes on to create a batch, any other code
    // returns null.
    if (controle == 1 || controle == 2)
        LogErrorRaise(QStringLiteral("Lote inválido!\rO Lote informado não faz parte desta Entrada ou foi removido."));
    if (controle != 3)
        return nullptr;
    // The new batch is made now and expires 120 months later; its name is that expiry as "yyMMdd".
    const QDateTime agora = TRelogio::Agora();
    const QDateTime vencimento = agora.addMonths(120);
    auto lote = std::make_unique<TLote>();
    lote->SetDataFabricacao(agora);
    lote->SetDataVencimento(vencimento);
    lote->SetLote(vencimento.toString(QStringLiteral("yyMMdd")));
    lote->SetLoteAntigo(lote->Lote());
    lote->SetProduto(TProduto::PegarProduto(QString::number(pProduto.Codigo())));
    // Saved before it is counted, since ConferirLote checks the batch against the product through
    // lote->Codigo().
    lote->Salvar();
    // Counted with 0 and taSomar, which adds nothing but runs the full checking flow; a user code
    // that is not a number reads as 0.
    ConferirLote(pProduto.Codigo(), lote->Codigo(), pCodigoUsuario.trimmed().toInt(), 0, taSomar, 0);
    return lote;
}
