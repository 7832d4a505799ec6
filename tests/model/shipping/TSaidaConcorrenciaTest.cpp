// Workstations at once, as separate processes. Eight (bin/vexa_sessao_saida) each creating
// volumes on the same few orders, filling them from the same few batches, dispatching them and
// cancelling about half again: no volume code or number repeats, every dispatched line made one
// movement in and every cancelled one one movement back, every balance ends at its start plus
// the movements recorded on it, and the reservations follow their volumes. Six
// (bin/vexa_sessao_ciclo) through the whole life cycle at random: every unit stays somewhere
// exactly once and no deadlock reaches a workstation. Eight more on the same loads and orders,
// half through the loads' steps and half on their volumes and the orders' and volumes' own
// steps: every load ends where its volumes stand, the kept totals equal their recount, and every
// volume can still be delivered or cancelled.
#include "TSaidaTeste.h"

#include "foundation/data/TdmPrincipal.h"
#include "model/shipping/TCarga.h"
#include "model/shipping/TSaida.h"
#include "model/shipping/TSaidaVolume.h"
#include "support/TConservacaoEstoque.h"
#include "support/uRecontagemTotais.h"
#include "support/uSessoesTeste.h"

#include <QCoreApplication>
#include <QProcess>

#include <map>
#include <memory>
#include <set>
#include <vector>

class TSaidaConcorrenciaTest : public TSaidaTeste {
protected:
    // Runs one life-cycle workstation (bin/vexa_sessao_ciclo) per argument list (the folder comes
    // first) all at once; adds their output lines ("<key> n") up into somas and keeps their
    // standard error (the unexpected failures they reported) in erros.
    void RodarCiclo(const std::vector<QStringList>& pArgumentos)
    {
        std::vector<TSessaoFerramenta> sessoes;
        for (const QStringList& argumentos : pArgumentos)
            sessoes.push_back({QStringLiteral("vexa_sessao_ciclo"), argumentos});
        RodarSessoes(Pasta(), sessoes, somas, erros);
        if (HasFatalFailure())
            return;
        for (const auto& [chave, n] : somas)
            RecordProperty(chave.toStdString(), static_cast<int>(n));
    }

    std::map<QString, long long> somas;
    QByteArray erros;
};

