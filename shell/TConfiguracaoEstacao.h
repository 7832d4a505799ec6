#pragma once
// The workstation's label printer as "VexaWMS.ini" keeps it: section "ESTACAO", key
// "Impressora" (model number: 0 DataMax, 1 Zebra EPL2, 2 Zebra ZPL2) and key "Porta".
#include <QString>

struct TConfiguracaoEstacao {
    int Modelo = 0;
    QString Porta = QStringLiteral("LPT1");

    // Missing file or keys give the defaults.
    static TConfiguracaoEstacao Ler(const QString& pasta);
    // Writes both keys; raises when the file cannot be written.
    void Gravar(const QString& pasta) const;
    static QString NomeArquivo() { return QStringLiteral("VexaWMS.ini"); }
};
