// The stock of the outbound volumes: dispatch moves each batch line's units from its area into
// the dispatch area (one movement per line, reservations turned to dispatch-area ones), a
// cancellation returns dispatched units to the waiting area and out of the dispatch area, the
// order's transit takes exactly the dispatched units out once; a failure half-way leaves every
// balance, reservation and status as it was; a deadlock is retried once from a savepoint.
#include "TSaidaTeste.h"

#include "foundation/data/EBancoDados.h"
#include "foundation/data/TTransacao.h"
#include "foundation/data/TdmPrincipal.h"
#include "model/shipping/TSaida.h"
#include "model/shipping/TSaidaVolume.h"

class TSaidaEstoqueTest : public TSaidaTeste {
protected:
    // Order 700 with two checked volumes:
    //   7001: batch 1 at address 1 (30), batch 3 in the waiting area (5), batch 5 in cross
    //         docking (8);
    //   7002: batch 1 in the waiting area (4), batch 2 at address 2 (6);
    // each line reserved; balances: address 1 batch 1 100, address 2 batch 2 50, waiting
    // batch 1 40 and batch 3 50, cross docking batch 5 20, dispatch batch 1 7.
    void SetUp() override
    {
        TSaidaTeste::SetUp();
        TSaidaVolume::DefinirEspera([this](int ms) { esperas.append(ms); });
        Semear();
    }
    void Semear() const
    {
        Saida(700);
        Volume(7001, 700, 1, 6);
        Volume(7002, 700, 2, 6);
        Lote(7001, 1, 4, 1, 30);
        Lote(7001, 3, 1, 0, 5);
        Lote(7001, 5, 2, 0, 8);
        Lote(7002, 1, 1, 0, 4);
        Lote(7002, 2, 4, 2, 6);
        Sql("insert into tbEstoqueReserva (cdEstoqueTipo, cdEndereco, cdLote, cdReservaMotivo, cdRegistro, qtReservada) "
            "select cdEstoqueTipo, cdEndereco, cdLote, 1, cdVolume, qtSolicitada from tbSaidaVolumeLote;"
            "insert into tbEstoqueProducao values (1, 1, 100, '2026-01-01'), (2, 2, 50, '2026-01-01');"
            "insert into tbEstoqueEspera values (1, 40, '2026-01-01'), (3, 50, '2026-01-01');"
            "insert into tbEstoqueCrossDocking values (5, 20);"
            "insert into tbEstoqueExpedicao values (1, 7)");
    }
    // Back to the fixture's start, with no fixture constraint left.
    void Recomecar() const
    {
        Sql("alter table tbMovimentacao drop constraint if exists ckTeste;"
            "alter table tbSaidaVolumeHistorico drop constraint if exists ckTeste;"
            "alter table tbIntegracaoSaidaERP drop constraint if exists ckTeste;"
            "delete from tbMovimentacao; delete from tbIntegracaoSaidaERP; delete from tbHistorico;"
            "delete from tbEstoqueReserva; delete from tbSaida;"
            "delete from tbEstoqueProducao; delete from tbEstoqueEspera; delete from tbEstoqueCrossDocking;"
            "delete from tbEstoqueExpedicao");
        Semear();
    }
    void TearDown() override
    {
        TSaidaVolume::DefinirEspera({});
        TSaidaTeste::TearDown();
    }
    QString Movimentos() const
    {
        return Texto("select string_agg(format('%s|%s|%s|%s>%s|%s|%s/%s|%s', cdMovimentacaoTipo, cdLote, Origem, "
                     "coalesce(cdEnderecoOrigem, 0), coalesce(cdEnderecoDestino, 0), Destino, qtFinalOrigem, qtFinalDestino, "
                     "qtMovimentada), E'\\n' order by cdMovimentacao) from tbMovimentacao");
    }
    QString Reservas(qint64 volume) const
    {
        return Texto(QString("select string_agg(format('%s:%s:%s=%s', cdEstoqueTipo, coalesce(cdEndereco, 0), cdLote, "
                             "qtReservada), ' ' order by cdLote, cdEstoqueTipo) from tbEstoqueReserva where cdRegistro = %1")
                         .arg(volume));
    }
    void Despachar(qint64 volume) { TSaidaVolume::PegarVolume(QString::number(volume))->RegistrarEmExpedicao(historico); }

    QList<int> esperas;
};

