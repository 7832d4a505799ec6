#pragma once
// The station's mail settings, section [Email] of "VexaWMS.ini" beside the executable:
//   Servidor      host name or address of the SMTP server
//   Porta         25 by default
//   Usuario       user for the server's login (empty: no login)
//   Remetente     sender address ("From")
//   Seguranca     STARTTLS (default: TLS when the server offers it, required with a
//                 password), SSL (TLS from the first byte, usually port 465) or NENHUMA
//   TempoLimite   seconds for the whole sending (60 by default)
//   CertificadoCA file of the certificates that sign the server's (empty: the system's)
// No password is kept here: it is asked for when sending, unless the system parameter
// intSMTPSenha holds it scrambled.
#include <QString>

struct TConfiguracaoEmail {
    enum TSeguranca { StartTls, Ssl, Nenhuma };

    QString Servidor;
    int Porta = 25;
    QString Usuario;
    QString Remetente;
    TSeguranca Seguranca = StartTls;
    int TempoLimite = 60;
    QString CertificadoCA;

    static TConfiguracaoEmail Ler(); // from the station's file
    static TConfiguracaoEmail Ler(const QString& arquivoIni);
};
