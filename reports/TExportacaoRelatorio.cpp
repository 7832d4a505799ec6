/*
 * Helpers shared by the export filters: the proposed folder, file-name cleaning, and the
 * replacement of control characters with its warning sentence.
 */
#include "reports/TExportacaoRelatorio.h"

#include <algorithm>

#include "foundation/config/TAmbiente.h"
#include "foundation/log/TLoggerSingleton.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {
bool Gravavel(const QString& pasta)
{
    // Writability is tested by creating a real temporary file, which QTemporaryFile removes when
    // teste leaves scope.
    if (!QDir().mkpath(pasta))
        return false;
    QTemporaryFile teste(pasta + QStringLiteral("/.vexa_XXXXXX"));
    return teste.open();
}
} // namespace

QString TExportacaoRelatorio::PastaPadrao()
{
    const QString junto = TAmbiente::PastaExecutavel() + QStringLiteral("Relatorio");
    if (Gravavel(junto))
        return junto + QLatin1Char('/');
    const QString documentos =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Relatorio");
    LogWarn(QStringLiteral("A pasta %1 não pode ser gravada; os relatórios serão propostos em %2.").arg(junto, documentos));
    // The mkpath result is not checked here.
    QDir().mkpath(documentos);
    return documentos + QLatin1Char('/');
}

QString TExportacaoRelatorio::NomeValido(const QString& nome)
{
    QString r = nome.trimmed();
    // The text is trimmed first, then each forbidden character becomes "_": "a/b:c" gives "a_b_c".
    for (QChar& c : r)
        if (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    return r;
}

QString TExportacaoRelatorio::SemControles(const QString& texto, QChar troca, qsizetype& trocados)
{
    const auto controle = [](QChar c) {
        return c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r');
    };
    // When nothing needs replacing, the text is returned unchanged and trocados is untouched.
    if (std::none_of(texto.cbegin(), texto.cend(), controle))
        return texto;
    QString r = texto;
    for (QChar& c : r)
        if (controle(c)) {
            c = troca;
            ++trocados;
        }
    return r;
}

QString TExportacaoRelatorio::RessalvaControles(qsizetype trocados, const QString& arquivo, QChar troca)
{
    // For example, 3 with "o arquivo HTML" names the count, the file kind and the replacement
    // character.
    return QStringLiteral("%1 caractere(s) que %2 não comporta (NUL e outros caracteres de controle) foram gravados "
                          "como \"%3\".")
        .arg(trocados)
        .arg(arquivo, troca);
}
