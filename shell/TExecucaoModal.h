#pragma once
// Showing a window modally, and asking the program to end. Both pass here so that tests
// answer the dialogs in place of a user (nothing blocks offscreen) and see the request to
// end instead of the program ending.
#include <QWidget>

#include <functional>

class TExecucaoModal {
public:
    // Handler: receives the window about to be shown modally and returns its result as if
    // the user had closed it.
    using TManipulador = std::function<int(QWidget& janela)>;

    // Runs `exibir` (the real modal loop) unless a handler is installed.
    static int Executar(QWidget& janela, const std::function<int()>& exibir);
    static void DefinirManipulador(TManipulador m); // empty restores the real loop

    // Ends the message loop (the main window is then destroyed and start-up unwinds).
    static void EncerrarPrograma();
    static void DefinirEncerramento(std::function<void()> f); // empty restores quit()
};
