#pragma once
// Workstations at once: the tools of tests/ferramentas (vexa_sessao_*) run as separate
// processes, all started before any is waited for, and the lines they print ("<key> n") added up.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

struct TSessaoFerramenta {
    QString Programa;       // the tool's name, beside the test executable
    QStringList Argumentos; // after the folder of the connection file, which comes first
};

// Runs every tool at once and waits for them all (10 minutes at most); adds their output lines
// up into pSomas and their standard error (the failures they reported) into pErros. A tool that
// does not end, crashes or exits with an error fails the running test fatally.
void RodarSessoes(const QString& pPasta, const std::vector<TSessaoFerramenta>& pSessoes,
                  std::map<QString, long long>& pSomas, QByteArray& pErros);
