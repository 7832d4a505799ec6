#pragma once
// The print dialog and the page setup dialog of the preview. Both pass here, so that tests
// answer them in place of a user (a test chooses a PDF file as the printer, or names a queue).
//
// The print dialog refuses a page list that Qt cannot read ("5-2", "0", "a", "1,,2"): Qt's own
// dialog takes such a list for "every page", so a 345-page report printed whole. The message
// says so and the dialog stays open with everything the user chose.
#include <QPageLayout>
#include <QString>

#include <functional>

class QPrinter;
class QWidget;

class TDialogoImpressao {
public:
    // Receives the printer (already set to the default one, with the page range of the
    // report) and returns whether to print.
    using TManipuladorImpressao = std::function<bool(QPrinter& impressora)>;
    // The same, naming the CUPS queue chosen (a name the printer may not know).
    using TManipuladorFila = std::function<bool(QPrinter& impressora, QString& fila)>;
    // Receives the report's page layout and may change it; returns whether to apply it.
    using TManipuladorPagina = std::function<bool(QPageLayout& layout)>;

    // Whether to print; *fila := the CUPS queue the user chose (empty when the printer writes
    // a file). Qt keeps the previous queue when told a name it does not know (a queue removed
    // while the dialog was open), so the queue is taken from the user's choice, not from the
    // printer.
    static bool Imprimir(QPrinter& impressora, QWidget* pai, QString* fila = nullptr);
    static bool ConfigurarPagina(QPageLayout& layout, QWidget* pai);
    static void DefinirManipuladorImpressao(TManipuladorImpressao m); // empty restores the dialogs
    static void DefinirManipuladorFila(TManipuladorFila m);            // (either replaces the other)
    static void DefinirManipuladorPagina(TManipuladorPagina m);
};
