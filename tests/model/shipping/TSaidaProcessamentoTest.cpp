// Order processing and the picking lists against a real database, on small fixtures whose
// figures are worked out by hand in the comments below.
#include "model/shipping/TSaida.h"

#include "foundation/data/TTransacao.h"
#include "foundation/data/TdmPrincipal.h"
#include "support/TAmbienteTeste.h"
#include "support/uTesteDados.h"

#include <QDir>
#include <QFile>

[[maybe_unused]] static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
[[maybe_unused]] static void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << "\n    " << l.join(QStringLiteral("\n    ")).toStdString();
}

namespace {

// Sectors 1 and 2; street 1; picking addresses 1 "010101001" (sector 1) and 2 "020101001"
// (sector 2), pallet addresses 3 "110101" and 4 "120101" (sector 1); products 10 DIPIRONA
// (pack 12, at least 6 months of shelf life to ship, address 1), 20 SHAMPOO (pack 1, address 2),
// 30 FRALDA (no address, held in the legacy stock), 40 SORO (pack 24, address 1); batches 101
// (product 10, a year to expire), 102 (product 10, 100 days to expire), 201 (product 20),
// 401 (product 40); routes 1 NORTE (box type 1: volume 1000, capacity 20, use 80 %) and 2 SUL
// (no box type); clients 1 and 3 on route 1 ... see below.
const char* const Cadastros = R"(
insert into tbEnderecoSetor (cdEnderecoSetor, nmEnderecoSetor, cdProdutoControle) values
  (1, 'Genéricos', 1), (2, 'Perfumaria', 2);
insert into tbEnderecoRua (cdEnderecoRua, nmEnderecoRua) values (1, 'Rua 01');
insert into tbEndereco (cdEndereco, nmEndereco, cdEnderecoRua, cdEnderecoSetor, cdEnderecoTipo) values
  (1, '010101001', 1, 1, 1), (2, '020101001', 1, 2, 1), (3, '110101', 1, 1, 2), (4, '120101', 1, 1, 2);
insert into tbProduto (cdProduto, nmProduto, Embalagem, Volume, Peso, ValidadeMinimaSaida, cdEndereco) values
  (10, 'DIPIRONA', 12, 160, 30, 6, 1), (20, 'SHAMPOO', 1, 0, 0, 0, 2), (30, 'FRALDA', 4, 1, 1, 0, null),
  (40, 'SORO', 24, 1, 1, 0, 1);
insert into tbLote (cdLote, cdProduto, nmLote, dtVencimento) values
  (101, 10, 'A101', current_date + 365), (102, 10, 'A102', current_date + 100),
  (201, 20, 'B201', current_date + 30), (401, 40, 'D401', current_date + 400);
insert into Estoque (Localizacao, Cod_Prod, Lote, Quantidade) values ('010101001', 30, 'C301', 8);
insert into tbCaixaTipo (cdCaixaTipo, nmCaixaTipo, Volume, Capacidade, Aproveitamento) values (1, 'Caixa Plástica', 1000, 20, 80);
insert into tbRota (cdRota, nmRota, cdRotaStatus, cdCaixaTipo) values (1, 'NORTE', 1, 1), (2, 'SUL', 1, null);
insert into tbCliente (cdCliente, nmCliente, cdRota) values (1, 'FARMÁCIA UM', 1), (3, 'BOTICA TRÊS', 2), (1234, 'LOJA', 2);
insert into tbEstoqueReservaMotivo (cdReservaMotivo, nmReservaMotivo, BloqueiaEstoque) values (2, 'Inventário', 0);
)";

