#include "reports/TFilaImpressao.h"

#include "foundation/core/EVexaErro.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QStringList>
#include <QTimer>

#include <cups/cups.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The queue's name without the instance ("fila/rascunho" -> "fila"), as CUPS takes it.
QByteArray Nome(const QString& fila) { return fila.section(QLatin1Char('/'), 0, 0).toUtf8(); }

// CUPS's words on the last request of this thread, for the log.
QString PalavrasCups() { return QStringLiteral("CUPS: ") + QString::fromUtf8(cupsLastErrorString()); }

[[noreturn]] void Falha(const QString& fila, ipp_status_t estado, const QString& detalhe)
{
    QString mensagem;
    switch (estado) {
    case IPP_STATUS_ERROR_NOT_FOUND:
        mensagem = QStringLiteral("A impressora \"%1\" não foi encontrada: nada foi impresso.");
        break;
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        mensagem = QStringLiteral("A impressora \"%1\" não está aceitando trabalhos: nada foi impresso.");
        break;
    case IPP_STATUS_ERROR_NOT_POSSIBLE:
        mensagem = QStringLiteral("A impressora \"%1\" está parada no CUPS e não imprime o que recebe: nada foi impresso.");
        break;
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_INTERNAL:
        mensagem = QStringLiteral("O serviço de impressão (CUPS) não respondeu: nada foi impresso na impressora \"%1\".");
        break;
    default:
        mensagem = QStringLiteral("A impressora \"%1\" recusou o trabalho: nada foi impresso.");
        break;
    }
    throw EVexaErro(mensagem.arg(fila), detalhe);
}

using TResposta = std::unique_ptr<ipp_t, void (*)(ipp_t*)>;

// A request about a queue ("printer-uri") or a job ("job-uri") for some of its attributes;
// null when CUPS did not answer or refused it (cupsLastError says which).
TResposta Pedir(ipp_op_t operacao, const char* atributoUri, const QByteArray& uri, std::initializer_list<const char*> atributos)
{
    ipp_t* pedido = ippNewRequest(operacao);
    ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_URI, atributoUri, nullptr, uri.constData());
    std::vector<const char*> nomes(atributos);
    ippAddStrings(pedido, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", static_cast<int>(nomes.size()), nullptr,
                  nomes.data());
    TResposta r(cupsDoRequest(CUPS_HTTP_DEFAULT, pedido, "/"), ippDelete);
    if (r && ippGetStatusCode(r.get()) > IPP_STATUS_OK_EVENTS_COMPLETE)
        r.reset();
    return r;
}

QByteArray UriFila(const QByteArray& nome)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost", ippPort(), "/printers/%s", nome.constData());
    return uri;
}

// Every value of an attribute, comma-separated.
QString Valores(ipp_t* resposta, const char* nome)
{
    ipp_attribute_t* a = resposta ? ippFindAttribute(resposta, nome, IPP_TAG_ZERO) : nullptr;
    QStringList r;
    for (int i = 0; a && i < ippGetCount(a); ++i)
        r << (ippGetValueTag(a) == IPP_TAG_ENUM ? QString::fromUtf8(ippEnumString(nome, ippGetInteger(a, i)))
                                                 : QString::fromUtf8(ippGetString(a, i, nullptr)).trimmed());
    r.removeAll(QString());
    return r.join(QStringLiteral(", "));
}

// The reason a queue gives for its state (what `cupsreject -r` or `cupsdisable -r` set), for
// the log.
QString MensagemDaFila(const QByteArray& nome)
{
    const TResposta r = Pedir(IPP_OP_GET_PRINTER_ATTRIBUTES, "printer-uri", UriFila(nome), {"printer-state-message"});
    return Valores(r.get(), "printer-state-message");
}

// Whether the scheduler answers at all: a queue CUPS cannot be asked about is not a queue
// that is gone.
bool CupsResponde()
{
    http_t* h = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
    if (!h)
        return false;
    httpClose(h);
    return true;
}

