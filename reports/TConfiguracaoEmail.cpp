/*
 * Reads the [Email] section of an ini file into a TConfiguracaoEmail, putting the default in place
 * of any number that is unreadable or out of range; the Ler with no arguments reads VexaWMS.ini
 * from the executable's folder.
 */
#include "reports/TConfiguracaoEmail.h"

#include "foundation/config/TAmbiente.h"
#include "foundation/config/TIniFile.h"

TConfiguracaoEmail TConfiguracaoEmail::Ler()
{
    return Ler(TAmbiente::PastaExecutavel() + QStringLiteral("VexaWMS.ini"));
}

TConfiguracaoEmail TConfiguracaoEmail::Ler(const QString& arquivoIni)
{
    const TIniFile ini(arquivoIni);
    const QString secao = QStringLiteral("Email");
    TConfiguracaoEmail c;
    c.Servidor = ini.ReadString(secao, QStringLiteral("Servidor"), QString());
    bool ok = false;
    const int porta = ini.ReadString(secao, QStringLiteral("Porta"), QStringLiteral("25")).toInt(&ok);
    // The port must be between 1 and 65535: "0", "70000" and "abc" all give 25.
    c.Porta = ok && porta > 0 && porta < 65536 ? porta : 25;
    c.Usuario = ini.ReadString(secao, QStringLiteral("Usuario"), QString());
    c.Remetente = ini.ReadString(secao, QStringLiteral("Remetente"), QString());
    const QString seg = ini.ReadString(secao, QStringLiteral("Seguranca"), QString()).toUpper();
    // After upper-casing, any value other than SSL or NENHUMA, an empty one included, means
    // StartTls.
    c.Seguranca = seg == QLatin1String("SSL") ? Ssl : (seg == QLatin1String("NENHUMA") ? Nenhuma : StartTls);
    const int tempo = ini.ReadString(secao, QStringLiteral("TempoLimite"), QStringLiteral("60")).toInt(&ok);
    c.TempoLimite = ok && tempo > 0 ? tempo : 60;
    c.CertificadoCA = ini.ReadString(secao, QStringLiteral("CertificadoCA"), QString());
    return c;
}
