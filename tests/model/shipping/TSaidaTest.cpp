// The outbound order: reading it, the status roll-up from its volumes, and the order workflow
// (cancel, delete, delete its volumes, push a stage to its volumes).
#include "TSaidaTeste.h"

#include "foundation/data/TdmPrincipal.h"
#include "model/shipping/TSaida.h"
#include "model/shipping/TSaidaVolume.h"
#include "support/uTesteDados.h"

// Tests of the outbound order class TSaida against the test database: reading an order, rolling
// its status up from its volumes, cancelling, deleting, pushing stages to its volumes, searching,
// and listing and checking an order. Each test seeds rows through Pedido and raw Sql, calls
// TSaida, then reads the tables back with Numero, Texto, Volumes or the Estado snapshot. Tests
// that expect a refusal wrap the call in Erro and compare the message. SetUp swaps the volume wait
// for a no-op callback and TearDown clears it before the base tear-down, so the callback does not
// outlive a test.
class TSaidaTest : public TSaidaTeste {
protected:
    void SetUp() override
    {
        TSaidaTeste::SetUp();
        TSaidaVolume::DefinirEspera([](int) {});
    }
    void TearDown() override
    {
        TSaidaVolume::DefinirEspera({});
        TSaidaTeste::TearDown();
    }
    // Order pCodigo of type pTipo stored with status pStored, with volumes in the given statuses.
    void Pedido(qint64 pCodigo, int pTipo, int pGuardado, const QList<int>& pVolumes)
    {
        Saida(pCodigo, pTipo);
        // Saida always stores status 1, so the status the case needs is written over it
        // afterwards.
        Sql(QString("update tbSaida set cdSaidaStatus = %1 where cdSaida = %2").arg(pGuardado).arg(pCodigo));
        int n = 0;
        for (int status : pVolumes) {
            ++n;
            // Volume codes are the order code times ten plus the position counted from 1, so
            // Pedido(700, 2, 3, {3, 5}) gives volume 7001 in status 3 and 7002 in status 5.
            Volume(pCodigo * 10 + n, pCodigo, n, status);
        }
    }
    QString Volumes(qint64 saida) const
    {
        // Yields pairs like "7201=7 7202=7 7203=11" in volume order; an order with no volumes is
        // expected to read as an empty string.
        return Texto(QString("select string_agg(format('%s=%s', cdVolume, cdVolumeStatus), ' ' order by cdVolume) "
                             "from tbSaidaVolume where cdSaida = %1").arg(saida));
    }
};

TEST_F(TSaidaTest, ReadsAnOrderAndHidesTheClientWhenAsked)
{
    Pedido(700, 2, 3, {3, 5});
    // Without a load the order must report load code 0 and no load object.
    Sql("update tbSaida set cdCarga = null where cdSaida = 700");
    auto s = TSaida::PegarSaida(700);
    EXPECT_EQ(s->Codigo(), 700);
    EXPECT_EQ(s->Documento(), "PV700");
    EXPECT_EQ(s->Data().date(), QDate(2026, 3, 2));
    EXPECT_EQ(s->Tipo()->Codigo(), 2);
    EXPECT_EQ(s->Tipo()->Nome(), "Cross Docking");
    EXPECT_EQ(s->Status()->Codigo(), 3);
    EXPECT_EQ(s->CodigoCliente(), 5);
    ASSERT_NE(s->Cliente(), nullptr);
    EXPECT_EQ(s->Cliente()->Nome(), "Drogaria São José");
    EXPECT_EQ(s->CodigoCarga(), 0);
    EXPECT_EQ(s->Carga(), nullptr);

    // With this parameter set to '0' the client is hidden: its code comes back negated (5 becomes
    // -5) and no client object is built.
    Sql("update tbParametro set vlParametro = '0' where lower(nmParametro) = 'saiexibirdadoscliente'");
    s = TSaida::PegarSaida(700);
    EXPECT_EQ(s->CodigoCliente(), -5);
    EXPECT_EQ(s->Cliente(), nullptr);

    EXPECT_EQ(Erro([] { TSaida::PegarSaida(701); }), "Código da Saída(701) não encontrado!");
    // Once the parameter row is gone, even an existing order reads as not found.
    Sql("delete from tbParametro where lower(nmParametro) = 'saiexibirdadoscliente'");
    EXPECT_EQ(Erro([] { TSaida::PegarSaida(700); }), "Código da Saída(700) não encontrado!");
}

