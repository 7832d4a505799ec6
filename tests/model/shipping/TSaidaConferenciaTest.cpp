// The outbound checking tracking and analysis lists against a real database, on one small
// warehouse whose figures are worked out by hand in the comments and tables below.
#include "model/shipping/TSaida.h"

#include "foundation/core/EVexaErro.h"
#include "support/TAmbienteTeste.h"
#include "support/uTesteDados.h"

[[maybe_unused]] static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
[[maybe_unused]] static void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << "\n    " << l.join(QStringLiteral("\n    ")).toStdString();
}

namespace {

// Sectors 1 Genéricos and 2 Perfumaria; products 10 (sector 1, batches 110 "L10" and 111
// "M10"), 20 (sector 2, batch 120) and 30 (no address, no sector, batch 130); routes 1 NORTE
// (clients 1 FARMÁCIA UM and 2 DROGARIA DOIS), 2 SUL (client 3 BOTICA TRÊS) and 3 LESTE
// (client 4 LOJA QUATRO).
//
// Orders of 10/03/2025 (104: 11/03/2025; 107: 28/02/2025) and their volumes (batch lines as
// product:requested/served, checking rows as units so far):
//   100 client 1, items 10x10 20x5: 1001 status 6 (10:10/10, a stale checking row of 99),
//       1002 status 8 (20:5/5)                         -> complete
//   101 client 1, item 10x12: 1011 status 5 (10:8/0, checking rows 3 + 2), 1012 status 9
//       (10:4/4, in transit: no part in the tracking)  -> pending
//   102 client 2 (cancelled order), item 10x9: 1021 status 7 (10:6/6), 1022 cancelled (10:3),
//       1023 re-checked (102, no lines)               -> complete
//   103 client 3, items 20x2 30x4: 1031 status 3 (20:2/0, 30:4/0)  -> pending
//   104 client 1, item 10x7: 1041 status 6 (10:7/7)
//   105 client 2, item 20x0 (asks for nothing); 106 client 2 without items; 107 client 4,
//       item 10x5: 1071 status 10 (10:5/5)
const char* const Armazem = R"(
insert into tbEnderecoSetor (cdEnderecoSetor, nmEnderecoSetor, cdProdutoControle) values
  (1, 'Genéricos', 1), (2, 'Perfumaria', 2);
insert into tbEndereco (cdEndereco, nmEndereco, cdEnderecoSetor, cdEnderecoTipo) values
  (1, '010101001', 1, 1), (2, '020304005', 2, 1);
insert into tbProduto (cdProduto, nmProduto, cdEndereco) values (10, 'DIPIRONA', 1), (20, 'SHAMPOO', 2), (30, 'FRALDA', null);
insert into tbLote (cdLote, cdProduto, nmLote, dtVencimento) values
  (110, 10, 'L10', '2027-01-31'), (111, 10, 'M10', '2027-05-31'), (120, 20, 'L20', '2026-12-31'), (130, 30, 'L30', null);
insert into tbCaixaTipo (cdCaixaTipo, nmCaixaTipo) values (1, 'Caixa Plástica');
insert into tbRota (cdRota, nmRota, cdRotaStatus) values (1, 'NORTE', 1), (2, 'SUL', 1), (3, 'LESTE', 1);
insert into tbCliente (cdCliente, nmCliente, cdRota) values
  (1, 'FARMÁCIA UM', 1), (2, 'DROGARIA DOIS', 1), (3, 'BOTICA TRÊS', 2), (4, 'LOJA QUATRO', 3);
insert into tbSaida (cdSaida, dtSaida, nrDocumento, cdSaidaTipo, cdSaidaStatus, cdCliente, cdCarga) values
  (100, '2025-03-10', 'PV100', 1, 4, 1, 7), (101, '2025-03-10', 'PV101', 1, 3, 1, null),
  (102, '2025-03-10', 'PV102', 1, 6, 2, null), (103, '2025-03-10', 'PV103', 2, 3, 3, null),
  (104, '2025-03-11', 'PV104', 1, 4, 1, null), (105, '2025-03-10', 'PV105', 1, 1, 2, null),
  (106, '2025-03-10', 'PV106', 1, 1, 2, null), (107, '2025-02-28', 'PV107', 1, 5, 4, null);
insert into tbSaidaProduto (cdSaida, cdProduto, qtSolicitada) values
  (100, 10, 10), (100, 20, 5), (101, 10, 12), (102, 10, 9), (103, 20, 2), (103, 30, 4), (104, 10, 7),
  (105, 20, 0), (107, 10, 5);
insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) values
  (1001, 100, 1, 1, 6), (1002, 100, 2, 0, 8), (1011, 101, 1, 1, 5), (1012, 101, 2, 1, 9),
  (1021, 102, 1, 1, 7), (1022, 102, 2, 1, 11), (1023, 102, 3, 1, 102), (1031, 103, 1, 1, 3),
  (1041, 104, 1, 1, 6), (1071, 107, 1, 1, 10);
