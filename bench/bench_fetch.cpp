// Fetching a large select into the data layer's row container (DataPacket) against raw libpq
// reading every value (PQexec, every value as text: a plain fetch), on the same server in the
// same run. Connection from the PG* environment variables (scripts/bench sets them).
//
// Arguments: rows (default 1,000,000) and rounds (default 9). Each round fetches once each way,
// the order alternating from round to round (a machine whose load drifts weighs on both sides
// alike), and gives the ratio packet / libpq of its two times; the figure is the median of the
// rounds' ratios, printed with its spread (quartiles and extremes) and the times of each side.
// Each round opens both sides' sessions anew, outside the clock: a server process keeps the
// processor the system gave it, and with the same two sessions all along, one side's luck in
// that placement (a third faster or slower) stayed with it for the whole run, so that the
// median swung between about 0.5 and 1.25 from run to run with either side's code unchanged.
// A first round of each side is not counted (the process's first memory; the statement's first
// run, which the connection reads in text form and then knows can come in binary form).
// Goal: the packet no slower than the plain fetch (median ratio at most 1.0). The connection reads
// the rows as they arrive only while a processor is free (TFolgaProcessador): each series prints
// how many of its rounds were read that way.
//
// The same again with the statement new in every round (a comment with the round's number): the
// packet read in text form, as any statement's first run is (a figure without goal).
//
// Memory: resident memory before the first fetch and once every packet is released and the
// program has had its moment without fetching (TDevolucaoMemoria): goal at most 32 MB above;
// then one more fetch, which has to ask the system for its memory again, against the rounds'
// median (a figure without goal: the price of giving memory back).
#include "bench/uBench.h"
#include "foundation/data/TConexao.h"
#include "foundation/data/TDevolucaoMemoria.h"
#include "foundation/data/TFolgaProcessador.h"

#include <QCoreApplication>

#include <libpq-fe.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {
const char* const SQL =
    "select g as cd, g %% 97 as qtd, 'Produto ' || g as nome, g * 1.25::float8 as valor,"
    " timestamp '2024-01-01' + g * interval '1 second' as data from generate_series(1, %d) g";

// Processor time this process has used (user and system), in seconds.
double Processador()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double Quartil(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    const double pos = q * double(v.size() - 1);
    const size_t i = static_cast<size_t>(pos);
    return i + 1 < v.size() ? v[i] + (pos - double(i)) * (v[i + 1] - v[i]) : v[i];
}

