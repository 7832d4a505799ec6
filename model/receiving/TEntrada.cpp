#include "model/receiving/TEntrada.h"

#include "foundation/EVexaErro.h"
#include "foundation/TLoggerSingleton.h"
#include "foundation/TQuery.h"
#include "foundation/TRelogio.h"
#include "foundation/TTransacao.h"
#include "foundation/uDepuracao.h"
#include "foundation/uFuncoes.h"
#include "model/receiving/TdmEntrada.h"


namespace {

const QString CLASSE = QStringLiteral("TEntrada");

// Logs "[TEntrada] " + the text (blank for "\r") at ERROR and raises the text.
[[noreturn]] void Recusar(const QString& texto)
{
    TPadrao::Registrar(CLASSE, QString(texto).replace(QLatin1Char('\r'), QLatin1Char(' ')), llError);
    throw EVexaErro(texto);
}

QString PrimeiroDiaDoMes(int pMes, int pAno)
{
    const QDate d(pAno, pMes, 1);
    if (!d.isValid() || pAno < 1)
        Recusar(QStringLiteral("Operação inválida!\rO Mês e o Ano informados não formam uma data válida."));
    return d.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
}

QString PrimeiroDiaDoAno(int pAno)
{
    const QDate d(pAno, 1, 1);
    if (!d.isValid() || pAno < 1)
        Recusar(QStringLiteral("Operação inválida!\rO Ano informado não forma uma data válida."));
    return d.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
}

DataPacket Abrir(TQuery* q)
{
    q->Open();
    DataPacket p = q->Data();
    q->Close();
    return p;
}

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
    try {
        TTransacao t;
        q->Close();
        q->ParamByName(QStringLiteral("pDataInicial")).Value = pDataInicial;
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

bool Vazio(const QString& texto) { return QString(texto).remove(QLatin1Char('/')).trimmed().isEmpty(); }

QString DataFiltro(const QString& texto, const QString& mensagem)
{
    if (Vazio(texto))
        return QStringLiteral("%");
    const QDate d = TPadrao::LerData(texto.trimmed());
    if (!d.isValid())
        Recusar(mensagem);
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

DataPacket TEntrada::RelatorioEficiencia(const QString& pDataInicial, const QString& pDataFinal)
{
    return Periodo(dmEntrada->qryRelatorioEficiencia, pDataInicial, pDataFinal);
}

DataPacket TEntrada::GraficosEficiencia(const QString& pDataInicial, const QString& pDataFinal, int Tipo)
{
    const TPeriodo p = ValidarPeriodo(CLASSE, pDataInicial, pDataFinal);
    TQuery* q = dmEntrada->QryGrafEficienciaNotas;
    q->Close();
    q->ParamByName(QStringLiteral("pDataInicial")).Value = p.Inicial.toString(QStringLiteral("yyyy-MM-dd"));
    q->ParamByName(QStringLiteral("pDataFinal")).Value = p.Final.toString(QStringLiteral("yyyy-MM-dd"));
    q->ParamByName(QStringLiteral("pTipo")).Value = Tipo;
    return Abrir(q);
}

DataPacket TEntrada::RelatorioEficienciaDiario(int pMes, int pAno, int pTipo)
{
    const QString data = PrimeiroDiaDoMes(pMes, pAno);
    TQuery* q = pTipo < 0 ? dmEntrada->qryRelatorioEficienciaDiario : dmEntrada->QryGrafEficienciaDiaria;
    q->Close();
    q->ParamByName(QStringLiteral("pData")).Value = data;
    return Abrir(q);
}

DataPacket TEntrada::RelatorioEficienciaMensal(int pAno, int pTipo)
{
    const QString data = PrimeiroDiaDoAno(pAno);
    TQuery* q = pTipo == 0 ? dmEntrada->qryRelatorioEficienciaMensal : dmEntrada->QryGraphEficienciaMensal;
    q->Close();
    q->ParamByName(QStringLiteral("pData")).Value = data;
    if (pTipo != 0)
        q->ParamByName(QStringLiteral("pTipo")).Value = pTipo;
    return Abrir(q);
}

DataPacket TEntrada::RelatorioProducao(const QDateTime& vData)
{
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
    GravarSql(*q, QStringLiteral("ProdIndividual.Sql"), CLASSE);
    q->ParamByName(QStringLiteral("pDataInicial")).Value = p.InicialSql();
    q->ParamByName(QStringLiteral("pDataFinal")).Value = p.FinalSql();
    return Abrir(q);
}

DataPacket TEntrada::RelatorioProdutividadeIndividualDiario(int pMes, int pAno, int pCodigoUsuario)
{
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
    const QString mascara = QStringLiteral("  /  /    ");
    const TPeriodo p = ValidarPeriodo(CLASSE, pDataInicial == mascara ? QStringLiteral("01/01/1800") : pDataInicial,
                                      pDataFinal == mascara ? QStringLiteral("31/12/3000") : pDataFinal);
    TQuery* q = dmEntrada->qryRelatorioEntradaPorProduto;
    q->Close();
    q->ParamByName(QStringLiteral("pCdProduto")).Value =
        pCodigoProduto == 0 ? QStringLiteral("%") : QString::number(pCodigoProduto);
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
    const bool porDocumento = !pCodigo.trimmed().isEmpty() || !pNotaFiscal.trimmed().isEmpty();
    const QString dtEntrada = porDocumento ? QStringLiteral("%") : DataFiltro(pDataEntrada, QStringLiteral("Data da Entrada inválida!"));
    const QString dtNota =
        porDocumento ? QStringLiteral("%") : DataFiltro(pDataNotaFiscal, QStringLiteral("Data da Nota Fiscal inválida!"));
    TQuery* q = dmEntrada->qryRelatorioLotesDivergentes;
    q->Close();
    q->ParamByName(QStringLiteral("pCdEntrada")).Value = Curinga(pCodigo);
    q->ParamByName(QStringLiteral("pDtEntrada")).Value = dtEntrada;
    q->ParamByName(QStringLiteral("pNrNotaFiscal")).Value =
        pNotaFiscal.trimmed().isEmpty() ? QStringLiteral("%") : QStringLiteral("%") + pNotaFiscal.trimmed();
    q->ParamByName(QStringLiteral("pDtNotaFiscal")).Value = dtNota;
    q->ParamByName(QStringLiteral("pCdEntradaTipo")).Value = Curinga(pCodigoEntradaTipo);
    q->ParamByName(QStringLiteral("pCdFornecedor")).Value = Curinga(pCodigoFornecedor);
    q->ParamByName(QStringLiteral("pCdProduto")).Value = Curinga(pCodigoProduto);
    return Abrir(q);
}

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
    const QDate inicial = Vazio(pDataInicial) ? QDate(1900, 1, 1) : LerData(pDataInicial.trimmed());
    if (!inicial.isValid())
        Recusar(QStringLiteral("Data Inicial inválida!"));
    const QDate final_ = Vazio(pDataFinal) ? TRelogio::Agora().date().addMonths(120) : LerData(pDataFinal.trimmed());
    if (!final_.isValid())
        Recusar(QStringLiteral("Data Final inválida!"));
    TQuery* q = dmEntrada->qryValidadeMinima;
    q->Close();
    q->ParamByName(QStringLiteral("pCdEntrada")).Value = Curinga(pCodEntrada);
    q->ParamByName(QStringLiteral("pDataInicial")).Value = inicial.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    q->ParamByName(QStringLiteral("pDataFinal")).Value = final_.toString(QStringLiteral("yyyy-MM-dd 23:59:59"));
    q->ParamByName(QStringLiteral("pCdEntradaTipo")).Value = Curinga(pCodTipo);
    q->ParamByName(QStringLiteral("pNrNotaFiscal")).Value = Curinga(pNotaFiscal);
    q->ParamByName(QStringLiteral("pCdFornecedor")).Value = Curinga(pCodFornecedor);
    q->ParamByName(QStringLiteral("pCdProduto")).Value = Curinga(pCodProduto);
    return Abrir(q);
}