insert into tbSaidaVolumeLote (cdVolume, cdLote, cdEstoqueTipo, qtSolicitada, qtAtendida) values
  (1001, 110, 4, 10, 10), (1002, 120, 4, 5, 5), (1011, 110, 4, 8, 0), (1012, 110, 4, 4, 4),
  (1021, 110, 4, 6, 6), (1022, 110, 4, 3, 3), (1031, 120, 4, 2, 0), (1031, 130, 4, 4, 0),
  (1041, 110, 4, 7, 7), (1071, 110, 4, 5, 5);
insert into tbSaidaVolumeConferencia (cdVolume, cdLote, cdEstoqueTipo, qtSolicitada, qtConferida) values
  (1001, 110, 4, 10, 99), (1011, 110, 4, 8, 3), (1011, 110, 4, 8, 2);
)";

class TSaidaConferenciaTest : public TAmbienteTeste {
protected:
    void SetUp() override
    {
        TAmbienteTeste::SetUp();
        CriarBanco();
        ExecutarNoServidor(NomeBanco, QString::fromUtf8(Armazem));
        CriarDmPrincipal();
    }
    void Sql(const char* sql) { ExecutarNoServidor(NomeBanco, QString::fromUtf8(sql)); }
};

} // namespace

TEST_F(TSaidaConferenciaTest, TrackingPerRouteCountsVolumesOrdersAndClientsOfTheDayAndSector)
{
    const QString colunas = "cdRota:Integer,nmRota:String,qtClientes:Integer,qtClientesConferidos:Integer,"
                            "qtSaidas:Integer,qtSaidasConferidas:Integer,qtVolumes:Integer,"
                            "qtVolumesConferidos:Integer,qtUnidades:Integer,qtUnidadesConferidas:Integer";
    const struct {
        const char *data, *setor;
        QStringList esperado;
    } casos[] = {
        // route 1: client 1 (100 complete 10+5 of 15, 101 pending 5 of 8) and client 2 (102
        // complete 6 of 6); route 2: 103 pending, nothing checked. 1012, 1022, 1023 take no part.
        {"10/03/2025", "", {"1|NORTE|2|1|3|2|4|3|29|26", "2|SUL|1|0|1|0|1|0|6|0"}},
        // sector 1: only the lines of product 10 count; 1002 and 1031 have none
        {"10/03/2025", "1", {"1|NORTE|2|1|3|2|3|2|24|21"}},
        {" 10/03/2025 ", "2", {"1|NORTE|1|1|1|1|1|1|5|5", "2|SUL|1|0|1|0|1|0|2|0"}},
        // an empty date edit is every day: 104 joins client 1, 107's volume is delivered
        {"  /  /    ", "%", {"1|NORTE|2|1|4|3|5|4|36|33", "2|SUL|1|0|1|0|1|0|6|0"}},
        {"12/03/2025", "", {}},
    };
    for (const auto& c : casos) {
        const DataPacket p = TSaida::AcompanharConferencia(c.data, c.setor);
        EXPECT_EQ(CamposDoPacote(p), colunas);
        EXPECT_EQ(LinhasExibidas(p), c.esperado) << c.data << " / " << c.setor;
    }
}

