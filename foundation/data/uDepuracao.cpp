/*
 * Debugging aids. The text builders only assemble strings: a query's text with its parameter
 * values, or a packet's rows separated by tabs. GravarSql and GravarDiagnostico set the line
 * endings themselves and then hand the result to one shared writer, which replaces the file in the
 * working folder.
 */
#include "foundation/data/uDepuracao.h"

#include "foundation/data/DataPacket.h"
#include "foundation/log/TLoggerSingleton.h"
#include "foundation/data/TQuery.h"
#include "foundation/data/TdmPrincipal.h"

#include <QDir>
#include <QFile>

bool DepuradorPresente()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The value after the 10-character 'TracerPid:' is the tracer's process id, zero when there is
    // none; a missing line or an unreadable file reads as no debugger.
    for (const QByteArray& linha : f.readAll().split('\n'))
        if (linha.startsWith("TracerPid:"))
            return linha.mid(10).trimmed().toInt() != 0;
    return false;
}

namespace {
// Replaces the file in the working folder; a failure costs one WARN line and nothing else.
void GravarTexto(const QString& pClasse, const QString& pArquivo, const QString& pTexto)
{
    const QByteArray dados = pTexto.toUtf8();
    QFile f(QDir::current().filePath(pArquivo));
    // A short write or a failed flush also counts as a failure, and f.errorString() then names the
    // cause.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(dados) != dados.size() || !f.flush())
        LogWarn(QStringLiteral("[%1] %2 não gravado: %3").arg(pClasse, f.fileName(), f.errorString()));
}
} // namespace

void GravarSql(const TQuery& pQuery, const QString& pArquivo, const QString& pClasse)
{
    QString texto;
    for (const QString& linha : pQuery.SQL)
        texto += linha + QLatin1String("\r\n");
    GravarTexto(pClasse, pArquivo, texto);
}

void GravarDiagnostico(const QString& pClasse, const QString& pArquivo, const QString& pTexto)
{
    QString texto = pTexto;
    // Turning CR LF into LF first keeps existing pairs from becoming CR CR LF: 'a\r\nb\n' becomes
    // 'a\r\nb\r\n'.
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    if (!texto.endsWith(QLatin1String("\r\n")))
        texto += QLatin1String("\r\n");
    GravarTexto(pClasse, pArquivo, texto);
}

QString TextoDiagnostico(TQuery& pQry)
{
    const QString parametros = TdmPrincipal::ListaParametros(pQry);
    QString texto = pQry.TextoSql();
    if (!parametros.isEmpty())
        texto += QLatin1String("\n-- ") + parametros;
    return texto;
}

QString TextoDiagnostico(const DataPacket& pDados)
{
    QStringList linhas;
    QStringList campos;
    for (int c = 0; c < pDados.FieldCount(); ++c)
        campos.append(pDados.Campo(c).Nome);
    linhas.append(campos.join(QLatin1Char('\t')));
    for (int l = 0; l < pDados.RecordCount(); ++l) {
        QStringList valores;
        for (int c = 0; c < pDados.FieldCount(); ++c)
            valores.append(pDados.Texto(l, c));
        linhas.append(valores.join(QLatin1Char('\t')));
    }
    return linhas.join(QLatin1Char('\n'));
}
