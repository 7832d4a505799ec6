/*
 * Keeps the modal handler and the shutdown hook in function-local statics. Once one is set, it
 * replaces the real behaviour for the whole program until it is set back to empty.
 */
#include "shell/TExecucaoModal.h"

#include <QCoreApplication>

namespace {
TExecucaoModal::TManipulador& Manipulador()
{
    static TExecucaoModal::TManipulador m;
    return m;
}
std::function<void()>& Encerramento()
{
    static std::function<void()> f;
    return f;
}
} // namespace

int TExecucaoModal::Executar(QWidget& janela, const std::function<int()>& exibir)
{
    // While a handler is set, exibir never runs, so the window is not shown.
    if (Manipulador())
        return Manipulador()(janela);
    return exibir();
}

void TExecucaoModal::DefinirManipulador(TManipulador m) { Manipulador() = std::move(m); }

void TExecucaoModal::EncerrarPrograma()
{
    if (Encerramento())
        Encerramento()();
    else
        QCoreApplication::quit();
}

void TExecucaoModal::DefinirEncerramento(std::function<void()> f) { Encerramento() = std::move(f); }