class TSaidaProcessamentoTest : public TAmbienteTeste {
protected:
    void SetUp() override
    {
        TAmbienteTeste::SetUp();
        CriarBanco();
        ExecutarNoServidor(NomeBanco, QString::fromUtf8(Cadastros));
        CriarDmPrincipal();
    }
    void Sql(const QString& sql) { ExecutarNoServidor(NomeBanco, sql); }
    // The two parameters the picking lists read ("" = no row).
    void Parametros(const QString& pEspera, const QString& pReposicao)
    {
        Sql("delete from tbParametro where nmParametro in ('saiBuscarAreaEspera', 'saiDesconsiderarReposicao')");
        if (!pEspera.isEmpty())
            Sql(QString("insert into tbParametro values (913, 'saiBuscarAreaEspera', '%1')").arg(pEspera));
        if (!pReposicao.isEmpty())
            Sql(QString("insert into tbParametro values (914, 'saiDesconsiderarReposicao', '%1')").arg(pReposicao));
    }

    // Orders of type 1 (sale) unless said otherwise:
    //   700 10/03/2025 client 1, items 10 and 30 (blocked: 30 has no address but legacy stock),
    //       never processed, no volumes
    //   701 10/03/2025 client 3, item 20, volumes: 7011 printed (2), 7012 picked (4), 7013
    //       closed box processed, 7014 closed box printed, 7015 and 7016 box 1 processed
    //   702 12/03/2025 client 1, item 30 only (blocked, no sector)
    //   703 10/03/2025 client 1, item 10, processed already, no volumes
    //   704 10/03/2025 client 1, type 2 (cross docking)
    //   705 10/03/2025 client 1234, item 10, closed box 7051 processed
    void Pedidos()
    {
        Sql(R"(
insert into tbSaida (cdSaida, dtSaida, nrDocumento, cdSaidaTipo, cdSaidaStatus, cdCliente, DataHoraProcessamento) values
  (700, '2025-03-10', 'PV700', 1, 1, 1, null), (701, '2025-03-10 15:30', 'PV701', 1, 3, 3, '2025-03-10 16:00'),
  (702, '2025-03-12', 'PV702', 1, 1, 1, null), (703, '2025-03-10', 'NF703', 1, 1, 1, '2025-03-10 09:00'),
  (704, '2025-03-10', 'PV704', 2, 1, 1, null), (705, '2025-03-10', 'PV705', 1, 2, 1234, '2025-03-10 16:00');
insert into tbSaidaProduto (cdSaida, cdProduto, qtSolicitada) values
  (700, 10, 24), (700, 30, 4), (701, 20, 9), (702, 30, 8), (703, 10, 12), (704, 10, 12), (705, 10, 12);
insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) values
  (7011, 701, 1, 1, 2), (7012, 701, 2, 1, 4), (7013, 701, 3, 0, 1), (7014, 701, 4, 0, 2), (7015, 701, 5, 1, 1),
  (7016, 701, 6, 1, 1), (7051, 705, 1, 0, 1);
insert into tbSaidaVolumeLote (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtAtendida) values
  (7013, 101, 4, 3, 24, 0), (7013, 102, 1, null, 12, 0), (7013, 201, 4, 4, 3, 0), (7014, 101, 4, 3, 12, 0),
  (7051, 101, 4, 4, 12, 0);
)");
    }
};

DataPacket Processar(const QString& pCodigo, const QString& pDocumento, const QString& pInicial, const QString& pFinal,
                     const QString& pRotaInicial, const QString& pRotaFinal, const QString& pSetor,
                     bool pReprocessar = false, bool pImprimir = false, bool pNaoProcessados = false)
{
    return TSaida::ListarSaidasProcessar(1, pCodigo, pDocumento, pInicial, pFinal, pRotaInicial, pRotaFinal, pSetor, "",
                                         "", pReprocessar, pImprimir, 7, pNaoProcessados);
}

} // namespace

