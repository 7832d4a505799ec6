// The volume's status machine: each operation from every status (new status or refusal), the
// status change itself, reading volumes by code or order and number, creating them, the
// re-check and its cancellation, boxes and seals, and the batch reservation when picking
// starts.
#include "TSaidaTeste.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/data/TClientDataSet.h"
#include "foundation/data/TdmPrincipal.h"
#include "model/shipping/EVexaErroAjuda.h"
#include "model/shipping/TCaixa.h"
#include "model/shipping/TSaidaVolume.h"
#include "support/uTesteDados.h"

#include <map>

namespace {
// The starting statuses every guarded operation is tried from. Each case's Esperado map needs a
// key for every one of them, because the loop reads it with at(), which throws on a missing key.
const int Statuses[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 101, 102};
} // namespace

// Every volume is read from the database through TSaidaVolume::PegarVolume. Results are checked by
// querying the tables, not only through the object.
class TSaidaVolumeTest : public TSaidaTeste {
protected:
    void SetUp() override
    {
        TSaidaTeste::SetUp();
        // Each wait the code under test asks for is recorded in milliseconds instead of slept. For
        // example, one failed audit write leaves esperas at {1000}.
        TSaidaVolume::DefinirEspera([this](int ms) { esperas.append(ms); });
    }
    void TearDown() override
    {
        // An empty function is set back because the recorder lambda holds this fixture. It is
        // cleared before the base teardown, in the reverse order of SetUp.
        TSaidaVolume::DefinirEspera({});
        TSaidaTeste::TearDown();
    }

    // Runs pOperacao on a fresh volume of a fresh order of type pTipo in status pStatus and
    // gives "=<status now>" or the refusal's message.
    QString Resultado(int pTipo, int pStatus, const std::function<void(TSaidaVolume&)>& pOperacao)
    {
        // The volume and its order share one new code, and PegarVolume reads that same code as
        // text. The first call uses 1001.
        ++proximo;
        Saida(proximo, pTipo);
        Volume(proximo, proximo, 1, pStatus);
        auto v = TSaidaVolume::PegarVolume(QString::number(proximo));
        // A non-empty text from Erro is the refusal and is returned as it stands. Otherwise the
        // status is read back from tbSaidaVolume, so the check sees what was written.
        const QString erro = Erro([&] { pOperacao(*v); });
        if (!erro.isEmpty())
            return erro;
        // The '=' prefix keeps a status apart from a refusal in the same map. For example,
        // RegistrarInicializado from status 2 gives "=3".
        return "=" + QString::number(Numero(QString("select cdVolumeStatus from tbSaidaVolume where cdVolume = %1")
                                                .arg(proximo)));
    }

    // Bumped before use by Resultado and by the reservation test. After each call it holds the
    // code of the volume just made, which later queries use.
    qint64 proximo = 1000;
    // Every wait passed to the recorder, in call order. It is compared whole, so both the number
    // of waits and their lengths count.
    QList<int> esperas;
};

