// Picking and checking work on a volume: the checking rows and their adjustments, cross-docking
// checking, the collector's picking, work list and batch adjustments, and the extra volume that
// takes what did not fit. Every multi-step operation is also made to fail half-way, and must
// leave the database as it found it.
#include "TSaidaTeste.h"

#include "foundation/data/TClientDataSet.h"
#include "foundation/data/TTransacao.h"
#include "foundation/data/TdmPrincipal.h"
#include "model/shipping/TSaidaVolume.h"

#include <array>
#include <tuple>

class TSaidaVolumeTrabalhoTest : public TSaidaTeste {
protected:
    void SetUp() override
    {
        TSaidaTeste::SetUp();
        TSaidaVolume::DefinirEspera([this](int ms) { esperas.append(ms); });
        Sql("insert into tbSaidaVolumeErroTipo (cdErroTipo, nmErroTipo) values (1, 'Falta')");
    }
    void TearDown() override
    {
        TSaidaVolume::DefinirEspera({});
        TSaidaTeste::TearDown();
    }
    // A checking row (address 0 = none).
    void Conferencia(qint64 pVolume, int pLote, int pTipo, int pEndereco, int pSolicitada, int pConferida) const
    {
        Sql(QStringLiteral("insert into tbSaidaVolumeConferencia (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, "
                           "qtConferida) values (%1, %2, %3, nullif(%4, 0), %5, %6)")
                .arg(pVolume)
                .arg(pLote)
                .arg(pTipo)
                .arg(pEndereco)
                .arg(pSolicitada)
                .arg(pConferida));
    }
    // A reservation of a volume (address 0 = none).
    void Reserva(qint64 pVolume, int pLote, int pTipo, int pEndereco, int pQuantidade) const
    {
        Sql(QStringLiteral("insert into tbEstoqueReserva (cdEstoqueTipo, cdEndereco, cdLote, cdReservaMotivo, cdRegistro, "
                           "qtReservada) values (%1, nullif(%2, 0), %3, 1, %4, %5)")
                .arg(pTipo)
                .arg(pEndereco)
                .arg(pLote)
                .arg(pVolume)
                .arg(pQuantidade));
    }
    // The volume's checking rows "lote:tipo:endereço=solicitada/conferida".
    QString Conferidos(qint64 pVolume) const
    {
        return Texto(QStringLiteral("select string_agg(format('%s:%s:%s=%s/%s', cdLote, cdEstoqueTipo, coalesce(cdEndereco, 0), "
                                    "qtSolicitada, qtConferida), ' ' order by cdLote, cdEstoqueTipo, cdEndereco) "
                                    "from tbSaidaVolumeConferencia where cdVolume = %1")
                         .arg(pVolume));
    }
    // Estado() plus the checking rows, the picking errors and the collector's columns.
    QString Tudo() const
    {
        return Estado() + " / " +
               Texto("select concat_ws(' / ', "
                     "(select string_agg(format('C%s:%s:%s:%s=%s/%s', cdVolume, cdLote, cdEstoqueTipo, cdEndereco, "
                     "qtSolicitada, qtConferida), ' ' order by cdVolume, cdLote, cdEstoqueTipo, cdEndereco) "
                     "from tbSaidaVolumeConferencia), "
                     "(select string_agg(format('P%s:%s=%s:%s:%s', cdVolume, cdProduto, Separado, QtCorte, CdUsuario), ' ' "
                     "order by cdVolume, cdProduto) from tbSaidaVolumeProduto), "
                     "(select 'ES' || count(*) from tbSaidaVolumeErroSeparacao))");
    }
    QList<int> esperas;
};