TEST_F(TSaidaProcessamentoTest, ProcessingListFiltersAndFlags)
{
    Pedidos();
    const DataPacket p = Processar("", "", "10/03/2025", "12/03/2025", "", "", "");
    EXPECT_EQ(CamposDoPacote(p), "cdSaida:Largeint,dtSaida:DateTime,nrDocumento:String,cdSaidaStatus:Integer,cdRota:Integer,"
                         "nmCliente:String,cdCaixaTipo:Integer,Volume:Integer,Capacidade:Integer,"
                         "Aproveitamento:Integer,cdStatusMinimo:Integer,cdStatusMaximo:Integer,Bloqueada:Integer");
    QStringList linhas = LinhasExibidas(p, {"cdSaida", "cdRota", "nmCliente", "cdCaixaTipo", "Volume", "Capacidade",
                                    "Aproveitamento", "cdStatusMinimo", "cdStatusMaximo", "Bloqueada"});
    linhas.sort();
    EXPECT_EQ(linhas, QStringList({"700|1|FARMÁCIA UM|1|1000|20|80|0|0|1", "701|2|BOTICA TRÊS|||||1|4|0",
                                   "702|1|FARMÁCIA UM|1|1000|20|80|0|0|1", "703|1|FARMÁCIA UM|1|1000|20|80|0|0|0",
                                   "705|2|LOJA|||||1|1|0"}));

    const struct {
        const char *codigo, *documento, *inicial, *final_, *rotaInicial, *rotaFinal, *setor;
        bool reprocessar, imprimir, naoProcessados;
        const char* saidas;
        const char* bloqueadas;
    } casos[] = {
        // a code or a document: no dates needed, and the dates and routes given count for nothing
        {"701", "", "", "", "1", "1", "", false, false, false, "701", "0"},
        {"701", "", "01/01/2024", "01/01/2024", "", "", "", false, false, false, "701", "0"},
        {"", "NF", "", "", "", "", "", false, false, false, "703", "0"},
        {"70%", "", "", "", "", "", "", false, false, false, "700|701|702|703|705", "1|0|1|0|0"},
        // one date alone stands for both; the last day is whole (701 at 15:30)
        {"", "", "10/03/2025", "", "", "", "", false, false, false, "700|701|703|705", "1|0|0|0"},
        {"", "", "", "12/03/2025", "", "", "", false, false, false, "702", "1"},
        // only the final route bound: exactly that route
        {"", "", "10/03/2025", "12/03/2025", "", "2", "", false, false, false, "701|705", "0|0"},
        {"", "", "10/03/2025", "12/03/2025", "1", "", "", false, false, false, "700|702|703", "1|1|0"},
        // a sector: the orders asking for a product of it; a product without one matches only "%"
        {"", "", "10/03/2025", "12/03/2025", "", "", "1", false, false, false, "700|703|705", "0|0|0"},
        {"", "", "10/03/2025", "12/03/2025", "", "", "2", false, false, false, "701", "0"},
        // reprocessing or printing: orders with volumes; otherwise only the never processed ones
        {"", "", "10/03/2025", "12/03/2025", "", "", "", true, false, false, "701|705", "0|0"},
        {"", "", "10/03/2025", "12/03/2025", "", "", "", false, true, true, "701|705", "0|0"},
        {"", "", "10/03/2025", "12/03/2025", "", "", "", false, false, true, "700|702", "1|1"},
    };
    for (const auto& c : casos) {
        const DataPacket r = Processar(c.codigo, c.documento, c.inicial, c.final_, c.rotaInicial, c.rotaFinal, c.setor,
                                       c.reprocessar, c.imprimir, c.naoProcessados);
        QStringList saidas = ColunaDoPacote(r, "cdSaida").split('|', Qt::SkipEmptyParts);
        QStringList bloqueadas;
        for (int l = 0; l < r.RecordCount(); ++l)
            bloqueadas << QString("%1:%2").arg(r.Inteiro(l, 0)).arg(r.Inteiro(l, r.IndiceCampo("Bloqueada")));
        saidas.sort();
        bloqueadas.sort();
        QStringList esperadas;
        const QStringList codigos = QString(c.saidas).split('|');
        const QStringList flags = QString(c.bloqueadas).split('|');
        for (int i = 0; i < codigos.size(); ++i)
            esperadas << codigos[i] + ":" + flags[i];
        EXPECT_EQ(saidas.join('|'), c.saidas) << c.codigo << "/" << c.documento << "/" << c.inicial << "/" << c.final_;
        EXPECT_EQ(bloqueadas, esperadas) << c.codigo << "/" << c.documento << "/" << c.inicial << "/" << c.setor;
    }
}