struct TSerie {
    std::vector<double> Libpq, Pacote, Razoes;
    std::vector<double> ProcessadorLibpq, ProcessadorPacote; // this process's share of each side's time
    int AoChegar = 0; // packet fetches whose rows were read as they arrived
    void Imprimir(const char* nome) const
    {
        std::printf("%s: %zu rodadas (pacote lido à medida que as linhas chegam em %d, inteiro no fim nas outras)\n",
                    nome, Razoes.size(), AoChegar);
        std::printf("  libpq   mediana %.3f s (%.3f a %.3f)\n", Quartil(Libpq, 0.5), Quartil(Libpq, 0), Quartil(Libpq, 1));
        std::printf("  pacote  mediana %.3f s (%.3f a %.3f)\n", Quartil(Pacote, 0.5), Quartil(Pacote, 0), Quartil(Pacote, 1));
        std::printf("  processador deste processo: libpq mediana %.3f s, pacote mediana %.3f s (o resto é a espera pelo "
                    "servidor)\n",
                    Quartil(ProcessadorLibpq, 0.5), Quartil(ProcessadorPacote, 0.5));
        std::printf("  razão   mediana %.3f, quartis %.3f e %.3f, extremos %.3f e %.3f; por rodada:", Quartil(Razoes, 0.5),
                    Quartil(Razoes, 0.25), Quartil(Razoes, 0.75), Quartil(Razoes, 0), Quartil(Razoes, 1));
        for (double r : Razoes)
            std::printf(" %.2f", r);
        std::printf("\n");
    }
};
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int linhas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000000;
    const int rodadas = argc > 2 ? std::max(3, std::atoi(argv[2])) : 9;
    char sql[512];
    std::snprintf(sql, sizeof sql, SQL, linhas);

    const long rssInicio = bench::MemoriaResidenteKb();
    PGconn* raw = nullptr;
    TParametrosConexao p = bench::ParametrosDoAmbiente();
    p.Banco = qEnvironmentVariable("PGDATABASE", QStringLiteral("postgres"));
    TConexao conexao(QStringLiteral("bench"));
    // both sides' sessions opened anew (before a round, not timed)
    const auto sessoes = [&] {
        if (raw)
            PQfinish(raw);
        raw = PQconnectdb("");
        if (PQstatus(raw) != CONNECTION_OK)
            return false;
        conexao.Abrir(p);
        return true;
    };
    if (!sessoes())
        return bench::NaoRodou(QStringLiteral("sem conexão: %1").arg(QString::fromUtf8(PQerrorMessage(raw))));

    bool consistente = true;
    double cpu = 0; // the processor time of the last fetch, either side
    const auto libpq = [&](const QByteArray& texto) {
        const double c0 = Processador();
        const auto t0 = bench::Relogio::now();
        PGresult* r = PQexec(raw, texto.constData());
        size_t bytes = 0;
        const int n = PQntuples(r), m = PQnfields(r);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < m; ++j)
                bytes += std::strlen(PQgetvalue(r, i, j));
        PQclear(r);
        const double t = bench::Ms(t0) / 1000;
        cpu = Processador() - c0;
        consistente = consistente && n == linhas && bytes > 0;
        return t;
    };
    bool aoChegar = false; // how the last packet fetch read its rows
    const auto pacote = [&](const QByteArray& texto) {
        aoChegar = TFolgaProcessador::Livre();
        const double c0 = Processador();
        const auto t0 = bench::Relogio::now();
        const DataPacket dados = conexao.Consultar(TComandoSql::Posicional(QString::fromLatin1(texto), {}));
        const double s = bench::Ms(t0) / 1000;
        cpu = Processador() - c0;
        consistente = consistente && dados.RecordCount() == linhas;
        return s; // the packet is released after the clock stops, as libpq's result is not
    };
    // Rounds alternating which side goes first; texto(round) gives the statement of a round.
    const auto serie = [&](const std::function<QByteArray(int)>& texto, int primeira) {
        TSerie s;
        for (int i = 0; i < rodadas; ++i) {
            const QByteArray t = texto(primeira + i);
            if (!sessoes())
                consistente = false;
            double a = 0, b = 0;
            double ca = 0, cb = 0;
            if (i % 2 == 0) {
                a = libpq(t);
                ca = cpu;
                b = pacote(t);
                cb = cpu;
            } else {
                b = pacote(t);
                cb = cpu;
                a = libpq(t);
                ca = cpu;
            }
            s.AoChegar += aoChegar ? 1 : 0;
            s.ProcessadorLibpq.push_back(ca);
            s.ProcessadorPacote.push_back(cb);
            s.Libpq.push_back(a);
            s.Pacote.push_back(b);
            s.Razoes.push_back(b / a);
        }
        return s;
    };

    std::printf("fetch %d linhas x 5 colunas, carga %s\n", linhas, bench::CargaMaquina().constData());
    const QByteArray mesmo(sql);
    libpq(mesmo);
    pacote(mesmo); // the first run: text form, and the process's first memory
    const TSerie binaria = serie([&](int) { return mesmo; }, 0);
    binaria.Imprimir("a mesma instrução (forma binária)");
    const TSerie texto = serie([&](int i) { return mesmo + " -- rodada " + QByteArray::number(i); }, 0);
    texto.Imprimir("instrução nova a cada rodada (forma texto)");
    if (!consistente)
        return bench::NaoRodou(QStringLiteral("resultado inconsistente"));

    // every packet is gone: the program's moment without fetching (the giving back timed)
    double msDevolucao = -1;
    TDevolucaoMemoria::DefinirDevolucao([&] {
        const auto t0 = bench::Relogio::now();
        malloc_trim(0);
        msDevolucao = bench::Ms(t0);
    });
    const long rssAntesDevolver = bench::MemoriaResidenteKb();
    bench::ProcessarEventos(TDevolucaoMemoria::EsperaMs + 1500);
    const long rssFim = bench::MemoriaResidenteKb();
    const double depois = pacote(mesmo);
    std::printf("memória residente: %ld kB antes da primeira leitura, %ld kB com os pacotes liberados, %ld kB depois "
                "de devolvida a memória (a devolução levou %.1f ms)\n",
                rssInicio, rssAntesDevolver, rssFim, msDevolucao);

    const QString nome = QStringLiteral("%1 linhas x 5").arg(linhas);
    bench::Figura(QStringLiteral("Pacote de dados / libpq, %1 (mediana de %2 rodadas alternadas)").arg(nome).arg(rodadas),
                  Quartil(binaria.Razoes, 0.5), "x", bench::NoMaximo(1.0));
    bench::Figura(QStringLiteral("Pacote de dados / libpq, %1, instrução nova a cada rodada (forma texto, mediana)").arg(nome),
                  Quartil(texto.Razoes, 0.5), "x");
    bench::Figura(QStringLiteral("Memória residente depois de liberados os pacotes, acima de antes da primeira leitura"),
                  double(rssFim - rssInicio) / 1024, "MB", bench::NoMaximo(32));
    bench::Figura(QStringLiteral("Leitura de %1 depois de devolvida a memória / mediana das rodadas").arg(nome),
                  depois / Quartil(binaria.Pacote, 0.5), "x");
    PQfinish(raw);
    return 0;
}