// Cross-docking checking replaces the product's rows by the quantity spread over its free
// batches, earliest expiry first; what is not free (or cannot be spread) is refused with
// nothing changed, 0 only clears the product's rows.
TEST_F(TSaidaVolumeTrabalhoTest, CrossDockingCheckSpreadsOverFreeBatchesOrRefuses)
{
    struct TCaso {
        const char* Nome;
        int Atendida, Anterior;
        QString Esperado; // checking rows of the volume, or the message
    };
    const QString recusa = "Quantidade inválida!\r\nA quantidade informada está acima da quantidade disponível no "
                           "estoque.\r\n\r\nQtd. Disponível: %1\r\nQtd. Informada: %2";
    // lot 2 expires after lot 1; 1 200 of lot 2 are held by a reservation, 300 of lot 1 are
    // counted by another cross-docking volume still in picking: 1 700 + 500 = 2 200 free
    const TCaso casos[] = {
        {"spread, earliest expiry first", 1900, 0, "1:2:0=1700/1700 2:2:0=200/200 3:4:1=5/5"},
        {"all that is free", 2200, 0, "1:2:0=1700/1700 2:2:0=500/500 3:4:1=5/5"},
        {"zero clears the product's rows", 0, 0, "3:4:1=5/5"},
        {"more than is free", 2500, 0, recusa.arg("2.200", "2.500")},
        {"passes the check but cannot be spread", 2500, 400, recusa.arg("2.200", "2.500")},
    };
    Sql("insert into tbEstoqueCrossDocking (cdLote, qtLote) values (1, 2000), (2, 1700);"
        "insert into tbEstoqueReserva (cdEstoqueTipo, cdEndereco, cdLote, cdReservaMotivo, cdRegistro, qtReservada) "
        "values (2, null, 2, 1, 99, 1200)");
    Saida(90, 2);
    Volume(91, 90, 1, 3);
    Conferencia(91, 1, 2, 0, 300, 300);
    qint64 volume = 100;
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        ++volume;
        Saida(volume, 2);
        Volume(volume, volume, 1, 1);
        Conferencia(volume, 1, 2, 0, 40, 40);
        Conferencia(volume, 3, 4, 1, 5, 5); // another product's row stays
        auto v = TSaidaVolume::PegarVolume(QString::number(volume));
        const QString antes = Tudo();
        const QString erro = Erro([&] { v->ConferirItemCrossDocking(100, caso.Atendida, caso.Anterior, historico); });
        if (!erro.isEmpty()) {
            EXPECT_EQ(erro, caso.Esperado);
            EXPECT_EQ(Tudo(), antes);
            continue;
        }
        EXPECT_EQ(Conferidos(volume), caso.Esperado);
        EXPECT_EQ(Numero(QString("select cdVolumeStatus from tbSaidaVolume where cdVolume = %1").arg(volume)), 3);
        Sql(QString("delete from tbSaidaVolume where cdVolume = %1").arg(volume));
    }
}

// The counted quantity is spread over the product's batches in order, each up to what it asks
// for; batches that do not add up to the product's quantity are refused before any write.
TEST_F(TSaidaVolumeTrabalhoTest, BatchAdjustmentSpreadsTheCountedQuantity)
{
    Saida(10);
    Volume(11, 10, 1, 5);
    Produto(11, 100, 15);
    Produto(11, 200, 7);
    Conferencia(11, 1, 4, 1, 15, 15);
    Conferencia(11, 3, 4, 2, 7, 7);
    TClientDataSet lotes;
    lotes.FieldDefs = {TCampoDef{"cdProduto", TTipoCampo::ftLargeint}, TCampoDef{"cdLote", TTipoCampo::ftInteger},
                       TCampoDef{"cdEstoqueTipo", TTipoCampo::ftInteger}, TCampoDef{"cdEndereco", TTipoCampo::ftInteger},
                       TCampoDef{"qtSolicitada", TTipoCampo::ftInteger}, TCampoDef{"qtConferida", TTipoCampo::ftInteger}};
    lotes.CreateDataSet();
    const int linhas[][6] = {{100, 1, 4, 1, 10, 0}, {200, 3, 4, 2, 9, 0}, {100, 2, 1, 0, 5, 0}};
    for (const auto& l : linhas) {
        lotes.Append();
        int i = 0;
        for (const char* campo : {"cdProduto", "cdLote", "cdEstoqueTipo", "cdEndereco", "qtSolicitada", "qtConferida"})
            lotes.FieldByName(campo).SetAsInteger(l[i++]);
        lotes.Post();
    }
    auto v = TSaidaVolume::PegarVolume("11");
    EXPECT_EQ(Erro([&] { v->AjustarLotes(100, 16, 12, lotes.Data()); }),
              "Operação inválida!\rA soma das quantidades dos Lotes deve ser igual à quantidade do Produto.");
    EXPECT_EQ(Conferidos(11), "1:4:1=15/15 3:4:2=7/7");
    v->AjustarLotes(100, 15, 12, lotes.Data());
    EXPECT_EQ(Conferidos(11), "1:4:1=10/10 2:1:0=5/2 3:4:2=7/7");
}

