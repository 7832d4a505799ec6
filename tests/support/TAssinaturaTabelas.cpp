/*
 * Builds a fingerprint of a database's stored data over a libpq session of its own, and uses it to
 * check that a refused call leaves every table as it was. Small deleters tie the libpq connection
 * and results to unique_ptr, so they are released on every path, including the exceptions
 * Consultar throws.
 */
#include "support/TAssinaturaTabelas.h"

#include "support/TAmbienteTeste.h"
#include "support/uTesteDados.h"

#include <gtest/gtest.h>

#include <libpq-fe.h>

#include <memory>
#include <stdexcept>

namespace {

struct TFechaConexao {
    void operator()(PGconn* c) const { PQfinish(c); }
};
struct TLiberaResultadoTeste {
    void operator()(PGresult* r) const { PQclear(r); }
};
using TConexaoTeste = std::unique_ptr<PGconn, TFechaConexao>;
using TResultadoTeste = std::unique_ptr<PGresult, TLiberaResultadoTeste>;

TResultadoTeste Consultar(PGconn* c, const QString& sql)
{
    TResultadoTeste r(PQexec(c, sql.toUtf8().constData()));
    // Only a row-returning result is accepted; when this throws, r's deleter still clears the
    // result.
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK)
        throw std::runtime_error((sql + QStringLiteral(": ") + QString::fromUtf8(PQresultErrorMessage(r.get()))).toStdString());
    return r;
}

} // namespace

QString AssinaturaTabelas(const QString& pBanco, const QStringList& pExcluidas)
{
    TConexaoTeste c(PQconnectdb(TServidorTeste::DoAmbiente().ParametrosLibpq(pBanco).constData()));
    if (PQstatus(c.get()) != CONNECTION_OK)
        throw std::runtime_error("sem servidor de teste: " + std::string(PQerrorMessage(c.get())));
    const TResultadoTeste tabelas =
        Consultar(c.get(), QStringLiteral("select quote_ident(table_name), lower(table_name) from information_schema.tables "
                                          "where table_schema = 'public' and table_type = 'BASE TABLE' order by 2"));
    QStringList partes;
    for (int i = 0; i < PQntuples(tabelas.get()); ++i) {
        const QString nome = QString::fromUtf8(PQgetvalue(tabelas.get(), i, 1));
        if (pExcluidas.contains(nome))
            continue;
        // each row as its text, in a fixed order: the same rows give the same sum
        partes << QStringLiteral("select '%1=' || md5(coalesce(string_agg(t::text, E'\\n' order by t::text), '')) "
                                 "from %2 t")
                      .arg(nome, QString::fromUtf8(PQgetvalue(tabelas.get(), i, 0)));
    }
    // With every table excluded there is no query to run, and an empty fingerprint is returned.
    if (partes.isEmpty())
        return {};
    // The per-table selects run as one statement, and order by 1 sorts the "name=md5" lines by
    // table name.
    const TResultadoTeste somas = Consultar(c.get(), partes.join(QStringLiteral(" union all ")) + QStringLiteral(" order by 1"));
    QStringList linhas;
    for (int i = 0; i < PQntuples(somas.get()); ++i)
        linhas << QString::fromUtf8(PQgetvalue(somas.get(), i, 0));
    return linhas.join(QLatin1Char('\n'));
}

void ConferirRecusa(const QString& pBanco, const std::function<void()>& pChamada, const QString& pEsperado,
                    const QStringList& pExcluidas)
{
    const QString antes = AssinaturaTabelas(pBanco, pExcluidas);
    EXPECT_EQ(MensagemDoErro(pChamada), pEsperado);
    // An empty expected message means the call succeeds, so the data must change instead of
    // staying the same.
    if (pEsperado.isEmpty())
        EXPECT_NE(AssinaturaTabelas(pBanco, pExcluidas), antes) << "accepted, so something is written";
    else
        EXPECT_EQ(AssinaturaTabelas(pBanco, pExcluidas), antes) << "refused, so nothing is written";
}