// Every operation with a guard, from every status: the status it leaves or the refusal.
TEST_F(TSaidaVolumeTest, GuardedOperationsFromEveryStatus)
{
    // These refusal texts are shared by several operations. Some messages use \r and others \r\n
    // (RegistrarConferido, the cancellation), so every message is matched exactly.
    const QString inicializado = "Operação inválida!\rEste Volume já foi Inicializado.";
    const QString naExpedicao = "Operação inválida!\rEste Volume já foi Registrado na Expedição.";
    const QString finalizado = "Operação inválida!\rEste Volume já foi Finalizado.";
    const QString cancelado = "Operação inválida!\rEste Volume foi Cancelado.";
    const QString conferido = "Operação inválida!\r\nEste Volume já foi Conferido.";
    const QString separadoConferido =
        "Operação inválida!\rEste Volume precisa ser Separado/Conferido antes de ser Registrado na Expedição.";
    // The cancellation refusal ends with the current status's name. For example, status 8 gives
    // "Status Atual: Carregado".
    const auto naoCancela = [](const QString& nome) {
        return "Operação não permitida!\r\nEste Volume não pode ser cancelado.\r\n\r\nStatus Atual: " + nome;
    };
    // A case has a name for the trace, a call on the volume with the fixture's history, and the
    // expected outcome for each starting status.
    struct TCaso {
        const char* Operacao;
        std::function<void(TSaidaVolume&, THistorico&)> Chamada;
        std::map<int, QString> Esperado; // by status
    };
    // Read across the table: RegistrarInicializado from 1 goes through only with the collector
    // flag (third argument) true. RegistrarEmExpedicao refuses 101 but takes 102 to 7.
    // CancelarConferencia leaves every status as it is except 5, which goes back to 4.
    const std::vector<TCaso> casos = {
        {"RegistrarInicializado",
         [](TSaidaVolume& v, THistorico& h) { v.RegistrarInicializado(h, false, false); },
         {{1, "Operação inválida!\rEste Volume precisa ser Processado/Impresso antes da Inicialização."},
          {2, "=3"}, {3, inicializado}, {4, inicializado}, {5, inicializado}, {6, inicializado},
          {7, naExpedicao}, {8, naExpedicao}, {9, finalizado}, {10, finalizado}, {11, cancelado},
          {101, "=3"}, {102, "=3"}}},
        {"RegistrarInicializado by the collector",
         [](TSaidaVolume& v, THistorico& h) { v.RegistrarInicializado(h, false, true); },
         {{1, "=3"}, {2, "=3"}, {3, inicializado}, {4, inicializado}, {5, inicializado}, {6, inicializado},
          {7, naExpedicao}, {8, naExpedicao}, {9, finalizado}, {10, finalizado}, {11, cancelado},
          {101, "=3"}, {102, "=3"}}},
        {"RegistrarConferido",
         [](TSaidaVolume& v, THistorico& h) { v.RegistrarConferido(h); },
         {{1, "=6"}, {2, "=6"}, {3, "=6"}, {4, "=6"}, {5, "=6"}, {6, conferido}, {7, conferido}, {8, conferido},
          {9, "Operação inválida!\r\nEste Volume já foi Finalizado."}, {10, "Operação inválida!\r\nEste Volume já foi Finalizado."},
          {11, "Operação inválida!\r\nEste Volume já foi Cancelado."}, {101, "=6"}, {102, "=6"}}},
        {"RegistrarEmExpedicao",
         [](TSaidaVolume& v, THistorico& h) { v.RegistrarEmExpedicao(h); },
         {{1, separadoConferido}, {2, separadoConferido}, {3, separadoConferido}, {4, separadoConferido},
          {5, separadoConferido}, {6, "=7"}, {7, naExpedicao}, {8, naExpedicao}, {9, finalizado},
          {10, finalizado}, {11, cancelado},
          {101, "Operação inválida!\rVolume em reconferência. Conclua a reconferência antes de realizar o registro "
                "na expedição."},
          {102, "=7"}}},
        {"RegistrarCancelamento",
         [](TSaidaVolume& v, THistorico& h) { v.RegistrarCancelamento(h, false); },
         {{1, "=11"}, {2, "=11"}, {3, "=11"}, {4, "=11"}, {5, "=11"}, {6, "=11"}, {7, "=11"},
          {8, naoCancela("Carregado")}, {9, naoCancela("Em Trânsito")}, {10, naoCancela("Entregue")},
          {11, naoCancela("Cancelado")}, {101, "=11"}, {102, "=11"}}},
        {"CancelarConferencia",
         [](TSaidaVolume& v, THistorico& h) { v.CancelarConferencia(h); },
         {{1, "=1"}, {2, "=2"}, {3, "=3"}, {4, "=4"}, {5, "=4"}, {6, "=6"}, {7, "=7"}, {8, "=8"}, {9, "=9"},
          {10, "=10"}, {11, "=11"}, {101, "=101"}, {102, "=102"}}},
    };
    // 6 cases by 13 statuses give 78 runs. Each runs on a fresh volume of order type 1 and is
    // traced by operation and starting status.
    for (const TCaso& caso : casos) {
        for (int status : Statuses) {
            SCOPED_TRACE(std::string(caso.Operacao) + " from " + std::to_string(status));
            // caso is captured by reference. The lambda runs inside Resultado, while caso is still
            // alive.
            EXPECT_EQ(Resultado(1, status, [&](TSaidaVolume& v) { caso.Chamada(v, historico); }),
                      caso.Esperado.at(status));
        }
    }
}

