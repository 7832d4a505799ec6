#include "dashboards/uJanelaPainel.h"

#include <QMdiSubWindow>

void OcuparAreaCliente(QWidget* janela)
{
    auto* moldura = qobject_cast<QMdiSubWindow*>(janela->parentWidget());
    if (moldura == nullptr)
        return; // not (yet) inside the main window
    const Qt::WindowFlags bordas = moldura->windowFlags();
    if (!bordas.testFlag(Qt::FramelessWindowHint))
        moldura->setWindowFlags(bordas | Qt::FramelessWindowHint);
    if (!moldura->isMaximized())
        moldura->showMaximized();
}