// The cause of a failed request as the station stands now: libcups reports a scheduler that
// does not answer as a queue not found (it looks for the queue on the network then), and a
// queue removed between two requests as a failure of the service.
ipp_status_t Causa(const QByteArray& nome, ipp_status_t estado)
{
    if (!CupsResponde())
        return IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
    if (estado == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS || nome.isEmpty())
        return estado;
    const TResposta r = Pedir(IPP_OP_GET_PRINTER_ATTRIBUTES, "printer-uri", UriFila(nome), {"printer-is-accepting-jobs"});
    if (!r)
        return cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND ? IPP_STATUS_ERROR_NOT_FOUND : estado;
    ipp_attribute_t* aceita = ippFindAttribute(r.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    return aceita && !ippGetBoolean(aceita, 0) ? IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS : estado;
}

int& Espera()
{
    static int ms = 10000;
    return ms;
}

} // namespace

void TFilaImpressao::Verificar(const QString& fila)
{
    const QByteArray nome = Nome(fila);
    const QByteArray instancia = fila.section(QLatin1Char('/'), 1).toUtf8();
    cups_dest_t* achado =
        nome.isEmpty() ? nullptr
                       : cupsGetNamedDest(CUPS_HTTP_DEFAULT, nome.constData(), instancia.isEmpty() ? nullptr : instancia.constData());
    if (!achado) {
        // CUPS answered, without such a queue; or CUPS did not answer at all
        const QString palavras = PalavrasCups();
        Falha(fila, CupsResponde() ? IPP_STATUS_ERROR_NOT_FOUND : IPP_STATUS_ERROR_SERVICE_UNAVAILABLE, palavras);
    }
    std::unique_ptr<cups_dest_t, void (*)(cups_dest_t*)> destino(achado, [](cups_dest_t* d) { cupsFreeDests(1, d); });
    const char* aceita = cupsGetOption("printer-is-accepting-jobs", destino->num_options, destino->options);
    if (aceita && std::strcmp(aceita, "true") != 0) {
        const QString motivo = MensagemDaFila(nome);
        Falha(fila, IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS,
              QStringLiteral("CUPS: printer-is-accepting-jobs=%1%2")
                  .arg(QString::fromUtf8(aceita), motivo.isEmpty() ? QString() : QStringLiteral("; ") + motivo));
    }
    // stopped (cupsdisable, or a backend that failed): it takes jobs and holds them all
    const char* estado = cupsGetOption("printer-state", destino->num_options, destino->options);
    if (estado && std::atoi(estado) == IPP_PSTATE_STOPPED) {
        const QString motivo = MensagemDaFila(nome);
        const char* razoes = cupsGetOption("printer-state-reasons", destino->num_options, destino->options);
        Falha(fila, IPP_STATUS_ERROR_NOT_POSSIBLE,
              QStringLiteral("CUPS: printer-state=stopped%1%2")
                  .arg(razoes ? QStringLiteral(" (%1)").arg(QString::fromUtf8(razoes)) : QString(),
                       motivo.isEmpty() ? QString() : QStringLiteral("; ") + motivo));
    }
}

int TFilaImpressao::Enviar(const QString& fila, const QString& arquivo, const QString& titulo, const TOpcoes& opcoes)
{
    std::vector<cups_option_t> lista;
    lista.reserve(static_cast<size_t>(opcoes.size()));
    for (const auto& [nome, valor] : opcoes)
        lista.push_back({const_cast<char*>(nome.constData()), const_cast<char*>(valor.constData())});
    const QByteArray nome = Nome(fila);
    // Create-Job, then the document: 0 when either was refused (CUPS cancels a job whose
    // document it did not take)
    const int trabalho = cupsPrintFile2(CUPS_HTTP_DEFAULT, nome.constData(), QFile::encodeName(arquivo).constData(),
                                        titulo.toUtf8().constData(), static_cast<int>(lista.size()), lista.data());
    if (trabalho <= 0) {
        const ipp_status_t estado = cupsLastError();
        const QString palavras = PalavrasCups();
        Falha(fila, Causa(nome, estado), palavras);
    }
    return trabalho;
}