TEST_F(TSaidaConcorrenciaTest, EightSessionsDispatchingAndCancellingKeepEveryBalanceExact)
{
    // balances large enough that no take meets a missing row
    Sql("insert into tbSaida (cdSaida, dtSaida, nrDocumento, cdSaidaTipo, cdSaidaStatus, cdCliente) values "
        "  (801, '2026-03-02', 'PV801', 1, 1, 5), (802, '2026-03-02', 'PV802', 1, 1, 5),"
        "  (803, '2026-03-02', 'PV803', 1, 1, 57), (804, '2026-03-02', 'PV804', 1, 1, 10);"
        "insert into tbEstoqueProducao values (1, 1, 1000000, '2026-01-01'), (1, 2, 1000000, '2026-01-01'),"
        "  (3, 1, 1000000, '2026-01-01'), (2, 3, 1000000, '2026-01-01');"
        "insert into tbEstoqueEspera values (1, 1000000, '2026-01-01'), (2, 1000000, '2026-01-01'), (3, 1000000, '2026-01-01');"
        "insert into tbEstoqueCrossDocking values (1, 1000000), (5, 1000000);"
        "insert into tbEstoqueExpedicao values (1, 1000000);"
        "create table tbSaldoInicial as"
        "  select 'P' as Area, cdEndereco, cdLote, qtLote from tbEstoqueProducao"
        "  union all select 'E', 0, cdLote, qtLote from tbEstoqueEspera"
        "  union all select 'C', 0, cdLote, qtLote from tbEstoqueCrossDocking"
        "  union all select 'X', 0, cdLote, qtLote from tbEstoqueExpedicao");
    const QStringList origens = {"P:1:1", "P:1:2", "P:3:1", "P:2:3", "E:1", "E:2", "E:3", "C:1", "C:5"};
    const int VolumesPorSessao = 25;

    const QString programa = QCoreApplication::applicationDirPath() + "/vexa_sessao_saida";
    std::vector<std::unique_ptr<QProcess>> sessoes;
    for (int i = 0; i < 8; ++i) {
        auto p = std::make_unique<QProcess>();
        p->start(programa, QStringList{Pasta(), QString::number(2000 + i), QString::number(VolumesPorSessao),
                                       "801,802,803,804"} + origens);
        sessoes.push_back(std::move(p));
    }
    std::map<QString, long long> somas;
    std::vector<QString> codigos;
    for (auto& p : sessoes) {
        ASSERT_TRUE(p->waitForFinished(600000)) << "sessão não terminou";
        ASSERT_EQ(p->exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        for (const QByteArray& linha : p->readAllStandardOutput().split('\n')) {
            const QList<QByteArray> partes = linha.trimmed().split(' ');
            if (partes.size() != 2)
                continue;
            if (partes[0] == "codigo")
                codigos.push_back(QString::fromLatin1(partes[1]));
            else
                somas[QString::fromLatin1(partes[0])] += partes[1].toLongLong();
        }
    }
    RecordProperty("deadlocks_retried", static_cast<int>(somas["deadlocks"]));
    RecordProperty("dispatches", static_cast<int>(somas["despachados"]));

    // codes and numbers: each volume its own
    EXPECT_EQ(somas["volumes"], 8 * VolumesPorSessao);
    EXPECT_EQ(std::set<QString>(codigos.begin(), codigos.end()).size(), static_cast<size_t>(8 * VolumesPorSessao));
    EXPECT_EQ(Numero("select count(*) from tbSaidaVolume"), 8 * VolumesPorSessao);
    EXPECT_EQ(Numero("select count(*) from (select 1 from tbSaidaVolume group by cdSaida, nrVolume having count(*) > 1) d"), 0);
    EXPECT_EQ(Numero("select count(*) from (select cdSaida from tbSaidaVolume group by cdSaida "
                     "having max(nrVolume) <> count(*)) d"),
              0)
        << "each order's numbers run 1, 2, 3... without a gap";

    // statuses and movements: one per dispatched line, one back per cancelled dispatched line
    EXPECT_GT(somas["despachados"], 0);
    EXPECT_EQ(somas["ocupado"], 0) << "no dispatch gave up";
    EXPECT_EQ(Numero("select count(*) from tbSaidaVolume where cdVolumeStatus = 7"), somas["despachados"] - somas["cancelados"]);
    EXPECT_EQ(Numero("select count(*) from tbSaidaVolume where cdVolumeStatus = 11"), somas["cancelados"]);
    EXPECT_EQ(Numero("select count(*) from tbMovimentacao where cdMovimentacaoTipo = 2"), somas["linhas"]);
    EXPECT_EQ(Numero("select count(*) from tbMovimentacao where cdMovimentacaoTipo = 3"), somas["linhas_canceladas"]);

    // every balance: its start plus the movements recorded on it
    EXPECT_EQ(Texto(R"(
with M as (
  select case when Origem like 'Área de Espera%' then 'E' when Origem like 'Cross Docking%' then 'C' else 'P' end as Area,
         case when Origem like 'Endereço%' then cdEnderecoOrigem else 0 end as cdEndereco, cdLote, -qtMovimentada as q
  from tbMovimentacao where cdMovimentacaoTipo = 2
  union all select 'X', 0, cdLote, qtMovimentada from tbMovimentacao where cdMovimentacaoTipo = 2
  union all select 'X', 0, cdLote, -qtMovimentada from tbMovimentacao where cdMovimentacaoTipo = 3
  union all select 'E', 0, cdLote, qtMovimentada from tbMovimentacao where cdMovimentacaoTipo = 3
  union all select Area, cdEndereco, cdLote, qtLote from tbSaldoInicial
), Esperado as (
  select Area, cdEndereco, cdLote, sum(q) as qt from M group by Area, cdEndereco, cdLote
), Atual as (
  select 'P' as Area, cdEndereco, cdLote, qtLote from tbEstoqueProducao
  union all select 'E', 0, cdLote, qtLote from tbEstoqueEspera
  union all select 'C', 0, cdLote, qtLote from tbEstoqueCrossDocking
  union all select 'X', 0, cdLote, qtLote from tbEstoqueExpedicao
)
select coalesce(string_agg(format('%s%s.%s: %s <> %s', coalesce(E.Area, A.Area), coalesce(E.cdEndereco, A.cdEndereco),
                                  coalesce(E.cdLote, A.cdLote), coalesce(A.qtLote, 0), coalesce(E.qt, 0)), ' '), '')
from Esperado E full join Atual A on A.Area = E.Area and A.cdEndereco = E.cdEndereco and A.cdLote = E.cdLote
where coalesce(A.qtLote, 0) <> coalesce(E.qt, 0)
)"),
              "");
    EXPECT_GT(Numero("select count(*) from tbEstoqueExpedicao"), 1);

    // reservations: a dispatched volume's are dispatch-area ones holding its units; a
    // cancelled one has none
    EXPECT_EQ(Numero("select count(*) from tbEstoqueReserva R join tbSaidaVolume V on V.cdVolume = R.cdRegistro "
                     "where V.cdVolumeStatus = 11 or R.cdEstoqueTipo <> 5 or R.cdEndereco is not null"),
              0);
    EXPECT_EQ(Numero("select count(*) from tbSaidaVolume V where V.cdVolumeStatus = 7 and "
                     "(select sum(qtReservada) from tbEstoqueReserva R where R.cdRegistro = V.cdVolume) <> "
                     "(select sum(qtAtendida) from tbSaidaVolumeLote L where L.cdVolume = V.cdVolume)"),
              0);
}

// Six workstations (bin/vexa_sessao_ciclo, seeded, so each one's sequence repeats) living
// through the whole outbound life cycle at once on the same orders, loads and batches: volumes
// created, dispatched, cancelled and re-checked (counting fewer or the same units, a count above
// the line refused), orders loaded, sent, delivered and cancelled, loads taken through their
// steps, batches renumbered and waiting units moved. Every unit is still somewhere exactly once (TConservacaoEstoque), no
// status went back, and no deadlock reached a workstation.
TEST_F(TSaidaConcorrenciaTest, SixSessionsThroughTheWholeLifeCycleKeepEveryUnitOnce)
{
    Sql("insert into tbSaida (cdSaida, dtSaida, nrDocumento, cdSaidaTipo, cdSaidaStatus, cdCliente) values "
        "  (901, '2026-03-02', 'PV901', 1, 1, 5), (902, '2026-03-02', 'PV902', 1, 1, 57),"
        "  (903, '2026-03-02', 'PV903', 1, 1, 5), (904, '2026-03-02', 'PV904', 1, 1, 10),"
        "  (905, '2026-03-02', 'PV905', 1, 1, 57), (906, '2026-03-02', 'PV906', 1, 1, 10),"
        "  (907, '2026-03-02', 'PV907', 1, 1, 5), (908, '2026-03-02', 'PV908', 1, 1, 57);"
        // every order asks for the batches' products, more than all the sessions' volumes can take
        "insert into tbSaidaProduto (cdSaida, cdProduto, qtSolicitada, qtEmbalagem)"
        "  select S.cdSaida, P.cdProduto, 100000, 1 from tbSaida S cross join (values (100), (200), (300)) P(cdProduto)"
        "  where S.cdSaida between 901 and 908;"
        "insert into tbCarga (cdCarga, cdCargaStatus, cdRota, cdMotorista, cdCaminhao) values"
        "  (1, 1, 1, 1, 1), (2, 1, 1, 1, 1), (3, 1, 2, 1, 1);"
        "update tbSaida set cdCarga = case when cdSaida <= 902 then 1 when cdSaida <= 904 then 2 else 3 end "
        "  where cdSaida <= 906;"
        "insert into tbEstoqueProducao values (1, 1, 5000, '2026-01-01'), (3, 2, 5000, '2026-01-01'),"
        "  (2, 3, 5000, '2026-01-01'), (2, 4, 5000, '2026-01-01');"
        // little waiting stock: the sessions' takes from it often meet a row too small or gone
        "insert into tbEstoqueEspera values (1, 10, '2026-01-01'), (2, 10, '2026-01-01'), (3, 10, '2026-01-01'),"
        "  (4, 10, '2026-01-01'), (5, 10, '2026-01-01');"
        "insert into tbEstoqueCrossDocking values (5, 5000)");
    TConservacaoEstoque::Iniciar();
    const qint64 impassesAntes =
        Numero("select deadlocks from pg_stat_database where datname = current_database()");
    const QStringList origens = {"P:1:1:100", "P:3:2:100", "P:2:3:200", "P:2:4:200",
                                 "E:1:100",   "E:3:200",   "E:4:200",   "C:5:300"};

    std::vector<QStringList> sessoes;
    for (int i = 0; i < 6; ++i)
        sessoes.push_back(QStringList{QString::number(3001 + i), "150", "901,902,903,904,905,906,907,908", "1,2,3"}
                          + origens);
    RodarCiclo(sessoes);
    if (HasFatalFailure())
        return;
    RecordProperty("deadlocks_no_servidor",
                   static_cast<int>(Numero("select deadlocks from pg_stat_database where datname = current_database()") -
                                    impassesAntes));

    EXPECT_EQ(somas["impasses"], 0) << "no deadlock reached a workstation\n" << erros.toStdString();
    EXPECT_EQ(somas["falhas"], 0) << erros.toStdString();
    EXPECT_EQ(TConservacaoEstoque::Verificar().toStdString(), "");
    // the mix went through every part of the life cycle
    for (const char* passo : {"ok_volume", "ok_expedicao", "ok_cancelamento", "ok_reconferencia", "ok_transito",
                              "ok_cancelar_saida", "ok_carga", "ok_renumeracao", "ok_movimento"})
        EXPECT_GT(somas[passo], 0) << passo << "\n" << erros.toStdString();
    EXPECT_GT(Numero("select count(*) from tbSaidaVolume where cdVolumeStatus in (9, 10)"), 0) << "units shipped";
    EXPECT_GT(Numero("select count(*) from tbSaidaVolume V where cdVolumeStatus = 11 and exists "
                     "(select 1 from tbSaidaVolumeHistorico H where H.cdVolume = V.cdVolume and H.cdVolumeStatus = 7)"),
              0)
        << "units returned from the dispatch area";
    EXPECT_GT(Numero("select count(*) from tbLote where nmLote like 'R%'"), 0) << "batches renumbered";
    // no status went back from in transit, delivered or cancelled
    EXPECT_EQ(Numero("select count(*) from tbSaidaVolume V where cdVolumeStatus not in (9, 10, 11) and exists "
                     "(select 1 from tbSaidaVolumeHistorico H where H.cdVolume = V.cdVolume and H.cdVolumeStatus in (9, 10, 11) "
                     "and H.cdUsuario in (3, 4))"),
              0);
    // the totals the triggers kept through it all equal their recount
    EXPECT_EQ(dmPrincipal->ExecuteScalar(QString::fromUtf8(TotaisSaidaMantidos), QString()).toString(),
              dmPrincipal->ExecuteScalar(QString::fromUtf8(TotaisSaidaSomados), QString()).toString());
}

// Eight workstations at once on the same loads and orders, each order with two checked volumes to
// begin with (bin/vexa_sessao_ciclo, seeded): four
// take the loads through their steps (dock scans whatever the load's status, end of loading,
// departure, delivery, loading cancelled, the load saved again with orders that may be another
// load's) and run the own steps of the orders on no load (loading, transit, delivery), while four
// create, dispatch, cancel and re-check the volumes of all of them and run the orders' and the
// volumes' own steps on any of them, on a load or not (the push to dispatch, loading, transit,
// delivery, a status given), which a load refuses but for its own steps (only those while it is
// loaded, on the road or delivered). The orders' own steps never stop on a volume another
// workstation moved on; afterwards every load stands where its volumes do, every unit is
// somewhere exactly once, the kept totals equal their recount, and every volume still reaches
// delivered or cancelled.
TEST_F(TSaidaConcorrenciaTest, LoadsStandWhereTheirVolumesDoWhileOthersCancelAndRecheck)
{
    TSaidaVolume::DefinirEspera([](int) {});
    Sql("insert into tbSaida (cdSaida, dtSaida, nrDocumento, cdSaidaTipo, cdSaidaStatus, cdCliente) values "
        "  (901, '2026-03-02', 'PV901', 1, 1, 5), (902, '2026-03-02', 'PV902', 1, 1, 57),"
        "  (903, '2026-03-02', 'PV903', 1, 1, 5), (904, '2026-03-02', 'PV904', 1, 1, 10),"
        "  (905, '2026-03-02', 'PV905', 1, 1, 57), (906, '2026-03-02', 'PV906', 1, 1, 10),"
        "  (907, '2026-03-02', 'PV907', 1, 1, 5), (908, '2026-03-02', 'PV908', 1, 1, 57);"
        "insert into tbSaidaProduto (cdSaida, cdProduto, qtSolicitada, qtEmbalagem)"
        "  select S.cdSaida, P.cdProduto, 100000, 1 from tbSaida S cross join (values (100), (200)) P(cdProduto);"
        "insert into tbCarga (cdCarga, cdCargaStatus, cdRota, cdMotorista, cdCaminhao) values"
        "  (1, 1, 1, 1, 1), (2, 1, 1, 1, 1), (3, 1, 2, 1, 1), (4, 1, 2, 1, 1);"
        "update tbSaida set cdCarga = case when cdSaida <= 902 then 1 when cdSaida <= 904 then 2 else 3 end "
        "  where cdSaida <= 906;"
        "insert into tbEstoqueProducao values (1, 1, 50000, '2026-01-01'), (3, 2, 50000, '2026-01-01'),"
        "  (2, 3, 50000, '2026-01-01'), (2, 4, 50000, '2026-01-01')");
    // every order starts with two checked volumes: a load goes on only once they are dispatched
    // and scanned (or cancelled)
    for (qint64 saida = 901; saida <= 908; ++saida) {
        Conferido(saida * 10 + 1, saida, {"1:4:1:5"});
        Conferido(saida * 10 + 2, saida, {"3:4:2:5"});
    }
    TConservacaoEstoque::Iniciar();
    const QStringList origens = {"P:1:1:100", "P:3:2:100", "P:2:3:200", "P:2:4:200"};
    std::vector<QStringList> sessoes;
    for (int i = 0; i < 8; ++i)
        sessoes.push_back(QStringList{QString::number(4001 + i), "120", "901,902,903,904,905,906,907,908", "1,2,3,4"}
                          + origens
                          + QStringList{"--livres=907,908", i % 2 == 0 ? "--perfil=cargas" : "--perfil=volumes"});
    RodarCiclo(sessoes);
    if (HasFatalFailure())
        return;

    EXPECT_EQ(somas["impasses"], 0) << erros.toStdString();
    EXPECT_EQ(somas["falhas"], 0) << erros.toStdString();
    for (const char* recusa : {"recusas_carregamento", "recusas_transito", "recusas_entrega"})
        EXPECT_EQ(somas[recusa], 0) << recusa << "\n" << erros.toStdString();
    // the orders' and volumes' own steps ran beside the loads' (whether one of them finds its
    // order free and its volume in a state to go through depends on the interleaving: the
    // steps themselves are proved apart, step by step)
    for (const char* passo : {"ok_volume", "ok_expedicao", "ok_cancelamento", "ok_reconferencia", "ok_carregamento",
                              "ok_transito", "ok_carga", "ok_escaneamento", "ok_salvar_carga",
                              "passos_proprio_saida", "passos_proprio_volume", "recusas_pela_carga"})
        EXPECT_GT(somas[passo], 0) << passo << "\n" << erros.toStdString();
    EXPECT_EQ(TConservacaoEstoque::Verificar().toStdString(), "");
    EXPECT_EQ(dmPrincipal->ExecuteScalar(QString::fromUtf8(TotaisSaidaMantidos), QString()).toString(),
              dmPrincipal->ExecuteScalar(QString::fromUtf8(TotaisSaidaSomados), QString()).toString());

    // every load stands where the live volumes of its orders do
    const QString desencontros = R"(
select coalesce(string_agg(format('Carga %s (%s): Volume %s (%s)', Cg.cdCarga, Cg.cdCargaStatus, V.cdVolume,
                                  V.cdVolumeStatus), '; ' order by Cg.cdCarga, V.cdVolume), '')
from tbCarga Cg
join tbSaida S on S.cdCarga = Cg.cdCarga
join tbSaidaVolume V on V.cdSaida = S.cdSaida and V.cdVolumeStatus <> 11
where not ((Cg.cdCargaStatus <= 4 and V.cdVolumeStatus not in (8, 9, 10))
           or (Cg.cdCargaStatus = 5 and V.cdVolumeStatus = 8)
           or (Cg.cdCargaStatus = 6 and V.cdVolumeStatus = 9)
           or (Cg.cdCargaStatus = 7 and V.cdVolumeStatus = 10)))";
    EXPECT_EQ(Texto(desencontros).toStdString(), "");
    EXPECT_GT(Numero("select count(*) from tbCarga where cdCargaStatus >= 5"), 0) << "loads went out\n" << erros.toStdString();
    EXPECT_EQ(Numero("select count(*) from tbSaidaVolume V where cdVolumeStatus in (8, 9, 10) and not exists "
                     "(select 1 from tbSaida S where S.cdSaida = V.cdSaida and (S.cdCarga is not null or S.cdSaida >= 907))"),
              0)
        << "no loaded volume left without its load";

    // every volume still reaches delivered or cancelled: what is not in the dispatch area or past
    // it is cancelled; the loads are scanned, loaded, sent and delivered; the orders on no load
    // loaded, sent and delivered by their own steps
    THistorico h;
    h.SetCodigoUsuario(3);
    const DataPacket pendentes = dmPrincipal->GetDataSet(
        "select cdVolume from tbSaidaVolume where cdVolumeStatus not in (7, 8, 9, 10, 11) order by cdVolume")->Data();
    for (int i = 0; i < pendentes.RecordCount(); ++i)
        TSaidaVolume::PegarVolume(QString::number(pendentes.Inteiro(i, 0)))->RegistrarCancelamento(h, false);
    for (int codigo = 1; codigo <= 4; ++codigo) {
        SCOPED_TRACE(codigo);
        auto carga = TCarga::PegarCarga(codigo);
        if (carga->Status()->Codigo() <= 4) {
            const DataPacket volumes = dmPrincipal->GetDataSet(
                QString("select V.cdVolume from tbSaidaVolume V join tbSaida S on S.cdSaida = V.cdSaida "
                        "where S.cdCarga = %1 and V.cdVolumeStatus = 7 and not exists "
                        "(select 1 from tbCargaConferencia C where C.cdCarga = %1 and C.cdVolume = V.cdVolume)").arg(codigo))->Data();
            for (int i = 0; i < volumes.RecordCount(); ++i)
                carga->CarregarVolume(volumes.Inteiro(i, 0), h);
            carga->RegistrarConferencia(5, h);
        }
        if (carga->Status()->Codigo() == 5)
            carga->RegistrarSaida(h);
        if (carga->Status()->Codigo() == 6)
            carga->RegistrarEntrega(carga->ListarClientesRegistroEntrega(), h);
        EXPECT_EQ(carga->Status()->Codigo(), 7);
    }
    const DataPacket livres = dmPrincipal->GetDataSet(
        "select distinct S.cdSaida from tbSaida S join tbSaidaVolume V on V.cdSaida = S.cdSaida "
        "where S.cdCarga is null and V.cdVolumeStatus in (7, 8, 9) order by 1")->Data();
    for (int i = 0; i < livres.RecordCount(); ++i) {
        TSaida saida(livres.Inteiro(i, 0));
        saida.RegistrarCarregamento(h);
        if (Numero(QString("select count(*) from tbSaidaVolume where cdSaida = %1 and cdVolumeStatus = 8").arg(saida.Codigo())) > 0)
            saida.RegistrarEmTransito(h);
        saida.RegistrarEntrega(h);
    }
    EXPECT_EQ(Texto("select coalesce(string_agg(format('%s=%s', cdVolume, cdVolumeStatus), ' '), '') from tbSaidaVolume "
                    "where cdVolumeStatus not in (10, 11)"),
              "");
    EXPECT_EQ(TConservacaoEstoque::Verificar().toStdString(), "");
    EXPECT_EQ(dmPrincipal->ExecuteScalar(QString::fromUtf8(TotaisSaidaMantidos), QString()).toString(),
              dmPrincipal->ExecuteScalar(QString::fromUtf8(TotaisSaidaSomados), QString()).toString());
    TSaidaVolume::DefinirEspera({});
}
