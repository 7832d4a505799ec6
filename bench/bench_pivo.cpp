// The pivot engine on 1,000,000 generated receiving rows (two row fields: supplier and month;
// one column field: year; three summed data fields) against pandas pivot_table on the same
// rows in the same run, both pinned to one core; then the spreadsheet export of a
// 60,000-row layout. Prints the best of five runs of each.
//
//   bench_pivo [rows]        (needs python3-pandas for the comparison; scripts/bench installs it)
#include "bench/uBench.h"
#include "reports/TExportadorPivoXls.h"
#include "reports/TMotorPivo.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sched.h>

#include <chrono>
#include <cstdio>

namespace {

// Elapsed seconds on the steady clock, so a change to the wall clock during a run cannot skew a
// timing.
double Segundos(std::chrono::steady_clock::time_point desde)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}

// Runs f the given number of times and returns the fastest run; any real run beats the 1e9 start,
// so a count of zero returns 1e9.
template <typename F>
double Melhor(int vezes, F f)
{
    double melhor = 1e9;
    for (int i = 0; i < vezes; ++i) {
        const auto t = std::chrono::steady_clock::now();
        f();
        melhor = std::min(melhor, Segundos(t));
    }
    return melhor;
}

// Run through python3 -c with the CSV path as sys.argv[1]; it prints three space-separated fields
// (best time, result rows including the All margin, and the qtUnidades grand total), which main
// splits on spaces.
const char* const PANDAS = R"(
import sys, time
import pandas as pd
df = pd.read_csv(sys.argv[1], parse_dates=["dtConferencia"], dtype={"nmFornecedor": str})
def pivo():
    d = df.assign(mes=df.dtConferencia.dt.month, ano=df.dtConferencia.dt.year)
    return d.pivot_table(index=["nmFornecedor", "mes"], columns="ano",
                         values=["qtUnidades", "qtVolumes", "qtEntrada"], aggfunc="sum", margins=True)
melhor = 1e9
for _ in range(5):
    t = time.perf_counter(); r = pivo(); melhor = min(melhor, time.perf_counter() - t)
