// In-memory table figures: loading a 1 M-row packet, sorting it by two keys, and writing
// 100 k rows as a spreadsheet, with std::stable_sort over plain structs as the floor.
// Goals: sort 1 M rows in 0.5 s or less on one core; export 200 k rows/s or more.
#include "bench/uBench.h"
#include "foundation/data/DataPacket.h"
#include "foundation/data/TClientDataSet.h"
#include "foundation/export/uFuncoesGrade.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace {

// The packet of one million rows is loaded and sorted; the `std::stable_sort` floor sorts the same
// number of plain structs.
constexpr int LINHAS = 1'000'000;
// The export uses a smaller packet of its own, built by the same generator.
constexpr int LINHAS_EXPORTACAO = 100'000;

// Runs f the given number of times and returns the fastest wall time in seconds, so a single slow
// run does not count; with zero repetitions it returns 1e9.
double Segundos(const std::function<void()>& f, int repeticoes = 3)
{
    double melhor = 1e9;
    for (int i = 0; i < repeticoes; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        const std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
        melhor = std::min(melhor, d.count());
    }
    return melhor;
}

DataPacket Pacote(int linhas)
{
    // The fixed seed gives every run the same rows, and each row draws in this order: group, then
    // name, then value. Changing that order changes the data.
    std::mt19937 gerador(42);
    std::uniform_int_distribution<int> grupo(0, 999);
    std::uniform_real_distribution<double> valor(0, 10000);
    DataPacket::Construtor b({{"Id", TTipoCampo::ftInteger},
                              {"Grupo", TTipoCampo::ftInteger},
                              {"Nome", TTipoCampo::ftString, 40},
                              {"Valor", TTipoCampo::ftFloat},
                              {"Quando", TTipoCampo::ftDateTime}});
    const qint64 base = DataPacket::CodificarDataHora(QDate(2024, 1, 1), QTime(0, 0));
    // Every row is marked non-null up front, and the value vectors then grow row by row to the
    // same length.
    for (int c = 0; c < 5; ++c)
        b.Coluna(c).Nulos.assign(static_cast<size_t>(linhas), false);
    for (int l = 0; l < linhas; ++l) {
        b.Coluna(0).Inteiros.push_back(l);
        b.Coluna(1).Inteiros.push_back(grupo(gerador));
        // The second group draw times 1000 plus the row modulo 1000 makes the name; for example, a
        // draw of 7 at row 1234 gives "Produto 7234".
        b.Coluna(2).Textos.push_back(QStringLiteral("Produto %1").arg(grupo(gerador) * 1000 + l % 1000));
        b.Coluna(3).Reais.push_back(std::round(valor(gerador) * 100) / 100);
        // Times step by 60 000 per row from the base, so they increase strictly with the row
        // number.
        b.Coluna(4).Inteiros.push_back(base + static_cast<qint64>(l) * 60'000);
    }
    return b.Concluir();
}

// The floor's row holds the same two sort keys as the dataset, plus the row number.
struct TLinhaSimples {
    int Grupo;
    double Valor;
    int Id;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);

    const auto t0 = std::chrono::steady_clock::now();
    const DataPacket p = Pacote(LINHAS);
    const std::chrono::duration<double> montagem = std::chrono::steady_clock::now() - t0;
    std::printf("packet of %d rows built in %.3f s\n", LINHAS, montagem.count());

    TClientDataSet t;
    // Data(p) loads the same packet into the same dataset on each repetition.
    const double carga = Segundos([&] { t.Data(p); });
    std::printf("load 1 M rows into TClientDataSet:          %.3f s\n", carga);

    const double ordem = Segundos([&] {
        // Clearing the index first makes each repetition go from no index to the two keys, not
        // from the same names to themselves.
        t.SetIndexFieldNames(QString());
        t.SetIndexFieldNames(QStringLiteral("Grupo;Valor"));
    });
    std::printf("sort 1 M rows, IndexFieldNames Grupo;Valor: %.3f s   (goal <= 0.5 s)\n", ordem);

    const double ordemTexto = Segundos([&] {
        t.SetIndexFieldNames(QString());
        t.SetIndexFieldNames(QStringLiteral("Grupo;Nome"));
    });
    std::printf("sort 1 M rows, IndexFieldNames Grupo;Nome:  %.3f s\n", ordemTexto);

    // the floor: the same two keys over plain structs
    std::vector<TLinhaSimples> simples;
    simples.reserve(LINHAS);
    for (int l = 0; l < LINHAS; ++l)
        simples.push_back({static_cast<int>(p.Inteiro(l, 1)), p.Numero(l, 3), l});
    const double piso = Segundos([&] {
        // The copy sits inside the timed call, so the floor includes copying one million structs;
        // the stable sort keeps equal keys in row order.
        std::vector<TLinhaSimples> v = simples;
        std::stable_sort(v.begin(), v.end(), [](const TLinhaSimples& a, const TLinhaSimples& b) {
            return a.Grupo != b.Grupo ? a.Grupo < b.Grupo : a.Valor < b.Valor;
        });
    });
    std::printf("std::stable_sort of 1 M plain structs:      %.3f s   (floor)\n", piso);

    // check the order once
    t.SetIndexFieldNames(QStringLiteral("Grupo;Valor"));
    bool ordenado = true;
    qint64 grupoAnterior = -1;
    // Both starting values are -1, below any group (0 to 999) and any value (0 to 10000), so the
    // first row always passes.
    double valorAnterior = -1;
    for (t.First(); !t.Eof(); t.Next()) {
        const qint64 g = t.FieldByName("Grupo").AsLargeInt();
        const double v = t.FieldByName("Valor").AsFloat();
        if (g < grupoAnterior || (g == grupoAnterior && v < valorAnterior))
            ordenado = false;
        grupoAnterior = g;
        valorAnterior = v;
    }
    std::printf("order checked: %s\n", ordenado ? "ok" : "WRONG");

    TClientDataSet e;
    // Because the seed and the per-row draws are the same, these rows equal the first 100 000 rows
    // of the large packet.
    e.Data(Pacote(LINHAS_EXPORTACAO));
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("exportacao.xls"));
    // The file is rewritten on each repetition; for example, a best time of 0.4 s reports 250 000
    // rows/s.
    const double exportacao = Segundos([&] { GravarPlanilhaExcel(e, arquivo); });
    std::printf("export %d rows (file, UTF-16):          %.3f s = %.0f rows/s   (goal >= 200000 rows/s)\n",
                LINHAS_EXPORTACAO, exportacao, LINHAS_EXPORTACAO / exportacao);
    // A wrong order ends the run before any figure is recorded.
    if (!ordenado)
        return bench::NaoRodou(QStringLiteral("ordem errada"));
    // Seconds are turned into milliseconds for the table, so the sort goal of 0.5 s becomes 500
    // ms.
    bench::Figura(QStringLiteral("Carga de 1 M linhas no TClientDataSet"), carga * 1000, "ms");
    bench::Figura(QStringLiteral("Ordenação de 1 M linhas (Grupo;Valor)"), ordem * 1000, "ms", bench::NoMaximo(500));
    bench::Figura(QStringLiteral("Ordenação de 1 M linhas (Grupo;Nome)"), ordemTexto * 1000, "ms");
    bench::Figura(QStringLiteral("Exportação da grade para arquivo"), LINHAS_EXPORTACAO / exportacao, "linhas/s",
                  bench::NoMinimo(200000));
    return 0;
}
