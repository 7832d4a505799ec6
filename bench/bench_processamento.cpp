// Checking tracking, outbound analysis lists, order processing and picking lists on the large
// demo warehouse (scripts/bench: PG* environment variables, database vexawms_grande).
//  1. The lists of a month (the last whole month of the demo's orders): analysis per client,
//     service level per order (with and without the batch columns), shipments of the busiest
//     product, the processing list and the closed-box labels. Goal: median 1 s or less each.
//  2. The checking tracking of the demo's last day (per route, per client of the busiest route,
//     per order of the busiest client, per volume of one order) and the cross-docking service
//     of the busiest product.
//  3. The picking candidates (whole boxes, fractioned boxes) of the orders of the demo's last
//     day, one call per order, with the replenishments counted and without. Goal: median 2 s or
//     less per call.
// First argument: how many runs of each list (default 7); second: how many orders of the day
// for the picking candidates (default 60).
#include "bench/uBench.h"
#include "model/shipping/TSaida.h"
#include "model/shipping/TdmSaida.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>
#include <functional>

using namespace bench;

namespace {

qint64 Numero(TConexao& c, const QString& sql)
{
    return c.Consultar(TComandoSql::Posicional(sql, {})).Inteiro(0, 0);
}

// Runs pLista pVezes times; prints the median and the rows of the last run, and gives the median
// to the closing table (with its goal, when it has one).
double Medir(const char* pNome, int pVezes, const std::function<DataPacket()>& pLista, double pMetaMs = 0)
{
    std::vector<double> tempos;
    int linhas = 0;
    for (int i = 0; i < pVezes; ++i) {
        const auto t = Relogio::now();
        linhas = pLista().RecordCount();
        tempos.push_back(Ms(t));
    }
    Imprimir(pNome, tempos);
    std::printf("  %-34s %d linhas\n", "", linhas);
    Figura(QString::fromUtf8(pNome) + QStringLiteral(" (mediana)"), Mediana(tempos), "ms",
           pMetaMs > 0 ? NoMaximo(pMetaMs) : SemMeta());
    return Mediana(tempos);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int vezes = argc > 1 ? std::max(3, std::atoi(argv[1])) : 7;
    const int pedidos = argc > 2 ? std::max(5, std::atoi(argv[2])) : 60;
    const TParametrosConexao parametros = ParametrosDoAmbiente();
    const std::unique_ptr<TConexao> principal = AbrirConexaoPrincipal(parametros);
    TConexao& conexao = *principal;
    TdmSaida dm;
    // the processing list leaves its statement in the working folder
    QTemporaryDir pasta;
    QDir::setCurrent(pasta.path());

    std::printf("Saídas: %lld pedidos, %lld volumes, %lld linhas de lote, %lld coletas de reposição\n",
                Numero(conexao, "select count(*) from tbSaida"), Numero(conexao, "select count(*) from tbSaidaVolume"),
                Numero(conexao, "select count(*) from tbSaidaVolumeLote"),
                Numero(conexao, "select count(*) from TbReposicaoColeta"));

    const QDate ultimoDia =
        conexao.Consultar(TComandoSql::Posicional(QStringLiteral("select max(dtSaida) from tbSaida"), {})).DataHora(0, 0).date();
    const QDate inicio = QDate(ultimoDia.year(), ultimoDia.month(), 1).addMonths(-1);
    const QDate fim = inicio.addMonths(1).addDays(-1);
    const QString de = inicio.toString("dd/MM/yyyy"), ate = fim.toString("dd/MM/yyyy");
    const qint64 produto = Numero(conexao, QStringLiteral("select Sp.cdProduto from tbSaidaProduto Sp join tbSaida S "
                                                          "using (cdSaida) where S.dtSaida >= '%1' and S.dtSaida < '%2' "
                                                          "group by 1 order by count(*) desc limit 1")
                                                .arg(inicio.toString(Qt::ISODate), fim.addDays(1).toString(Qt::ISODate)));

    std::printf("\n1. Listas do mês %s a %s (meta: mediana <= 1000 ms cada):\n", qPrintable(de), qPrintable(ate));
    bool metas = true;
    const auto meta = [&](double mediana, double limite) { metas = metas && mediana <= limite; };
    meta(Medir("TSaida::RelAnalisePorCliente", vezes,
               [&] { return TSaida::RelAnalisePorCliente(de, ate, "%", "%", "%", "%", 0, 99999999); }, 1000),
         1000);
    meta(Medir("TSaida::SaidaMovimentacao", vezes, [&] { return TSaida::SaidaMovimentacao(0, 0, 0, 0, 0, de, ate); }, 1000),
         1000);
    meta(Medir("TSaida::SaidasLote", vezes, [&] { return TSaida::SaidasLote(0, 0, 0, 0, 0, de, ate); }, 1000), 1000);
    meta(Medir("TSaida::RelatorioSaidaPorProduto", vezes,
               [&] { return TSaida::RelatorioSaidaPorProduto(produto, "", de, ate); }, 1000),
         1000);
    meta(Medir("TSaida::ListarSaidasProcessar", vezes,
               [&] { return TSaida::ListarSaidasProcessar(1, "", "", de, ate, "", "", "", "", "", false, false, 0, false); }, 1000),
         1000);
    meta(Medir("TSaida::EtiquetaSeparacao", vezes,
               [&] { return TSaida::EtiquetaSeparacao(1, "", "", de, ate, "", "", "", "", "", false); }, 1000),
         1000);

    const QString dia = ultimoDia.toString("dd/MM/yyyy");
    const QString diaIso = ultimoDia.toString(Qt::ISODate);
    const int rota = static_cast<int>(Numero(conexao, QStringLiteral("select C.cdRota from tbSaida S join tbCliente C using "
                                                                     "(cdCliente) where S.dtSaida = '%1' and C.cdRota is "
                                                                     "not null group by 1 order by count(*) desc limit 1")
                                                          .arg(diaIso)));
    const int cliente = static_cast<int>(Numero(conexao, QStringLiteral("select cdCliente from tbSaida where dtSaida = '%1' "
                                                                        "group by 1 order by count(*) desc limit 1")
                                                             .arg(diaIso)));
    const qint64 saida = Numero(conexao, QStringLiteral("select max(cdSaida) from tbSaida where dtSaida = '%1'").arg(diaIso));
    std::printf("\n2. Acompanhamento da conferência de %s e atendimento de cross docking:\n", qPrintable(dia));
    Medir("TSaida::AcompanharConferencia", vezes, [&] { return TSaida::AcompanharConferencia(dia, ""); });
    Medir("TSaida::AcompanharConferenciaRota", vezes, [&] { return TSaida::AcompanharConferenciaRota(dia, "", rota); });
    Medir("TSaida::AcompanharConferenciaCliente", vezes,
          [&] { return TSaida::AcompanharConferenciaCliente(dia, "", cliente); });
    Medir("TSaida::AcompanharConferenciaSaida", vezes, [&] { return TSaida::AcompanharConferenciaSaida(saida); });
    Medir("TSaida::RelatorioAtendimentoCrossDocking", vezes,
          [&] { return TSaida::RelatorioAtendimentoCrossDocking(produto); });

    // ---- 3. picking candidates of the day's orders ----
    const DataPacket doDia = conexao.Consultar(TComandoSql::Posicional(
        QStringLiteral("select cdSaida from tbSaida where dtSaida = '%1' order by cdSaida limit %2").arg(diaIso).arg(pedidos),
        {}));
    const QString reposicaoAntes = conexao.Consultar(TComandoSql::Posicional(
        QStringLiteral("select coalesce(max(vlParametro), '') from tbParametro where nmParametro = 'saiDesconsiderarReposicao'"),
        {})).Texto(0, 0);
    for (const char* reposicao : {"0", "1"}) {
        Executar(conexao, QStringLiteral("update tbParametro set vlParametro = '%1' where nmParametro = "
                                         "'saiDesconsiderarReposicao'")
                              .arg(reposicao));
        std::printf("\n3. Candidatos de separação de %d pedidos de %s, saiDesconsiderarReposicao = %s "
                    "(meta: mediana <= 2000 ms por pedido):\n",
                    doDia.RecordCount(), qPrintable(dia), reposicao);
        std::vector<double> fechada, fracionada;
        long long linhasFechada = 0, linhasFracionada = 0;
        for (int i = 0; i < doDia.RecordCount(); ++i) {
            const TSaida s(doDia.Inteiro(i, 0));
            auto t = Relogio::now();
            linhasFechada += s.ListarCaixaFechada().RecordCount();
            fechada.push_back(Ms(t));
            t = Relogio::now();
            linhasFracionada += s.ListarCaixaFracionada().RecordCount();
            fracionada.push_back(Ms(t));
        }
        Imprimir("TSaida::ListarCaixaFechada", fechada);
        Imprimir("TSaida::ListarCaixaFracionada", fracionada);
        std::printf("  linhas: %lld (caixa fechada), %lld (fracionada)\n", linhasFechada, linhasFracionada);
        const QString sufixo = QStringLiteral(" por pedido, saiDesconsiderarReposicao = %1 (mediana)").arg(reposicao);
        meta(Mediana(fechada), 2000);
        meta(Mediana(fracionada), 2000);
        Figura(QStringLiteral("TSaida::ListarCaixaFechada") + sufixo, Mediana(fechada), "ms", NoMaximo(2000));
        Figura(QStringLiteral("TSaida::ListarCaixaFracionada") + sufixo, Mediana(fracionada), "ms", NoMaximo(2000));
    }
    Executar(conexao, QStringLiteral("update tbParametro set vlParametro = '%1' where nmParametro = "
                                     "'saiDesconsiderarReposicao'")
                          .arg(reposicaoAntes));
    std::printf("\nMetas %s\n", metas ? "atingidas" : "NÃO atingidas");
    return 0;
}
