#include "support/TSessaoTeste.h"

#include "support/TAmbienteTeste.h"

#include <QElapsedTimer>
#include <QThread>

#include <libpq-fe.h>

#include <stdexcept>

TSessaoTeste::TSessaoTeste(const QString& pBanco)
    : FConexao(PQconnectdb(TServidorTeste::DoAmbiente().ParametrosLibpq(pBanco).constData()))
{
    if (PQstatus(FConexao) != CONNECTION_OK) {
        const std::string erro = PQerrorMessage(FConexao);
        PQfinish(FConexao);
        throw std::runtime_error("sem servidor de teste: " + erro);
    }
}

TSessaoTeste::~TSessaoTeste() { PQfinish(FConexao); }

QString TSessaoTeste::Valor(const QString& pSql)
{
    PGresult* r = PQexec(FConexao, pSql.toUtf8().constData());
    const ExecStatusType status = PQresultStatus(r);
    const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    const QString valor = status == PGRES_TUPLES_OK && PQntuples(r) > 0 ? QString::fromUtf8(PQgetvalue(r, 0, 0)) : QString();
    const std::string erro = PQresultErrorMessage(r);
    PQclear(r);
    if (!ok)
        throw std::runtime_error(pSql.toStdString() + ": " + erro);
    return valor;
}

void TSessaoTeste::Executar(const QString& pSql) { Valor(pSql); }

int TSessaoTeste::Pid() const { return PQbackendPID(FConexao); }

bool TSessaoTeste::EsperaTrava(int pPid, int pMs)
{
    QElapsedTimer relogio;
    relogio.start();
    const QString sql =
        QStringLiteral("select count(*) from pg_stat_activity where pid = %1 and wait_event_type = 'Lock'").arg(pPid);
    while (relogio.elapsed() < pMs) {
        if (Valor(sql).toInt() > 0)
            return true;
        QThread::msleep(10);
    }
    return false;
}
