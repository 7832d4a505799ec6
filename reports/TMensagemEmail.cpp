#include "reports/TMensagemEmail.h"

#include "foundation/core/EVexaErro.h"

#include <QLocale>
#include <QRegularExpression>
#include <QUuid>

namespace {
// Header lines are folded before 78 characters (RFC 5322: a line never passes 998, and a
// server refuses it, "500 Line too long"): continuation lines start with a blank.
constexpr int LarguraLinha = 78;

bool Ascii(const QString& texto)
{
    for (QChar c : texto)
        if (c.unicode() < 32 || c.unicode() >= 127)
            return false;
    return true;
}

// The text as RFC 2047 encoded words ("=?UTF-8?B?...?="), each well under 75 characters and cut
// between characters (a character's bytes never split across two words), so a reader decodes
// every word on its own. Words after the first go on lines of their own.
QList<QByteArray> PalavrasCodificadas(const QString& texto)
{
    constexpr qsizetype BytesPorPalavra = 42; // 56 characters of base64, 68 with the frame
    QList<QByteArray> palavras;
    QByteArray bytes;
    const auto fechar = [&] {
        if (!bytes.isEmpty())
            palavras.append("=?UTF-8?B?" + bytes.toBase64() + "?=");
        bytes.clear();
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const qsizetype n = texto[i].isHighSurrogate() && i + 1 < texto.size() ? 2 : 1;
        const QByteArray caractere = QStringView(texto).mid(i, n).toUtf8();
        if (bytes.size() + caractere.size() > BytesPorPalavra)
            fechar();
        bytes += caractere;
        i += n - 1;
    }
    fechar();
    return palavras;
}

// "Name: value" with the value's pieces, each but the last followed by the separator, joined
// by blanks; a new line (CR LF and a blank) before a piece that would pass the line width.
QByteArray Cabecalho(const QByteArray& nome, const QList<QByteArray>& pecas, const QByteArray& separador = {})
{
    QByteArray r = nome + ":";
    qsizetype coluna = r.size();
    for (int i = 0; i < pecas.size(); ++i) {
        const QByteArray peca = pecas[i] + (i + 1 < pecas.size() ? separador : QByteArray());
        if (i > 0 && coluna + 1 + peca.size() > LarguraLinha) {
            r += "\r\n";
            coluna = 0;
        }
        r += " " + peca;
        coluna += 1 + peca.size();
    }
    return r + "\r\n";
}

// An unstructured header (the subject): plain when it is short ASCII, otherwise encoded words.
QByteArray CabecalhoTexto(const QByteArray& nome, const QString& texto)
{
    if (Ascii(texto) && nome.size() + 2 + texto.size() <= LarguraLinha)
        return nome + ": " + texto.toLatin1() + "\r\n";
    if (texto.isEmpty())
        return nome + ":\r\n";
    return Cabecalho(nome, PalavrasCodificadas(texto));
}

// A MIME parameter (the attachment's name): name="value" when short ASCII, otherwise the
// RFC 2231 form in numbered UTF-8 pieces, each on a line of its own and cut between
// characters: name*0*=utf-8''...; name*1*=...
QList<QByteArray> Parametro(const QByteArray& nome, const QString& valor)
{
    if (Ascii(valor) && !valor.contains(QLatin1Char('"')) && !valor.contains(QLatin1Char('\\')) &&
        nome.size() + valor.size() + 3 <= 60)
        return {nome + "=\"" + valor.toLatin1() + "\""};
    static const QByteArray livres = "!#$&+-.^_`|~"; // attribute-char besides letters and digits
    QList<QByteArray> pecas;
    QByteArray atual;
    const auto fechar = [&] {
        const QByteArray cabeca = nome + "*" + QByteArray::number(pecas.size()) + "*=" + (pecas.isEmpty() ? "utf-8''" : "");
        pecas.append(cabeca + atual);
        atual.clear();
    };
    for (qsizetype i = 0; i < valor.size(); ++i) {
        const qsizetype n = valor[i].isHighSurrogate() && i + 1 < valor.size() ? 2 : 1;
        QByteArray codificado;
        for (const char b : QStringView(valor).mid(i, n).toUtf8()) {
            const auto u = static_cast<unsigned char>(b);
            if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || livres.contains(b))
                codificado += b;
            else
                codificado += '%' + QByteArray::number(u, 16).toUpper().rightJustified(2, '0');
        }
        if (!atual.isEmpty() && atual.size() + codificado.size() > 50)
            fechar();
        atual += codificado;
        i += n - 1;
    }
    fechar();
    return pecas;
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
    QList<QByteArray> destinos;
    for (const QString& d : Destinatarios)
        destinos.append("<" + d.toLatin1() + ">");
    m += Cabecalho("To", destinos, ",");
    m += CabecalhoTexto("Subject", Assunto);
    m += "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::Id128) + "@" + dominio.toLatin1() + ">\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: multipart/mixed;\r\n boundary=\"" + fronteira + "\"\r\n\r\n";
    m += "--" + fronteira + "\r\n";
    m += "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    m += Base64EmLinhas(Texto.toUtf8());
    if (!Anexo.isEmpty() || !NomeAnexo.isEmpty()) {
        m += "--" + fronteira + "\r\n";
        const QString nome = QString(NomeAnexo).remove(QLatin1Char('"'));
        m += Cabecalho("Content-Type", QList<QByteArray>{TipoAnexo} + Parametro("name", nome), ";");
        m += "Content-Transfer-Encoding: base64\r\n";
        m += Cabecalho("Content-Disposition", QList<QByteArray>{"attachment"} + Parametro("filename", nome), ";");
        m += "\r\n";
        m += Base64EmLinhas(Anexo);
    }
    m += "--" + fronteira + "--\r\n";
    return m;
}
