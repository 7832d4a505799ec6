/*
 * Both wrappers catch only std::exception and its descendants, so any other thrown type still
 * propagates. Executar shows the error through the application, while ExecutarRegistrando only
 * logs it.
 */
#include "shell/TGuardaComando.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/log/TLoggerSingleton.h"
#include "foundation/startup/TVexaApplication.h"

#include <QString>

bool TGuardaComando::Executar(const std::function<void()>& f)
{
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        TVexaApplication::MostrarExcecao(e);
    }
    return false;
}

bool TGuardaComando::ExecutarRegistrando(const std::function<void()>& f)
{
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        const auto* erro = dynamic_cast<const EVexaErro*>(&e);
        // An EVexaErro supplies its own message; any other exception falls back to what(), read as
        // UTF-8.
        LogErrorUmaVez(erro ? erro->Mensagem() : QString::fromStdString(e.what()));
    }
    return false;
}