TEST_F(TSaidaProcessamentoTest, ProcessingFiltersAreCheckedBeforeAnyQuery)
{
    const struct {
        const char *codigo, *inicial, *final_, *rotaInicial, *mensagem;
    } casos[] = {
        {"", "", "", "", "Data Inicial inválida!"},
        {"", "  ", " ", "", "Data Inicial inválida!"},
        {"", "31/02/2025", "", "", "Data Inicial inválida!"},
        {"", "10/03/2025", "10/13/2025", "", "Data Final inválida!"},
        {"", "10/03/2025", "", "A", "Rota Inicial inválida!"},
        {"701", "xx", "yy", "A", ""},
    };
    ExecutarNoServidor(NomeBanco, "drop table tbSaidaVolume cascade"); // any query would fail
    for (const auto& c : casos) {
        const auto listar = [&] { Processar(c.codigo, "", c.inicial, c.final_, c.rotaInicial, "", ""); };
        const auto etiquetas = [&] {
            TSaida::EtiquetaSeparacao(1, c.codigo, "", c.inicial, c.final_, c.rotaInicial, "", "", "", "", true);
        };
        if (*c.mensagem) {
            EXPECT_EQ(MensagemDoErro(listar), c.mensagem) << c.inicial << "/" << c.final_;
            EXPECT_EQ(MensagemDoErro(etiquetas), c.mensagem) << c.inicial << "/" << c.final_;
        } else { // the filters pass and the query runs (and fails on the dropped table)
            EXPECT_THROW(listar(), std::exception);
        }
    }
}

TEST_F(TSaidaProcessamentoTest, ProcessingListLeavesItsStatementInTheWorkingFolder)
{
    Pedidos();
    QDir::setCurrent(Pasta()); // the working folder
    EXPECT_EQ(ColunaDoPacote(Processar("700", "", "", "", "", "", ""), "cdSaida"), "700");
    QFile dump(Pasta() + "ProcessarSaida.Txt");
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(dump.readAll());
    EXPECT_TRUE(texto.contains("from SaidasProcessar(")) << qPrintable(texto);
    EXPECT_TRUE(texto.contains("2000-01-01")) << qPrintable(texto);
    dump.close();

    // the file cannot be written (a folder stands in its place): the list still comes, with a warning
    dump.remove();
    QDir(Pasta()).mkdir("ProcessarSaida.Txt");
    EXPECT_EQ(ColunaDoPacote(Processar("700", "", "", "", "", "", ""), "cdSaida"), "700");
    EXPECT_EQ(LerLog().count("ProcessarSaida.Txt não gravado"), 1) << qPrintable(LerLog());
}