// The order follows its slowest volume; while a volume is in re-check the dispatch stage keeps
// the stored status, and a combination without a rule keeps it too (an empty status is never
// written).
TEST_F(TSaidaTest, StatusRollUpFollowsTheSlowestVolume)
{
    // Guardado is the status stored before the roll-up and Esperado the status the roll-up must
    // leave on the object and in the table.
    struct TCaso {
        int Tipo;
        QList<int> Volumes;
        int Guardado;
        int Esperado;
    };
    // Type matters: volumes {1, 6} give status 1 for type 1 but 2 for type 2. The pair {7, 7, 101}
    // with stored 3 and {7, 7, 102} with stored 2 shows the stored status kept.
    const TCaso casos[] = {
        {1, {}, 3, 1},          {1, {2, 2}, 1, 2},      {1, {2, 5}, 1, 3},        {1, {1, 6}, 3, 1},
        {2, {1, 6}, 3, 2},      {1, {3, 4}, 1, 3},      {1, {6, 6}, 1, 3},        {1, {7, 7, 101}, 3, 3},
        {1, {7, 7, 102}, 2, 2}, {1, {7, 7, 8}, 3, 4},   {1, {8, 11}, 3, 5},       {1, {9, 10}, 4, 5},
        {1, {11, 11}, 3, 6},    {1, {11, 101}, 3, 6},   {1, {101, 102}, 1, 3},    {3, {1, 2}, 4, 4},
    };
    // Each case gets its own order code from 801 up, so the rows of earlier cases never collide.
    qint64 codigo = 800;
    for (const TCaso& caso : casos) {
        ++codigo;
        // The trace names the case, for example "type 1 volumes 2,5", so a failing expectation
        // shows which row of the table broke.
        SCOPED_TRACE(testing::Message() << "type " << caso.Tipo << " volumes "
                                        << QStringList([&] {
                                               QStringList l;
                                               for (int s : caso.Volumes)
                                                   l << QString::number(s);
                                               return l;
                                           }())
                                               .join(',')
                                               .toStdString());
        Pedido(codigo, caso.Tipo, caso.Guardado, caso.Volumes);
        TSaida s(codigo);
        s.AtualizarStatus();
        EXPECT_EQ(s.Status()->Codigo(), caso.Esperado);
        EXPECT_EQ(Numero(QString("select cdSaidaStatus from tbSaida where cdSaida = %1").arg(codigo)), caso.Esperado);
        EXPECT_EQ(s.Status()->Nome(),
                  Texto(QString("select nmSaidaStatus from tbSaidaStatus where cdSaidaStatus = %1").arg(caso.Esperado)));
        // An order counts as integrated exactly when its rolled-up status is 4 or more.
        EXPECT_EQ(s.Integrada(), caso.Esperado >= 4);
    }
}

