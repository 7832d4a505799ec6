/*
 * Runs an external program with QProcess, feeding it optional input. A start failure, timeout,
 * crash or nonzero exit becomes a gtest failure with an empty result.
 */
#include "support/uProcessoTeste.h"

#include <QProcess>

#include <gtest/gtest.h>

QString Executar(const QString& programa, const QStringList& argumentos, const QByteArray& entrada)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForStarted(10000)) {
        ADD_FAILURE() << qPrintable(programa) << " não iniciou";
        return {};
    }
    if (!entrada.isEmpty())
        p.write(entrada);
    // Closing stdin even when there is no input lets programs that read to end-of-file finish.
    p.closeWriteChannel();
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << qPrintable(programa) << " falhou: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString Python(const QString& script, const QStringList& argumentos)
{
    return Executar(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + argumentos);
}
