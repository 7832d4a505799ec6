/*
 * Wraps one libpq connection per object, for tests that need sessions interleaved. The constructor
 * connects with the environment's server settings and throws on failure. Valor runs SQL and
 * returns the first cell; Executar runs it and discards the value. Intercalar opens two sessions,
 * plus a third that polls pg_stat_activity to see when the second one blocks on a lock.
 */
#include "support/TSessaoTeste.h"

#include "support/TAmbienteTeste.h"

#include <QThread>

#include <libpq-fe.h>

#include <atomic>
#include <stdexcept>
#include <thread>

TSessaoTeste::TSessaoTeste(const QString& pBanco)
{
    const TServidorTeste s = TServidorTeste::DoAmbiente();
    const QByteArray conninfo = QStringLiteral("host=%1 port=%2 user=%3 password=%4 dbname=%5")
                                    .arg(s.Host)
                                    .arg(s.Porta)
                                    .arg(s.Usuario, s.Senha, pBanco)
                                    .toUtf8();
    FConexao = PQconnectdb(conninfo.constData());
    if (PQstatus(FConexao) != CONNECTION_OK) {
        // The message is copied before PQfinish frees the connection that owns it.
        const std::string erro = PQerrorMessage(FConexao);
        PQfinish(FConexao);
        throw std::runtime_error(erro);
    }
}

TSessaoTeste::~TSessaoTeste() { PQfinish(FConexao); }

void TSessaoTeste::Executar(const QString& pSql) { Valor(pSql); }

QString TSessaoTeste::Valor(const QString& pSql)
{
    PGresult* r = PQexec(FConexao, pSql.toUtf8().constData());
    // With several statements, PQexec returns the last one's result. Status, error text and value
    // are copied before PQclear, so the throw happens after the result is freed.
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    const std::string erro = PQresultErrorMessage(r);
    QString valor;
    if (ok && PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0 && PQnfields(r) > 0)
        valor = QString::fromUtf8(PQgetvalue(r, 0, 0));
    PQclear(r);
    if (!ok)
        throw std::runtime_error(pSql.toStdString() + ": " + erro);
    return valor;
}

int TSessaoTeste::Pid() const { return PQbackendPID(FConexao); }

bool TSessaoTeste::EsperandoTrava(int pPid)
{
    const QString sql =
        QStringLiteral("select count(*) from pg_stat_activity where pid = %1 and wait_event_type = 'Lock'").arg(pPid);
    for (int i = 0; i < 1000; ++i) {
        if (Valor(sql).toInt() > 0)
            return true;
        QThread::msleep(10);
    }
    return false;
}

TSessaoTeste::TIntercalacao TSessaoTeste::Intercalar(const QString& pBanco, const QString& pPrimeira,
                                                     const QString& pSegunda)
{
    TSessaoTeste a(pBanco), b(pBanco), observador(pBanco);
    a.Executar(QStringLiteral("begin"));
    a.Executar(pPrimeira);
    std::atomic<bool> fim{false};
    TIntercalacao r;
    // The second transaction runs on its own thread because it may block on the first one's locks
    // until the commit below.
    std::thread segunda([&] {
        try {
            b.Executar(QStringLiteral("begin"));
            b.Executar(pSegunda);
            b.Executar(QStringLiteral("commit"));
        } catch (const std::exception& e) {
            r.Erro = QString::fromUtf8(e.what());
        }
        fim = true;
    });
    const QString esperando =
        QStringLiteral("select count(*) from pg_stat_activity where pid = %1 and wait_event_type = 'Lock'").arg(b.Pid());
    // Polls every 10 ms for at most 1000 tries (about 10 s). It stops early once the second
    // session waits or ends on its own.
    for (int i = 0; i < 1000 && !fim && !r.Esperou; ++i) {
        r.Esperou = observador.Valor(esperando).toInt() > 0;
        if (!r.Esperou)
            QThread::msleep(10);
    }
    a.Executar(QStringLiteral("commit"));
    segunda.join();
    return r;
}