TEST_F(TSaidaTest, CancellationRefusalsAndWhatItCancels)
{
    struct TRecusa {
        QList<int> Volumes;
        QString Mensagem;
    };
    const TRecusa recusas[] = {
        {{8, 9}, "Operação não permitida!\r\nEsta Saída já foi Finalizada!"},
        {{11, 11}, "Operação não permitida!\r\nEsta Saída já foi Cancelada!"},
        {{}, "Operação inválida!\r\nEsta Saída não possui volumes para ser cancelada. Tente Excluir a Saída"},
    };
    // Every refusal case stores the order with status 1 and a fresh code from 901 up.
    qint64 codigo = 900;
    for (const TRecusa& r : recusas) {
        ++codigo;
        SCOPED_TRACE(r.Mensagem.toStdString());
        Pedido(codigo, 1, 1, r.Volumes);
        QString antes = Estado();
        TSaida s(codigo);
        EXPECT_EQ(Erro([&] { s.Cancelar(historico); }), r.Mensagem);
        // The snapshot holds "S<code>=1" from Pedido, and a refused cancel may still store the
        // roll-up. Only that status is swapped in, and every other table must match the snapshot.
        // When the roll-up gives 1, the replace changes nothing.
        EXPECT_EQ(Estado(), antes.replace(QString("S%1=1").arg(codigo),
                                          QString("S%1=%2").arg(codigo).arg(s.Status()->Codigo())))
            << "only the roll-up is stored";
    }

    // a mix: only the volumes neither loaded, in transit, delivered nor cancelled are cancelled
    Pedido(950, 1, 1, {8, 4, 11, 10});
    TSaida mistura(950);
    mistura.Cancelar(historico);
    // Only 9502, in status 4, moves to 11; statuses 8, 11 and 10 stay as they were, and one ERP
    // integration row is written.
    EXPECT_EQ(Volumes(950), "9501=8 9502=11 9503=11 9504=10");
    EXPECT_EQ(Numero("select count(*) from tbIntegracaoSaidaERP where cdSaida = 950"), 1);

    // an order in dispatch may be cancelled
    Pedido(960, 1, 4, {7, 7});
    TSaida expedicao(960);
    expedicao.Cancelar(historico);
    EXPECT_EQ(Volumes(960), "9601=11 9602=11");
    EXPECT_EQ(expedicao.Status()->Codigo(), 6);
    // The ERP row carries the order's new status 6.
    EXPECT_EQ(Texto("select cdSaidaStatus::text from tbIntegracaoSaidaERP where cdSaida = 960"), "6");
}

TEST_F(TSaidaTest, DeleteOnlyWithoutVolumesAndReplenishmentOnlyNotStarted)
{
    // Order 700 has products but no volumes; 701 has one volume, 7011, which is what blocks its
    // deletion.
    Pedido(700, 1, 1, {});
    Sql("insert into tbSaidaProduto values (700, 100, 20, 10), (700, 200, 5, 1)");
    Pedido(701, 1, 1, {1});
    const QString antes = Estado();
    EXPECT_EQ(Erro([this] { TSaida::Excluir(701, historico); }),
              "Operação não permitida!\rEsta Saída já foi processada e não pode ser excluída. Tente Cancelar a Saída.");
    // The refusal changes nothing anywhere in the snapshot.
    EXPECT_EQ(Estado(), antes);

    TSaida::Excluir(700, historico);
    EXPECT_EQ(Numero("select count(*) from tbSaida where cdSaida = 700"), 0);
    EXPECT_EQ(Numero("select count(*) from tbSaidaProduto where cdSaida = 700"), 0);
    // The deletion leaves one history row with function 30, the order code and the text
    // "Excluída".
    EXPECT_EQ(Texto("select format('%s:%s:%s', cdFuncao, cdRegistro, Observacao) from tbHistorico"), "30:700:Excluída");

    // Two replenishment orders (type 3) that differ only in stored status: 710 in status 2
    // survives ExcluirRessuprimento, and 711 in status 1 is deleted.
    Pedido(710, 3, 2, {});
    Pedido(711, 3, 1, {});
    TSaida::ExcluirRessuprimento(710);
    TSaida::ExcluirRessuprimento(711);
    EXPECT_EQ(Texto("select string_agg(cdSaida::text, ' ' order by cdSaida) from tbSaida where cdSaida in (710, 711)"),
              "710");

    // deleting the volumes takes their reservations with them, and only theirs
    Sql("insert into tbEstoqueReserva (cdEstoqueTipo, cdEndereco, cdLote, cdReservaMotivo, cdRegistro, qtReservada) values "
        "(4, 1, 1, 1, 7011, 5), (4, 1, 1, 1, 99, 3)");
    TSaida(701).ExcluirVolumes();
    EXPECT_EQ(Volumes(701), "");
    EXPECT_EQ(Texto("select string_agg(cdRegistro::text, ' ') from tbEstoqueReserva"), "99");
}