// New checking rows come from the batch lines and ask what the lines ask, a re-check's too (a
// line served short can be counted whole again); lines that ask for nothing are left out.
// Failures are retried five times a second apart, each attempt from a savepoint of the caller's
// transaction, whose own work survives; the fifth failure is raised with nothing changed.
TEST_F(TSaidaVolumeTrabalhoTest, NewCheckingFromBatchLinesRetriedFromSavepoints)
{
    Saida(10);
    for (const auto& [volume, status] : {std::pair{11, 3}, std::pair{12, 7}}) {
        Volume(volume, 10, volume - 10, status);
        Lote(volume, 1, 4, 1, 10);
        Lote(volume, 3, 1, 0, 6);
        Sql(QString("update tbSaidaVolumeLote set qtAtendida = qtSolicitada - 4 where cdVolume = %1").arg(volume));
        Conferencia(volume, 2, 4, 1, 99, 99);
        TSaidaVolume::PegarVolume(QString::number(volume))->IniciarNovaConferencia();
    }
    EXPECT_EQ(Conferidos(11), "1:4:1=10/0 3:1:0=6/0");
    EXPECT_EQ(Conferidos(12), "1:4:1=10/0 3:1:0=6/0") << "served 6 and 2: the re-check asks the lines' 10 and 6";
    Sql("update tbSaidaVolumeLote set qtSolicitada = 0 where cdVolume = 12 and cdLote = 3");
    TSaidaVolume::PegarVolume("12")->IniciarNovaConferencia();
    EXPECT_EQ(Conferidos(12), "1:4:1=10/0");
    EXPECT_TRUE(esperas.isEmpty());

    // the first two attempts fail (a sequence counts the attempts across the rollbacks)
    Sql("create sequence sqTentativa; create table tbFalhas (n integer); insert into tbFalhas values (2);"
        "create function FalharConferencia() returns trigger language plpgsql as $$ begin "
        "  if nextval('sqTentativa') <= (select n from tbFalhas) then raise exception 'falha forçada'; end if;"
        "  return new; end $$;"
        "create trigger trFalha before insert on tbSaidaVolumeConferencia for each row execute function FalharConferencia()");
    auto v = TSaidaVolume::PegarVolume("11");
    {
        TTransacao externa;
        dmPrincipal->ExecuteScalar("update tbSaidaVolume set cdCaixaTipo = 1 where cdVolume = 11 returning 1", 0);
        v->IniciarNovaConferencia();
        externa.Commit();
    }
    EXPECT_EQ(esperas, QList<int>({1000, 1000}));
    EXPECT_EQ(Conferidos(11), "1:4:1=10/0 3:1:0=6/0");
    EXPECT_EQ(Numero("select cdCaixaTipo from tbSaidaVolume where cdVolume = 11"), 1);

    // every attempt fails: five of them, then the failure, with the old rows kept
    esperas.clear();
    Sql("update tbFalhas set n = 1000");
    const QString antes = Tudo();
    EXPECT_NE(Erro([&] { v->IniciarNovaConferencia(); }).indexOf("falha forçada"), -1);
    EXPECT_EQ(esperas, QList<int>({1000, 1000, 1000, 1000}));
    EXPECT_EQ(Tudo(), antes);
}

// The collector's picking of one product, by units or by packages; a line left short by
// packages records one picking error at the product's address.
TEST_F(TSaidaVolumeTrabalhoTest, CollectorPickingCutsAndRecordsShortLines)
{
    struct TCaso {
        int Quantidade, Conferencia;
        const char* Linha; // Separado:QtCorte:qtAtendida:CdUsuario
        const char* Erros; // picking errors "produto:endereço:tipo"
    };
    const TCaso casos[] = {
        {18, 0, "18:2:20:4", ""},
        {2, 1, "2:0:20:4", ""},
        {1, 1, "1:10:10:4", "100:1:1"},
    };
    Saida(10);
    qint64 volume = 10;
    for (const TCaso& caso : casos) {
        ++volume;
        Volume(volume, 10, static_cast<int>(volume), 3);
        Produto(volume, 100, 20, 10);
        TSaidaVolume::PegarVolume(QString::number(volume))->SalvaItemSeparacao(100, caso.Quantidade, 4, caso.Conferencia);
        EXPECT_EQ(Texto(QString("select format('%s:%s:%s:%s', Separado, QtCorte, qtAtendida, CdUsuario) from "
                                "tbSaidaVolumeProduto where cdVolume = %1 and DataHora is not null").arg(volume)),
                  caso.Linha);
        EXPECT_EQ(Texto(QString("select coalesce(string_agg(format('%s:%s:%s', cdProduto, cdEndereco, cdErroTipo), ' '), '') "
                                "from tbSaidaVolumeErroSeparacao where cdVolume = %1").arg(volume)),
                  caso.Erros);
    }
}

