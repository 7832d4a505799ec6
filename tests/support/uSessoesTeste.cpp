/*
 * Starts each tool as its own process beside the test executable, then waits for them in start
 * order, failing the test on a hang, crash or nonzero exit and summing every "key n" line they
 * print.
 */
#include "support/uSessoesTeste.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

void RodarSessoes(const QString& pPasta, const std::vector<TSessaoFerramenta>& pSessoes,
                  std::map<QString, long long>& pSomas, QByteArray& pErros)
{
    // Every process is started before the first wait, so the sessions run at the same time.
    std::vector<std::unique_ptr<QProcess>> processos;
    for (const TSessaoFerramenta& s : pSessoes) {
        auto p = std::make_unique<QProcess>();
        p->start(QCoreApplication::applicationDirPath() + QLatin1Char('/') + s.Programa,
                 QStringList{pPasta} + s.Argumentos);
        processos.push_back(std::move(p));
    }
    for (auto& p : processos) {
        ASSERT_TRUE(p->waitForFinished(600000)) << "sessão não terminou";
        ASSERT_EQ(p->exitStatus(), QProcess::NormalExit);
        const QByteArray saidaErro = p->readAllStandardError();
        ASSERT_EQ(p->exitCode(), 0) << saidaErro.toStdString();
        pErros += saidaErro;
        for (const QByteArray& linha : p->readAllStandardOutput().split('\n')) {
            const QList<QByteArray> partes = linha.trimmed().split(' ');
            // Lines that don't split into exactly two words are skipped, and a count that isn't a
            // number adds 0.
            if (partes.size() == 2)
                pSomas[QString::fromLatin1(partes[0])] += partes[1].toLongLong();
        }
    }
}
