/*
 * Counts the Esc presses and releases reaching one widget through an event filter installed on it;
 * returning false lets every event still reach the widget.
 */
#include "support/TContadorEsc.h"

#include <QKeyEvent>
#include <QWidget>

TContadorEsc::TContadorEsc(QWidget* controle) { controle->installEventFilter(this); }

bool TContadorEsc::eventFilter(QObject*, QEvent* e)
{
    if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)
        && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape)
        ++FEscs;
    return false;
}
