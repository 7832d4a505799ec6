#include "reports/TMensagemEmail.h"

#include "foundation/EVexaErro.h"

#include <QLocale>
#include <QRegularExpression>
#include <QUuid>

namespace {
QByteArray Palavra(const QString& texto)
{
    bool ascii = true;
    for (QChar c : texto)
        ascii = ascii && c.unicode() >= 32 && c.unicode() < 127;
    if (ascii)
        return texto.toLatin1();
    return "=?UTF-8?B?" + texto.toUtf8().toBase64() + "?=";
}

QByteArray Base64EmLinhas(const QByteArray& dados)
{
    const QByteArray b = dados.toBase64();
    QByteArray r;
    r.reserve(b.size() + b.size() / 76 * 2 + 2);
    for (int i = 0; i < b.size(); i += 76)
        r += b.mid(i, 76) + "\r\n";
    return r;
}

bool TemQuebra(const QString& t) { return t.contains(QLatin1Char('\r')) || t.contains(QLatin1Char('\n')); }
} // namespace

QStringList TMensagemEmail::Enderecos(const QString& lista)
{
    QStringList r;
    for (const QString& e : lista.split(QRegularExpression(QStringLiteral("[;,]"))))
        if (!e.trimmed().isEmpty())
            r.append(e.trimmed());
    return r;
}

bool TMensagemEmail::EnderecoValido(const QString& endereco)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9._%+'!#$&*/=?^`{|}~-]+@[A-Za-z0-9.-]+$"));
    return re.match(endereco).hasMatch() && !endereco.contains(QStringLiteral(".."));
}

void TMensagemEmail::Validar() const
{
    if (Remetente.isEmpty())
        throw EVexaErro(QStringLiteral("Remetente do e-mail não configurado!\rInforme o Remetente na seção [Email] do "
                                       "arquivo VexaWMS.ini."));
    if (!EnderecoValido(Remetente))
        throw EVexaErro(QStringLiteral("Endereço do remetente inválido: %1").arg(Remetente));
    if (Destinatarios.isEmpty())
        throw EVexaErro(QStringLiteral("Informe o destinatário do e-mail."));
    for (const QString& d : Destinatarios)
        if (!EnderecoValido(d))
            throw EVexaErro(QStringLiteral("Endereço de e-mail inválido: %1").arg(d));
    if (TemQuebra(Assunto) || TemQuebra(NomeAnexo))
        throw EVexaErro(QStringLiteral("O assunto e o nome do anexo não podem ter quebras de linha."));
}

QByteArray TMensagemEmail::Gerar(const QDateTime& data) const
{
    Validar();
    const QByteArray fronteira = "=_vexa_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    const QString dominio = Remetente.section(QLatin1Char('@'), 1);
    QByteArray m;
    const int deslocamento = data.offsetFromUtc() / 60;
    m += "Date: " + QLocale::c().toString(data, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")).toLatin1() +
         QStringLiteral("%1%2%3")
             .arg(deslocamento < 0 ? QLatin1Char('-') : QLatin1Char('+'))
             .arg(qAbs(deslocamento) / 60, 2, 10, QLatin1Char('0'))
             .arg(qAbs(deslocamento) % 60, 2, 10, QLatin1Char('0'))
             .toLatin1() +
         "\r\n";
    m += "From: <" + Remetente.toLatin1() + ">\r\n";
    m += "To: ";
    for (int i = 0; i < Destinatarios.size(); ++i)
        m += (i ? ", <" : "<") + Destinatarios[i].toLatin1() + ">";
    m += "\r\n";
    m += "Subject: " + Palavra(Assunto) + "\r\n";
    m += "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::Id128) + "@" + dominio.toLatin1() + ">\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: multipart/mixed; boundary=\"" + fronteira + "\"\r\n\r\n";
    m += "--" + fronteira + "\r\n";
    m += "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    m += Base64EmLinhas(Texto.toUtf8());
    if (!Anexo.isEmpty() || !NomeAnexo.isEmpty()) {
        m += "--" + fronteira + "\r\n";
        const QByteArray nome = Palavra(QString(NomeAnexo).remove(QLatin1Char('"')));
        m += "Content-Type: " + TipoAnexo + "; name=\"" + nome + "\"\r\n";
        m += "Content-Transfer-Encoding: base64\r\n";
        m += "Content-Disposition: attachment; filename=\"" + nome + "\"\r\n\r\n";
        m += Base64EmLinhas(Anexo);
    }
    m += "--" + fronteira + "--\r\n";
    return m;
}