TEST_F(TSaidaEstoqueTest, DispatchMovesEachLineIntoTheDispatchArea)
{
    Despachar(7001);
    EXPECT_EQ(Saldos(), "P1.1=70 P2.2=50 E1=40 E3=45 C5=12 X1=37 X3=5 X5=8");
    EXPECT_EQ(Movimentos(), "2|1|Endereço nº 01010101 Vol:       7001|1>0|Expedição|70/37|30\n"
                            "2|3|Área de Espera Vol:       7001|0>0|Expedição|45/5|5\n"
                            "2|5|Cross Docking Vol:       7001|0>0|Expedição|12/8|8");
    EXPECT_EQ(Reservas(7001), "5:0:1=30 5:0:3=5 5:0:5=8");
    EXPECT_EQ(Reservas(7002), "1:0:1=4 4:2:2=6");
    EXPECT_EQ(Texto("select format('%s:%s', cdVolumeStatus, (select string_agg(cdUsuario::text, ',') from "
                    "tbSaidaVolumeHistorico where cdVolume = 7001 and cdVolumeStatus = 7)) from tbSaidaVolume where cdVolume = 7001"),
              "7:3");
    EXPECT_EQ(Numero("select cdSaidaStatus from tbSaida where cdSaida = 700"), 3) << "7002 is still checked";
    EXPECT_EQ(Texto("select string_agg(format('%s:%s', cdSaida, cdSaidaStatus), ' ') from tbIntegracaoSaidaERP"), "700:3");
    EXPECT_EQ(Historicos(7001), "Expedição");

    Despachar(7002);
    EXPECT_EQ(Saldos(), "P1.1=70 P2.2=44 E1=36 E3=45 C5=12 X1=41 X2=6 X3=5 X5=8");
    EXPECT_EQ(Numero("select cdSaidaStatus from tbSaida where cdSaida = 700"), 4);
}

// A dispatched volume cancelled: its units go back to the waiting area and leave the dispatch
// area (one type-3 movement per line), its reservations go, its lines serve nothing. The
// order's transit then takes out only what is still in the dispatch area, and only once.
TEST_F(TSaidaEstoqueTest, CancelAndTransitMoveEachUnitOnce)
{
    Despachar(7001);
    Despachar(7002);
    const int movimentosAntes = Numero("select count(*) from tbMovimentacao");

    auto v = TSaidaVolume::PegarVolume("7001");
    EXPECT_EQ(Erro([&] { v->RegistrarCancelamento(historico, true); }),
              "Operação não permitida!\r\nEste Volume não pode ser cancelado porque a Saída já foi integrada com o ERP.")
        << "the order is in dispatch (4), past the hand-over";
    v->RegistrarCancelamento(historico, false);
    EXPECT_EQ(Saldos(), "P1.1=70 P2.2=44 E1=66 E3=50 E5=8 C5=12 X1=11 X2=6");
    EXPECT_EQ(Numero("select count(*) from tbMovimentacao") - movimentosAntes, 3);
    EXPECT_EQ(Texto("select string_agg(format('%s|%s|%s|%s>%s|%s/%s', cdLote, Origem, Destino, coalesce(cdEnderecoOrigem, 0), "
                    "cdEnderecoDestino, qtFinalOrigem, qtFinalDestino), ' ' order by cdMovimentacao) from tbMovimentacao "
                    "where cdMovimentacaoTipo = 3"),
              "1|Expedição|Cancelamento Vlm=7001|1>999999|11/66 3|Expedição|Cancelamento Vlm=7001|0>999999|0/50 "
              "5|Expedição|Cancelamento Vlm=7001|0>999999|0/8");
    EXPECT_EQ(Reservas(7001), "");
    EXPECT_EQ(Numero("select sum(qtAtendida) from tbSaidaVolumeLote where cdVolume = 7001"), 0);
    EXPECT_EQ(Numero("select cdVolumeStatus from tbSaidaVolume where cdVolume = 7001"), 11);

    TSaida saida(700);
    saida.RegistrarCarregamento(historico);
    saida.RegistrarEmTransito(historico);
    EXPECT_EQ(Saldos(), "P1.1=70 P2.2=44 E1=66 E3=50 E5=8 C5=12 X1=7") << "7002's 4 of batch 1 and 6 of batch 2 left";
    EXPECT_EQ(Texto("select string_agg(format('%s|%s|%s|%s', cdLote, Origem, Destino, qtMovimentada), ' ' order by cdLote) "
                    "from tbMovimentacao where Destino like 'Saída%'"),
              "1|Expedição|Saída n.: 700|4 2|Expedição|Saída n.: 700|6");
    EXPECT_EQ(Texto("select string_agg(format('%s=%s', cdVolume, cdVolumeStatus), ' ' order by cdVolume) from tbSaidaVolume"),
              "7001=11 7002=9");
    EXPECT_EQ(Reservas(7002), "");
    EXPECT_EQ(Numero("select cdSaidaStatus from tbSaida where cdSaida = 700"), 5);

    // again: nothing more leaves the dispatch area, and the step says so
    EXPECT_EQ(Erro([&] { saida.RegistrarEmTransito(historico); }),
              "[TSaida] Erro ao registrar trânsito da Saída 700: Operação inválida!\rEsta Saída não tem Volume Carregado "
              "para entrar em Trânsito.");
    EXPECT_EQ(Saldos(), "P1.1=70 P2.2=44 E1=66 E3=50 E5=8 C5=12 X1=7");
    EXPECT_EQ(Numero("select count(*) from tbMovimentacao where Destino like 'Saída%'"), 2);
}

