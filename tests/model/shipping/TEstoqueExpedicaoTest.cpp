// The dispatch monitor's figures on a small warehouse: tiles, tabs, filters and dates.
#include "TExpedicaoTeste.h"

#include "foundation/text/EConversao.h"
#include "foundation/text/TRelogio.h"
#include "foundation/data/TdmPrincipal.h"
#include "foundation/data/TConexao.h"
#include "model/receiving/TEstoqueExpedicao.h"
#include "model/receiving/TdmEstoqueExpedicao.h"

#include <map>

namespace {
// Orders of 2 to 4 March 2026 (and one each side), their volumes and product lines.
//   101 client 5  (route 1) status 2          102 client 57 (route 1) status 3, 10:30
//   103 client 10 (route 2) status 5, load 500  104 client 5  status 5, load 501 (no truck)
//   105 client 10 status 6                    106 client 3 (no route) status 4, load 502
//   107 on 5 March, 108 on 1 March.
const char* const Movimento = R"(
insert into tbProduto (cdProduto, nmProduto, Embalagem, Volume, Peso) values
  (1, 'Dipirona 500mg c/ 10', 12, 1000, 50), (2, 'Soro Fisiológico 500ml', 1, 2000, 100),
  (3, 'Fralda Infantil G', 4, 50000, 2000);
insert into tbCarga (cdCarga, cdCargaStatus, cdRota, cdMotorista, cdCaminhao, dtExpedicao, VolumeCarga, PesoCarga) values
  (500, 7, 2, 1, 1, '2026-03-03 18:00', 2500000, 123456),
  (501, 2, 1, 1, null, null, null, null),
  (502, 4, null, 1, 1, null, 1, 1);
insert into tbSaida (cdSaida, dtSaida, cdSaidaTipo, cdSaidaStatus, cdCliente, cdCarga) values
  (101, '2026-03-02', 1, 2, 5, null),  (102, '2026-03-02 10:30', 1, 3, 57, 0),
  (103, '2026-03-03', 1, 5, 10, 500),  (104, '2026-03-03', 2, 5, 5, 501),
  (105, '2026-03-04', 1, 6, 10, null), (106, '2026-03-04', 1, 4, 3, 502),
  (107, '2026-03-05', 1, 5, 5, 500),   (108, '2026-03-01', 1, 1, 5, null);
insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) values
  (1011, 101, 1, 1, 2), (1021, 102, 1, 0, 3), (1031, 103, 1, 0, 10), (1041, 104, 1, 1, 8),
  (1051, 105, 1, 1, 11), (1052, 105, 2, 1, 11), (1061, 106, 1, 1, 7), (1062, 106, 2, 1, 7),
  (1071, 107, 1, 0, 10);
insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada, qtAtendida, qtEmbalagem) values
  (1021, 1, 12, 0, 12),
  (1031, 1, 24, 24, 12), (1031, 2, 10, 7, 1),
  (1041, 2, 5, 5, 0),
  (1051, 2, 2000000000, 0, 1), (1052, 2, 2000000000, 0, 1),
  (1071, 1, 36, 36, 12);
)";

// Turns a tile packet into a map of status to total. If two rows share a Status, operator[] keeps
// the last one.
std::map<int, qint64> Totais(const DataPacket& p)
{
    std::map<int, qint64> r;
    for (int l = 0; l < p.RecordCount(); ++l)
        r[static_cast<int>(p.Inteiro(l, p.IndiceCampoObrigatorio("Status")))] = p.Inteiro(l, p.IndiceCampoObrigatorio("Total"));
    return r;
}
} // namespace

class TEstoqueExpedicaoTest : public TExpedicaoTeste {
protected:
    // Every test of this fixture gets the Movimento orders loaded on top of Cadastros.
    void SetUp() override
    {
        TExpedicaoTeste::SetUp();
        ExecutarNoServidor(NomeBanco, Movimento);
    }
    void TearDown() override
    {
        // Clears any clock source a test fixed, so a fixed time cannot carry into the next test.
        TRelogio::DefinirFonte({});
        TExpedicaoTeste::TearDown();
    }
};

