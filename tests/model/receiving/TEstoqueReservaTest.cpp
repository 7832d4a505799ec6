// Stock reservations: a volume's reservations replaced, moved to dispatch and deleted; single
// reservations added to or created, also by two workstations at once; the picking reservation
// consumed by internal movements.
#include "TEstoqueTeste.h"

#include "foundation/data/TTransacao.h"
#include "foundation/data/TdmPrincipal.h"
#include "model/receiving/TEstoqueReserva.h"

#include <QElapsedTimer>
#include <QThread>

#include <thread>

namespace {
// Order 1 with volumes 10 and 11, order 2 with volumes 20 and 5000000000 (a code beyond 32
// bits), and their batch lines (stock type, address, requested, served); a second reservation
// reason that blocks nothing; user 7.
const char* const Volumes = R"(
insert into tbUsuarioPerfil (cdPerfil, nmPerfil) values (1, 'Expedição');
insert into tbUsuario (cdUsuario, nmUsuario, Senha, cdPerfil, cdUsuarioStatus) values (7, 'GIL', 'x', 1, 1);
insert into tbCliente (cdCliente, nmCliente) values (1, 'Drogaria');
insert into tbSaida (cdSaida, dtSaida, cdSaidaTipo, cdSaidaStatus, cdCliente) values
  (1, '2025-03-10', 1, 3, 1), (2, '2025-03-10', 1, 3, 1);
insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) values
  (10, 1, 1, 0, 3), (11, 1, 2, 0, 3), (20, 2, 1, 0, 3), (5000000000, 2, 2, 0, 3);
insert into tbSaidaVolumeLote (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtAtendida) values
  (10, 1, 4, 1, 5, 5), (10, 2, 1, null, 3, 0), (10, 1, 4, 2, 4, 2),
  (11, 3, 2, null, 7, 7),
  (20, 4, 4, 3, 6, 6);
insert into tbEstoqueReservaMotivo (cdReservaMotivo, nmReservaMotivo, BloqueiaEstoque) values (2, 'Inventário', 0);
)";
} // namespace

class TEstoqueReservaTest : public TEstoqueTeste {
protected:
    void SetUp() override
    {
        TEstoqueTeste::SetUp();
        Sql(Volumes);
    }
    // Every reservation as "record/reason:type/address/batch=quantity", in a fixed order.
    QString Reservas(const QString& filtro = "true")
    {
        return Valor("select string_agg(cdRegistro || '/' || cdReservaMotivo || ':' || cdEstoqueTipo || '/' || "
                     "coalesce(cdEndereco::text, '-') || '/' || cdLote || '=' || qtReservada, ' ' "
                     "order by cdRegistro, cdReservaMotivo, cdEstoqueTipo, cdEndereco nulls first, cdLote, cdReserva) "
                     "from tbEstoqueReserva where " +
                     filtro);
    }
};

TEST_F(TEstoqueReservaTest, AVolumesReservationsFollowItsBatchLines)
{
    TEstoqueReserva::InserirReservaLote(0, 4, 1, 1, 9, 2, 10); // another reason on the same record stays
    TEstoqueReserva::InserirVolume(10);
    TEstoqueReserva::InserirVolume(10); // the first set is replaced, not doubled
    TEstoqueReserva::InserirVolume(11);
    TEstoqueReserva::InserirVolume(20);
    EXPECT_EQ(Reservas("cdRegistro = 10"), "10/1:1/-/2=3 10/1:4/1/1=5 10/1:4/2/1=4 10/2:4/1/1=9");
    EXPECT_EQ(Numero("select count(*) from tbEstoqueReserva where cdReservaMotivo = 1 and cdUsuario is not null"), 0);

    // served quantities: the line served with 0 is left out
    TEstoqueReserva::InserirVolumeConferido(10);
    EXPECT_EQ(Reservas("cdRegistro = 10"), "10/1:4/1/1=5 10/1:4/2/1=2 10/2:4/1/1=9");

    // to the dispatch area: one reservation per batch, its served sum, no address
    TEstoqueReserva::MoverVolumeParaExpedicao(10);
    EXPECT_EQ(Reservas("cdRegistro = 10"), "10/1:5/-/1=7 10/2:4/1/1=9");

    TEstoqueReserva::ExcluirVolume(10);
    EXPECT_EQ(Reservas("cdRegistro = 10"), "10/2:4/1/1=9");

    // the order's volumes lose their reason-1 reservations; another order and reason stay
    TEstoqueReserva::InserirVolume(10);
    TEstoqueReserva::ExcluirSaida(1);
    EXPECT_EQ(Reservas(), "10/2:4/1/1=9 20/1:4/3/4=6");
}

