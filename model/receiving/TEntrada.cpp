#include "model/receiving/TEntrada.h"

#include "foundation/EVexaErro.h"
#include "foundation/TLoggerSingleton.h"
#include "foundation/TQuery.h"
#include "foundation/TRelogio.h"
#include "foundation/TTransacao.h"
#include "foundation/uDataHora.h"
#include "foundation/uDepuracao.h"
#include "foundation/uFuncoes.h"
#include "model/receiving/TdmEntrada.h"

#include <QMap>
#include <QHash>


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
    if (!d.isValid() || pAno < 1 || pAno > 9999)
        Recusar(QStringLiteral("Operação inválida!\rO Mês e o Ano informados não formam uma data válida."));
    return d.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
}

QString PrimeiroDiaDoAno(int pAno)
{
    const QDate d(pAno, 1, 1);
    if (!d.isValid() || pAno < 1 || pAno > 9999)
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

// A dashboard date as the statements take it: "yyyy-mm-dd"; no date is 1 January 1900 for a
// start (which the statements read as no bound) and 31 December 2099 for an end.
QString DataPainel(const QDateTime& pData, bool pInicial)
{
    if (!pData.isValid())
        return pInicial ? QStringLiteral("1900-01-01") : QStringLiteral("2099-12-31");
    return pData.date().toString(QStringLiteral("yyyy-MM-dd"));
}

// The base month and year of the dashboard queries; the invoice, period and invoice-number
// filters only where the statement has them.
DataPacket PorMes(TQuery* q, int pCdEntrada, const QDateTime& pDtInicial, const QDateTime& pDtFinal,
                  const QString& pNrFiscal, int pAnoBase, int pMesBase)
{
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
    q->ParamByName(QStringLiteral("pDtInicial")).Value = DataPainel(pDtInicial, true);
    q->ParamByName(QStringLiteral("pDtFinal")).Value = DataPainel(pDtFinal, false);
    return Abrir(q);
}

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
    q->ParamByName(QStringLiteral("pDataInicial")).Value = texto(pDtInicial);
    q->ParamByName(QStringLiteral("pDataFinal")).Value = texto(pDtFinal);
    return Abrir(q);
}

QString TEntrada::TituloSetorCheckIn(int pCdSetor, const QString& pNmSetor, const QStringList& pUsados)
{
    QString titulo = QString(pNmSetor).remove(QStringLiteral("PICKING "), Qt::CaseSensitive);
    if (titulo.trimmed().isEmpty())
        titulo = QStringLiteral("Setor %1").arg(pCdSetor);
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
    q->ParamByName(QStringLiteral("pDtInicial")).Value = pDtInicial.isValid() ? pDtInicial : semData;
    q->ParamByName(QStringLiteral("pDtFinal")).Value = pDtFinal.isValid() ? pDtFinal : semData;
    GravarDiagnostico(CLASSE, QStringLiteral("DesempCheckIn.Sql"), TextoDiagnostico(*q)); // statement and values
    const DataPacket linhas = Abrir(q);
    if (linhas.IsEmpty())
        Recusar(QStringLiteral("Não há dados de CheckIn nesse período!"));

    const int cUsuario = linhas.IndiceCampo(QStringLiteral("CdUsuario"));
    const int cNome = linhas.IndiceCampo(QStringLiteral("NmUsuario"));
    const int cSetor = linhas.IndiceCampo(QStringLiteral("CdEnderecoSetor"));
    const int cNomeSetor = linhas.IndiceCampo(QStringLiteral("NmEnderecoSetor"));
    const int cQt = linhas.IndiceCampo(QStringLiteral("QtEntrada"));

    // Sectors in ascending code order, each with its column.
    QMap<qint64, QString> setores;
    for (int l = 0; l < linhas.RecordCount(); ++l)
        setores.insert(linhas.Inteiro(l, cSetor), linhas.Texto(l, cNomeSetor));
    QList<TCampoDef> campos{{QStringLiteral("CdUsuario"), TTipoCampo::ftInteger},
                            {QStringLiteral("NmUsuario"), TTipoCampo::ftString, 255}};
    QStringList usados{QStringLiteral("CdUsuario"), QStringLiteral("NmUsuario"), QStringLiteral("TotalSKU")};
    QHash<qint64, int> colunaDoSetor;
    for (auto it = setores.cbegin(); it != setores.cend(); ++it) {
        const QString titulo = TituloSetorCheckIn(static_cast<int>(it.key()), it.value(), usados);
        usados << titulo;
        colunaDoSetor.insert(it.key(), static_cast<int>(campos.size()));
        campos.append({titulo, TTipoCampo::ftInteger});
    }
    campos.append({QStringLiteral("TotalSKU"), TTipoCampo::ftInteger});

    // The rows come by operator, so each operator's sectors are consecutive.
    DataPacket::Construtor c(campos);
    QVariantList linha;
    qint64 usuarioAtual = 0;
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
        if (linha.isEmpty() || usuario != usuarioAtual) {
            concluirLinha();
            usuarioAtual = usuario;
            linha = QVariantList(campos.size(), QVariant::fromValue<qint64>(0));
            linha[0] = usuario;
            linha[1] = linhas.Texto(l, cNome);
        }
        const int col = colunaDoSetor.value(linhas.Inteiro(l, cSetor));
        linha[col] = linha[col].toLongLong() + linhas.Inteiro(l, cQt);
    }
    concluirLinha();
    return c.Concluir();
}