// The extra volume takes what the checking did not reach; this volume keeps what was counted,
// its rows without an address (waiting area) included, so no unit stays reserved twice.
TEST_F(TSaidaVolumeTrabalhoTest, ExtraVolumeTakesTheRestAndShrinksEveryRow)
{
    Saida(10);
    Sql("insert into tbSaidaProduto (cdSaida, cdProduto, qtSolicitada, qtEmbalagem) values (10, 100, 20, 10), (10, 200, 10, 1)");
    const auto preparar = [&](qint64 volume) {
        Volume(volume, 10, static_cast<int>(volume - 10), 5);
        Produto(volume, 100, 20, 10);
        Produto(volume, 200, 10);
        Lote(volume, 1, 4, 1, 20);
        Lote(volume, 3, 1, 0, 10);
        Reserva(volume, 1, 4, 1, 20);
        Reserva(volume, 3, 1, 0, 10);
        Conferencia(volume, 1, 4, 1, 20, 15);
        Conferencia(volume, 3, 1, 0, 10, 4);
    };
    const auto linhas = [&](qint64 volume) {
        return Texto(QString("select concat_ws(' / ', "
                             "(select string_agg(format('%s=%s/%s', cdProduto, qtSolicitada, qtAtendida), ' ' order by cdProduto) "
                             " from tbSaidaVolumeProduto where cdVolume = VOL), "
                             "(select string_agg(format('%s:%s:%s=%s/%s', cdLote, cdEstoqueTipo, coalesce(cdEndereco, 0), "
                             " qtSolicitada, qtAtendida), ' ' order by cdLote) from tbSaidaVolumeLote where cdVolume = VOL), "
                             "(select string_agg(format('R%s:%s=%s', cdLote, coalesce(cdEndereco, 0), qtReservada), ' ' "
                             " order by cdLote) from tbEstoqueReserva where cdRegistro = VOL), "
                             "(select cdVolumeStatus from tbSaidaVolume where cdVolume = VOL))")
                         .replace("VOL", QString::number(volume)));
    };

    // by checking rows: the new volume (next code, next number) gets their shortfall
    preparar(11);
    auto v = TSaidaVolume::PegarVolume("11");
    EXPECT_EQ(v->CriarVolumeExtra(historico, 5), "12");
    EXPECT_EQ(linhas(11), "100=15/15 200=4/4 / 1:4:1=15/15 3:1:0=4/4 / R1:1=15 R3:0=4 / 5");
    EXPECT_EQ(linhas(12), "100=5/5 200=6/6 / 1:4:1=5/5 3:1:0=6/6 / R1:1=5 R3:0=6 / 5");
    EXPECT_EQ(Texto("select format('%s:%s', nrVolume, string_agg(H.cdVolumeStatus::text, ',')) from tbSaidaVolume V "
                    "join tbSaidaVolumeHistorico H using (cdVolume) where cdVolume = 12 group by nrVolume"),
              "2:5");
    EXPECT_EQ(Conferidos(11), "1:4:1=15/15 3:1:0=4/4");

    // back to picking: only product lines for what was not counted
    preparar(13);
    EXPECT_EQ(TSaidaVolume::PegarVolume("13")->CriarVolumeExtra(historico, 3), "14");
    EXPECT_EQ(linhas(14), "100=5/5 200=6/6 / 3");

    // nothing counted, or a failure after the statement: nothing is left half-done
    preparar(15);
    Sql("update tbSaidaVolumeConferencia set qtConferida = 0 where cdVolume = 15");
    auto w = TSaidaVolume::PegarVolume("15");
    const QString antes = Tudo();
    EXPECT_EQ(Erro([&] { w->CriarVolumeExtra(historico, 5); }),
              "Operação inválida! Não é permitida a criação de volumes vazios.");
    EXPECT_EQ(Tudo(), antes);
    Sql("update tbSaidaVolumeConferencia set qtConferida = 3 where cdVolume = 15");
    const QString contados = Tudo();
    EXPECT_NE(Erro([&] { w->CriarVolumeExtra(historico, 99); }), ""); // no such status: the new volume's change fails
    EXPECT_EQ(Tudo(), contados);
}

