// The volume lists and prints on the large demo warehouse (scripts/bench: PG* environment
// variables, database vexawms_grande), for the last 30 days of orders before today:
//  1. the lists of one volume (lines, pick list, batch breaks, stock for a short checking,
//     lines picked short, the checker's validation, the status), each on a different volume of
//     yesterday's returnable boxes, and the divergence stock of one of their products;
//  2. the period lists: the dispatch registrations of the month (every user and one user),
//     the volumes per order and status of one day (and of one route over every day), the
//     collector's divergences of the month's orders and those not yet printed.
// The collector's boxes of the month (returnable boxes of type 1; those of the last three days
// not yet printed, one line in seven picked short) and the checking rows of the sampled volumes
// are the benchmark's own, written inside a transaction that is rolled back at the end, so the
// warehouse is left as it was. Goal: every median 1 s or less. First argument: how many calls of
// each (default 11).
#include "bench/uBench.h"
#include "foundation/config/TAmbiente.h"
#include "foundation/data/TDataModules.h"
#include "foundation/data/TQuery.h"
#include "foundation/text/TRelogio.h"
#include "foundation/data/TTransacao.h"
#include "foundation/data/TdmPrincipal.h"
#include "foundation/text/uDataHora.h"
#include "model/shipping/TSaidaVolume.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>
#include <functional>

using namespace bench;

