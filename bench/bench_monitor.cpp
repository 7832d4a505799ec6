// One refresh of the dispatch monitor (the tiles' totals and the orders tab) over the last 30
// days of the large demo warehouse, as the screen runs it: the business class's functions
// through the data module on the shared connection, packets fetched whole. Connection from the
// PG* environment variables (scripts/bench sets them). Prints every run, the median and the
// best; goal: median 1 s or less.
//   bench_monitor [days = 30] [runs = 5]
#include "bench/uBench.h"
#include "foundation/data/TConexao.h"
#include "foundation/data/TConexoes.h"
#include "model/receiving/TEstoqueExpedicao.h"
#include "model/receiving/TdmEstoqueExpedicao.h"

#include <QCoreApplication>
#include <QDate>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {
double Segundos(std::chrono::steady_clock::time_point desde)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int dias = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    const int rodadas = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

    TParametrosConexao p;
    p.Host = qEnvironmentVariable("PGHOST", "localhost");
    p.Porta = qEnvironmentVariableIntValue("PGPORT") ? qEnvironmentVariableIntValue("PGPORT") : 5432;
    p.Banco = qEnvironmentVariable("PGDATABASE", "postgres");
    p.Usuario = qEnvironmentVariable("PGUSER");
    p.Senha = qEnvironmentVariable("PGPASSWORD");
    TConexao conexao(QStringLiteral("cntPrincipal"));
    conexao.Abrir(p);
    TConexoes::Registrar(conexao.Nome(), &conexao);
    TdmEstoqueExpedicao dm;

    const QDate hoje = QDate::currentDate();
    const QString inicial = hoje.addDays(1 - dias).toString(QStringLiteral("dd/MM/yyyy"));
    const QString final = hoje.toString(QStringLiteral("dd/MM/yyyy"));

    std::vector<double> rodadasMs;
    double melhor = 1e9, melhorTotais = 1e9, melhorSaidas = 1e9;
    for (int r = 0; r < rodadas; ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        const DataPacket totais = TEstoqueExpedicao::Monitor(0, 0, 0, inicial, final, 0, 0);
        const double tTotais = Segundos(t0);
        const auto t1 = std::chrono::steady_clock::now();
        const DataPacket saidas = TEstoqueExpedicao::MonitorSaidas(0, 0, 0, inicial, final, 0, 0);
        const double tSaidas = Segundos(t1);
        const double total = Segundos(t0);
        qint64 pedidos = 0, servidas = 0;
        for (int l = 0; l < totais.RecordCount(); ++l) {
            const qint64 v = totais.Inteiro(l, totais.IndiceCampoObrigatorio(QStringLiteral("Total")));
            (totais.Inteiro(l, totais.IndiceCampoObrigatorio(QStringLiteral("Status"))) == 99 ? servidas : pedidos) += v;
        }
        if (pedidos != saidas.RecordCount())
            return bench::NaoRodou(QStringLiteral("totais (%1 pedidos) e aba de pedidos (%2 linhas) não conferem")
                                       .arg(pedidos)
                                       .arg(saidas.RecordCount()));
        std::printf("rodada %d: totais %.3f s + pedidos %.3f s = %.3f s (%lld pedidos, %lld unidades atendidas)\n", r + 1,
                    tTotais, tSaidas, total, static_cast<long long>(pedidos), static_cast<long long>(servidas));
        rodadasMs.push_back(total * 1000);
        melhor = std::min(melhor, total);
        melhorTotais = std::min(melhorTotais, tTotais);
        melhorSaidas = std::min(melhorSaidas, tSaidas);
    }
    std::printf("monitor %s a %s: melhor %.3f s (totais %.3f s, pedidos %.3f s); meta <= 1 s\n", qPrintable(inicial),
                qPrintable(final), melhor, melhorTotais, melhorSaidas);
    bench::Figura(QStringLiteral("Monitor de expedição, %1 dias (mediana)").arg(dias), bench::Mediana(rodadasMs), "ms",
                  bench::NoMaximo(1000));
    bench::Figura(QStringLiteral("Monitor de expedição, %1 dias (melhor)").arg(dias), melhor * 1000, "ms");
    TConexoes::Remover(conexao.Nome(), &conexao);
    return 0;
}
