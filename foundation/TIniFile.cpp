/*
 * Holds a sections-and-keys file as its lines, each tagged with the lower-case section it falls
 * under. The constructor reads and tags them, ReadString returns the first matching key, and
 * WriteString edits the list and rewrites the whole file through Gravar.
 */
#include "foundation/TIniFile.h"

#include "foundation/EVexaErro.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace {
// A bracketed trimmed line, as "[ Log ]", is a header; its name goes to *nome as "log".
bool EhSecao(const QString& t, QString* nome)
{
    const QString s = t.trimmed();
    if (s.size() < 2 || !s.startsWith(QLatin1Char('[')) || !s.endsWith(QLatin1Char(']')))
        return false;
    if (nome)
        *nome = s.mid(1, s.size() - 2).trimmed().toLower();
    return true;
}

bool EhChave(const QString& t, const QString& chave, QString* valor)
{
    const int igual = t.indexOf(QLatin1Char('='));
    if (igual < 0 || t.trimmed().startsWith(QLatin1Char(';')))
        return false;
    if (t.left(igual).trimmed().compare(chave, Qt::CaseInsensitive) != 0)
        return false;
    // One pair of matching quotes is taken off the trimmed value: Nome = "a b" gives a b.
    if (valor) {
        QString v = t.mid(igual + 1).trimmed();
        if (v.size() >= 2 && ((v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
                              || (v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\'')))))
            v = v.mid(1, v.size() - 2);
        *valor = v;
    }
    return true;
}
} // namespace

QString TIniFile::LerTexto(const QString& caminho, bool* utf16, bool* existe)
{
    QFile f(caminho);
    if (existe)
        *existe = f.exists();
    if (utf16)
        *utf16 = false;
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray dados = f.readAll();
    // A UTF-16 LE mark sets *utf16 so Gravar writes that encoding back; a UTF-8 mark is only
    // stripped.
    if (dados.startsWith("\xFF\xFE")) {
        if (utf16)
            *utf16 = true;
        QStringDecoder dec(QStringDecoder::Utf16LE);
        return QString(dec(dados.mid(2)));
    }
    if (dados.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(dados.mid(3));
    return QString::fromUtf8(dados);
}

TIniFile::TIniFile(const QString& caminho) : FCaminho(caminho)
{
    const QString texto = LerTexto(caminho, &FUtf16, &FExiste);
    QString secao;
    const auto linhas = texto.split(QLatin1Char('\n'));
    for (QString l : linhas) {
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        // Only a header changes secao; lines before any header fall under the empty section.
        EhSecao(l, &secao);
        FLinhas.append({secao, l});
    }
    // Splitting "a\r\n" leaves a final empty line; without this, each save would add a blank line.
    while (!FLinhas.isEmpty() && FLinhas.last().texto.isEmpty())
        FLinhas.removeLast();
}

QString TIniFile::ReadString(const QString& secao, const QString& chave, const QString& padrao) const
{
    const QString s = secao.toLower();
    for (const TLinha& l : FLinhas) {
        QString v;
        // Headers are skipped so one holding "=" is never read as a key; among duplicate keys the
        // first wins.
        if (l.secao == s && !EhSecao(l.texto, nullptr) && EhChave(l.texto, chave, &v))
            return v;
    }
    return padrao;
}

void TIniFile::WriteString(const QString& secao, const QString& chave, const QString& valor)
{
    const QString s = secao.toLower();
    const QString nova = chave + QLatin1Char('=') + valor;
    int ultimaDaSecao = -1;
    for (int i = 0; i < FLinhas.size(); ++i) {
        if (FLinhas[i].secao != s)
            continue;
        if (!EhSecao(FLinhas[i].texto, nullptr) && EhChave(FLinhas[i].texto, chave, nullptr)) {
            FLinhas[i].texto = nova;
            Gravar();
            return;
        }
        if (!FLinhas[i].texto.trimmed().isEmpty())
            ultimaDaSecao = i;
    }
    if (ultimaDaSecao >= 0) {
        // A new key follows the section's last non-blank line, keeping any blank separator after
        // it.
        FLinhas.insert(ultimaDaSecao + 1, {s, nova});
    } else {
        // A missing section goes at the end, after a blank line.
        if (!FLinhas.isEmpty())
            FLinhas.append({FLinhas.last().secao, QString()});
        FLinhas.append({s, QLatin1Char('[') + secao + QLatin1Char(']')});
        FLinhas.append({s, nova});
    }
    Gravar();
}

void TIniFile::Gravar() const
{
    QString texto;
    for (const TLinha& l : FLinhas)
        texto += l.texto + QLatin1String("\r\n");
    QByteArray dados;
    if (FUtf16) {
        QStringEncoder enc(QStringEncoder::Utf16LE);
        dados = QByteArray("\xFF\xFE") + QByteArray(enc(texto));
    } else {
        dados = texto.toUtf8();
    }
    // QSaveFile replaces the file only on commit, so a failed write leaves the old file.
    QSaveFile f(FCaminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size() || !f.commit())
        throw EVexaErro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(FCaminho));
}
