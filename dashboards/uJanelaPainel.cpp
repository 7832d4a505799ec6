/*
 * Makes the dashboard's MDI subwindow frame borderless and maximised. Each flag and state is
 * changed only when it is not already set, so a repeated call changes nothing more.
 */
#include "dashboards/uJanelaPainel.h"

#include <QMdiSubWindow>

void PreencherAreaPrincipal(QWidget* pJanela)
{
    auto* moldura = qobject_cast<QMdiSubWindow*>(pJanela->parentWidget());
    if (!moldura)
        return;
    if (!(moldura->windowFlags() & Qt::FramelessWindowHint))
        moldura->setWindowFlags(moldura->windowFlags() | Qt::FramelessWindowHint);
    if (!moldura->isMaximized())
        moldura->showMaximized();
}
