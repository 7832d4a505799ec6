#pragma once
// Exceptions of the program. A failure is an exception whose message is the Portuguese
// text shown to the user; nothing returns error codes.
//
// Besides the message, a failure may carry a detail for the log only (the database's own
// words, never shown to the user) and the SQLSTATE of the statement that failed. A failure
// raised while handling another keeps the handled one's SQLSTATE and detail (the cause
// constructor), so a wrapper never hides a deadlock or a lost session from its callers.
#include <QString>
#include <exception>
#include <stdexcept>

class EVexaErro : public std::runtime_error {
public:
    explicit EVexaErro(const QString& mensagem, const QString& detalhe = {}, const QString& sqlState = {})
        : std::runtime_error(mensagem.toStdString()), FMensagem(mensagem), FDetalhe(detalhe), FSqlState(sqlState) {}
    // Wraps a handled failure: new message, the cause's detail and SQLSTATE.
    EVexaErro(const QString& mensagem, const std::exception& causa)
        : std::runtime_error(mensagem.toStdString()), FMensagem(mensagem) {
        if (const auto* e = dynamic_cast<const EVexaErro*>(&causa)) {
            FDetalhe = e->FDetalhe.isEmpty() ? e->FMensagem : e->FDetalhe;
            FSqlState = e->FSqlState;
        } else {
            FDetalhe = QString::fromLocal8Bit(causa.what());
        }
    }
    const QString& Mensagem() const noexcept { return FMensagem; }
    // For the log only: never shown in a message box.
    const QString& Detalhe() const noexcept { return FDetalhe; }
    // SQLSTATE of the failed statement; empty when the failure did not come from the database.
    const QString& SqlState() const noexcept { return FSqlState; }
    bool Impasse() const { return FSqlState == QLatin1String("40P01"); }

private:
    QString FMensagem;
    QString FDetalhe;
    QString FSqlState;
};