// A failure half-way through moving stock leaves every balance, movement, reservation,
// status, hand-over and audit record exactly as before.
TEST_F(TSaidaEstoqueTest, AFailureHalfWayLeavesEverythingAsItWas)
{
    struct TCaso {
        const char* Nome;
        const char* Preparo;   // done (and kept) before the failure is armed: volumes dispatched, "loaded"
        const char* Falha;     // the fixture constraint that breaks the operation part-way
        std::function<void(THistorico&)> Operacao;
    };
    const TCaso casos[] = {
        {"dispatch: the third line's movement", "", "alter table tbMovimentacao add constraint ckTeste check (cdLote <> 5)",
         [](THistorico& h) { TSaidaVolume::PegarVolume("7001")->RegistrarEmExpedicao(h); }},
        {"dispatch: the status after the stock", "",
         "alter table tbSaidaVolumeHistorico add constraint ckTeste check (cdVolumeStatus <> 7)",
         [](THistorico& h) { TSaidaVolume::PegarVolume("7001")->RegistrarEmExpedicao(h); }},
        {"cancellation of a dispatched volume: its status after the stock", "7001",
         "alter table tbSaidaVolumeHistorico add constraint ckTeste check (cdVolumeStatus <> 11)",
         [](THistorico& h) { TSaidaVolume::PegarVolume("7001")->RegistrarCancelamento(h, false); }},
        {"order cancellation: the hand-over to the ERP", "7001",
         "alter table tbIntegracaoSaidaERP add constraint ckTeste check (cdSaidaStatus <> 6)",
         [](THistorico& h) { TSaida(700).Cancelar(h); }},
        {"order cancellation: the second volume", "7001",
         "alter table tbSaidaVolumeHistorico add constraint ckTeste check (cdVolume <> 7002 or cdVolumeStatus <> 11)",
         [](THistorico& h) { TSaida(700).Cancelar(h); }},
        {"transit: the last batch's exit", "7001 7002 loaded",
         "alter table tbMovimentacao add constraint ckTeste check (cdMovimentacaoTipo <> 3 or cdLote <> 5)",
         [](THistorico& h) { TSaida(700).RegistrarEmTransito(h); }},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        Recomecar();
        for (const QString& volume : QString(caso.Preparo).split(' ', Qt::SkipEmptyParts)) {
            if (volume == "loaded")
                TSaida(700).RegistrarCarregamento(historico);
            else
                Despachar(volume.toLongLong());
        }
        Sql(caso.Falha);
        const QString antes = Estado();
        EXPECT_NE(Erro([&] { caso.Operacao(historico); }), "");
        EXPECT_FALSE(dmPrincipal->cntPrincipal.EmTransacao());
        EXPECT_EQ(Estado(), antes);
    }
}

// The order's cancellation hands it over in the same transaction: kept whole with one hand-over.
TEST_F(TSaidaEstoqueTest, OrderCancellationReturnsDispatchedUnitsAndHandsOverOnce)
{
    Despachar(7001);
    TSaida saida(700);
    saida.Cancelar(historico);
    EXPECT_EQ(Saldos(), "P1.1=70 P2.2=50 E1=70 E3=50 E5=8 C5=12 X1=7")
        << "7001's units back in the waiting area; 7002 was never dispatched: its stock stays where it was";
    EXPECT_EQ(Texto("select string_agg(format('%s=%s', cdVolume, cdVolumeStatus), ' ' order by cdVolume) from tbSaidaVolume"),
              "7001=11 7002=11");
    EXPECT_EQ(saida.Status()->Codigo(), 6);
    EXPECT_EQ(Texto("select string_agg(format('%s:%s', cdSaida, cdSaidaStatus), ' ' order by cdIntegracao) "
                    "from tbIntegracaoSaidaERP"),
              "700:3 700:6") << "the dispatch's hand-over, then the cancellation's";
    EXPECT_EQ(Numero("select count(*) from tbEstoqueReserva"), 0);
}