// A cross-docking volume's extra volume goes to picking while this one is picked and, unless
// it is still to be checked, checked.
TEST_F(TSaidaVolumeTrabalhoTest, CrossDockingExtraVolumePicksAndChecksThisOne)
{
    Saida(10, 2);
    for (const auto& [volume, conferir, status] : {std::tuple{11, true, 4}, std::tuple{13, false, 6}}) {
        Volume(volume, 10, volume, 5);
        Produto(volume, 100, 20, 10);
        Conferencia(volume, 1, 2, 0, 20, 15);
        const QString novo = TSaidaVolume::PegarVolume(QString::number(volume))->CriarVolumeExtraCrossDocking(historico, conferir);
        EXPECT_EQ(Numero(QString("select cdVolumeStatus from tbSaidaVolume where cdVolume = %1").arg(volume)), status);
        EXPECT_EQ(Numero(QString("select cdVolumeStatus from tbSaidaVolume where cdVolume = %1").arg(novo)), 3);
        EXPECT_EQ(Texto(QString("select format('%s:%s:%s', cdLote, cdEstoqueTipo, qtAtendida) from tbSaidaVolumeLote "
                                "where cdVolume = %1").arg(volume)),
                  "1:2:15");
    }
}

// The collector's extra volume: what was cut from the picked lines and the lines no one picked
// move to a new volume; both volumes' reservations follow their batch lines.
TEST_F(TSaidaVolumeTrabalhoTest, CollectorExtraVolumeTakesCutsAndUnpickedLines)
{
    Saida(10);
    Volume(11, 10, 1, 3);
    Produto(11, 100, 20, 10);
    Produto(11, 200, 6);
    Lote(11, 1, 4, 1, 20);
    Lote(11, 3, 4, 2, 6);
    Reserva(11, 1, 4, 1, 20);
    Reserva(11, 3, 4, 2, 6);
    auto v = TSaidaVolume::PegarVolume("11");
    const QString antes = Tudo();
    EXPECT_EQ(Erro([&] { v->CriarVolumeExtraColetor(historico); }),
              "Operação inválida! Não é permitida a criação de volumes vazios.");
    EXPECT_EQ(Tudo(), antes);

    v->SalvaItemSeparacao(100, 1, 4, 1); // one package of two: 10 cut
    Sql("update tbSaidaVolumeLote set qtAtendida = 10 where cdVolume = 11 and cdLote = 1");
    EXPECT_EQ(v->CriarVolumeExtraColetor(historico), "12");
    EXPECT_EQ(Texto("select string_agg(format('%s:%s=%s/%s', cdVolume, cdProduto, qtSolicitada, qtAtendida), ' ' "
                    "order by cdVolume, cdProduto) from tbSaidaVolumeProduto"),
              "11:100=20/10 12:100=10/10 12:200=6/6");
    EXPECT_EQ(Texto("select string_agg(format('%s:%s=%s/%s', cdVolume, cdLote, qtSolicitada, qtAtendida), ' ' "
                    "order by cdVolume, cdLote) from tbSaidaVolumeLote"),
              "11:1=20/10 12:1=10/10 12:3=6/6");
    EXPECT_EQ(Texto("select string_agg(format('%s:%s=%s', cdRegistro, cdLote, qtReservada), ' ' order by cdRegistro, cdLote) "
                    "from tbEstoqueReserva"),
              "11:1=10 12:1=10 12:3=6");
    EXPECT_EQ(Numero("select cdVolumeStatus from tbSaidaVolume where cdVolume = 12"), 3);
}