TEST_F(TSaidaConferenciaTest, TrackingDrillsDownToClientsOrdersAndVolumes)
{
    EXPECT_EQ(LinhasExibidas(TSaida::AcompanharConferenciaRota("10/03/2025", "", 1)),
              QStringList({"2|DROGARIA DOIS|1|1|1|1|6|6", "1|FARMÁCIA UM|2|1|3|2|23|20"}));
    EXPECT_EQ(LinhasExibidas(TSaida::AcompanharConferenciaRota("10/03/2025", "", 3)), QStringList());

    const DataPacket pedidos = TSaida::AcompanharConferenciaCliente("10/03/2025", "", 1);
    EXPECT_EQ(CamposDoPacote(pedidos), "cdSaida:Largeint,dtSaida:DateTime,nrDocumento:String,nmSaidaTipo:String,"
                               "qtVolumes:Integer,qtVolumesConferidos:Integer,qtUnidades:Integer,"
                               "qtUnidadesConferidas:Integer");
    EXPECT_EQ(LinhasExibidas(pedidos, {"cdSaida", "nrDocumento", "nmSaidaTipo", "qtVolumes", "qtVolumesConferidos",
                               "qtUnidades", "qtUnidadesConferidas"}),
              QStringList({"100|PV100|Venda|2|2|15|15", "101|PV101|Venda|1|0|8|5"}));
    EXPECT_EQ(LinhasExibidas(TSaida::AcompanharConferenciaCliente("", "1", 1), {"cdSaida", "qtUnidades"}),
              QStringList({"100|10", "101|8", "104|7"}));

    // volumes of one order whatever its day and sector; 1012 is in transit
    const DataPacket volumes = TSaida::AcompanharConferenciaSaida(101);
    EXPECT_EQ(CamposDoPacote(volumes), "cdVolume:Largeint,nrVolume:Integer,nmCaixaTipo:String,nmVolumeStatus:String,"
                               "nmEnderecoSetor:String,Pendente:Integer,qtUnidades:Integer,"
                               "qtUnidadesConferidas:Integer");
    EXPECT_EQ(LinhasExibidas(volumes), QStringList({"1011|1|Caixa Plástica|Em Conferência|Genéricos|1|8|5"}));
    EXPECT_EQ(LinhasExibidas(TSaida::AcompanharConferenciaSaida(100)),
              QStringList({"1001|1|Caixa Plástica|Conferido|Genéricos|0|10|10",
                           "1002|2|Caixa Fechada|Carregado|Perfumaria|0|5|5"}));
    // the greatest sector name of the volume's products (product 30 has none)
    EXPECT_EQ(LinhasExibidas(TSaida::AcompanharConferenciaSaida(103), {"nmEnderecoSetor", "Pendente", "qtUnidades"}),
              QStringList({"Perfumaria|1|6"}));
}

TEST_F(TSaidaConferenciaTest, TrackingDateWithDigitsMustBeADate)
{
    for (const char* data : {"31/02/2025", "10/03/2025x", "2025"}) {
        EXPECT_EQ(MensagemDoErro([&] { TSaida::AcompanharConferencia(data, ""); }), "Data da Saída inválida!") << data;
        EXPECT_EQ(MensagemDoErro([&] { TSaida::AcompanharConferenciaRota(data, "", 1); }), "Data da Saída inválida!");
        EXPECT_EQ(MensagemDoErro([&] { TSaida::AcompanharConferenciaCliente(data, "", 1); }),
                  "Data da Saída inválida!");
    }
}