// Dispatch retries a deadlock (and only a deadlock) once, a second later, from a savepoint:
// inside a caller's transaction only the failed attempt goes back.
TEST_F(TSaidaEstoqueTest, DispatchRetriesADeadlockOnceFromASavepoint)
{
    const auto armar = [this](int falhas, const char* erro) {
        ArmarFalha("tbEstoqueExpedicao", falhas, erro);
        esperas.clear();
    };

    // one deadlock: the second attempt moves the stock once
    armar(1, "40P01");
    Despachar(7001);
    EXPECT_EQ(esperas, QList<int>{1000});
    EXPECT_EQ(Saldos(), "P1.1=70 P2.2=50 E1=40 E3=45 C5=12 X1=37 X3=5 X5=8");
    EXPECT_EQ(Numero("select count(*) from tbMovimentacao"), 3);

    // two deadlocks: nothing moved, the busy-server message
    armar(2, "40P01");
    QString antes = Estado();
    EXPECT_EQ(Erro([this] { Despachar(7002); }),
              "Servidor ocupado!\r\nVolume não expedido.\r\nTente novamente após alguns segundos.");
    EXPECT_EQ(esperas, QList<int>{1000});
    EXPECT_EQ(Estado(), antes);

    // any other failure is not retried
    armar(1, "P0001");
    EXPECT_EQ(Erro([this] { Despachar(7002); }), "deadlock detected");
    EXPECT_TRUE(esperas.isEmpty());
    EXPECT_EQ(Estado(), antes);

    // inside a caller's transaction: the caller's work stays, the retry succeeds
    armar(1, "40P01");
    {
        TTransacao externa;
        dmPrincipal->ExecuteSql("insert into tbEstoqueEspera values (4, 9, '2026-01-01')");
        Despachar(7002);
        externa.Commit();
    }
    EXPECT_EQ(esperas, QList<int>{1000});
    EXPECT_EQ(Saldos(), "P1.1=70 P2.2=44 E1=36 E3=45 E4=9 C5=12 X1=41 X2=6 X3=5 X5=8");
}

// A volume re-checked in the dispatch area goes back to it without its units moving again.
TEST_F(TSaidaEstoqueTest, ARecheckInTheDispatchAreaMovesNothingAgain)
{
    Despachar(7001);
    const QString saldos = Saldos();
    auto v = TSaidaVolume::PegarVolume("7001");
    v->RegistrarEmReconferencia(historico);
    Sql("insert into tbSaidaVolumeConferencia select cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtAtendida, qtAtendida "
        "from tbSaidaVolumeLote where cdVolume = 7001");
    v->RegistrarReconferido(historico);
    v->RegistrarEmExpedicao(historico);
    EXPECT_EQ(Numero("select cdVolumeStatus from tbSaidaVolume where cdVolume = 7001"), 7);
    EXPECT_EQ(Saldos(), saldos);
    EXPECT_EQ(Numero("select count(*) from tbMovimentacao"), 3) << "the first dispatch's three lines only";
    EXPECT_EQ(Reservas(7001), "5:0:1=30 5:0:3=5 5:0:5=8");
}

// Cancelling the picking: the collector's box is free and forgotten, every line serves what it
// asks again and the reservations are the collector's at the storage addresses.
TEST_F(TSaidaEstoqueTest, CancellingThePickingRebuildsTheCollectorsReservations)
{
    Sql("update tbSaidaVolume set cdVolumeStatus = 4 where cdVolume = 7002;"
        "update tbSaidaVolumeLote set qtAtendida = 1 where cdVolume = 7002;"
        "update tbCaixa set cdCaixaStatus = 2 where cdCaixa = 9001;"
        "insert into TbSeparacaoCaixa (CdVolume, CdCaixa, CdUsuario) values (7002, 9001, 4)");
    TSaidaVolume::PegarVolume("7002")->CancelarSeparacao();
    EXPECT_EQ(Numero("select cdVolumeStatus from tbSaidaVolume where cdVolume = 7002"), 3);
    EXPECT_EQ(Numero("select cdCaixaStatus from tbCaixa where cdCaixa = 9001"), 1);
    EXPECT_EQ(Numero("select count(*) from TbSeparacaoCaixa"), 0);
    EXPECT_EQ(Texto("select string_agg(format('%s/%s', qtSolicitada, qtAtendida), ' ' order by cdLote) from "
                    "tbSaidaVolumeLote where cdVolume = 7002"),
              "4/4 6/6");
    EXPECT_EQ(Texto("select string_agg(format('%s:%s:%s:%s=%s', cdUsuario, cdEstoqueTipo, coalesce(cdEndereco, 0), cdLote, "
                    "qtReservada), ' ' order by cdLote) from tbEstoqueReserva where cdRegistro = 7002"),
              "4:4:0:1=4 4:4:2:2=6");
}