TEST_F(TEstoqueReservaTest, AFailedReplacementKeepsTheVolumesReservations)
{
    TEstoqueReserva::InserirVolume(10);
    const QString antes = Reservas();
    Sql("alter table tbEstoqueReserva add constraint ckReservaTeste check (qtReservada <> 7)");

    // its own transaction, rolled back: the old set is still there
    EXPECT_TRUE(Erro([] { TEstoqueReserva::InserirVolume(11); }).endsWith(" Volume: 11"));
    EXPECT_TRUE(LerLog().contains("[TEstoqueReserva] ") && LerLog().contains(" Volume: 11"));
    // the check's refusal in Portuguese; its name, the server's words, in the log
    EXPECT_EQ(Erro([] { TEstoqueReserva::MoverVolumeParaExpedicao(10); }),
              "Valor inválido!\rO valor informado não é aceito pelo banco de dados.");
    EXPECT_TRUE(LerLog().contains("ckReservaTeste", Qt::CaseInsensitive)) << LerLog().toStdString();
    EXPECT_EQ(Reservas(), antes);
    EXPECT_FALSE(dmPrincipal->cntPrincipal.EmTransacao());

    // inside a caller's transaction the caller decides: rolled back, nothing of it stays
    {
        TTransacao transacao;
        TEstoqueReserva::InserirVolume(20);
        TEstoqueReserva::ExcluirVolume(10);
        transacao.Rollback();
    }
    EXPECT_EQ(Reservas(), antes);
}

TEST_F(TEstoqueReservaTest, AddingToAReservationMergesOnlyRowsWithAnAddress)
{
    struct Caso {
        const char* nome;
        int usuario, tipo, endereco, lote, qtd, motivo;
        qint64 registro;
    };
    // each call in order; the rows they leave
    const Caso casos[] = {
        {"address 1, batch 1", 7, 4, 1, 1, 5, 1, 10},
        {"same again: added to it", 0, 4, 1, 1, 3, 1, 10},
        {"another record", 0, 4, 1, 1, 2, 1, 11},
        {"another address", 0, 4, 2, 1, 1, 1, 10},
        {"another reason", 0, 4, 1, 1, 4, 2, 10},
        {"no address", 0, 2, 0, 3, 6, 1, 10},
        {"no address again: a row of its own", 0, 2, 0, 3, 6, 1, 10},
        {"a record beyond 32 bits", 0, 4, 1, 1, 1, 1, 5000000000LL},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_GT(TEstoqueReserva::InserirReservaLote(c.usuario, c.tipo, c.endereco, c.lote, c.qtd, c.motivo, c.registro), 0);
    }
    EXPECT_EQ(Reservas(), "10/1:2/-/3=6 10/1:2/-/3=6 10/1:4/1/1=8 10/1:4/2/1=1 10/2:4/1/1=4 11/1:4/1/1=2 "
                          "5000000000/1:4/1/1=1");
    // the user of the first call stays with the row; user 0 is none
    EXPECT_EQ(Valor("select coalesce(cdUsuario, 0) from tbEstoqueReserva where cdRegistro = 10 and cdEndereco = 1 "
                    "and cdReservaMotivo = 1"),
              "7");
    EXPECT_EQ(Numero("select count(*) from tbEstoqueReserva where cdUsuario is null"), 6);

    // an unknown batch: the fixed message, then the cause; the database's words in the log
    EXPECT_EQ(Erro([] { TEstoqueReserva::InserirReservaLote(0, 4, 1, 99, 1, 1, 10); }),
              "Ocorreu um erro ao reserva o Lote\rLote não encontrado!\rCódigo informado: 99");
    EXPECT_TRUE(LerLog().contains("[TEstoqueReserva] Ocorreu um erro ao reserva o Lote"));
    EXPECT_TRUE(LerLog().contains("tbestoquereserva_cdlote_fkey") || LerLog().contains("foreign key"));
}