TEST_F(TSaidaTest, StagesPushedToTheVolumes)
{
    // Volumes 7001 to 7004 get statuses 1, 2, 1 and 11, so the history should hold 7001 and 7003
    // only.
    Pedido(700, 1, 1, {1, 2, 1, 11});
    TSaida s(700);
    s.RegistrarProcessamento(historico);
    EXPECT_EQ(Texto("select string_agg(cdVolume::text, ' ' order by cdVolume) from tbSaidaVolumeHistorico"), "7001 7003")
        << "only the volumes in status 1";

    // Stages move the live volumes 6 → 7 → 8 → 9 → 10, and the cancelled volume 7203 stays at 11
    // through every step.
    Pedido(720, 1, 3, {6, 6, 11});
    TSaida t(720);
    t.RegistrarEmExpedicao(historico);
    EXPECT_EQ(Volumes(720), "7201=7 7202=7 7203=11");
    t.RegistrarCarregamento(historico);
    EXPECT_EQ(Volumes(720), "7201=8 7202=8 7203=11");
    t.RegistrarEmExpedicao(historico); // a load sent back a stage
    EXPECT_EQ(Volumes(720), "7201=7 7202=7 7203=11");
    t.RegistrarCarregamento(historico);
    t.RegistrarEmTransito(historico);
    EXPECT_EQ(Volumes(720), "7201=9 7202=9 7203=11");
    t.RegistrarEntrega(historico);
    EXPECT_EQ(Volumes(720), "7201=10 7202=10 7203=11");
    // After delivery the order's stored status has rolled up to 5.
    EXPECT_EQ(Numero("select cdSaidaStatus from tbSaida where cdSaida = 720"), 5);

    // a failing volume refuses the whole step: the volumes before it keep their status
    Pedido(730, 1, 3, {6, 3});
    // 7301 could move to 7 but 7302 is still in 3, and the step is undone as a whole, so 7301 is
    // back at 6.
    EXPECT_EQ(Erro([&] { TSaida(730).RegistrarEmExpedicao(historico); }),
              "Operação inválida!\rEste Volume precisa ser Separado/Conferido antes de ser Registrado na Expedição.");
    EXPECT_EQ(Volumes(730), "7301=6 7302=3");
}

