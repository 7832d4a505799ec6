#include "reports/TDialogoImpressao.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace {
TDialogoImpressao::TManipuladorImpressao& Impressao()
{
    static TDialogoImpressao::TManipuladorImpressao m;
    return m;
}
TDialogoImpressao::TManipuladorPagina& Pagina()
{
    static TDialogoImpressao::TManipuladorPagina m;
    return m;
}
} // namespace

bool TDialogoImpressao::Imprimir(QPrinter& impressora, QWidget* pai)
{
    if (Impressao())
        return Impressao()(impressora);
    QPrintDialog d(&impressora, pai);
    d.setWindowTitle(QStringLiteral("Imprimir"));
    d.setOption(QAbstractPrintDialog::PrintPageRange, true);
    return d.exec() == QDialog::Accepted;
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

void TDialogoImpressao::DefinirManipuladorImpressao(TManipuladorImpressao m) { Impressao() = std::move(m); }
void TDialogoImpressao::DefinirManipuladorPagina(TManipuladorPagina m) { Pagina() = std::move(m); }