// Picked: an ordinary order's volume only changes status; a cross-docking one takes its batch
// lines and reservations from what was counted; an order type without a picking rule is
// refused and nothing changes.
TEST_F(TSaidaVolumeTest, PickedFollowsTheOrderType)
{
    // Order type 1 from status 3 only moves to 4.
    EXPECT_EQ(Resultado(1, 3, [&](TSaidaVolume& v) { v.RegistrarSeparado(historico); }), "=4");

    // Order type 2: the checking row counts 7 of 10 for batch 1, stock type 2, with no address.
    // Picking turns that into the batch line, the product's served quantity and the reservation.
    EXPECT_EQ(Resultado(2, 3,
                        [&](TSaidaVolume& v) {
                            // The rows are seeded inside the operation because the volume's code
                            // is known only after Resultado has created it.
                            Lote(v.Codigo(), 1, 2, 0, 9);
                            Sql(QString("insert into tbSaidaVolumeConferencia values (%1, 1, 2, null, 10, 7)")
                                    .arg(v.Codigo()));
                            Produto(v.Codigo(), 100, 10, 10);
                            v.RegistrarSeparado(historico);
                        }),
              "=4");
    // The batch line reads 10 asked and 7 served, taken from the checking row.
    EXPECT_EQ(Texto(QString("select string_agg(format('%s:%s:%s/%s', cdLote, cdEstoqueTipo, qtSolicitada, qtAtendida), ' ')"
                            " from tbSaidaVolumeLote where cdVolume = %1").arg(proximo)),
              "1:2:10/7");
    EXPECT_EQ(Numero(QString("select qtAtendida from tbSaidaVolumeProduto where cdVolume = %1").arg(proximo)), 7);
    EXPECT_EQ(Texto(QString("select format('%s:%s=%s', cdEstoqueTipo, cdLote, qtReservada) from tbEstoqueReserva "
                            "where cdRegistro = %1").arg(proximo)),
              "2:1=7");
    // The checking rows are used up: none remain for this volume.
    EXPECT_EQ(Numero(QString("select count(*) from tbSaidaVolumeConferencia where cdVolume = %1").arg(proximo)), 0);

    // Only the message's opening is compared; it names the order type, 3.
    const QString refusal = Resultado(3, 3, [&](TSaidaVolume& v) { v.RegistrarSeparado(historico); });
    EXPECT_TRUE(refusal.startsWith("Operação inválida!\rO tipo da Saída 3 não tem regra de separação")) << refusal.toStdString();
    // proximo still holds the type-3 volume's code, so this shows its status stayed at 3.
    EXPECT_EQ(Numero(QString("select cdVolumeStatus from tbSaidaVolume where cdVolume = %1").arg(proximo)), 3);
}