TEST_F(TSaidaConferenciaTest, AnalysisPerClientListsTheVolumesOfTheMatchingOrders)
{
    const DataPacket todos = TSaida::RelAnalisePorCliente("01/03/2025", "11/03/2025", "%", "%", "%", "%", 0, 99);
    EXPECT_EQ(CamposDoPacote(todos), "CdCliente:Integer,NmCliente:String,CdSaida:Largeint,DtSaida:DateTime,"
                             "NmSaidaTipo:String,NmSaidaStatus:String,CdCarga:Integer,CdRota:Integer,NmRota:String,"
                             "CdVolume:Largeint,NrVolume:Integer,NmCaixaTipo:String,NmVolumeStatus:String");
    // by client name, date, order and volume number; every volume whatever its status
    EXPECT_EQ(LinhasExibidas(todos, {"NmCliente", "CdSaida", "NmSaidaTipo", "NmSaidaStatus", "CdCarga", "NmRota", "NrVolume",
                             "NmCaixaTipo", "NmVolumeStatus"}),
              QStringList({"BOTICA TRÊS|103|Cross Docking|Em Andamento||SUL|1|Caixa Plástica|Em Separação",
                           "DROGARIA DOIS|102|Venda|Cancelada||NORTE|1|Caixa Plástica|Em Expedição",
                           "DROGARIA DOIS|102|Venda|Cancelada||NORTE|2|Caixa Plástica|Cancelado",
                           "DROGARIA DOIS|102|Venda|Cancelada||NORTE|3|Caixa Plástica|Reconferido",
                           "FARMÁCIA UM|100|Venda|Em Expedição|7|NORTE|1|Caixa Plástica|Conferido",
                           "FARMÁCIA UM|100|Venda|Em Expedição|7|NORTE|2|Caixa Fechada|Carregado",
                           "FARMÁCIA UM|101|Venda|Em Andamento||NORTE|1|Caixa Plástica|Em Conferência",
                           "FARMÁCIA UM|101|Venda|Em Andamento||NORTE|2|Caixa Plástica|Em Trânsito",
                           "FARMÁCIA UM|104|Venda|Em Expedição||NORTE|1|Caixa Plástica|Conferido"}));

    const struct {
        const char *inicial, *final_, *tipo, *status, *setor, *cliente;
        int rotaInicial, rotaFinal;
        const char* volumes;
    } casos[] = {
        {"10/03/2025", "10/03/2025", "%", "%", "%", "%", 2, 3, "1031"},
        {"10/03/2025", "10/03/2025", "1", "%", "%", "%", 0, 99, "1021|1022|1023|1001|1002|1011|1012"},
        {"10/03/2025", "10/03/2025", "%", "3", "%", "%", 0, 99, "1031|1011|1012"},
        // a product of sector 2 in the order; a product without a sector matches only "%"
        {"10/03/2025", "10/03/2025", "%", "%", "2", "%", 0, 99, "1031|1001|1002"},
        {"10/03/2025", "11/03/2025", "%", "%", "1", "1", 0, 99, "1001|1002|1011|1012|1041"},
        {"28/02/2025", "28/02/2025", "%", "%", "%", "%", 3, 3, "1071"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ColunaDoPacote(TSaida::RelAnalisePorCliente(c.inicial, c.final_, c.tipo, c.status, c.setor, c.cliente,
                                                              c.rotaInicial, c.rotaFinal),
                                 "CdVolume"),
                  c.volumes)
            << c.inicial << " " << c.tipo << " " << c.status << " " << c.setor << " " << c.rotaInicial;
    EXPECT_EQ(MensagemDoErro([] { TSaida::RelAnalisePorCliente("", "10/03/2025", "%", "%", "%", "%", 0, 9); }),
              "'' não é uma data válida");
}

TEST_F(TSaidaConferenciaTest, CrossDockingServiceOfOneProduct)
{
    // 200: picked (status 4), nothing checked yet: its served units. 201: being checked: the
    // units checked of product 10's batches (3 + 1; product 20's row does not count). 202:
    // printed only: 0. 203 is a sale; 204's volume is already in dispatch.
    Sql(R"(
insert into tbSaida (cdSaida, dtSaida, cdSaidaTipo, cdSaidaStatus, cdCliente) values
  (200, '2025-03-12', 2, 3, 1), (201, '2025-03-12', 2, 3, 2), (202, '2025-03-13', 2, 2, 1),
  (203, '2025-03-12', 1, 3, 1), (204, '2025-03-12', 2, 4, 3);
insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) values
  (2001, 200, 1, 1, 4), (2011, 201, 1, 1, 5), (2012, 201, 2, 1, 2), (2021, 202, 1, 1, 2),
  (2031, 203, 1, 1, 4), (2041, 204, 1, 1, 7);
insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada, qtAtendida) values
  (2001, 10, 6, 5), (2011, 10, 8, 0), (2011, 20, 2, 0), (2012, 10, 8, 0), (2021, 10, 4, 0), (2031, 10, 9, 9),
  (2041, 10, 2, 2);
insert into tbSaidaVolumeConferencia (cdVolume, cdLote, cdEstoqueTipo, qtSolicitada, qtConferida) values
  (2011, 110, 4, 8, 3), (2011, 111, 4, 8, 1), (2011, 120, 4, 2, 2);
)");
    const DataPacket p = TSaida::RelatorioAtendimentoCrossDocking(10);
    EXPECT_EQ(CamposDoPacote(p), "cdCliente:Integer,nmCliente:String,cdSaida:Largeint,dtSaida:DateTime,"
                         "qtSolicitada:Integer,qtAtendida:Integer");
    // 201's two volumes ask for the same units: one row with the higher status
    EXPECT_EQ(LinhasExibidas(p, {"nmCliente", "cdSaida", "dtSaida", "qtSolicitada", "qtAtendida"}),
              QStringList({"DROGARIA DOIS|201|12/03/2025|8|4", "FARMÁCIA UM|200|12/03/2025|6|5",
                           "FARMÁCIA UM|202|13/03/2025|4|0"}));
}