TEST_F(TSaidaProcessamentoTest, ClosedBoxLabelsAndFractionedBoxVolumes)
{
    Pedidos();
    const DataPacket p = TSaida::EtiquetaSeparacao(1, "", "", "10/03/2025", "", "", "", "", "", "", false);
    EXPECT_EQ(CamposDoPacote(p), "cdSaida:Largeint,dtSaida:DateTime,cdRota:Integer,cdCliente:String,cdVolume:Largeint,"
                         "nrVolume:Integer,cdProduto:Largeint,nmProduto:String,nmEnderecoProduto:String,"
                         "nmLote:String,dtVencimento:DateTime,qtSolicitada:Integer,cdEstoqueTipo:Integer,"
                         "nmEnderecoEstoque:String");
    // the waiting area first, then the addresses from the greatest name down, then product
    const QStringList colunas = {"cdSaida", "cdRota", "cdCliente", "cdVolume", "cdProduto", "nmEnderecoProduto",
                                 "nmLote", "qtSolicitada", "cdEstoqueTipo", "nmEnderecoEstoque"};
    EXPECT_EQ(LinhasExibidas(p, colunas),
              QStringList({"701|2|003|7013|10|010101001|A102|12|1|Área de Espera",
                           "705|2|234|7051|10|010101001|A101|12|4|120101",
                           "701|2|003|7013|20|020101001|B201|3|4|120101",
                           "701|2|003|7013|10|010101001|A101|24|4|110101"}));
    EXPECT_EQ(ColunaDoPacote(TSaida::EtiquetaSeparacao(1, "", "", "10/03/2025", "", "", "", "2", "", "", false),
                             "cdProduto"),
              "20");
    EXPECT_EQ(ColunaDoPacote(TSaida::EtiquetaSeparacao(1, "", "", "10/03/2025", "", "", "", "", "", "1234", false),
                             "cdVolume"),
              "7051");
    EXPECT_EQ(TSaida::EtiquetaSeparacao(2, "", "", "10/03/2025", "", "", "", "", "", "", false).RecordCount(), 0);

    const DataPacket f = TSaida::EtqSeparacaoFracionada(701);
    EXPECT_EQ(CamposDoPacote(f), "cdSaida:Largeint,cdVolume:Largeint,nrVolume:Integer");
    EXPECT_EQ(LinhasExibidas(f, {"cdSaida", "cdVolume", "nrVolume"}), QStringList({"701|7015|5", "701|7016|6"}));
}