// A status change writes the status, this user's history row (moved, not repeated, when set
// again), the box of a volume in transit or delivered (reached by their own steps), the roll-up
// and the audit record; a code above 100 writes only the audit record with the caller's remark.
TEST_F(TSaidaVolumeTest, StatusChangeWritesHistoryBoxRollUpAndAudit)
{
    Saida(700);
    Volume(7001, 700, 1, 4, 1);
    // The volume starts with box 9001 and a status-4 history row for user 3 at 08:00.
    Sql("update tbSaidaVolume set cdCaixa = 9001 where cdVolume = 7001;"
        "insert into tbSaidaVolumeHistorico values (7001, 4, 3, '2026-03-02 08:00')");
    auto v = TSaidaVolume::PegarVolume("7001");

    // A fixed moment, so the moved history row can be checked as 09:30.
    historico.SetDataHora(QDateTime(QDate(2026, 3, 2), QTime(9, 30), Qt::UTC));
    // Setting status 4 again moves the existing row to 09:30 instead of adding a second one, which
    // is why the query gives a single "4:3:09:30".
    v->AlterarStatus(4, historico);
    EXPECT_EQ(Texto("select string_agg(format('%s:%s:%s', cdVolumeStatus, cdUsuario, to_char(DataHora, 'HH24:MI')), ' ') "
                    "from tbSaidaVolumeHistorico where cdVolume = 7001"),
              "4:3:09:30");
    EXPECT_EQ(Historicos(7001), "Separado");
    EXPECT_EQ(Numero("select cdFuncao from tbHistorico where cdRegistro = 7001"), 30);
    // Roll-up: with its only volume at 4, order 700 is at 3.
    EXPECT_EQ(Numero("select cdSaidaStatus from tbSaida where cdSaida = 700"), 3);

    // loaded, with its units in the dispatch area: in transit, then delivered
    Sql("update tbSaidaVolume set cdVolumeStatus = 8 where cdVolume = 7001;"
        "insert into tbSaidaVolumeHistorico values (7001, 7, 3, '2026-03-02 08:30')");
    // Each step pairs a call with the volume's status after it and the box's status. In transit
    // puts box 9001 at 5; delivered puts it at 3.
    const std::pair<std::function<void()>, std::pair<int, int>> passos[] = {
        {[&] { v->RegistrarEmTransito(historico); }, {9, 5}}, {[&] { v->RegistrarEntrega(historico); }, {10, 3}}};
    for (const auto& [passo, esperado] : passos) {
        passo();
        EXPECT_EQ(Numero("select cdCaixaStatus from tbCaixa where cdCaixa = 9001"), esperado.second);
        EXPECT_EQ(v->CodigoStatus(), esperado.first);
    }
    // After delivery the order rolls up to 5.
    EXPECT_EQ(Numero("select cdSaidaStatus from tbSaida where cdSaida = 700"), 5);

    // For a code above 100, this remark becomes the audit text.
    historico.SetObservacao("Reconferência pedida pelo cliente");
    v->AlterarStatus(101, historico);
    // Code 101 leaves the stored status at 10 and adds no history row. Only the audit list gains
    // the remark.
    EXPECT_EQ(Numero("select cdVolumeStatus from tbSaidaVolume where cdVolume = 7001"), 10);
    EXPECT_EQ(Numero("select count(*) from tbSaidaVolumeHistorico where cdVolume = 7001 and cdVolumeStatus = 101"), 0);
    EXPECT_EQ(Historicos(7001), "Separado|Em Trânsito|Entregue|Reconferência pedida pelo cliente");

    // a failing audit record undoes the change (the history row keeps its moment) and waits a
    // second before raising
    Sql("alter table tbHistorico add constraint ckTeste check (Observacao <> 'Entregue') not valid");
    historico.SetDataHora(QDateTime(QDate(2026, 3, 2), QTime(11, 0), Qt::UTC));
    EXPECT_NE(Erro([&] { v->AlterarStatus(10, historico); }), "");
    EXPECT_EQ(Numero("select cdVolumeStatus from tbSaidaVolume where cdVolume = 7001"), 10);
    EXPECT_EQ(Texto("select to_char(DataHora, 'HH24:MI') from tbSaidaVolumeHistorico where cdVolume = 7001 "
                    "and cdVolumeStatus = 10"),
              "09:30");
    // One failure produces exactly one wait of a second.
    EXPECT_EQ(esperas, QList<int>{1000});
}

