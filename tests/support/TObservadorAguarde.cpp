/*
 * Installs itself as an application-wide event filter for its lifetime and, on every Show event of
 * a TfrmAguarde, counts it and runs the optional callback; events then pass on unchanged.
 */
#include "support/TObservadorAguarde.h"

#include "shell/TfrmAguarde.h"

#include <QCoreApplication>
#include <QEvent>

TObservadorAguarde::TObservadorAguarde(std::function<void()> aoAparecer) : FAoAparecer(std::move(aoAparecer))
{
    QCoreApplication::instance()->installEventFilter(this);
}

TObservadorAguarde::~TObservadorAguarde()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool TObservadorAguarde::eventFilter(QObject* alvo, QEvent* evento)
{
    if (evento->type() == QEvent::Show && qobject_cast<TfrmAguarde*>(alvo)) {
        ++FAparicoes;
        if (FAoAparecer)
            FAoAparecer();
    }
    return QObject::eventFilter(alvo, evento);
}
