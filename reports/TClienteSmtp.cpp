#include "reports/TClienteSmtp.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/text/TRelogio.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>

#include <curl/curl.h>

#include <cstring>
#include <exception>
#include <memory>
#include <thread>

namespace {
struct TLeitura {
    QByteArray Dados;
    qsizetype Posicao = 0;
};

size_t Ler(char* destino, size_t tamanho, size_t n, void* usuario)
{
    auto* l = static_cast<TLeitura*>(usuario);
    const qsizetype resta = l->Dados.size() - l->Posicao;
    const qsizetype k = std::min<qsizetype>(resta, static_cast<qsizetype>(tamanho * n));
    if (k > 0) {
        std::memcpy(destino, l->Dados.constData() + l->Posicao, static_cast<size_t>(k));
        l->Posicao += k;
    }
    return static_cast<size_t>(k);
}

// The server's last refusal, from what libcurl hands its debug hook as the server's
// words only (what goes out, the login among it, is never looked at).
struct TRespostaServidor {
    QByteArray Parcial;
    QByteArray Recusa; // the last 4xx or 5xx reply (a QUIT's "221" may follow it)
};

int Depurar(CURL*, curl_infotype tipo, char* dados, size_t n, void* usuario)
{
    if (tipo != CURLINFO_HEADER_IN)
        return 0;
    auto* r = static_cast<TRespostaServidor*>(usuario);
    r->Parcial.append(dados, static_cast<qsizetype>(n));
    for (qsizetype fim = r->Parcial.indexOf('\n'); fim >= 0; fim = r->Parcial.indexOf('\n')) {
        const QByteArray linha = r->Parcial.left(fim).trimmed();
        r->Parcial.remove(0, fim + 1);
        if (linha.startsWith('4') || linha.startsWith('5'))
            r->Recusa = linha;
    }
    return 0;
}

// The whole exchange's clock. libcurl's own time limit does not bound every wait: after the
// message's last byte it waits for the server's reply, and then for the answer to QUIT, with
// its own two minutes each (a server silent after the message held the send 125 s with a
// limit of 5 s); this hook, which libcurl calls at least once a second in those waits too,
// ends the exchange when the limit is reached.
struct TPrazo {
    QElapsedTimer Relogio;
    qint64 LimiteMs = 0;
    bool Esgotado = false;
};

int Progresso(void* usuario, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* p = static_cast<TPrazo*>(usuario);
    if (p->Relogio.elapsed() < p->LimiteMs)
        return 0;
    p->Esgotado = true;
    return 1; // aborts the transfer
}

// detalhe: the library's own words, for the log only (the user reads the Portuguese reason)
[[noreturn]] void Falha(const QString& motivo, const QString& detalhe = {})
{
    throw EVexaErro(QStringLiteral("Não foi possível enviar o e-mail:\r") + motivo, detalhe);
}

// The reason of a failed transfer in the user's words, by libcurl's code.
// segundos: the time the exchange took, as the user waited it
QString Motivo(CURLcode r, const TConfiguracaoEmail& config, qint64 segundos)
{
    switch (r) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("o servidor de e-mail %1 não foi encontrado na rede.").arg(config.Servidor.trimmed());
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("não foi possível conectar ao servidor de e-mail %1 na porta %2.")
            .arg(config.Servidor.trimmed())
            .arg(config.Porta);
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("o servidor não respondeu em %1 segundos.").arg(segundos);
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("o servidor não oferece conexão segura (TLS) e a senha não é enviada sem ela.");
    case CURLE_PEER_FAILED_VERIFICATION:
        return QStringLiteral("o certificado do servidor não é de confiança nesta estação.");
    case CURLE_SSL_CACERT_BADFILE:
        return QStringLiteral("o certificado indicado em CertificadoCA na seção [Email] do arquivo VexaWMS.ini não pôde "
                              "ser lido.");
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("a conexão segura (TLS) com o servidor falhou; confira a Seguranca e a Porta na seção "
                              "[Email] do arquivo VexaWMS.ini.");
    case CURLE_LOGIN_DENIED:
    case CURLE_AUTH_ERROR:
        return QStringLiteral("usuário ou senha recusados pelo servidor.");
    case CURLE_SEND_ERROR:
        return QStringLiteral("a conexão com o servidor foi interrompida durante o envio.");
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        return QStringLiteral("a conexão com o servidor foi interrompida antes da resposta.");
    case CURLE_WEIRD_SERVER_REPLY:
        return QStringLiteral("o servidor respondeu de forma inesperada; confira o Servidor e a Porta na seção [Email] "
                              "do arquivo VexaWMS.ini.");
    case CURLE_OUT_OF_MEMORY:
        return QStringLiteral("memória insuficiente nesta estação.");
    default:
        return QStringLiteral("falha na comunicação com o servidor de e-mail (código %1 da biblioteca de envio).").arg(r);
    }
}

void IniciarCurl()
{
    static const bool iniciado = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!iniciado)
        Falha(QStringLiteral("a biblioteca de envio não pôde ser iniciada."));
}
} // namespace