TEST_F(TSaidaVolumeTest, ReadsByCodeOrOrderAndNumberAndCreatesWithDistinctCodes)
{
    Saida(5017);
    Volume(11, 5017, 1, 2, 1);
    Volume(12, 5017, 2, 3, 0);
    Sql("update tbSaidaVolume set cdCaixa = 9001 where cdVolume = 12");
    // "order.number" form: 5017.2 is number 2 of order 5017, which is code 12.
    auto v = TSaidaVolume::PegarVolume("5017.2");
    EXPECT_EQ(v->Codigo(), 12);
    EXPECT_EQ(v->Numero(), 2);
    EXPECT_EQ(v->CodigoStatus(), 3);
    EXPECT_EQ(v->CodigoSaida(), 5017);
    EXPECT_TRUE(v->CaixaFechada());
    EXPECT_EQ(v->CodigoCaixa(), 9001);
    EXPECT_EQ(v->Status()->Nome(), "Em Separação");
    ASSERT_NE(v->TipoCaixa(), nullptr); // the closed box type is loaded too
    EXPECT_EQ(v->TipoCaixa()->Nome(), "Caixa Fechada");
    EXPECT_EQ(v->Saida()->Documento(), "PV5017");

    // A blank code, a non-numeric number part or a non-numeric code is invalid. A number the order
    // lacks, or an unknown code, is not found.
    const std::pair<const char*, const char*> recusas[] = {
        {"   ", "Código Inválido!"}, {"12.x", "Código Inválido!"}, {"x", "Código Inválido!"},
        {"5017.9", "Código do Volume não encontrado!"}, {"99", "Código do Volume não encontrado!"}};
    for (const auto& recusa : recusas) {
        const char* codigo = recusa.first; // not a structured binding: clang 14 cannot capture one in a lambda
        SCOPED_TRACE(codigo);
        EXPECT_EQ(Erro([&] { TSaidaVolume::PegarVolume(codigo); }), recusa.second);
    }

    // The new volume takes the next code (13) and the next number in the order (3), and starts at
    // status 1 with the box type given.
    auto novo = TSaidaVolume::CriarVolume(5017, 1);
    EXPECT_EQ(novo->Codigo(), 13);
    EXPECT_EQ(novo->Numero(), 3);
    EXPECT_EQ(novo->CodigoStatus(), 1);
    EXPECT_EQ(novo->CodigoTipoCaixa(), 1);
    // An unknown order is refused with its code in the message.
    EXPECT_EQ(Erro([] { TSaidaVolume::CriarVolume(999, 1); }), "Código da Saída(999) não encontrado!");
}

