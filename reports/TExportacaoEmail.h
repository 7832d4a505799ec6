#pragma once
// E-mail export: the report exported to a file of one of the attachment formats and sent
// with the message text "Email enviado pelo Vexa WMS" through the station's SMTP server
// (TConfiguracaoEmail, TClienteSmtp).
//
// The password: the system parameter intSMTPSenha, kept scrambled (EmbaralharTexto), when it
// is set; otherwise the one typed in the export dialog (asked for when the settings name a
// user). It is never stored by the program.
#include "reports/TConfiguracaoEmail.h"
#include "reports/TExportacaoRelatorio.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

class TExportacaoEmail {
public:
    TExportacaoEmail();

    QString DefaultPath;
    QString Mensagem = QStringLiteral("Email enviado pelo Vexa WMS");
    QList<TExportacaoRelatorio*> Formatos; // attachment formats offered, the first proposed (not owned)
    std::function<TConfiguracaoEmail()> Configuracao;          // the station's settings by default
    std::function<std::optional<QString>()> SenhaArmazenada;   // intSMTPSenha unscrambled by default

    // True when the dialog must ask for the password.
    bool PedeSenha() const;
    // Exports to the chosen format and sends. Raises EVexaErro with the user's message. Returns
    // what the attachment could not hold (TExportacaoRelatorio::Exportar).
    QStringList Enviar(const TRelatorioPreparado& r, const QString& para, const QString& assunto, const QString& texto,
                int formato, const QString& senhaDigitada) const;
};
