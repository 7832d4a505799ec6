/*
 * Holds an overridable executable folder in a function-local static.
 */
#include "foundation/config/TAmbiente.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString& Pasta()
{
    static QString p;
    return p;
}
} // namespace

QString TAmbiente::PastaExecutavel()
{
    QString p = Pasta();
    // Without an override, the application folder is used, or the current folder when no
    // QCoreApplication exists.
    if (p.isEmpty())
        p = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

void TAmbiente::DefinirPastaExecutavel(const QString& pasta) { Pasta() = pasta; }
