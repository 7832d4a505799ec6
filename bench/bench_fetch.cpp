// Fetching a large select into the data layer's row container (DataPacket) against raw
// libpq reading every value, on the same server in the same run. Connection from the PG*
// environment variables (scripts/bench sets them). Prints the best of five runs each; goal: the
// packet within 1.15 times raw libpq's time.
#include "bench/uBench.h"
#include "foundation/data/TConexao.h"

#include <QCoreApplication>

#include <libpq-fe.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {
const char* const SQL =
    "select g as cd, g %% 97 as qtd, 'Produto ' || g as nome, g * 1.25::float8 as valor,"
    " timestamp '2024-01-01' + g * interval '1 second' as data from generate_series(1, %d) g";

double Segundos(std::chrono::steady_clock::time_point desde)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int linhas = argc > 1 ? std::atoi(argv[1]) : 1000000;
    char sql[512];
    std::snprintf(sql, sizeof sql, SQL, linhas);

    PGconn* raw = PQconnectdb("");
    if (PQstatus(raw) != CONNECTION_OK)
        return bench::NaoRodou(QStringLiteral("sem conexão: %1").arg(QString::fromUtf8(PQerrorMessage(raw))));
    TParametrosConexao p;
    p.Host = qEnvironmentVariable("PGHOST", "localhost");
    p.Porta = qEnvironmentVariableIntValue("PGPORT") ? qEnvironmentVariableIntValue("PGPORT") : 5432;
    p.Banco = qEnvironmentVariable("PGDATABASE", "postgres");
    p.Usuario = qEnvironmentVariable("PGUSER");
    p.Senha = qEnvironmentVariable("PGPASSWORD");
    TConexao conexao("bench");
    conexao.Abrir(p);

    double melhorRaw = 1e9, melhorPacote = 1e9;
    for (int rodada = 0; rodada < 5; ++rodada) {
        auto t0 = std::chrono::steady_clock::now();
        PGresult* r = PQexec(raw, sql);
        size_t bytes = 0;
        const int n = PQntuples(r), m = PQnfields(r);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < m; ++j)
                bytes += std::strlen(PQgetvalue(r, i, j));
        PQclear(r);
        melhorRaw = std::min(melhorRaw, Segundos(t0));

        t0 = std::chrono::steady_clock::now();
        const DataPacket pacote = conexao.Consultar(TComandoSql::Posicional(QString::fromLatin1(sql), {}));
        melhorPacote = std::min(melhorPacote, Segundos(t0));
        if (pacote.RecordCount() != n || bytes == 0)
            return bench::NaoRodou(QStringLiteral("resultado inconsistente"));
    }
    std::printf("fetch %d linhas x 5 colunas: libpq %.3f s, DataPacket %.3f s, razão %.2f\n", linhas, melhorRaw,
                melhorPacote, melhorPacote / melhorRaw);
    bench::Figura(QStringLiteral("Pacote de dados / libpq, %1 linhas x 5 (melhor de 5)").arg(linhas),
                  melhorPacote / melhorRaw, "x", bench::NoMaximo(1.15));
    PQfinish(raw);
    return 0;
}