// The collector's batches replace the volume's reservations and batch lines of the product; the
// call joins a caller's transaction and leaves it to the caller, and a failure on any row leaves
// nothing of the others.
TEST_F(TSaidaVolumeTrabalhoTest, CollectorBatchAdjustmentJoinsTheCallersTransaction)
{
    Saida(10);
    Volume(11, 10, 1, 3);
    Produto(11, 100, 20, 10);
    Produto(11, 200, 6);
    Lote(11, 1, 4, 1, 20);
    Lote(11, 3, 4, 2, 6);
    Reserva(11, 1, 4, 1, 20);
    Reserva(11, 3, 4, 2, 6);
    const auto dados = [](std::initializer_list<std::array<int, 4>> linhas) {
        auto d = std::make_unique<TClientDataSet>();
        d->FieldDefs = {TCampoDef{"CdVolume", TTipoCampo::ftLargeint}, TCampoDef{"CdEndereco", TTipoCampo::ftInteger},
                        TCampoDef{"CdLote", TTipoCampo::ftInteger}, TCampoDef{"QtSolicitada", TTipoCampo::ftInteger},
                        TCampoDef{"CdProduto", TTipoCampo::ftLargeint}};
        d->CreateDataSet();
        for (const auto& l : linhas) {
            d->Append();
            d->FieldByName("CdVolume").SetAsInteger(11);
            d->FieldByName("CdEndereco").SetAsInteger(l[0]);
            d->FieldByName("CdLote").SetAsInteger(l[1]);
            d->FieldByName("QtSolicitada").SetAsInteger(l[2]);
            d->FieldByName("CdProduto").SetAsInteger(l[3]);
            d->Post();
        }
        return d;
    };
    const QString antes = Tudo();
    {
        TTransacao externa;
        TSaidaVolume::SalvaAjusteLoteColetor(*dados({{1, 1, 12, 100}, {3, 2, 8, 100}}), 4);
        // still the caller's: rolled back with it
    }
    EXPECT_EQ(Tudo(), antes);
    EXPECT_NE(Erro([&] { TSaidaVolume::SalvaAjusteLoteColetor(*dados({{1, 1, 12, 100}, {3, 77, 8, 100}}), 4); }), "");
    EXPECT_EQ(Tudo(), antes);

    TSaidaVolume::SalvaAjusteLoteColetor(*dados({{1, 1, 12, 100}, {3, 2, 8, 100}}), 4);
    EXPECT_EQ(Texto("select string_agg(format('%s:%s:%s=%s/%s', cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtAtendida), "
                    "' ' order by cdLote) from tbSaidaVolumeLote where cdVolume = 11"),
              "1:4:1=12/12 2:4:3=8/8 3:4:2=6/6");
    EXPECT_EQ(Texto("select string_agg(format('%s:%s:%s=%s', cdLote, cdEndereco, coalesce(cdUsuario, 0), qtReservada), ' ' "
                    "order by cdLote) from tbEstoqueReserva where cdRegistro = 11"),
              "1:1:4=12 2:3:4=8 3:2:0=6");
}

// The collector's work list is built once, per product and batch address, with the quantity as
// the collector reads it; later calls return the same rows.
TEST_F(TSaidaVolumeTrabalhoTest, CollectorWorkListBuiltOnce)
{
    Sql("insert into tbParametro (cdParametro, nmParametro, vlParametro) values "
        "(9101, 'endMascaraPicking', 'PK'), (9102, 'endMascaraPallet', 'PL');"
        "update tbEnderecoSetor set SeparacaoConf = 1, BeepLoteSNGPC = 1");
    Saida(10);
    Sql("insert into tbSaidaProduto (cdSaida, cdProduto, qtSolicitada, qtEmbalagem) values (10, 100, 30, 10), (10, 200, 7, 1)");
    Volume(11, 10, 1, 3);
    auto v = TSaidaVolume::PegarVolume("11");
    v->InserirProduto(100, 20, 10);
    v->InserirProduto(100, 10, 10);
    v->InserirProduto(200, 7, 1);
    Produto(11, 300, 0, 4); // a line that asks for nothing (no operation writes one)
    Lote(11, 1, 4, 1, 20);
    Lote(11, 2, 4, 3, 10);
    Conferencia(11, 1, 4, 1, 20, 20);
    const char* const colunas[] = {"nmEndereco", "endMascara", "cdProduto", "qtSolicitada", "qtEmbalagem", "QtConferida",
                                   "QtUnid", "SeparacaoConf", "BeepLoteSNGPC"};
    const auto lista = [&] {
        const DataPacket p = TSaidaVolume::GetSeparacaoVolumePrd(11, true);
        QStringList r;
        for (int l = 0; l < p.RecordCount(); ++l) {
            QStringList campos;
            for (const char* c : colunas)
                campos << p.Valor(l, p.IndiceCampoObrigatorio(c)).toString();
            r << campos.join(':');
        }
        return r.join(' ');
    };
    const QString esperado = "01010101:PK:100:2 Cx(10):10:20:307:1:1 01010101:PL:100:1 Cx(10):10:20:307:1:1 "
                             "01010102:PK:200:7 Un:1:0:307:1:1";
    EXPECT_EQ(lista(), esperado);
    Sql("update tbSaidaVolumeProduto set qtSolicitada = 5, qtAtendida = 5 where cdVolume = 11 and cdProduto = 300");
    EXPECT_EQ(lista(), esperado);
    EXPECT_EQ(Numero("select count(*) from TbSeparacaoVolumePrd"), 3);
}