TEST_F(TEstoqueExpedicaoTest, TilesCountOrdersPerStatusClassAndTheUnitsServedOnFinishedOrders)
{
    // A zero in cliente, cargaIni, cargaFin, rotaIni or rotaFin leaves that bound open. Dates are
    // dd/mm/yyyy texts, as a date edit gives them.
    struct Caso {
        const char* nome;
        int cliente, cargaIni, cargaFin;
        const char *ini, *fin;
        int rotaIni, rotaFin;
        std::map<int, qint64> esperado;
    };
    // Statuses 1 to 3 count under tile 0, and statuses 4 to 6 count under their own number. Tile
    // 99 sums qtAtendida over status-5 orders: for the period, 103's 24 + 7 plus 104's 5 make 36.
    // An end date covers its whole day, so 102 at 10:30 counts on 2 March. A load bound drops
    // orders with a null load but keeps 102's load 0. Tile 99 is present even when nothing
    // matches.
    const Caso casos[] = {
        {"period", 0, 0, 0, "02/03/2026", "04/03/2026", 0, 0, {{0, 2}, {4, 1}, {5, 2}, {6, 1}, {99, 36}}},
        {"one day, an order with a time of day", 0, 0, 0, "02/03/2026", "02/03/2026", 0, 0, {{0, 2}, {99, 0}}},
        {"client", 5, 0, 0, "01/03/2026", "05/03/2026", 0, 0, {{0, 2}, {5, 2}, {99, 41}}},
        {"loads from 501 up", 0, 501, 0, "01/03/2026", "05/03/2026", 0, 0, {{4, 1}, {5, 1}, {99, 5}}},
        {"loads up to 500", 0, 0, 500, "01/03/2026", "05/03/2026", 0, 0, {{0, 1}, {5, 2}, {99, 67}}},
        {"routes 2 to 2", 0, 0, 0, "01/03/2026", "05/03/2026", 2, 2, {{5, 1}, {6, 1}, {99, 31}}},
        {"routes from 2 up leave out clients without a route", 0, 0, 0, "01/03/2026", "05/03/2026", 2, 0, {{5, 1}, {6, 1}, {99, 31}}},
        {"nothing in the period", 0, 0, 0, "01/01/2027", "31/01/2027", 0, 0, {{99, 0}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Totais(TEstoqueExpedicao::Monitor(c.cliente, c.cargaIni, c.cargaFin, c.ini, c.fin, c.rotaIni, c.rotaFin)),
                  c.esperado);
    }
}

TEST_F(TEstoqueExpedicaoTest, EmptyDateEditsMeanTodayAndABadDateRaises)
{
    // The clock is fixed at 3 March 15:00, so that is what "today" means below.
    TRelogio::DefinirFonte([] { return QDateTime(QDate(2026, 3, 3), QTime(15, 0)); });
    const QString vazia = TEstoqueExpedicao::DataVazia;
    EXPECT_EQ(vazia, "  /  /    ");
    // Both date edits empty means from today to today. Only 103 and 104 match, both status 5,
    // serving 24 + 7 + 5 = 36.
    EXPECT_EQ(Totais(TEstoqueExpedicao::Monitor(0, 0, 0, vazia, vazia, 0, 0)), (std::map<int, qint64>{{5, 2}, {99, 36}}));
    // An empty end date with a start date runs up to today, giving orders 101 to 104.
    EXPECT_EQ(Coluna(TEstoqueExpedicao::MonitorSaidas(0, 0, 0, "02/03/2026", vazia, 0, 0), "CdSaida"), "101|102|103|104");
    // An impossible date such as 31 February raises EConversao.
    EXPECT_THROW(TEstoqueExpedicao::Monitor(0, 0, 0, "31/02/2026", vazia, 0, 0), EConversao);
}

TEST_F(TEstoqueExpedicaoTest, OrdersTabListsEveryFilteredOrderWithItsNames)
{
    // Every order in the period is listed, whatever its status, in code order. Null names and
    // loads come back as empty texts: client 3 has no route, and 101 and 105 have null loads.
    // 102's load 0 shows as 0.
    const DataPacket p = TEstoqueExpedicao::MonitorSaidas(0, 0, 0, "02/03/2026", "04/03/2026", 0, 0);
    EXPECT_EQ(Coluna(p, "CdSaida"), "101|102|103|104|105|106");
    EXPECT_EQ(Coluna(p, "nmSaidaStatus"), "Liberada|Em Andamento|Finalizada|Finalizada|Cancelada|Em Expedição");
    EXPECT_EQ(Coluna(p, "NmRota"), "Rota Centro|Rota Centro|Rota Norte|Rota Centro|Rota Norte|");
    EXPECT_EQ(Coluna(p, "nmSaidaTipo"), "Venda|Venda|Venda|Cross Docking|Venda|Venda");
    EXPECT_EQ(Coluna(p, "cdCarga"), "|0|500|501||502");
}

TEST_F(TEstoqueExpedicaoTest, VolumesTabWeighsClosedBoxesByPackagesAndReturnableBoxesByWholePackagesServed)
{
    const DataPacket p = TEstoqueExpedicao::MonitorVolumes(0, 0, 0, "03/03/2026", "03/03/2026", 0, 0);
    // Only volumes of orders dated 3 March are listed, in volume code order. 1031 is box type 0
    // and 1041 is box type 1.
    EXPECT_EQ(Coluna(p, "cdVolume"), "1031|1041");
    EXPECT_EQ(Coluna(p, "NmCaixaTipo"), "Caixa Fechada|Caixa Pequena");
    EXPECT_EQ(Coluna(p, "NmVolumeStatus"), "Entregue|Carregado");
    // Figures come back in m³ and kg. The 14000 cm³ and 700 g of the closed box read 0.014 and
    // 0.7, and the box's 24000 cm³ and 1000 g read 0.024 and 1.0.
    const int cVolume = p.IndiceCampoObrigatorio("Volume"), cPeso = p.IndiceCampoObrigatorio("PesoVlm");
    // closed: 12 x 1000 + 1 x 2000 cm³; 12 x 50 + 1 x 100 g
    EXPECT_DOUBLE_EQ(p.Numero(0, cVolume), 0.014);
    EXPECT_DOUBLE_EQ(p.Numero(0, cPeso), 0.7);
    // box: its own 24000 cm³; its 500 g + 5 served at package size 0 (1 unit each) x 100 g
    EXPECT_DOUBLE_EQ(p.Numero(1, cVolume), 0.024);
    EXPECT_DOUBLE_EQ(p.Numero(1, cPeso), 1.0);
}

TEST_F(TEstoqueExpedicaoTest, ProductsTabCountsWholePackagesAndSurvivesAPackageSizeOfZero)
{
    // Rows are grouped by product and package size, and quantities are counted in packages.
    // Product 1 at 12: 102 asks 12 and 103 asks 24, which makes 1 + 2 = 3 packages, and 103's 24
    // served make 2. Size 0 counts single units, so 1041's 5 stay 5. Corte is solicited minus
    // served: 3 − 2 = 1. Order 107 falls outside the period.
    const DataPacket p = TEstoqueExpedicao::MonitorProdutos(0, 0, 0, "02/03/2026", "04/03/2026", 0, 0);
    EXPECT_EQ(Coluna(p, "CdProduto"), "1|2|2");
    EXPECT_EQ(Coluna(p, "qtEmbalagem"), "12|0|1");
    EXPECT_EQ(Coluna(p, "QtSolicitada"), "3|5|4000000010"); // beyond 32 bits, kept whole
    EXPECT_EQ(Coluna(p, "QtAtendida"), "2|5|7");
    EXPECT_EQ(Coluna(p, "Corte"), "1|0|4000000003");
}

TEST_F(TEstoqueExpedicaoTest, LoadsTabNeedsATruckAndADriverAndClientsTabNeedsVolumes)
{
    // Loads join the tab through their orders in the period. 501 is dropped for having no truck,
    // and 502 has no route, so its nmRota is empty.
    const DataPacket c = TEstoqueExpedicao::MonitorCargas(0, 0, 0, "01/03/2026", "05/03/2026", 0, 0);
    EXPECT_EQ(Coluna(c, "CdCarga"), "502|500"); // no departure first; 501 has no truck
    EXPECT_EQ(Coluna(c, "nmRota"), "|Rota Norte");
    EXPECT_EQ(Coluna(c, "Placa"), "ABC-1D23|ABC-1D23");
    // Stored grams and cm³ are shown in kg and m³: 123456 becomes 123.456 and 2500000 becomes 2.5.
    EXPECT_DOUBLE_EQ(c.Numero(1, c.IndiceCampoObrigatorio("PesoCarga")), 123.456);
    EXPECT_DOUBLE_EQ(c.Numero(1, c.IndiceCampoObrigatorio("VolumeCarga")), 2.5);

    // Clients are listed by name, and their figures sum raw units, not packages. Drogaria Central
    // asks 24 + 10 + 2000000000 + 2000000000 = 4000000034. Only orders and volumes with product
    // lines count, so client 5's order 101 and all of client 3 drop out.
    const DataPacket k = TEstoqueExpedicao::MonitorClientes(0, 0, 0, "02/03/2026", "04/03/2026", 0, 0);
    EXPECT_EQ(Coluna(k, "NmCliente"), "Drogaria Central|Drogaria São José|Farmácia Vida");
    EXPECT_EQ(Coluna(k, "TotPed"), "2|1|1");     // client 3's order has volumes without products
    EXPECT_EQ(Coluna(k, "Volumes"), "3|1|1");
    EXPECT_EQ(Coluna(k, "QtSolicitada"), "4000000034|5|12");
    EXPECT_EQ(Coluna(k, "Corte"), "4000000003|0|12");
}

// The statements themselves return their texts with the sizes the descriptor declares, so a
// packet read without the declarations (an export, a copy of the rows) keeps them too.
TEST_F(TEstoqueExpedicaoTest, EveryTabStatementReturnsItsTextsAtTheSizeItsDescriptorDeclares)
{
    using TFuncao = DataPacket (*)(int, int, int, const QString&, const QString&, int, int);
    // Pairs each tab function with a pointer-to-member to the query it runs on the data module.
    const struct {
        TFuncao funcao;
        TQuery* TdmEstoqueExpedicao::*consulta;
    } abas[] = {
        {&TEstoqueExpedicao::MonitorSaidas, &TdmEstoqueExpedicao::QryMonitorSaidas},
        {&TEstoqueExpedicao::MonitorVolumes, &TdmEstoqueExpedicao::QryMonitorVolumes},
        {&TEstoqueExpedicao::MonitorProdutos, &TdmEstoqueExpedicao::QryMonitorProdutos},
        {&TEstoqueExpedicao::MonitorCargas, &TdmEstoqueExpedicao::QryMonitorCargas},
        {&TEstoqueExpedicao::MonitorClientes, &TdmEstoqueExpedicao::QryMonitorClientes},
    };
    int textos = 0;
    for (const auto& a : abas) {
        // Fetches the tab's query from the shared dmEstoqueExpedicao through the member pointer.
        TQuery* q = dmEstoqueExpedicao->*a.consulta;
        SCOPED_TRACE(q->Name().toStdString());
        a.funcao(0, 0, 0, "01/03/2026", "05/03/2026", 0, 0); // binds the filter
        // Runs the query's text directly on its connection, outside the declared fields, so the
        // sizes seen are the ones the statement itself returns.
        const DataPacket cru = q->Conexao()->Consultar(q->Comando());
        for (const TCampoDef& d : q->CamposDeclarados) {
            if (d.Tipo != TTipoCampo::ftString)
                continue;
            ++textos;
            EXPECT_EQ(cru.Campo(cru.IndiceCampoObrigatorio(d.Nome)).Tamanho, d.Tamanho) << qPrintable(d.Nome);
        }
    }
    // Stops the test passing on an empty loop if no tab declares a text field.
    EXPECT_GT(textos, 0);
}
