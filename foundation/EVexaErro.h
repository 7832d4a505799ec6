#pragma once
// Exceptions of the program. A failure is an exception whose message is the Portuguese
// text shown to the user; nothing returns error codes.
#include <QString>
#include <stdexcept>

class EVexaErro : public std::runtime_error {
public:
    explicit EVexaErro(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), FMensagem(mensagem) {}
    const QString& Mensagem() const noexcept { return FMensagem; }

private:
    QString FMensagem;
};