void TClienteSmtp::Enviar(const TConfiguracaoEmail& config, const QString& senha, const TMensagemEmail& mensagem)
{
    if (config.Servidor.trimmed().isEmpty())
        throw EVexaErro(QStringLiteral("Servidor de e-mail não configurado!\rInforme o Servidor na seção [Email] do "
                                       "arquivo VexaWMS.ini."));
    if (config.Servidor.contains(QLatin1Char('/')) || config.Servidor.contains(QLatin1Char('@')) ||
        config.Servidor.contains(QLatin1Char(' ')))
        throw EVexaErro(QStringLiteral("Servidor de e-mail inválido: %1").arg(config.Servidor));
    const bool comSenha = !senha.isEmpty();
    if (comSenha && config.Seguranca == TConfiguracaoEmail::Nenhuma)
        Falha(QStringLiteral("a senha só é enviada com conexão segura (TLS); a seção [Email] do arquivo VexaWMS.ini "
                             "indica Seguranca=NENHUMA."));
    // The Date header carries the workstation's offset: the clock's reading as a local instant.
    const QDateTime agora = TRelogio::Agora();
    const std::optional<qint64> instante = TRelogio::InstanteLocal(agora);
    TLeitura leitura{mensagem.Gerar(instante ? QDateTime::fromMSecsSinceEpoch(*instante, Qt::LocalTime) : agora), 0};
    IniciarCurl();

    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        Falha(QStringLiteral("a biblioteca de envio não pôde ser iniciada."));
    CURL* c = curl.get();
    const QString esquema = config.Seguranca == TConfiguracaoEmail::Ssl ? QStringLiteral("smtps") : QStringLiteral("smtp");
    QString host = config.Servidor.trimmed();
    if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('[')))
        host = QLatin1Char('[') + host + QLatin1Char(']'); // an IPv6 address
    const QByteArray url = QStringLiteral("%1://%2:%3").arg(esquema, host).arg(config.Porta).toUtf8();
    const QByteArray de = "<" + mensagem.Remetente.toUtf8() + ">";
    char erro[CURL_ERROR_SIZE] = {0};
    curl_slist* destinos = nullptr;
    for (const QString& d : mensagem.Destinatarios)
        destinos = curl_slist_append(destinos, ("<" + d.toUtf8() + ">").constData());
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> guarda(destinos, curl_slist_free_all);
    const QByteArray usuario = config.Usuario.toUtf8();
    QByteArray senhaBytes = senha.toUtf8();
    const QByteArray ca = config.CertificadoCA.toUtf8();

    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
    TRespostaServidor resposta;
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &Depurar);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &resposta);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    TPrazo prazo;
    prazo.LimiteMs = static_cast<qint64>(config.TempoLimite) * 1000;
    prazo.Relogio.start();
    curl_easy_setopt(c, CURLOPT_TIMEOUT, static_cast<long>(config.TempoLimite));
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Progresso);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &prazo);
    // the connection ends with this handle, so that the QUIT's wait is bounded as well (a
    // connection kept for reuse is closed by libcurl later, with no limit but its own)
    curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(std::min(config.TempoLimite, 30)));
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, de.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, destinos);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &Ler);
    curl_easy_setopt(c, CURLOPT_READDATA, &leitura);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    if (config.Seguranca == TConfiguracaoEmail::StartTls)
        curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(comSenha ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    if (!usuario.isEmpty() || comSenha) {
        curl_easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, senhaBytes.constData());
    }
    CURLcode r = curl_easy_perform(c);
    senhaBytes.fill('\0');
    if (r == CURLE_ABORTED_BY_CALLBACK && prazo.Esgotado)
        r = CURLE_OPERATION_TIMEDOUT;
    if (r != CURLE_OK) {
        // the user reads why in Portuguese; libcurl's and OpenSSL's own words ("Couldn't connect
        // to server", "Broken pipe", "SSL routines::...") go to the log only
        const QString biblioteca = QString::fromUtf8(erro).trimmed();
        const QString detalhe = QStringLiteral("libcurl %1 (%2)%3")
                                    .arg(r)
                                    .arg(QString::fromUtf8(curl_easy_strerror(r)))
                                    .arg(biblioteca.isEmpty() ? QString() : QStringLiteral(": ") + biblioteca);
        const qint64 segundos = std::max<qint64>(1, prazo.Relogio.elapsed() / 1000); // whole seconds passed
        QString motivo = Motivo(r, config, segundos);
        // the whole message went out and the server never said whether it took it: it may
        // still be delivered, which the user must know before sending it again
        if (r == CURLE_OPERATION_TIMEDOUT && leitura.Posicao == leitura.Dados.size())
            motivo = QStringLiteral("a mensagem foi transmitida, mas o servidor não confirmou o recebimento em %1 "
                                    "segundos; confira com o destinatário se ela chegou antes de enviá-la de novo.")
                         .arg(segundos);
        // a refusal in the server's own words (a 4xx or 5xx reply: "500 Line too long",
        // "550 5.1.1 ..."), which says more than libcurl's summary: a refused sender or
        // recipient ends the transfer as a sending error, which it was not
        if (!resposta.Recusa.isEmpty()) {
            if (r != CURLE_LOGIN_DENIED && r != CURLE_AUTH_ERROR)
                motivo = QStringLiteral("o servidor recusou o envio.");
            motivo += QStringLiteral("\rResposta do servidor: ") + QString::fromUtf8(resposta.Recusa.left(300));
        }
        Falha(motivo, detalhe);
    }
}

void TClienteSmtp::EnviarSemBloquear(const TConfiguracaoEmail& config, const QString& senha,
                                     const TMensagemEmail& mensagem)
{
    std::exception_ptr falha;
    QEventLoop laco;
    bool fim = false;
    std::thread t([&] {
        try {
            Enviar(config, senha, mensagem);
        } catch (...) {
            falha = std::current_exception();
        }
        QMetaObject::invokeMethod(&laco, [&] {
            fim = true;
            laco.quit();
        }, Qt::QueuedConnection);
    });
    if (!fim)
        laco.exec(QEventLoop::ExcludeUserInputEvents);
    t.join();
    if (falha)
        std::rethrow_exception(falha);
}
