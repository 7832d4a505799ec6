#pragma once
// Sends a mail message through an SMTP server with libcurl.
//
// - A password is only ever sent over TLS: with a password, security NENHUMA is refused and
//   STARTTLS is required (the server must offer it); SSL is TLS from the first byte. The
//   server's certificate is always checked.
// - The whole exchange is limited to the configured time (TempoLimite), from the connection to
//   the server's reply after the message and the goodbye; a time-out names the seconds that
//   passed, and says whether the message had been transmitted whole (it may then arrive).
// - A failure raises EVexaErro "Não foi possível enviar o e-mail:\r" + the reason in
//   Portuguese (and the server's own refusal, when it sent one); libcurl's and OpenSSL's words
//   are the failure's log-only detail. The password never appears in a message or in the log.
#include "reports/TConfiguracaoEmail.h"
#include "reports/TMensagemEmail.h"

class TClienteSmtp {
public:
    static void Enviar(const TConfiguracaoEmail& config, const QString& senha, const TMensagemEmail& mensagem);
    // The same on a worker thread while the caller's event loop keeps running (the screen
    // stays painted); raises in the caller's thread.
    static void EnviarSemBloquear(const TConfiguracaoEmail& config, const QString& senha,
                                  const TMensagemEmail& mensagem);
};
