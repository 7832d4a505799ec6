#include "shell/TConfiguracaoEstacao.h"

#include "foundation/config/TIniFile.h"

// The folder text is joined directly to the file name, so it must already end with its separator.
TConfiguracaoEstacao TConfiguracaoEstacao::Ler(const QString& pasta)
{
    const TIniFile ini(pasta + NomeArquivo());
    TConfiguracaoEstacao c;
    bool ok = false;
    const int modelo = ini.ReadString(QStringLiteral("ESTACAO"), QStringLiteral("Impressora"), QStringLiteral("0")).toInt(&ok);
    // A value that is not a number, such as "Zebra", fails toInt and falls back to model 0.
    c.Modelo = ok ? modelo : 0;
    c.Porta = ini.ReadString(QStringLiteral("ESTACAO"), QStringLiteral("Porta"), QStringLiteral("LPT1"));
    return c;
}

void TConfiguracaoEstacao::Gravar(const QString& pasta) const
{
    TIniFile ini(pasta + NomeArquivo());
    ini.WriteString(QStringLiteral("ESTACAO"), QStringLiteral("Impressora"), QString::number(Modelo));
    ini.WriteString(QStringLiteral("ESTACAO"), QStringLiteral("Porta"), Porta);
}