// The order search: a code (or a document) makes the dates no filter, one date stands for both,
// orders without a live volume with lines never appear; volumes, weights and cubage per order
// and per client.
TEST_F(TSaidaTest, SearchFiltersAndSumsPerOrderAndClient)
{
    Pedido(700, 1, 4, {7, 11});  // 02/03/2026, client 5 (route 1)
    Pedido(701, 1, 3, {3});
    Sql("update tbSaida set dtSaida = '2026-03-05' where cdSaida = 701");
    Pedido(702, 1, 1, {});       // no volume
    Pedido(703, 1, 6, {11});     // every volume cancelled
    // Volume 7001 gets box 9001 of box type 1. Every order gets one line of product 100. Volume
    // lines go to 7001 and 7002 of order 700, 7011 of order 701 and 7031 of the cancelled volume
    // of order 703.
    Sql("update tbSaidaVolume set cdCaixaTipo = 1, cdCaixa = 9001 where cdVolume = 7001;"
        "insert into tbSaidaProduto select cdSaida, 100, 20, 10 from tbSaida;"
        "insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada, qtAtendida, qtEmbalagem) values "
        "  (7001, 100, 20, 20, 10), (7002, 100, 10, 10, 10), (7011, 200, 4, 4, 1), (7031, 100, 5, 5, 10)");

    // Joins the CdSaida column of every row with '|', in row order.
    const auto codigos = [](const DataPacket& p) { return ColunaDoPacote(p, "CdSaida"); };
    // Pesquisar takes twelve text filters; this helper fills only the code and the two dates and
    // leaves the rest empty.
    const auto todos = [](const QString& codigo, const QString& inicial, const QString& final_) {
        return TSaida::Pesquisar(codigo, inicial, final_, "", "", "", "", "", "", "", "", "");
    };
    EXPECT_EQ(codigos(todos("", "", "")), "700|701");
    EXPECT_EQ(codigos(todos("", "05/03/2026", "")), "701");
    EXPECT_EQ(codigos(todos("", "", "02/03/2026")), "700");
    EXPECT_EQ(codigos(todos("700", "05/03/2026", "05/03/2026")), "700") << "the code wins over the dates";
    // The fifth filter matches the box code 9001 set on volume 7001, so only order 700 comes back.
    EXPECT_EQ(codigos(TSaida::Pesquisar("", "", "", "", "9001", "", "", "", "", "", "", "")), "700");
    // Route 2 matches nothing, since the seeded client is on route 1.
    EXPECT_EQ(codigos(TSaida::Pesquisar("", "", "", "", "", "", "2", "", "", "", "", "")), "");
    EXPECT_EQ(codigos(TSaida::Pesquisar("", "", "", "", "", "", "", "", "", "", "3", "")), "701");
    // A date in dd/MM/yyyy form that does not exist, like 31 February, is refused rather than
    // rolled over.
    EXPECT_EQ(Erro([&] { todos("", "31/02/2026", ""); }), "Data Inicial inválida!");
    EXPECT_EQ(Erro([] { TSaida::Pesquisar("", "", "", "", "", "", "x", "", "", "", "", ""); }), "Rota Inicial inválida!");

    const DataPacket p = todos("", "", "");
    // Row 0 is checked to be order 700 before its sums are read by field name.
    const int l = 0;
    ASSERT_EQ(p.Texto(l, p.IndiceCampoObrigatorio("CdSaida")), "700");
    const auto valor = [&](const char* campo) { return p.Texto(l, p.IndiceCampoObrigatorio(campo)); };
    const auto real = [&](const char* campo) { return p.Numero(l, p.IndiceCampoObrigatorio(campo)); };
    // Order 700 has two volumes, one in dispatch (7) and one cancelled (11).
    EXPECT_EQ(valor("qtVolumes"), "2");
    EXPECT_EQ(valor("qtExpedicao"), "1");
    EXPECT_EQ(valor("qtCancelado"), "1");
    EXPECT_EQ(valor("CxaPla"), "1");
    EXPECT_EQ(valor("CxaFec"), "1");
    // the box volume: its type's cubage 24000 and weight 500 + 20 / 10 x 30; the cancelled one counts none
    EXPECT_DOUBLE_EQ(real("VolFrac"), 0.024);
    EXPECT_DOUBLE_EQ(real("VolFech"), 0);
    EXPECT_DOUBLE_EQ(real("PesoFrac"), 0.56);
    EXPECT_DOUBLE_EQ(real("Peso"), 0.56);
    // client 5's two orders: with 701's closed box (1 pack of 1 x 500 g, 1280 cm3)
    EXPECT_EQ(valor("TotSaidaCli"), "2");
    EXPECT_EQ(valor("TotVolCli"), "3");
    // 0.56 from order 700's box volume plus 0.50 from order 701's pack of product 200.
    EXPECT_DOUBLE_EQ(real("PesoCli"), 1.06);
    EXPECT_DOUBLE_EQ(real("VolFechCli"), 0.00128);
    // With only order 700 selected, the client totals count that order alone.
    EXPECT_EQ(ColunaDoPacote(todos("700", "", ""), "TotSaidaCli"), "1") << "per client over the selected orders";
}

