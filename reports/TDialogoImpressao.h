#pragma once
// The print dialog and the page setup dialog of the preview. Both pass here, so that tests
// answer them in place of a user (a test chooses a PDF file as the printer).
#include <QPageLayout>

#include <functional>

class QPrinter;
class QWidget;

class TDialogoImpressao {
public:
    // Receives the printer (already set to the default one, with the page range of the
    // report) and returns whether to print.
    using TManipuladorImpressao = std::function<bool(QPrinter& impressora)>;
    // Receives the report's page layout and may change it; returns whether to apply it.
    using TManipuladorPagina = std::function<bool(QPageLayout& layout)>;

    static bool Imprimir(QPrinter& impressora, QWidget* pai);
    static bool ConfigurarPagina(QPageLayout& layout, QWidget* pai);
    static void DefinirManipuladorImpressao(TManipuladorImpressao m); // empty restores the dialogs
    static void DefinirManipuladorPagina(TManipuladorPagina m);
};