// Two workstations adding to the same reservation at once: the second waits for the first
// one's transaction and adds to its row instead of making a second one.
TEST_F(TEstoqueReservaTest, TwoWorkstationsAddingAtOnceMakeOneRow)
{
    TTransacao transacao;
    TEstoqueReserva::InserirReservaLote(0, 4, 1, 1, 5, 1, 10); // created, not yet committed
    std::thread outra([this] {
        ExecutarNoServidor(NomeBanco, "select AcrescentarReserva(null, 4, 1, 1, 3, 1, 10)");
    });
    // the other session is waiting for this one
    QElapsedTimer espera;
    espera.start();
    const auto esperando = [this] {
        Valor("select pg_stat_clear_snapshot()"); // inside a transaction the activity view is otherwise read once
        return Numero("select count(*) from pg_stat_activity where wait_event_type = 'Lock' "
                      "and query like '%AcrescentarReserva%'") > 0;
    };
    while (!esperando() && espera.elapsed() < 20000)
        QThread::msleep(20);
    const bool esperou = espera.elapsed() < 20000;
    transacao.Commit();
    outra.join();
    ASSERT_TRUE(esperou) << "the second session never waited";
    EXPECT_EQ(Reservas(), "10/1:4/1/1=8");
}

TEST_F(TEstoqueReservaTest, PickingConsumesItsReservation)
{
    struct Caso {
        const char* nome;
        int reservado; // 0: no picking reservation
        int endereco;  // of the reservation and of the movement (0: none)
        int tirado;
        bool alterada;
        QString resta;
    };
    const Caso casos[] = {
        {"10 less 4", 10, 1, 4, true, "6"},
        {"10 less 10: removed", 10, 1, 10, true, ""},
        {"10 less 12: negative", 10, 1, 12, true, "-2"},
        {"no address", 10, 0, 4, true, "6"},
        {"none: nothing changes", 0, 1, 4, false, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql("delete from tbEstoqueReserva");
        if (c.reservado > 0)
            TEstoqueReserva::InserirReservaLote(0, 7, c.endereco, 1, c.reservado, 1, 10);
        // reservations of another type, address or batch are never touched
        TEstoqueReserva::InserirReservaLote(0, 4, c.endereco, 1, 10, 1, 10);
        TEstoqueReserva::InserirReservaLote(0, 7, 3, 1, 10, 1, 10);
        TEstoqueReserva::InserirReservaLote(0, 7, c.endereco, 2, 10, 1, 10);
        const bool alterada = TEstoqueReserva::MoveByPicking(1, c.tirado, c.endereco);
        EXPECT_EQ(alterada, c.alterada);
        const QString endereco = c.endereco ? QString("= %1").arg(c.endereco) : QString("is null");
        EXPECT_EQ(Valor("select string_agg(qtReservada::text, ',') from tbEstoqueReserva where cdLote = 1 and "
                        "cdEstoqueTipo = 7 and cdEndereco " + endereco),
                  c.resta);
        EXPECT_EQ(Valor("select string_agg(qtReservada::text, ',' order by cdReserva) from tbEstoqueReserva "
                        "where not (cdLote = 1 and cdEstoqueTipo = 7 and cdEndereco " + endereco + ")"),
                  "10,10,10");
    }
}