TEST_F(TSaidaProcessamentoTest, WholeBoxCandidatesPerSourceOfStock)
{
    // Order 500 asks for 30 of product 10 (2 packs of 12), 5 of product 20 (5 packs of 1) and
    // 10 of product 40 (less than its pack of 24: not asked).
    // Product 10: pallet 3 holds 100 of batch 101, reserved 30 (type 4) and 20 (type 7):
    // 50 left; pallet 4 holds 40 of batch 101, 30 of them to be collected by replenishment 1
    // (in progress; 2 is finished, 3's row was collected already); pallet 3 also holds 50 of
    // batch 102, which expires within 6 months; the picking address holds 500 (not a pallet);
    // the waiting area holds 24 of 101 and 12 of 102, 5 of them reserved.
    // Product 20: pallet 4 holds 10 of batch 201.
    Sql(R"(
insert into tbSaida (cdSaida, dtSaida, cdSaidaTipo, cdSaidaStatus, cdCliente) values (500, '2025-03-10', 1, 1, 1);
insert into tbSaidaProduto (cdSaida, cdProduto, qtSolicitada) values (500, 10, 30), (500, 20, 5), (500, 40, 10);
insert into tbEstoqueProducao (cdEndereco, cdLote, qtLote, dtEntrada) values
  (3, 101, 100, '2025-01-05 10:00'), (4, 101, 40, '2025-01-07 08:00'), (3, 102, 50, '2025-01-01'),
  (1, 101, 500, '2025-01-01'), (4, 201, 10, '2025-02-01 12:00'), (4, 401, 48, '2025-02-01');
insert into tbEstoqueEspera (cdLote, qtLote, dtEntrada) values (101, 24, '2025-03-01 07:00'), (102, 12, '2025-03-02');
insert into tbEstoqueReserva (cdEstoqueTipo, cdEndereco, cdLote, cdReservaMotivo, qtReservada) values
  (4, 3, 101, 1, 30), (7, 3, 101, 1, 20), (1, null, 102, 1, 5), (4, 4, 201, 1, 0);
insert into tbReposicao (cdReposicao, cdReposicaoStatus) values (1, 1), (2, 3), (3, 2);
insert into TbReposicaoColeta (CdReposicao, CdEndereco, CdLote, QtRepo, QtAtendida) values
  (1, 4, 101, 30, 0), (2, 3, 101, 40, 0), (3, 3, 101, 10, 10);
)");
    TSaida saida(500);
    const QStringList colunas = {"Ordem", "cdProduto", "Embalagem", "qtCaixas", "cdEstoqueTipo", "cdEndereco",
                                 "nmEndereco", "cdLote", "dtEntrada", "qtDisponivel"};
    const QString a = "1|10|12|2|4|3|110101|101|05/01/2025|50";  // 100 - 30 - 20
    const QString b = "1|10|12|2|4|4|120101|101|07/01/2025|40";  // no replenishment counted
    const QString e = "2|10|12|2|1|0||101|01/03/2025|24";
    const QString s = "1|20|1|5|4|4|120101|201|01/02/2025|10";
    const struct {
        const char *espera, *reposicao;
        QStringList esperado;
    } casos[] = {
        {"1", "1", {a, e, s}},      // pallet 4 keeps 10, less than a pack; 102 keeps 7 in the waiting area
        {"1", "0", {a, b, e, s}},
        {"0", "1", {a, s}},
        {"", "", {a, b, s}},        // no parameter rows: both sources off
        {" 1 ", "2", {a, b, e, s}},
    };
    for (const auto& c : casos) {
        Parametros(c.espera, c.reposicao);
        const DataPacket p = saida.ListarCaixaFechada();
        EXPECT_EQ(CamposDoPacote(p), "Ordem:Integer,cdProduto:Largeint,Embalagem:Integer,qtCaixas:Integer,"
                             "cdEstoqueTipo:Integer,cdEndereco:Integer,nmEndereco:String,cdLote:Integer,"
                             "dtVencimento:DateTime,dtEntrada:DateTime,qtDisponivel:Integer");
        EXPECT_EQ(LinhasExibidas(p, colunas), c.esperado) << c.espera << "/" << c.reposicao;
    }
    // the batch's own expiry goes with it
    Parametros("1", "1");
    const DataPacket p = saida.ListarCaixaFechada();
    EXPECT_EQ(p.DataHora(0, p.IndiceCampo("dtVencimento")).date(), QDate::currentDate().addDays(365));
}

TEST_F(TSaidaProcessamentoTest, FractionedCandidatesPerProduct)
{
    // Order 600 (type 1) asks for 30 of product 10 (item pack 0: 1), 20 of them already in its
    // volume 6001; 5 of product 20 (item pack 2); 3 of product 40 (no stock).
    // Product 10: storage 100 + 40 + 500 of batch 101 (102 expires too soon), waiting area 24 +
    // 12 = 676; blocking reservations of type 4 (30) and, with the waiting area, type 1 (5);
    // type 7 and the non-blocking reason do not count; order 601 (same type, open) has a box
    // volume still printed with 6: 676 - 35 - 6 = 635.
    // Not counted: 602 (cross docking), 603 (in progress), a closed-box volume, a volume being
    // picked, and order 600's own volume.
    Sql(R"(
insert into tbSaida (cdSaida, dtSaida, cdSaidaTipo, cdSaidaStatus, cdCliente) values
  (600, '2025-03-10', 1, 1, 1), (601, '2025-03-10', 1, 2, 1), (602, '2025-03-10', 2, 1, 1), (603, '2025-03-10', 1, 3, 1);
insert into tbSaidaProduto (cdSaida, cdProduto, qtSolicitada, qtEmbalagem) values
  (600, 10, 30, 0), (600, 20, 5, 2), (600, 40, 3, 1);
insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) values
  (6001, 600, 1, 1, 1), (6011, 601, 1, 1, 2), (6012, 601, 2, 0, 1), (6013, 601, 3, 1, 3), (6021, 602, 1, 1, 1),
  (6031, 603, 1, 1, 1);
insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada) values
  (6001, 10, 20), (6011, 10, 6), (6012, 10, 7), (6013, 10, 8), (6021, 10, 9), (6031, 10, 10);
