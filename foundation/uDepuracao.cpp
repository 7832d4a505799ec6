/*
 * Reports a debugger when the TracerPid line of /proc/self/status holds a nonzero id; an
 * unreadable file counts as none.
 */
#include "foundation/uDepuracao.h"

#include <QFile>

bool DepuradorAnexado()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    while (!f.atEnd()) {
        const QByteArray linha = f.readLine();
        if (linha.startsWith("TracerPid:"))
            return linha.mid(10).trimmed().toInt() != 0;
    }
    return false;
}