TEST_F(TSaidaTest, ListsAndChecksOfAnOrder)
{
    // Volume 7001 is in status 3, 7002 in 7 and 7003 is cancelled. The load 40 has volume 7002
    // conferred and the order is put on that load.
    Pedido(700, 2, 3, {3, 7, 11});
    Sql("insert into tbSaidaProduto values (700, 100, 30, 10), (700, 200, 6, 1);"
        "insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada, qtAtendida, qtEmbalagem) values "
        "  (7001, 100, 10, 10, 10), (7002, 100, 20, 20, 10), (7002, 200, 6, 5, 1);"
        "insert into tbSaidaVolumeConferencia values (7001, 1, 2, null, 10, 4);"
        "insert into tbSaidaVolumeLote values (7002, 3, 4, 2, 5, 5);"
        "insert into tbCarga (cdCarga, cdCargaStatus) values (40, 1); update tbSaida set cdCarga = 40 where cdSaida = 700;"
        "insert into tbCargaConferencia values (40, 7002)");
    TSaida s(700);
    // Without the picking-mask parameter the item list is empty.
    EXPECT_EQ(s.ListarItens().RecordCount(), 0) << "no endMascaraPicking parameter";
    Sql("insert into tbParametro values (9001, 'endMascaraPicking', 'L.00.00.000;0;_')");
    const DataPacket itens = s.ListarItens();
    EXPECT_EQ(ColunaDoPacote(itens, "endMascaraPicking"), "L.00.00.000;0;_|L.00.00.000;0;_");
    EXPECT_EQ(ColunaDoPacote(itens, "cdProduto"), "100|200");
    // Product 100 sums 10 + 20 over two volumes, and product 200 has 5 of 6 attended.
    EXPECT_EQ(ColunaDoPacote(itens, "qtAtendida"), "30|5");
    EXPECT_EQ(ColunaDoPacote(itens, "nmEndereco"), "01010101|01010102");
    // Attended quantity times the product's unit volume from the seed: 30 × 160 = 4800 and 5 ×
    // 1280 = 6400.
    EXPECT_EQ(ColunaDoPacote(itens, "Volume"), "4800|6400");
    EXPECT_EQ(ColunaDoPacote(s.ListarItensCrossDocking(), "qtAtendida"), "24|5") << "4 counted + 20 of the volume in 7";
    const DataPacket doca = s.ListarVolumesConferenciaCarga();
    EXPECT_EQ(ColunaDoPacote(doca, "cdVolume"), "7002");
    EXPECT_EQ(ColunaDoPacote(doca, "Conferido"), "7002");
    EXPECT_EQ(ColunaDoPacote(doca, "nmEnderecoSetor"), "Medicamentos");
    const DataPacket expedicao = TSaida::ListarVolumesEmExpedicao();
    EXPECT_EQ(ColunaDoPacote(expedicao, "qtVolumes"), "2");
    EXPECT_EQ(ColunaDoPacote(expedicao, "qtExpedicao"), "1");
    EXPECT_EQ(ColunaDoPacote(expedicao, "nmCliente"), "Drogaria São José");
    EXPECT_EQ(ColunaDoPacote(TSaida::ListarSaidasCliente(5), "CdSaida"), "700");
    EXPECT_EQ(ColunaDoPacote(TSaida::ListarSaidasProdutoCliente(7002), "NmLote"), "L3");

    // Volume 7002 is expected to match sector 1 (Medicamentos) and not sector 2.
    EXPECT_TRUE(TSaida::EtqFracionadaPorSetor(7002, 1));
    EXPECT_FALSE(TSaida::EtqFracionadaPorSetor(7002, 2));
    EXPECT_TRUE(TSaida::ProdutoSemPicking(700));
    // Product 300 has no address of its own; adding it to 7001 with stock at '01010101' turns the
    // check false.
    Sql("insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada, qtAtendida, qtEmbalagem) values (7001, 300, 4, 4, 4);"
        "insert into Estoque (Localizacao, Cod_Prod, Lote, Quantidade) values ('01010101', 300, 'L5', 8)");
    EXPECT_FALSE(TSaida::ProdutoSemPicking(700));

    // Volume 7001 in status 3 leaves one order pending; moving it to 4 clears the check, and Erro
    // returns an empty string when nothing is thrown.
    EXPECT_EQ(Erro([] { TSaida::VerificarPendenciasCrossDocking(); }),
              "Operação inválida!\r\nExistem 1 Saídas com a separação pendente. Finalize essas separações antes de processar "
              "novas Saídas.");
    Sql("update tbSaidaVolume set cdVolumeStatus = 4 where cdVolume = 7001");
    EXPECT_EQ(Erro([] { TSaida::VerificarPendenciasCrossDocking(); }), "");
}