insert into tbEstoqueProducao (cdEndereco, cdLote, qtLote) values
  (3, 101, 100), (4, 101, 40), (1, 101, 500), (3, 102, 50), (4, 201, 10), (2, 201, 1);
insert into tbEstoqueEspera (cdLote, qtLote) values (101, 24), (102, 12);
insert into tbEstoqueReserva (cdEstoqueTipo, cdEndereco, cdLote, cdReservaMotivo, qtReservada) values
  (4, 3, 101, 1, 30), (7, 3, 101, 1, 20), (1, null, 102, 1, 5), (4, 1, 101, 2, 100);
)");
    TSaida saida(600);
    const QStringList colunas = {"cdProduto", "qtEmbalagem", "qtSolicitada", "VolumeProduto", "PesoProduto",
                                 "cdEnderecoRua", "nmEndereco", "qtDisponivel"};
    Parametros("1", "0");
    const DataPacket p = saida.ListarCaixaFracionada();
    EXPECT_EQ(CamposDoPacote(p), "cdProduto:Largeint,qtEmbalagem:Integer,qtSolicitada:Integer,VolumeProduto:Integer,"
                         "PesoProduto:Integer,cdEnderecoRua:Integer,nmEndereco:String,qtDisponivel:Integer");
    // product 20: weight and volume 0 count as 1; its balance of 1 at address 2 is less than a pack
    EXPECT_EQ(LinhasExibidas(p, colunas), QStringList({"10|1|10|160|30|1|010101001|635", "20|2|5|1|1|1|020101001|10"}));
    // without the waiting area: 640 - 30 - 6
    Parametros("0", "0");
    EXPECT_EQ(LinhasExibidas(saida.ListarCaixaFracionada(), colunas),
              QStringList({"10|1|10|160|30|1|010101001|604", "20|2|5|1|1|1|020101001|10"}));
    // once the volumes hold all but one unit of product 10, it is no longer listed
    Sql("update tbSaidaVolumeProduto set qtSolicitada = 29 where cdVolume = 6001");
    EXPECT_EQ(ColunaDoPacote(saida.ListarCaixaFracionada(), "cdProduto"), "10|20");
    Sql("update tbSaidaVolumeProduto set qtSolicitada = 30 where cdVolume = 6001");
    EXPECT_EQ(ColunaDoPacote(saida.ListarCaixaFracionada(), "cdProduto"), "20");
}

TEST_F(TSaidaProcessamentoTest, ProcessingStampJoinsTheCallersTransaction)
{
    Pedidos();
    const auto carimbo = [] {
        return dmPrincipal->ExecuteScalar("select coalesce(to_char(DataHoraProcessamento, 'YYYY-MM-DD HH24:MI:SS'), '') "
                                          "from tbSaida where cdSaida = 700",
                                          QString());
    };
    TSaida saida(700);
    {
        TTransacao t;
        saida.AtualizarDataProcessamento();
        EXPECT_FALSE(carimbo().toString().isEmpty());
    } // rolled back with the caller's transaction
    EXPECT_EQ(carimbo().toString(), "");
    saida.AtualizarDataProcessamento();
    const qint64 segundos =
        dmPrincipal->ExecuteScalar("select extract(epoch from getdate() - DataHoraProcessamento)::bigint from tbSaida "
                                   "where cdSaida = 700",
                                   0)
            .toLongLong();
    EXPECT_GE(segundos, 0);
    EXPECT_LE(segundos, 60);
    EXPECT_EQ(ColunaDoPacote(Processar("", "", "10/03/2025", "12/03/2025", "", "", "", false, false, true), "cdSaida"),
              "702");
}