print("%.4f %d %.0f" % (melhor, len(r), r.loc["All", ("qtUnidades", "All")]))
)";

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // A set holding only CPU 0; pid 0 in sched_setaffinity means this process, and QProcess
    // children inherit the mask.
    cpu_set_t um;
    CPU_ZERO(&um);
    CPU_SET(0, &um);
    sched_setaffinity(0, sizeof um, &um); // the python child inherits the single core

    // Row count from the first argument; atoi turns a non-numeric argument into 0.
    const int n = argc > 1 ? std::atoi(argv[1]) : 1000000;
    // Fixed seed, so every run generates the same rows.
    QRandomGenerator rnd(20251213);
    // Each generated row goes both into this packet and into the CSV, so the engine and pandas
    // aggregate identical data.
    DataPacket::Construtor c({{"dtConferencia", TTipoCampo::ftDateTime},
                              {"nmFornecedor", TTipoCampo::ftString, 255},
                              {"qtUnidades", TTipoCampo::ftInteger},
                              {"qtVolumes", TTipoCampo::ftInteger},
                              {"qtEntrada", TTipoCampo::ftInteger}});
    c.Reservar(n);
    QTemporaryDir dir;
    const QString csv = dir.filePath("linhas.csv");
    QFile f(csv);
    f.open(QIODevice::WriteOnly);
    f.write("dtConferencia,nmFornecedor,qtUnidades,qtVolumes,qtEntrada\n");
    const QDateTime inicio(QDate(2024, 1, 1), QTime(0, 0));
    QByteArray bloco;
    for (int i = 0; i < n; ++i) {
        // A random second within 730 days of 2024-01-01, so the year column field gets two values,
        // 2024 and 2025.
        const QDateTime dt = inicio.addSecs(static_cast<qint64>(rnd.bounded(730 * 86400)));
        // One of 400 suppliers, zero-padded to three digits: 7 becomes "Fornecedor 007 Ltda".
        const QString forn = QStringLiteral("Fornecedor %1 Ltda").arg(rnd.bounded(400), 3, 10, QLatin1Char('0'));
        // bounded(low, high) excludes high, so units range over 1..499, volumes over 1..39 and
        // entries over 0..499.
        const int u = rnd.bounded(1, 500), v = rnd.bounded(1, 40), e = rnd.bounded(0, 500);
        c.AdicionarLinha({dt, forn, u, v, e});
        bloco += dt.toString(Qt::ISODate).toLatin1() + ',' + forn.toLatin1() + ',' + QByteArray::number(u) + ',' +
                 QByteArray::number(v) + ',' + QByteArray::number(e) + '\n';
        // The CSV buffer is flushed once it passes 1 MiB, which keeps its memory bounded at a
        // million rows.
        if (bloco.size() > (1 << 20)) {
            f.write(bloco);
            bloco.clear();
        }
    }
    // Writes the rows left after the last flush.
    f.write(bloco);
    f.close();
    const DataPacket p = c.Concluir();

    // Supplier and month as row fields, year as the column field, and three summed data fields in
    // order 0, 1, 2.
    const TMotorPivo motor({TCampoPivo::Grupo("Fornecedor", "nmFornecedor", TAreaPivo::Linha, 0),
                            TCampoPivo::Grupo("Mês", "dtConferencia", TAreaPivo::Linha, 1, TIntervaloGrupo::Mes),
                            TCampoPivo::Grupo("Ano", "dtConferencia", TAreaPivo::Coluna, 0, TIntervaloGrupo::Ano),
                            TCampoPivo::Dado("Unidades", "qtUnidades", 0), TCampoPivo::Dado("Volumes", "qtVolumes", 1),
                            TCampoPivo::Dado("Qt. Entrada", "qtEntrada", 2)});
    double total = 0;
    // Each run's Valor(0, 0, 0) is kept and printed beside pandas' grand total, so the two results
    // can be compared.
    const double nosso = Melhor(5, [&] { total = *motor.Calcular(p).Valor(0, 0, 0); });
    std::printf("pivo: %d linhas, motor %.4f s (total de unidades %.0f)\n", n, nosso, total);

    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(PANDAS), csv});
    // A timeout of -1 waits for pandas without a limit.
    py.waitForFinished(-1);
    const QList<QByteArray> saida = py.readAllStandardOutput().trimmed().split(' ');
    // A failed exit or fewer than three output fields means pandas could not run; its stderr is
    // shown instead of a ratio.
    if (py.exitCode() != 0 || saida.size() < 3) {
        std::printf("pandas indisponível: %s\n", py.readAllStandardError().constData());
    } else {
        const double pandas = saida[0].toDouble();
        std::printf("pivo: pandas pivot_table %.4f s (total %s) -> motor %.1fx mais rápido (meta >= 2x)\n", pandas,
                    saida[2].constData(), pandas / nosso);
        // Records how many times faster the engine is than pandas, with a goal of at least 2.
        bench::Figura(QStringLiteral("Motor de pivô, %1 linhas: pandas / motor").arg(n), pandas / nosso, "x",
                      bench::NoMinimo(2));
    }

    // Spreadsheet export of a 60,000-row layout (every code its own row, two years, three data fields).
    DataPacket::Construtor g({{"cdEntrada", TTipoCampo::ftInteger}, {"dtConferencia", TTipoCampo::ftDateTime},
                              {"qtUnidades", TTipoCampo::ftInteger}, {"qtVolumes", TTipoCampo::ftInteger},
                              {"qtEntrada", TTipoCampo::ftInteger}});
    // Each code is distinct, so every row becomes its own layout line; dates at i % 700 days from
    // 2024-01-01 fall in 2024 and 2025, giving two year columns.
    for (int i = 0; i < 59998; ++i)
        g.AdicionarLinha({100000 + i, inicio.addDays(i % 700), i % 500, i % 40, i % 300});
    TMotorPivo m2({TCampoPivo::Grupo("Código", "cdEntrada", TAreaPivo::Linha, 0),
                   TCampoPivo::Grupo("Ano", "dtConferencia", TAreaPivo::Coluna, 0, TIntervaloGrupo::Ano),
                   TCampoPivo::Dado("Unidades", "qtUnidades", 0, TResumoPivo::Soma, "###,###,###,###0"),
                   TCampoPivo::Dado("Volumes", "qtVolumes", 1, TResumoPivo::Soma, "###,###,###,###0"),
                   TCampoPivo::Dado("Qt. Entrada", "qtEntrada", 2, TResumoPivo::Soma, "###,###,###,###0")});
    const TResultadoPivo r2 = m2.Calcular(g.Concluir());
    const QString xls = dir.filePath("grande.xls");
    // Each run overwrites the same file, and the fastest of five is kept.
    const double exportar = Melhor(5, [&] { TExportadorPivoXls::Exportar(r2, {}, xls); });
    std::printf("xls: layout de %zu linhas x %zu colunas, %lld bytes, %.4f s (meta <= 1 s)\n",
                TLayoutPivo(r2, {}).Linhas().size() + 2, TLayoutPivo(r2, {}).Colunas().size() + 1,
                static_cast<long long>(QFile(xls).size()), exportar);
    // Seconds become milliseconds for a goal of at most 1000 ms.
    bench::Figura(QStringLiteral("Exportação do pivô para xls, 60.000 linhas"), exportar * 1000, "ms", bench::NoMaximo(1000));
    return 0;
}