TFilaImpressao::TSituacao TFilaImpressao::Acompanhar(const QString& fila, int trabalho)
{
    const QByteArray nome = Nome(fila);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost", ippPort(), "/jobs/%d", trabalho);
    const QDeadlineTimer prazo(Espera());
    TSituacao s;
    for (;;) {
        const TResposta t = Pedir(IPP_OP_GET_JOB_ATTRIBUTES, "job-uri", uri,
                                  {"job-state", "job-state-reasons", "job-printer-state-message"});
        const TResposta f = Pedir(IPP_OP_GET_PRINTER_ATTRIBUTES, "printer-uri", UriFila(nome),
                                  {"printer-state", "printer-state-reasons", "printer-state-message"});
        ipp_attribute_t* a = t ? ippFindAttribute(t.get(), "job-state", IPP_TAG_ENUM) : nullptr;
        const int estado = a ? ippGetInteger(a, 0) : 0;
        ipp_attribute_t* b = f ? ippFindAttribute(f.get(), "printer-state", IPP_TAG_ENUM) : nullptr;
        const bool filaParada = b && ippGetInteger(b, 0) == IPP_PSTATE_STOPPED;
        const QString razoes = Valores(t.get(), "job-state-reasons");
        QString palavras = QStringLiteral("trabalho %1").arg(estado ? Valores(t.get(), "job-state") : QStringLiteral("sem resposta"));
        if (!razoes.isEmpty() && razoes != QLatin1String("none"))
            palavras += QStringLiteral(" (%1)").arg(razoes);
        if (filaParada) {
            palavras += QStringLiteral("; impressora stopped (%1)").arg(Valores(f.get(), "printer-state-reasons"));
            const QString motivo = Valores(f.get(), "printer-state-message");
            if (!motivo.isEmpty())
                palavras += QStringLiteral(": ") + motivo;
        } else if (const QString motivo = Valores(t.get(), "job-printer-state-message"); !motivo.isEmpty())
            palavras += QStringLiteral("; ") + motivo;
        s.EstadoCups = palavras;
        const QString cups = QStringLiteral("\rEstado no CUPS: ") + palavras;
        const auto erro = [&](const QString& texto) {
            return EVexaErro(texto.arg(trabalho).arg(fila) + cups, QStringLiteral("CUPS: ") + palavras);
        };
        switch (estado) {
        case IPP_JSTATE_COMPLETED:
            s.Fim = TSituacao::Concluido;
            s.Mensagem.clear();
            return s;
        case IPP_JSTATE_CANCELED:
            throw erro(QStringLiteral("O trabalho %1 da impressora \"%2\" foi cancelado no CUPS: nada foi impresso."));
        case IPP_JSTATE_ABORTED:
            throw erro(QStringLiteral("O trabalho %1 da impressora \"%2\" foi abortado pelo CUPS: nada foi impresso."));
        case IPP_JSTATE_STOPPED:
            throw erro(QStringLiteral("O trabalho %1 da impressora \"%2\" foi parado pelo CUPS e não foi impresso."));
        case IPP_JSTATE_HELD:
            // a job whose document is still coming in is held for that moment only
            if (!razoes.contains(QLatin1String("job-incoming"))) {
                s.Fim = TSituacao::Retido;
                s.Mensagem = QStringLiteral("O trabalho %1 foi enviado à impressora \"%2\", mas o CUPS o reteve na fila: ele "
                                            "só será impresso quando for liberado.")
                                 .arg(trabalho)
                                 .arg(fila) +
                             cups;
                return s;
            }
            break;
        case IPP_JSTATE_PENDING:
            // pending on a queue that stopped (its backend failed, or it was paused); a job
            // still printing on a queue stopped meanwhile may yet complete
            if (filaParada)
                throw erro(QStringLiteral("O trabalho %1 foi enviado à impressora \"%2\", mas a impressora parou e ele não "
                                      "foi impresso."));
            break;
        }
        if (prazo.hasExpired())
            break;
        QEventLoop laco;
        QTimer::singleShot(100, &laco, &QEventLoop::quit);
        laco.exec(QEventLoop::ExcludeUserInputEvents);
    }
    s.Fim = TSituacao::EmAndamento;
    s.Mensagem = QStringLiteral("O relatório foi enviado à impressora \"%1\": trabalho %2. O CUPS ainda não o concluiu.")
                     .arg(fila)
                     .arg(trabalho) +
                 QStringLiteral("\rEstado no CUPS: ") + s.EstadoCups;
    return s;
}

void TFilaImpressao::DefinirEspera(int ms) { Espera() = ms; }
