#pragma once
// Helpers shared by the benchmarks: timing and medians, the large demo warehouse's connection
// (scripts/bench: PG* environment variables, database vexawms_grande), and runs of several
// stock sessions at once (tests/ferramentas/vexa_sessao_estoque, built beside the benchmarks).
#include "foundation/data/TComandoSql.h"
#include "foundation/data/TConexao.h"
#include "foundation/data/TConexoes.h"
#include "foundation/config/TAmbiente.h"
#include "foundation/data/TDataModules.h"
#include "foundation/config/TRelogio.h"

#include <QDateTime>
#include <QDir>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include <unistd.h>

namespace bench {

// Before the application object: the embedded browser runs here (as root without its sandbox)
// and shares its graphics contexts.
inline void PrepararNavegador()
{
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

using Relogio = std::chrono::steady_clock;

inline double Ms(Relogio::time_point desde)
{
    return std::chrono::duration<double, std::milli>(Relogio::now() - desde).count();
}

inline double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

inline void Imprimir(const char* nome, std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    std::printf("  %-34s mediana %8.1f ms   melhor %8.1f ms   pior %8.1f ms\n", nome, v[v.size() / 2], v.front(), v.back());
}

inline TParametrosConexao ParametrosDoAmbiente()
{
    TParametrosConexao p;
    p.Host = qEnvironmentVariable("PGHOST", QStringLiteral("localhost"));
    if (p.Host.startsWith(QLatin1Char('/')))
        p.Host = QStringLiteral("localhost");
    p.Porta = qEnvironmentVariableIntValue("PGPORT") ? qEnvironmentVariableIntValue("PGPORT") : 5432;
    p.Banco = qEnvironmentVariable("PGDATABASE", QStringLiteral("vexawms_grande"));
    p.Usuario = qEnvironmentVariable("PGUSER");
    p.Senha = qEnvironmentVariable("PGPASSWORD");
    return p;
}

// The program's main connection (cntPrincipal) to the database of the environment.
inline std::unique_ptr<TConexao> AbrirConexaoPrincipal(const TParametrosConexao& p)
{
    auto c = std::make_unique<TConexao>(QStringLiteral("cntPrincipal"));
    c->Abrir(p);
    TConexoes::Registrar(QStringLiteral("cntPrincipal"), c.get());
    return c;
}

inline void Executar(TConexao& c, const QString& sql) { c.Executar(TComandoSql::Posicional(sql, {})); }

// The connection file the session program reads in pPasta (it stands for its executable's folder).
inline void EscreverUdl(const QString& pPasta, const TParametrosConexao& p)
{
    QFile udl(pPasta + QStringLiteral("/cntPrincipal.udl"));
    udl.open(QIODevice::WriteOnly);
    udl.write(QStringLiteral("[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n"
                             "Provider=PostgreSQL.1;Password=%1;Persist Security Info=True;User ID=%2;"
                             "Initial Catalog=%3;Data Source=%4,%5\r\n")
                  .arg(p.Senha, p.Usuario, p.Banco, p.Host)
                  .arg(p.Porta)
                  .toUtf8());
}

// Starts as the program does, in the folder given (made the current one): its connection file
// for the large warehouse, then every data module (the shared connection included, which the
// model's transactions use). The machine's clock is left alone.
inline void IniciarComoPrograma(const QString& pPasta)
{
    QDir::setCurrent(pPasta);
    TAmbiente::DefinirPastaExecutavel(pPasta);
    EscreverUdl(pPasta, ParametrosDoAmbiente());
    TRelogio::DefinirAjuste([](const QDateTime&) { return true; });
    TDataModules::CriarTodos();
}

struct TRodada {
    double PorSegundo = -1;                // all the changes over the slowest session's time; -1: a failure
    std::map<QString, long long> Somas;    // what the sessions applied, per key
};

// Runs pSessoes copies of the session program at once (seeds 77 + i).
inline TRodada RodarSessoes(const QString& pPasta, const QString& pModo, int pSessoes, int pMudancas,
                            const QStringList& pChaves)
{
    const QString programa = QCoreApplication::applicationDirPath() + QStringLiteral("/vexa_sessao_estoque");
    std::vector<std::unique_ptr<QProcess>> sessoes;
    for (int i = 0; i < pSessoes; ++i) {
        auto p = std::make_unique<QProcess>();
        p->start(programa, QStringList{pPasta, pModo, QString::number(77 + i), QString::number(pMudancas)} + pChaves);
        sessoes.push_back(std::move(p));
    }
    TRodada r;
    double maior = 0;
    for (auto& p : sessoes) {
        if (!p->waitForFinished(1200000) || p->exitCode() != 0) {
            std::fprintf(stderr, "sessão falhou: %s\n", p->readAllStandardError().constData());
            return TRodada{};
        }
        for (const QByteArray& linha : p->readAllStandardOutput().split('\n')) {
            const QList<QByteArray> partes = linha.trimmed().split(' ');
            if (partes.size() != 2)
                continue;
            if (partes[0] == "tempo_ms")
                maior = std::max(maior, partes[1].toDouble());
            else
                r.Somas[QString::fromLatin1(partes[0])] += partes[1].toLongLong();
        }
    }
    r.PorSegundo = maior > 0 ? 1000.0 * pSessoes * pMudancas / maior : -1;
    return r;
}

} // namespace bench
