// The load queries on the large demo warehouse (scripts/bench: PG* environment variables,
// database vexawms_grande):
//  1. The load search (TCarga::Pesquisar) by date, once for every day of the last month of the
//     demo's loads, and the search with no filter at all (every load). Goal: median 1 s or less.
//  2. The dispatch productivity report (TCarga::RelatorioProdutividade) for that month. Goal:
//     median 1 s or less.
// Each prints the plan of one run (EXPLAIN ANALYZE of the statement with that run's values).
// First argument: how many reports (default 11).
#include "bench/uBench.h"
#include "foundation/data/TQuery.h"
#include "model/shipping/TCarga.h"
#include "model/shipping/TdmCarga.h"

#include <QCoreApplication>
#include <QDate>
#include <QRegularExpression>

#include <cstdlib>

using namespace bench;

namespace {

// The statement of a data-module query with its markers replaced by the given values, as
// literals (only for EXPLAIN: the program binds them).
void ImprimirPlano(TConexao& c, const TQuery& q, const QMap<QString, QString>& valores)
{
    QString sql = q.TextoSql();
    for (auto i = valores.begin(); i != valores.end(); ++i)
        sql.replace(QRegularExpression(QStringLiteral(":%1\\b").arg(i.key())), i.value());
    const DataPacket p = c.Consultar(TComandoSql::Posicional(QStringLiteral("explain (analyze, buffers) ") + sql, {}));
    for (int l = 0; l < p.RecordCount(); ++l)
        std::printf("    %s\n", qPrintable(p.Texto(l, 0)));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int relatorios = argc > 1 ? std::max(3, std::atoi(argv[1])) : 11;
    const std::unique_ptr<TConexao> principal = AbrirConexaoPrincipal(ParametrosDoAmbiente());
    TConexao& conexao = *principal;
    TdmCarga dm;

    const auto numero = [&](const QString& sql) { return conexao.Consultar(TComandoSql::Posicional(sql, {})).Inteiro(0, 0); };
    std::printf("Cargas: %lld cargas, %lld pedidos em cargas, %lld volumes bipados\n", numero("select count(*) from tbCarga"),
                numero("select count(*) from tbSaida where cdCarga is not null"),
                numero("select count(*) from tbCargaConferencia"));

    const QDate ultima = conexao.Consultar(TComandoSql::Posicional(QStringLiteral("select max(dtExpedicao) from tbCarga"), {}))
                             .DataHora(0, 0)
                             .date();
    const QDate inicio(ultima.year(), ultima.month(), 1);
    const QDate fim = inicio.addMonths(1).addDays(-1);

    // ---- 1. the load search ----
    std::vector<double> tempos;
    int linhas = 0;
    for (QDate d = inicio; d <= fim; d = d.addDays(1)) {
        const auto t = Relogio::now();
        linhas += TCarga::Pesquisar("", d.toString("dd/MM/yyyy"), "", "", "", "", "", 0).RecordCount();
        tempos.push_back(Ms(t));
    }
    std::printf("Pesquisa de cargas por data, cada dia de %s a %s (%d linhas no mês) (meta: mediana <= 1000 ms):\n",
                qPrintable(inicio.toString("dd/MM/yyyy")), qPrintable(fim.toString("dd/MM/yyyy")), linhas);
    Imprimir("TCarga::Pesquisar (um dia)", tempos);
    Figura(QStringLiteral("TCarga::Pesquisar, um dia (mediana)"), Mediana(tempos), "ms", NoMaximo(1000));
    ImprimirPlano(conexao, *dm.qryPesquisar,
                  {{"pCdCarga", "'%'"}, {"pCdRota", "'%'"}, {"pMotorista", "'%'"}, {"pCaminhao", "'%'"},
                   {"pPlaca", "'%%%'"}, {"pTransportadora", "'%'"}, {"PCdStatus", "0"},
                   {"pDtCarga", "'" + fim.toString("yyyy-MM-dd") + "'"}});
    tempos.clear();
    for (int i = 0; i < 5; ++i) {
        const auto t = Relogio::now();
        linhas = TCarga::Pesquisar("", "", "", "", "", "", "", 0).RecordCount();
        tempos.push_back(Ms(t));
    }
    std::printf("Pesquisa de cargas sem filtro (%d linhas):\n", linhas);
    Imprimir("TCarga::Pesquisar (todas)", tempos);
    Figura(QStringLiteral("TCarga::Pesquisar, sem filtro (mediana)"), Mediana(tempos), "ms");

    // ---- 2. the dispatch productivity report ----
    tempos.clear();
    for (int i = 0; i < relatorios; ++i) {
        const auto t = Relogio::now();
        linhas = TCarga::RelatorioProdutividade(inicio.toString("dd/MM/yyyy"), fim.toString("dd/MM/yyyy")).RecordCount();
        tempos.push_back(Ms(t));
    }
    std::printf("Produtividade da expedição de %s a %s (%d linhas), %d vezes (meta: mediana <= 1000 ms):\n",
                qPrintable(inicio.toString("dd/MM/yyyy")), qPrintable(fim.toString("dd/MM/yyyy")), linhas, relatorios);
    Imprimir("TCarga::RelatorioProdutividade", tempos);
    Figura(QStringLiteral("TCarga::RelatorioProdutividade, um mês (mediana)"), Mediana(tempos), "ms", NoMaximo(1000));
    ImprimirPlano(conexao, *dm.qryRelatorioProdutividade,
                  {{"pDataInicial", "'" + inicio.toString("yyyy-MM-dd") + " 00:00:00'"},
                   {"pDataFinal", "'" + fim.toString("yyyy-MM-dd") + " 23:59:59'"}});
    return 0;
}