// Re-check: 101 and 102 with this user's history rows and no roll-up; its cancellation goes
// back to the status the re-check began from, never to none.
TEST_F(TSaidaVolumeTest, RecheckAndItsCancellation)
{
    Saida(700);
    Volume(7001, 700, 1, 6);
    // The volume reached 6 in a history row of user 4, not of the fixture's user 3.
    Sql("insert into tbSaidaVolumeHistorico values (7001, 6, 4, '2026-03-02 08:00');"
        "update tbSaida set cdSaidaStatus = 3 where cdSaida = 700");
    auto v = TSaidaVolume::PegarVolume("7001");
    // Status 101 is written with a history row for user 3 and the audit text "Em Reconferência".
    v->RegistrarEmReconferencia(historico);
    EXPECT_EQ(Numero("select cdVolumeStatus from tbSaidaVolume where cdVolume = 7001"), 101);
    EXPECT_EQ(Numero("select count(*) from tbSaidaVolumeHistorico where cdVolume = 7001 and cdVolumeStatus = 101 "
                     "and cdUsuario = 3"),
              1);
    EXPECT_EQ(Historicos(7001), "Em Reconferência");
    // The cancellation goes back to 6, the status the re-check began from.
    v->CancelarReconferencia(historico);
    EXPECT_EQ(Numero("select cdVolumeStatus from tbSaidaVolume where cdVolume = 7001"), 6);

    // a volume whose only history is this user's re-check keeps its status
    Volume(7002, 700, 2, 101);
    // The volume's only history row is user 3's re-check. Cancelling deletes that row but leaves
    // the status at 101.
    Sql("insert into tbSaidaVolumeHistorico values (7002, 101, 3, '2026-03-02 08:00')");
    auto w = TSaidaVolume::PegarVolume("7002");
    w->CancelarReconferencia(historico);
    EXPECT_EQ(Numero("select cdVolumeStatus from tbSaidaVolume where cdVolume = 7002"), 101);
    EXPECT_EQ(Numero("select count(*) from tbSaidaVolumeHistorico where cdVolume = 7002"), 0);

    // re-checked (a re-check given up is begun again first: its end alone is refused): the
    // counted rows become the batch lines
    Lote(7001, 1, 4, 1, 10);
    // After the cancellation the volume is at 6 again, so RegistrarReconferido on its own is
    // refused.
    EXPECT_EQ(Erro([&] { v->RegistrarReconferido(historico); }), "Operação inválida!\rEste Volume não está em Reconferência.");
    v->RegistrarEmReconferencia(historico);
    Sql("insert into tbSaidaVolumeConferencia values (7001, 1, 4, 1, 10, 8)");
    // Batch 1 was counted at 8 of 10, so its line is served 8. The unfiltered count shows no
    // checking rows remain for any volume.
    v->RegistrarReconferido(historico);
    EXPECT_EQ(Numero("select cdVolumeStatus from tbSaidaVolume where cdVolume = 7001"), 102);
    EXPECT_EQ(Numero("select qtAtendida from tbSaidaVolumeLote where cdVolume = 7001"), 8);
    EXPECT_EQ(Numero("select count(*) from tbSaidaVolumeConferencia"), 0);
}

TEST_F(TSaidaVolumeTest, BoxesAndSeals)
{
    Saida(700);
    Volume(7001, 700, 1, 5, 1);
    Volume(7002, 700, 2, 5, 1);
    auto v = TSaidaVolume::PegarVolume("7001");
    // Linking box 9001 records it on the volume and puts the box at status 2.
    v->VincularCaixa(TCaixa::PegarCaixa(9001));
    EXPECT_EQ(Numero("select cdCaixa from tbSaidaVolume where cdVolume = 7001"), 9001);
    EXPECT_EQ(Numero("select cdCaixaStatus from tbCaixa where cdCaixa = 9001"), 2);
    // a box at a store comes back first; the previous box is free again
    v->VincularCaixa(TCaixa::PegarCaixa(9002));
    EXPECT_EQ(Texto("select string_agg(format('%s=%s', cdCaixa, cdCaixaStatus), ' ' order by cdCaixa) from tbCaixa "
                    "where cdCaixa in (9001, 9002)"),
              "9001=1 9002=2");
    auto w = TSaidaVolume::PegarVolume("7002");
    // Box 9002 is held by 7001, so 7002 is refused.
    EXPECT_EQ(Erro([&] { w->VincularCaixa(TCaixa::PegarCaixa(9002)); }),
              "Operação inválida!\rA Caixa informada já está vinculada a outro Volume.");

    // cancelling the checking frees the box and puts the volume back to picked
    v->CancelarConferencia(historico);
    EXPECT_EQ(Texto("select format('%s:%s', cdVolumeStatus, coalesce(cdCaixa, 0)) from tbSaidaVolume where cdVolume = 7001"),
              "4:0");
    EXPECT_EQ(Numero("select cdCaixaStatus from tbCaixa where cdCaixa = 9002"), 1);

    // seals: one in use by a dispatched volume refuses the call and keeps no seal
    Volume(7003, 700, 3, 7, 1);
    Sql("insert into tbSaidaVolumeLacre values (7003, 'L-900')");
    TClientDataSet lacres;
    // One row per seal, with an Erro flag the call fills in.
    lacres.FieldDefs = {TCampoDef{"nrLacre", TTipoCampo::ftString, 20}, TCampoDef{"Erro", TTipoCampo::ftInteger}};
    lacres.CreateDataSet();
    for (const char* n : {"L-100", "L-900"}) {
        lacres.Append();
        lacres.FieldByName("nrLacre").SetAsString(n);
        lacres.FieldByName("Erro").SetAsInteger(0);
        lacres.Post();
    }
    // The refusal writes no seal for 7002, not even the free L-100.
    EXPECT_EQ(Erro([&] { w->VincularLacres(lacres); }), "Operação inválida!\rExistem lacres vinculados a outros Volumes.");
    EXPECT_EQ(Numero("select count(*) from tbSaidaVolumeLacre where cdVolume = 7002"), 0);
    // Only the clashing row, L-900, is flagged 1; L-100 stays 0.
    EXPECT_EQ(ColunaDoPacote(lacres.Data(), "Erro"), "0|1");
    EXPECT_TRUE(TSaidaVolume::ValidarLacre("L-100"));
    EXPECT_FALSE(TSaidaVolume::ValidarLacre("L-900"));
    // Dropping the last row (L-900) leaves L-100, which is then linked.
    lacres.Last();
    lacres.Delete();
    w->VincularLacres(lacres);
    EXPECT_EQ(Texto("select string_agg(nrLacre, ' ') from tbSaidaVolumeLacre where cdVolume = 7002"), "L-100");
}

