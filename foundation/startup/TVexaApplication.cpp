/*
 * Routes every event through a try block in notify, so that an exception from a handler is logged
 * and shown instead of ending the loop. MostrarExcecao is shared with start-up: it prefers
 * EVexaErro's own message over what().
 */
#include "foundation/startup/TVexaApplication.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/core/TCaixaMensagem.h"
#include "foundation/log/TLoggerSingleton.h"

TVexaApplication::TVexaApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TVexaApplication::notify(QObject* receptor, QEvent* evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (const std::exception& e) {
        MostrarExcecao(e);
    } catch (...) {
        LogError(QStringLiteral("Erro desconhecido."));
        TCaixaMensagem::Erro(applicationDisplayName(), QStringLiteral("Erro desconhecido."));
    }
    // Reached only after an exception; the event counts as not handled.
    return false;
}

void TVexaApplication::MostrarExcecao(const std::exception& e)
{
    // An EVexaErro supplies Mensagem, and any other exception supplies what(), read as text.
    const auto* erro = dynamic_cast<const EVexaErro*>(&e);
    const QString texto = erro ? erro->Mensagem() : QString::fromStdString(e.what());
    LogErrorUmaVez(texto); // what the user is shown is in the log once
    TCaixaMensagem::Erro(QApplication::applicationDisplayName(), texto);
}
