#include "foundation/uDepuracao.h"

#include "foundation/TLoggerSingleton.h"
#include "foundation/TQuery.h"

#include <QDir>
#include <QFile>

bool DepuradorPresente()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& linha : f.readAll().split('\n'))
        if (linha.startsWith("TracerPid:"))
            return linha.mid(10).trimmed().toInt() != 0;
    return false;
}

void GravarSql(const TQuery& pQuery, const QString& pArquivo, const QString& pClasse, const QString& pValores)
{
    QString texto;
    for (const QString& linha : pQuery.SQL)
        texto += linha + QLatin1String("\r\n");
    if (!pValores.isEmpty())
        texto += QLatin1String("-- ") + pValores + QLatin1String("\r\n");
    const QByteArray dados = texto.toUtf8();
    QFile f(QDir::current().filePath(pArquivo));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(dados) != dados.size() || !f.flush()) {
        LogWarn(QStringLiteral("[%1] %2 não gravado: %3").arg(pClasse, f.fileName(), f.errorString()));
    }
}