// The batch reservation by whole packages of 12 for 25 units asked: one balance of 30 serves
// two packages, balances of 12 and 30 one package each (earliest expiry first); among balances
// of one batch, the earliest entry serves first (seen by picking by pallet, which keeps the
// stock's own address).
TEST_F(TSaidaVolumeTrabalhoTest, ReservationByWholePackagesEarliestExpiryThenEntry)
{
    struct TCaso {
        const char* Nome;
        const char* Estoque;
        const char* TipoSeparacao;
        int Solicitada;
        const char* Esperado; // batch lines "lote:tipo:endereço=qtd"
    };
    const TCaso casos[] = {
        {"one balance of 30", "(1, 1, 30, '2026-01-01')", "Picking", 25, "1:4:1=24"},
        {"balances of 12 and 30", "(2, 2, 30, '2025-01-01'), (1, 1, 12, '2026-01-01')", "Picking", 25, "1:4:1=12 2:4:1=12"},
        {"earliest entry of one batch", "(1, 1, 12, '2026-02-01'), (2, 1, 12, '2026-01-01')", "Pallet", 12, "1:4:2=12"},
    };
    Sql("insert into tbParametro (cdParametro, nmParametro, vlParametro) values (9001, 'saiBuscarAreaEspera', '0'), "
        "(9002, 'saiTipoSeparacao', 'Picking')");
    Saida(10);
    qint64 volume = 10;
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        ++volume;
        Sql(QString("delete from tbEstoqueReserva; delete from tbEstoqueProducao;"
                    "insert into tbEstoqueProducao (cdEndereco, cdLote, qtLote, dtEntrada) values %1;"
                    "update tbParametro set vlParametro = '%2' where cdParametro = 9002")
                .arg(caso.Estoque, caso.TipoSeparacao));
        Volume(volume, 10, static_cast<int>(volume), 2);
        Produto(volume, 100, caso.Solicitada, 12);
        TSaidaVolume::PegarVolume(QString::number(volume))->ReservarLotes();
        EXPECT_EQ(Texto(QString("select string_agg(format('%s:%s:%s=%s', cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada), ' ' "
                                "order by cdLote, cdEndereco) from tbSaidaVolumeLote where cdVolume = %1").arg(volume)),
                  caso.Esperado);
    }
}

// A counted quantity goes to the batch's checking row; a failure reaches the screen with the
// code to quote to support in front of its message.
TEST_F(TSaidaVolumeTrabalhoTest, CheckingAnItemRaisesItsSupportCode)
{
    Saida(10);
    Volume(11, 10, 1, 5);
    Conferencia(11, 1, 4, 1, 10, 0);
    auto v = TSaidaVolume::PegarVolume("11");
    v->ConferirItem(1, 7);
    EXPECT_EQ(Conferidos(11), "1:4:1=10/7");
    Sql("alter table tbSaidaVolumeConferencia add constraint ckNaoNegativa check (qtConferida >= 0)");
    EXPECT_TRUE(Erro([&] { v->ConferirItem(1, -1); }).startsWith("Informe esse Código(Vexa_854/121 "));
    EXPECT_EQ(Conferidos(11), "1:4:1=10/7");
}