TEST_F(TSaidaConferenciaTest, ShipmentsOfOneProductPerOrderAndBatch)
{
    Sql("insert into tbSaidaVolumeLote (cdVolume, cdLote, cdEstoqueTipo, qtSolicitada, qtAtendida) values "
        "(1001, 111, 4, 2, 1)");
    const DataPacket p = TSaida::RelatorioSaidaPorProduto(10, "", "10/03/2025", "10/03/2025");
    EXPECT_EQ(CamposDoPacote(p), "cdSaida:Largeint,dtSaida:DateTime,cdCliente:Integer,nmCliente:String,qtSolicitada:Integer,"
                         "ttlSaida:Integer,ttlSolicitado:Integer,cdVolume:Largeint,nrVolume:Integer,"
                         "nmVolumeStatus:String,nmLote:String,dtVencimento:DateTime,qtAtendida:Integer,"
                         "ttlVolume:Integer,ttlAtendido:Integer");
    // three order lines (10 + 12 + 9); 102 is cancelled: no volume lines; 1022 is cancelled
    const QStringList colunas = {"cdSaida", "qtSolicitada", "ttlSaida", "ttlSolicitado", "cdVolume", "nmVolumeStatus",
                                 "nmLote", "dtVencimento", "qtAtendida", "ttlVolume", "ttlAtendido"};
    QStringList linhas = LinhasExibidas(p, colunas);
    linhas.sort();
    EXPECT_EQ(linhas, QStringList({"100|10|3|31|1001|Conferido|L10|31/01/2027|10|4|15",
                                   "100|10|3|31|1001|Conferido|M10|31/05/2027|1|4|15",
                                   "101|12|3|31|1011|Em Conferência|L10|31/01/2027|0|4|15",
                                   "101|12|3|31|1012|Em Trânsito|L10|31/01/2027|4|4|15", "102|9|3|31||||||4|15"}));
    EXPECT_EQ(LinhasExibidas(TSaida::RelatorioSaidaPorProduto(10, "M%", "10/03/2025", "10/03/2025"), colunas),
              QStringList({"100|10|3|31|1001|Conferido|M10|31/05/2027|1|1|1", "101|12|3|31||||||1|1",
                           "102|9|3|31||||||1|1"}));
    EXPECT_EQ(MensagemDoErro([] { TSaida::RelatorioSaidaPorProduto(10, "", "11/03/2025", "10/03/2025"); }),
              "Datas inválidas!\rA Data Inicial não pode ser maior que a Data Final");
    EXPECT_EQ(MensagemDoErro([] { TSaida::RelatorioSaidaPorProduto(10, "", "", "10/03/2025"); }),
              "Data Inicial inválida!");
}

