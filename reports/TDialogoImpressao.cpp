#include "reports/TDialogoImpressao.h"

#include "foundation/core/TCaixaMensagem.h"
#include "foundation/log/TLoggerSingleton.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPageRanges>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace {
TDialogoImpressao::TManipuladorFila& Impressao()
{
    static TDialogoImpressao::TManipuladorFila m;
    return m;
}
TDialogoImpressao::TManipuladorPagina& Pagina()
{
    static TDialogoImpressao::TManipuladorPagina m;
    return m;
}

QString ListaInvalida(const QString& lista)
{
    return QStringLiteral("\"%1\" não é uma lista de páginas válida.\rInforme páginas e intervalos crescentes separados "
                          "por vírgula, como 2-3,5.")
        .arg(lista);
}

// Qt's print dialog, which keeps the queue the user chose and refuses a page list it cannot
// read (Qt's own setup takes one for "every page"). The children are those of Qt's dialog:
// "pagesRadioButton" and "pagesLineEdit" (the page list, offered for CUPS queues) and
// "printers" (the queue).
class TDialogoImpressaoQt : public QPrintDialog {
public:
    using QPrintDialog::QPrintDialog;
    QString Fila;

    void accept() override
    {
        const auto* paginas = findChild<QAbstractButton*>(QStringLiteral("pagesRadioButton"));
        auto* lista = findChild<QLineEdit*>(QStringLiteral("pagesLineEdit"));
        // the very reading Qt's setup makes of the list: what it cannot read it would print whole
        if (paginas && lista && paginas->isEnabled() && paginas->isChecked() && QPageRanges::fromString(lista->text()).isEmpty()) {
            const QString mensagem = ListaInvalida(lista->text());
            LogErrorUmaVez(mensagem);
            TCaixaMensagem::Erro(windowTitle(), mensagem);
            lista->setFocus();
            lista->selectAll();
            return; // the dialog stays open with everything chosen; nothing is printed
        }
        if (const auto* impressoras = findChild<QComboBox*>(QStringLiteral("printers")))
            Fila = impressoras->currentText();
        QPrintDialog::accept();
    }
};
} // namespace

bool TDialogoImpressao::Imprimir(QPrinter& impressora, QWidget* pai, QString* fila)
{
    QString escolhida;
    bool imprimir = false;
    if (Impressao()) {
        escolhida = impressora.printerName();
        imprimir = Impressao()(impressora, escolhida);
    } else {
        TDialogoImpressaoQt d(&impressora, pai);
        d.setWindowTitle(QStringLiteral("Imprimir"));
        d.setOption(QAbstractPrintDialog::PrintPageRange, true);
        imprimir = d.exec() == QDialog::Accepted;
        escolhida = d.Fila.isEmpty() ? impressora.printerName() : d.Fila;
    }
    if (fila)
        *fila = impressora.outputFormat() == QPrinter::NativeFormat ? escolhida : QString();
    return imprimir;
}

bool TDialogoImpressao::ConfigurarPagina(QPageLayout& layout, QWidget* pai)
{
    if (Pagina())
        return Pagina()(layout);
    QPrinter impressora;
    impressora.setPageLayout(layout);
    QPageSetupDialog d(&impressora, pai);
    d.setWindowTitle(QStringLiteral("Configurar Página"));
    if (d.exec() != QDialog::Accepted)
        return false;
    layout = impressora.pageLayout();
    return true;
}

void TDialogoImpressao::DefinirManipuladorImpressao(TManipuladorImpressao m)
{
    if (!m)
        Impressao() = {};
    else
        Impressao() = [m = std::move(m)](QPrinter& impressora, QString& fila) {
            const bool r = m(impressora);
            fila = impressora.printerName();
            return r;
        };
}
void TDialogoImpressao::DefinirManipuladorFila(TManipuladorFila m) { Impressao() = std::move(m); }
void TDialogoImpressao::DefinirManipuladorPagina(TManipuladorPagina m) { Pagina() = std::move(m); }