namespace {

double Medir(const char* nome, int vezes, const std::function<int(int)>& chamada)
{
    std::vector<double> tempos;
    int linhas = 0;
    for (int i = 0; i < vezes; ++i) {
        const auto t = Relogio::now();
        linhas += chamada(i);
        tempos.push_back(Ms(t));
    }
    char rotulo[96];
    std::snprintf(rotulo, sizeof rotulo, "%s (%d linhas/chamada)", nome, linhas / std::max(1, vezes));
    Imprimir(rotulo, tempos);
    Figura(QString::fromUtf8(nome) + QStringLiteral(" (mediana)"), Mediana(tempos), "ms", NoMaximo(1000));
    return Mediana(tempos);
}

QString Dia(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QCoreApplication app(argc, argv);
    const int vezes = argc > 1 ? std::max(3, std::atoi(argv[1])) : 11;
    QTemporaryDir pasta;
    IniciarComoPrograma(pasta.path());

    const QDate ontem =
        dmPrincipal->ExecuteScalar(QStringLiteral("select max(dtSaida)::date - 1 from tbSaida"), QVariant()).toDate();
    const QDate inicio = ontem.addDays(-29);
    std::printf("Listas de volumes: pedidos de %s a %s (%s)\n", qPrintable(Dia(inicio)), qPrintable(Dia(ontem)),
                qPrintable(qEnvironmentVariable("PGDATABASE", QStringLiteral("vexawms_grande"))));
    QFile carga(QStringLiteral("/proc/loadavg"));
    if (carga.open(QIODevice::ReadOnly))
        std::printf("Carga da máquina (1, 5, 15 min): %s\n", carga.readAll().split(' ').mid(0, 3).join(' ').constData());

    // yesterday's returnable boxes, one per call, with a product of each
    const std::unique_ptr<TQuery> amostra = dmPrincipal->GetDataSet(
        QStringLiteral("select V.cdVolume, min(Vp.cdProduto) from tbSaidaVolume V "
                       "join tbSaida S on S.cdSaida = V.cdSaida "
                       "join tbSaidaVolumeProduto Vp on Vp.cdVolume = V.cdVolume "
                       "where S.dtSaida = :d::timestamp and V.cdCaixaTipo = 1 "
                       "group by V.cdVolume order by V.cdVolume limit :n::integer"),
        {ontem.toString(Qt::ISODate), vezes});
    const DataPacket& volumes = amostra->Data();
    if (volumes.RecordCount() < vezes)
        return NaoRodou(QStringLiteral("poucos volumes em %1").arg(Dia(ontem)));
    std::vector<std::unique_ptr<TSaidaVolume>> objetos;
    QStringList codigos;
    for (int i = 0; i < vezes; ++i) {
        objetos.push_back(TSaidaVolume::PegarVolume(QString::number(volumes.Inteiro(i, 0))));
        codigos << QString::number(volumes.Inteiro(i, 0));
    }

    TTransacao transacao; // never committed: everything below is rolled back
    // the collector's boxes of the month, printed but for the last three days, and one line in
    // seven of each picked one short
    dmPrincipal->ExecuteSql(
        QStringLiteral("insert into TbSeparacaoCaixa (CdVolume, CdCaixa, CdUsuario, PrintDivergencia, DtFinalizacao) "
                       "select V.cdVolume, (select min(cdCaixa) from tbCaixa where cdCaixaTipo = 1), 101, "
                       "       case when S.dtSaida < :u::timestamp then 1 else 0 end, "
                       "       S.dtSaida + interval '10 hours' + (V.cdVolume % 36000) * interval '1 second' "
                       "from tbSaida S join tbSaidaVolume V on V.cdSaida = S.cdSaida and V.cdCaixaTipo = 1 "
                       "where S.dtSaida between :i::timestamp and :f::timestamp"),
        {ontem.addDays(-2).toString(Qt::ISODate), inicio.toString(Qt::ISODate), ontem.toString(Qt::ISODate)});
    dmPrincipal->ExecuteSql(QStringLiteral("update tbSaidaVolumeProduto Vp set Separado = Vp.Separado - 1 "
                                           "from TbSeparacaoCaixa Sc where Sc.CdVolume = Vp.cdVolume "
                                           "and Vp.Separado > 0 and Vp.cdProduto % 7 = 0"));
    // the sampled volumes' checking: half of each batch line counted
    dmPrincipal->ExecuteSql(
        QStringLiteral("insert into tbSaidaVolumeConferencia (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, "
                       "qtConferida) select cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtAtendida / 2 "
                       "from tbSaidaVolumeLote where cdVolume = any(:v::bigint[])"),
        {QStringLiteral("{%1}").arg(codigos.join(QLatin1Char(',')))});
    dmPrincipal->ExecuteSql(QStringLiteral("analyze TbSeparacaoCaixa"));
    dmPrincipal->ExecuteSql(QStringLiteral("analyze tbSaidaVolumeConferencia"));

    double pior = 0;
    const auto meta = [&](double mediana) { pior = std::max(pior, mediana); };
    std::printf("Listas de um volume (%d volumes, uma chamada em cada):\n", vezes);
    meta(Medir("ListarItens", vezes, [&](int i) { return objetos[i]->ListarItens().RecordCount(); }));
    meta(Medir("ListarItensImpressao", vezes, [&](int i) { return objetos[i]->ListarItensImpressao().RecordCount(); }));
    meta(Medir("RelatorioQuebraLote", vezes, [&](int i) { return objetos[i]->RelatorioQuebraLote().RecordCount(); }));
    meta(Medir("ListarEstoquePendenciaConferencia", vezes,
               [&](int i) { return objetos[i]->ListarEstoquePendenciaConferencia().RecordCount(); }));
    meta(Medir("ImpressaoDivergenciaProdutos", vezes,
               [&](int i) { return TSaidaVolume::ImpressaoDivergenciaProdutos(objetos[i]->Codigo()).RecordCount(); }));
    meta(Medir("ImpressaoDivergenciaEstoque", vezes,
               [&](int i) { return TSaidaVolume::ImpressaoDivergenciaEstoque(volumes.Inteiro(i, 1)).RecordCount(); }));
    meta(Medir("ValidarUsuarioConferencia", vezes,
               [&](int i) { return objetos[i]->ValidarUsuarioConferencia(101) ? 1 : 0; }));
    meta(Medir("GetVolumeStatus", vezes, [&](int i) { return objetos[i]->GetVolumeStatus(objetos[i]->Codigo()) ? 1 : 0; }));

    std::printf("Listas do período:\n");
    meta(Medir("RelatorioAnaliseUsuario (mês, todos)", vezes,
               [&](int) { return TSaidaVolume::RelatorioAnaliseUsuario(0, Dia(inicio), Dia(ontem)).RecordCount(); }));
    meta(Medir("RelatorioAnaliseUsuario (mês, um usuário)", vezes,
               [&](int) { return TSaidaVolume::RelatorioAnaliseUsuario(2, Dia(inicio), Dia(ontem)).RecordCount(); }));
    meta(Medir("RelatorioStatus (ontem)", vezes,
               [&](int) { return TSaidaVolume::RelatorioStatus(Dia(ontem), "", "", "", "").RecordCount(); }));
    meta(Medir("RelatorioStatus (ontem, setor 1)", vezes,
               [&](int) { return TSaidaVolume::RelatorioStatus(Dia(ontem), "", "", "1", "").RecordCount(); }));
    meta(Medir("RelatorioStatus (todos os dias, rota 7)", vezes,
               [&](int) { return TSaidaVolume::RelatorioStatus("  /  /    ", "", "7", "", "").RecordCount(); }));
    meta(Medir("GetDadosImpressaoDivergencia (mês)", vezes, [&](int) {
        return TSaidaVolume::GetDadosImpressaoDivergencia(DataHoraParede(inicio), DataHoraParede(ontem))->RecordCount();
    }));
    meta(Medir("ImpressaoDivergencia (não impressas)", vezes,
               [&](int) { return TSaidaVolume::ImpressaoDivergencia().RecordCount(); }));

    std::printf("Pior mediana: %.1f ms (meta: <= 1000 ms)\n", pior);
    // A rolled-back update still leaves its row versions behind, and the pages they are on are no
    // longer all visible: until autovacuum came, the next run's reports read the month's product
    // lines from those pages instead of from the indexes alone (the re-check report's sector
    // filter fetched 382,871 of its 757,500 rows so). A vacuum visits only such pages; the
    // warehouse is left as it was found.
    transacao.Rollback();
    for (const char* tabela : {"tbSaidaVolumeProduto", "TbSeparacaoCaixa", "tbSaidaVolumeConferencia"})
        dmPrincipal->ExecuteSql(QStringLiteral("vacuum %1").arg(QLatin1String(tabela)));
    return 0;
}