// The batch reservation when picking starts: whole packages, picking addresses first, then
// pallets, then the waiting area, each by earliest expiry; a pallet's stock is recorded at the
// product's own address unless picking is by pallet.
TEST_F(TSaidaVolumeTest, PickingStartReservesWholePackagesInOrder)
{
    struct TCaso {
        const char* Nome;
        const char* Estoque;     // balances seeded
        const char* TipoSeparacao;
        int Solicitada;
        QString Esperado;        // batch lines "lote:tipo:endereço=qtd", or the message
    };
    // Packages of 10 (Produto's last argument). With 25 asked, at most 20 can be reserved.
    // Balances of 12 and 30 give one package (10) from each batch.
    const TCaso casos[] = {
        {"one picking balance of 30", "insert into tbEstoqueProducao values (1, 1, 30, '2026-01-01')", "Picking", 25,
         "1:4:1=20"},
        {"two balances of 12 and 30", "insert into tbEstoqueProducao values (1, 1, 12, '2026-01-01'), (1, 2, 30, '2026-01-01')",
         "Picking", 25, "1:4:1=10 2:4:1=10"},
        {"pallet stock at the product's address",
         "insert into tbEstoqueProducao values (3, 2, 50, '2026-01-01')", "Picking", 30, "2:4:1=30"},
        {"pallet stock by pallet", "insert into tbEstoqueProducao values (3, 2, 50, '2026-01-01')", "Pallet", 30,
         "2:4:3=30"},
        {"picking, then pallet, then waiting, by expiry",
         "insert into tbEstoqueProducao values (3, 1, 20, '2026-01-01'), (1, 2, 10, '2026-01-01');"
         "insert into tbEstoqueEspera values (1, 100, '2026-01-01')",
         "Picking", 60, "1:4:1=50 2:4:1=10"},
        {"reservations of other volumes block stock",
         "insert into tbEstoqueProducao values (1, 1, 30, '2026-01-01');"
         "insert into tbEstoqueReserva (cdEstoqueTipo, cdEndereco, cdLote, cdReservaMotivo, cdRegistro, qtReservada) "
         "values (4, 1, 1, 1, 99, 15)",
         "Picking", 30, "1:4:1=10"},
        {"no stock", "select 1", "Picking", 10,
         "Operação inválida!\r\nNão existe estoque disponível para nenhum dos itens deste Volume(%1)."},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        ++proximo;
        // Each case clears stock and reservations and resets both parameters, so no case sees
        // another's balances. lower() removes the parameter rows whatever the case of their names.
        Sql("delete from tbEstoqueReserva; delete from tbEstoqueProducao; delete from tbEstoqueEspera;"
            "delete from tbParametro where lower(nmParametro) in ('saibuscarareaespera', 'saitiposeparacao');"
            "insert into tbParametro values (9001, 'saiBuscarAreaEspera', '1'), (9002, 'saiTipoSeparacao', '" +
            QString(caso.TipoSeparacao) + "')");
        // "select 1" seeds nothing, leaving no stock.
        Sql(caso.Estoque);
        Saida(proximo);
        Volume(proximo, proximo, 1, 2);
        Produto(proximo, 100, caso.Solicitada, 10);
        auto v = TSaidaVolume::PegarVolume(QString::number(proximo));
        // With true as the second argument, starting the picking also reserves, and status 2 moves
        // to 3.
        const QString erro = Erro([&] { v->RegistrarInicializado(historico, true, false); });
        if (!erro.isEmpty()) {
            // The refusal carries the volume's code through %1. The status stays at 2.
            EXPECT_EQ(erro, caso.Esperado.arg(proximo));
            EXPECT_EQ(Numero(QString("select cdVolumeStatus from tbSaidaVolume where cdVolume = %1").arg(proximo)), 2);
            continue;
        }
        // Batch lines and reservations are compared with the same expected text: each reservation
        // mirrors a batch line, address included.
        EXPECT_EQ(Texto(QString("select string_agg(format('%s:%s:%s=%s', cdLote, cdEstoqueTipo, coalesce(cdEndereco, 0), "
                                "qtSolicitada), ' ' order by cdLote, cdEndereco) from tbSaidaVolumeLote where cdVolume = %1")
                            .arg(proximo)),
                  caso.Esperado);
        EXPECT_EQ(Texto(QString("select string_agg(format('%s:%s:%s=%s', cdLote, cdEstoqueTipo, coalesce(cdEndereco, 0), "
                                "qtReservada), ' ' order by cdLote, cdEndereco) from tbEstoqueReserva where cdRegistro = %1")
                            .arg(proximo)),
                  caso.Esperado);
        EXPECT_EQ(Numero(QString("select cdVolumeStatus from tbSaidaVolume where cdVolume = %1").arg(proximo)), 3);
    }

    // a product without address is refused unless picking is by pallet
    ++proximo;
    // Product 300 comes in packages of 4, and 8 are asked. The only balance is batch 5 at address
    // 3.
    Sql("insert into tbEstoqueProducao values (3, 5, 40, '2026-01-01')");
    Saida(proximo);
    Volume(proximo, proximo, 1, 2);
    Produto(proximo, 300, 8, 4);
    auto v = TSaidaVolume::PegarVolume(QString::number(proximo));
    // The parameter is changed after PegarVolume, and the same volume acts on the new value, so
    // the setting is read at each call.
    Sql("update tbParametro set vlParametro = 'Picking' where lower(nmParametro) = 'saitiposeparacao'");
    EXPECT_EQ(Erro([&] { v->ReservarLotes(); }),
              QString("Operação inválida!\r\nEste Volume(%1) possui Produtos sem cadastro de Endereço.\r\nCadastre os "
                      "endereços dos produtos antes de Inicializar a Separação.")
                  .arg(proximo));
    Sql("update tbParametro set vlParametro = 'Pallet' where lower(nmParametro) = 'saitiposeparacao'");
    // Under Pallet the product's missing address does not matter. The line takes the stock's own
    // address 3: "5:4:3=8".
    v->ReservarLotes();
    EXPECT_EQ(Texto(QString("select format('%s:%s:%s=%s', cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada) from "
                            "tbSaidaVolumeLote where cdVolume = %1").arg(proximo)),
              "5:4:3=8");
}
