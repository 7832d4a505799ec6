/*
 * Holds the window factories in a function-local static hash, built on first use, so registrations
 * from other files' static initializers find it constructed. Registering a name again replaces its
 * factory.
 */
#include "shell/TCatalogoJanelas.h"

#include <QHash>

namespace {
QHash<QString, TCatalogoJanelas::TFabrica>& Fabricas()
{
    static QHash<QString, TCatalogoJanelas::TFabrica> f;
    return f;
}
} // namespace

bool TCatalogoJanelas::Registrar(const QString& classe, TFabrica fabrica)
{
    Fabricas().insert(classe, std::move(fabrica));
    return true;
}

bool TCatalogoJanelas::Existe(const QString& classe) { return Fabricas().contains(classe); }

TCatalogoJanelas::TFabrica TCatalogoJanelas::Fabrica(const QString& classe) { return Fabricas().value(classe); }

void TCatalogoJanelas::Remover(const QString& classe) { Fabricas().remove(classe); }
