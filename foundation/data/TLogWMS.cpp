/*
 * Each trace row reads its statement from a Qt resource named after the operation and runs it on
 * the principal data module inside a savepoint. The savepoint is released only when the statement
 * succeeds; if it throws, the savepoint's destructor rolls back to it. The executable and computer
 * names are cached in function-local statics, filled in on the first row and kept until
 * LimparNomes clears them.
 */
#include "foundation/data/TLogWMS.h"

#include "foundation/data/TSavepoint.h"
#include "foundation/data/TdmPrincipal.h"
#include "foundation/text/uFuncoes.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {
QString& NomeAplicativo()
{
    static QString nome;
    return nome;
}

QString& NomeComputador()
{
    static QString nome;
    return nome;
}

QString LerSql(const QString& recurso)
{
    // The path is :/foundation/LogWMS/<recurso>.sql; a missing resource raises, and the public
    // callers swallow that.
    QFile f(QStringLiteral(":/foundation/LogWMS/") + recurso + QStringLiteral(".sql"));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("recurso ausente");
    return QString::fromUtf8(f.readAll()).trimmed();
}
} // namespace

void TLogWMS::LimparNomes()
{
    NomeAplicativo().clear();
    NomeComputador().clear();
}

void TLogWMS::Executar(const QString& recurso, const QVariantList& valores)
{
    // Without a data module there is no database to write to, so the row is dropped silently.
    if (!dmPrincipal)
        return;
    TSavepoint savepoint;
    dmPrincipal->ExecuteSql(LerSql(recurso), valores);
    savepoint.Liberar();
}

void TLogWMS::RegistrarLog(const QString& Descricao, const QString& DadosAdicionais, int UsuarioID)
{
    try {
        // The executable name is taken only when a Qt application object exists; otherwise it
        // stays empty and is looked up again on the next row.
        if (NomeAplicativo().isEmpty() && QCoreApplication::instance())
            NomeAplicativo() = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        if (NomeComputador().isEmpty())
            NomeComputador() = PegarNomeComputador();
        // The values are bound in this order: description, extra data, executable, computer, user.
        Executar(QStringLiteral("RegistrarLog"), {Descricao, DadosAdicionais, NomeAplicativo(), NomeComputador(), UsuarioID});
    } catch (...) {
        // a trace row never disturbs the operation it traces
    }
}

void TLogWMS::RegistrarLogInicioMetodo(const QString& Descricao, const QString& DadosAdicionais, int UsuarioID)
{
    RegistrarLog(QStringLiteral("Inicio - ") + Descricao, DadosAdicionais, UsuarioID);
}

void TLogWMS::RegistrarLogFimMetodo(const QString& Descricao, const QString& DadosAdicionais, int UsuarioID)
{
    RegistrarLog(QStringLiteral("Fim - ") + Descricao, DadosAdicionais, UsuarioID);
}

void TLogWMS::RegistrarLogExcecao(const QString& Descricao, const QString& DadosAdicionais, int UsuarioID)
{
    RegistrarLog(QStringLiteral("Exception - ") + Descricao, DadosAdicionais, UsuarioID);
}

void TLogWMS::RemoverLogsComMaisDe2Meses()
{
    try {
        Executar(QStringLiteral("RemoverLogsComMaisDe2Meses"), {});
    } catch (...) {
        // swallowed like every error of this class
    }
}
