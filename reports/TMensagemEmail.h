#pragma once
// A mail message with one attachment, written as the text SMTP carries (MIME, CR LF line
// ends): header lines folded before 78 characters (recipients after a comma, the subject in
// UTF-8 encoded words cut between characters, the attachment's name as RFC 2231 pieces), so
// no number of recipients and no length of subject makes a line a server refuses; the text
// part and the attachment in base64. Addresses and the subject are checked: a line break or a malformed
// address is refused, so no text can add a header or a recipient.
#include <QByteArray>
#include <QDateTime>
#include <QStringList>

struct TMensagemEmail {
    QString Remetente;
    QStringList Destinatarios;
    QString Assunto;
    QString Texto;
    QString NomeAnexo;
    QByteArray Anexo;
    QByteArray TipoAnexo = "application/octet-stream";

    // Raises EVexaErro with the message the user sees when something is missing or malformed.
    void Validar() const;
    QByteArray Gerar(const QDateTime& data) const;

    // "a@b.c; d@e.f, g@h.i" -> the addresses, trimmed, empty ones dropped.
    static QStringList Enderecos(const QString& lista);
    static bool EnderecoValido(const QString& endereco);
};
