#include "reports/TFilaImpressao.h"

#include "foundation/core/EVexaErro.h"

#include <QFile>

#include <cups/cups.h>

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

// The reason a queue gives for its state (what `cupsreject -r` set), for the log.
QString MensagemDaFila(const cups_dest_t& destino)
{
    const char* uri = cupsGetOption("printer-uri-supported", destino.num_options, destino.options);
    if (!uri)
        return {};
    ipp_t* pedido = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-state-message");
    std::unique_ptr<ipp_t, void (*)(ipp_t*)> resposta(cupsDoRequest(CUPS_HTTP_DEFAULT, pedido, "/"), ippDelete);
    if (!resposta)
        return {};
    ipp_attribute_t* a = ippFindAttribute(resposta.get(), "printer-state-message", IPP_TAG_TEXT);
    return a ? QString::fromUtf8(ippGetString(a, 0, nullptr)).trimmed() : QString();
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
        const ipp_status_t estado = cupsLastError();
        // CUPS answered, without such a queue; or CUPS did not answer at all
        Falha(fila,
              estado == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || estado == IPP_STATUS_ERROR_INTERNAL ? estado
                                                                                                   : IPP_STATUS_ERROR_NOT_FOUND,
              PalavrasCups());
    }
    std::unique_ptr<cups_dest_t, void (*)(cups_dest_t*)> destino(achado, [](cups_dest_t* d) { cupsFreeDests(1, d); });
    const char* aceita = cupsGetOption("printer-is-accepting-jobs", destino->num_options, destino->options);
    if (aceita && std::strcmp(aceita, "true") != 0) {
        const QString motivo = MensagemDaFila(*destino);
        Falha(fila, IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS,
              QStringLiteral("CUPS: printer-is-accepting-jobs=%1%2")
                  .arg(QString::fromUtf8(aceita), motivo.isEmpty() ? QString() : QStringLiteral("; ") + motivo));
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
    if (trabalho <= 0)
        Falha(fila, cupsLastError(), PalavrasCups());
    return trabalho;
}