TEST_F(TSaidaConferenciaTest, ServiceLevelPerOrderReadsRouteBoundsTheRightWayRound)
{
    // requested against the served units of volumes in dispatch to delivered: 100 5 of 15,
    // 101 4 of 12, 102 6 of 9, 103 0 of 6, 104 0 of 7 (checked only), 105 asks for nothing
    // (0, never a division by zero), 106 has no items (left out), 107 5 of 5
    const DataPacket p = TSaida::SaidaMovimentacao(0, 0, 0, 0, 0, "", "  /  /    ");
    EXPECT_EQ(CamposDoPacote(p), "CdSaida:Largeint,CdCliente:Integer,NmCliente:String,DtSaida:String,"
                         "nmSaidaStatus:String,QtSolicitada:Integer,QtAtendida:Integer,PercAtendimento:BCD");
    // by the date's text: day of the month first
    EXPECT_EQ(LinhasExibidas(p, {"CdSaida", "DtSaida", "nmSaidaStatus", "QtSolicitada", "QtAtendida", "PercAtendimento"}),
              QStringList({"100|10-03-2025|Em Expedição|15|5|33,33", "101|10-03-2025|Em Andamento|12|4|33,33",
                           "102|10-03-2025|Cancelada|9|6|66,67", "105|10-03-2025|Não Iniciada|0|0|0,00",
                           "103|10-03-2025|Em Andamento|6|0|0,00", "104|11-03-2025|Em Expedição|7|0|0,00",
                           "107|28-02-2025|Finalizada|5|5|100,00"}));

    const struct {
        int cliente, tipo, status, rotaInicial, rotaFinal;
        const char *inicial, *final_, *saidas;
    } casos[] = {
        // routes: clients 1 and 2 on 1, client 3 on 2, client 4 on 3; 0 is no bound
        {0, 0, 0, 1, 2, "10/03/2025", "10/03/2025", "100|101|102|105|103"},
        {0, 0, 0, 2, 0, "", "", "103|107"},
        {0, 0, 0, 0, 1, "", "", "100|101|102|105|104"},
        {0, 0, 0, 2, 2, "", "", "103"},
        {0, 0, 0, 3, 2, "", "", ""},
        {2, 0, 0, 0, 0, "", "", "102|105"},
        {0, 2, 0, 0, 0, "", "", "103"},
        {0, 0, 4, 0, 0, "", "", "100|104"},
        {0, 0, 0, 0, 0, "11/03/2025", "  /  /  ", "104"},
        {0, 0, 0, 0, 0, "  /  /  ", "28/02/2025", "107"},
    };
    for (const auto& c : casos) {
        const auto chamar = [&](auto funcao) {
            return ColunaDoPacote(funcao(c.cliente, c.tipo, c.status, c.rotaInicial, c.rotaFinal, c.inicial, c.final_),
                                  "CdSaida");
        };
        EXPECT_EQ(chamar(&TSaida::SaidaMovimentacao), c.saidas) << c.rotaInicial << "-" << c.rotaFinal << " " << c.inicial;
        EXPECT_EQ(chamar(&TSaida::SaidasLote), c.saidas) << c.rotaInicial << "-" << c.rotaFinal << " " << c.inicial;
    }
    EXPECT_EQ(MensagemDoErro([] { TSaida::SaidaMovimentacao(0, 0, 0, 0, 0, "32/01/2025", ""); }),
              "'32/01/2025' não é uma data válida");
}

TEST_F(TSaidaConferenciaTest, OrdersWithBatchColumnsAlwaysEmpty)
{
    const DataPacket p = TSaida::SaidasLote(1, 0, 0, 0, 0, "", "");
    EXPECT_EQ(CamposDoPacote(p), "CdSaida:Largeint,CdCliente:Integer,NmCliente:String,DtSaida:String,nmSaidaStatus:String,"
                         "QtSolicitada:Integer,QtAtendida:Integer,PercAtendimento:BCD,CdProduto:Largeint,"
                         "NmProduto:String,nmEnderecoSetor:String,NmLote:String,QtdLote:Integer");
    EXPECT_EQ(LinhasExibidas(p, {"CdSaida", "PercAtendimento", "CdProduto", "NmProduto", "nmEnderecoSetor", "NmLote", "QtdLote"}),
              QStringList({"100|33,33|||||", "101|33,33|||||", "104|0,00|||||"}));
    for (int c = 8; c < p.FieldCount(); ++c)
        for (int l = 0; l < p.RecordCount(); ++l)
            EXPECT_TRUE(p.Nulo(l, c)) << l << ":" << c;
}
