// The outbound order's report and production queries against a real database, each on a
// small fixture of its own whose figures are worked out by hand in the tables below.
#include "model/receiving/TEntrada.h"
#include "model/shipping/TSaida.h"
#include "model/shipping/TdmSaida.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/text/TFormatoExibicao.h"
#include "foundation/data/TdmPrincipal.h"
#include "support/TAmbienteTeste.h"

#include <QDate>

[[maybe_unused]] static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
[[maybe_unused]] static void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << "\n    " << l.join(QStringLiteral("\n    ")).toStdString();
}

namespace {

// Sectors 1 and 2; picking addresses 1 (sector 1), 2 (sector 2) and 3 (none), the first one
// 9 characters long; products 10 (address 1), 20 (address 2), 30 (address 3) and 40
// (address 1), one batch each (110, 120, 130, 140); users 1 Ana and 2 Bruno; route 1 NORTE
// with client 1, client 2 without a route; the outbound goals.
const char* const Cadastros = R"(
insert into tbEnderecoSetor (cdEnderecoSetor, nmEnderecoSetor, cdProdutoControle) values
  (1, 'Genéricos', 1), (2, 'Perfumaria', 2);
insert into tbEndereco (cdEndereco, nmEndereco, cdEnderecoSetor, cdEnderecoTipo) values
  (1, '010101001', 1, 1), (2, '020304005', 2, 1), (3, '030101001', null, 1), (4, '11010101', 1, 2);
insert into tbProduto (cdProduto, nmProduto, cdEndereco) values
  (10, 'DIPIRONA', 1), (20, 'SHAMPOO', 2), (30, 'SEM SETOR', 3), (40, 'PARACETAMOL', 1);
insert into tbLote (cdLote, cdProduto, nmLote) values (110, 10, 'L10'), (120, 20, 'L20'), (130, 30, 'L30'), (140, 40, 'L40');
insert into tbUsuarioPerfil (cdPerfil, nmPerfil) values (1, 'Conferentes');
insert into tbUsuario (cdUsuario, nmUsuario, Senha, cdPerfil, cdUsuarioStatus) values (1, 'Ana', 'x', 1, 1), (2, 'Bruno', 'x', 1, 1);
insert into tbCaixaTipo (cdCaixaTipo, nmCaixaTipo) values (1, 'Caixa Plástica');
insert into tbRota (cdRota, nmRota, cdRotaStatus) values (1, 'NORTE', 1);
insert into tbCliente (cdCliente, nmCliente, cdRota) values (1, 'FARMÁCIA UM', 1), (2, 'SEM ROTA', null);
insert into tbParametro (cdParametro, nmParametro, vlParametro) values
  (901, 'saiEficienciaMinima', '80'), (902, 'saiIndicadoresProdutividadeMeta', '1200'),
  (903, 'saiIndicadoresProdutividadeAceitavel', '900');
insert into tbSaidaVolumeErroTipo (cdErroTipo, nmErroTipo) values (1, 'Produto trocado');
)";

class TSaidaRelatorioTest : public TAmbienteTeste {
protected:
    void SetUp() override
    {
        TAmbienteTeste::SetUp();
        CriarBanco();
        ExecutarNoServidor(NomeBanco, Cadastros);
        CriarDmPrincipal();
    }
    void Sql(const char* sql) { ExecutarNoServidor(NomeBanco, QString::fromUtf8(sql)); }

    static QStringList Nomes(const DataPacket& p)
    {
        QStringList r;
        for (const TCampoDef& c : p.Campos())
            r << c.Nome + ":" + NomeTipoCampo(c.Tipo);
        return r;
    }
    // Every row as "a|b|c" of the chosen columns as a grid shows them, sorted (the reports have
    // no order).
    static QStringList Linhas(const DataPacket& p, const QStringList& colunas, bool ordenar = true)
    {
        QStringList r;
        for (int l = 0; l < p.RecordCount(); ++l) {
            QStringList v;
            for (const QString& c : colunas) {
                const int i = p.IndiceCampoObrigatorio(c);
                v << TFormatoExibicao::Formatar(p.Campo(i).Tipo, p.Valor(l, i));
            }
            r << v.join('|');
        }
        if (ordenar)
            r.sort();
        return r;
    }
};

QStringList Ordenadas(QStringList l)
{
    l.sort();
    return l;
}

QString Mensagem(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EVexaErro& e) {
        return e.Mensagem();
    }
    return QStringLiteral("(nenhum erro)");
}

} // namespace

TEST_F(TSaidaRelatorioTest, PeriodFunctionsCheckTheirDatesBeforeAnyQueryWithoutLogging)
{
    using TFuncao = std::function<void(const QString&, const QString&)>;
    const QList<QPair<const char*, TFuncao>> funcoes = {
        {"RelatorioEficienciaSeparacao", [](auto& a, auto& b) { TSaida::RelatorioEficienciaSeparacao(a, b); }},
        {"RelatorioFaltas", [](auto& a, auto& b) { TSaida::RelatorioFaltas(a, b); }},
        {"RelatorioProdutividadeGeral", [](auto& a, auto& b) { TSaida::RelatorioProdutividadeGeral(a, b); }},
        {"RelatorioProdutividadeSeparacao", [](auto& a, auto& b) { TSaida::RelatorioProdutividadeSeparacao(a, b); }},
        {"RelatorioReconferencia", [](auto& a, auto& b) { TSaida::RelatorioReconferencia(a, b, "%", 0); }},
    };
    const struct {
        const char *inicial, *final_, *mensagem;
    } casos[] = {
        {"", "01/03/2025", "Data Inicial inválida!"},
        {"  /  /    ", "01/03/2025", "Data Inicial inválida!"},
        {"31/02/2025", "01/03/2025", "Data Inicial inválida!"},
        {"01/03/2025", "  /  /    ", "Data Final inválida!"},
        {"05/03/2025", "01/03/2025", "Datas inválidas!\rA Data Inicial não pode ser maior que a Data Final"},
    };
    ExecutarNoServidor(NomeBanco, "drop table tbSaidaVolumeHistorico cascade"); // any query would fail
    for (const auto& funcao : funcoes) {
        const TFuncao& f = funcao.second; // not a structured binding: clang 14 cannot capture one in a lambda
        for (const auto& c : casos)
            EXPECT_EQ(Mensagem([&] { f(c.inicial, c.final_); }), c.mensagem)
                << funcao.first << " " << c.inicial << "-" << c.final_;
    }
    EXPECT_FALSE(LerLog().contains("inválid")) << qPrintable(LerLog());
}

TEST_F(TSaidaRelatorioTest, PickingEfficiencyPerOrderAndSector)
{
    // 100: finished, two sectors; volume 1001 checked-and-loaded serves 9 of product 10,
    // 1002 still picking (status 4) serves nothing yet, 1003 re-checked (102) serves 1 of
    // product 20, 1004 cancelled (11) serves nothing; product 30 has no sector.
    // 101: cancelled order: rows with 0 served. 102: client without a route: left out.
    // 103: an item asking for nothing: left out. 104: the day after the period.
    Sql(R"(
insert into tbSaida (cdSaida, dtSaida, nrDocumento, cdSaidaTipo, cdSaidaStatus, cdCliente) values
  (100, '2025-03-10', 'PV100', 1, 5, 1), (101, '2025-03-10', 'PV101', 2, 6, 1), (102, '2025-03-10', 'PV102', 1, 5, 2),
  (103, '2025-03-10', 'PV103', 1, 5, 1), (104, '2025-03-11', 'PV104', 1, 5, 1);
insert into tbSaidaProduto (cdSaida, cdProduto, qtSolicitada) values
  (100, 10, 10), (100, 20, 5), (100, 30, 3), (101, 10, 4), (102, 10, 6), (103, 10, 0), (104, 10, 7);
insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) values
  (1001, 100, 1, 1, 8), (1002, 100, 2, 1, 4), (1003, 100, 3, 1, 102), (1004, 100, 4, 1, 11),
  (1011, 101, 1, 1, 8), (1021, 102, 1, 1, 8), (1041, 104, 1, 1, 8);
insert into tbSaidaVolumeLote (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtAtendida) values
  (1001, 110, 4, 1, 10, 9), (1001, 130, 4, 3, 3, 2), (1002, 120, 4, 2, 4, 4), (1003, 120, 4, 2, 1, 1),
  (1004, 110, 4, 1, 5, 5), (1011, 110, 4, 1, 4, 4), (1021, 110, 4, 1, 6, 6), (1041, 110, 4, 1, 7, 7);
)");
    const DataPacket p = TSaida::RelatorioEficienciaSeparacao("10/03/2025", "10/03/2025");
    EXPECT_EQ(Nomes(p).join(','), "cdSaida:Largeint,dtSaida:DateTime,nmSaidaTipo:String,cdCliente:Integer,"
                                  "nmCliente:String,cdRota:Integer,nmRota:String,nmEnderecoSetor:String,"
                                  "qtSolicitada:Integer,qtAtendida:Integer");
    EXPECT_EQ(Linhas(p, {"cdSaida", "nmSaidaTipo", "nmRota", "nmEnderecoSetor", "qtSolicitada", "qtAtendida"}),
              Ordenadas({"100|Venda|NORTE||3|2", "100|Venda|NORTE|Genéricos|10|9", "100|Venda|NORTE|Perfumaria|5|1",
                           "101|Cross Docking|NORTE|Genéricos|4|0"}));
    EXPECT_EQ(p.DataHora(0, 1).date(), QDate(2025, 3, 10));
    // the rows are the caller's alone: the data module, which outlives every report window,
    // keeps none of them
    EXPECT_EQ(dmSaida->qryRelatorioEficienciaSeparacao->RecordCount(), 0);
}

TEST_F(TSaidaRelatorioTest, ShortagesPerItem)
{
    // 200: product 10 asks 10, its volume (loaded) asks 10 and serves 8, its batch line was
    // reserved with 9 and checked with 8; product 20 never reached a volume; product 30 sits
    // in a volume still picking; product 40 is in a printed volume without any batch line.
    // 201: product 10 in a cancelled volume; product 20 served whole (not returned).
    Sql(R"(
insert into tbSaida (cdSaida, dtSaida, nrDocumento, cdSaidaTipo, cdSaidaStatus, cdCliente) values
  (200, '2025-03-10', 'PV200', 1, 3, 1), (201, '2025-03-10', 'PV201', 1, 5, 1);
insert into tbSaidaProduto (cdSaida, cdProduto, qtSolicitada) values
  (200, 10, 10), (200, 20, 5), (200, 30, 4), (200, 40, 7), (201, 10, 6), (201, 20, 3);
insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) values
  (2001, 200, 1, 1, 8), (2002, 200, 2, 1, 3), (2003, 200, 3, 1, 2), (2011, 201, 1, 1, 11), (2012, 201, 2, 1, 8);
insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada, qtAtendida) values
  (2001, 10, 10, 8), (2002, 30, 4, 4), (2003, 40, 7, 0), (2011, 10, 6, 0), (2012, 20, 3, 3);
insert into tbSaidaVolumeLote (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtAtendida) values
  (2001, 110, 4, 1, 9, 8), (2002, 130, 4, 3, 4, 4), (2011, 110, 4, 1, 6, 0), (2012, 120, 4, 2, 3, 3);
)");
    const DataPacket p = TSaida::RelatorioFaltas("10/03/2025", "10/03/2025");
    EXPECT_EQ(p.FieldCount(), 19);
    EXPECT_EQ(p.Campo(1).Nome, "Data");
    // order, product, address, sector, asked, not printed, automatic, checking, pending,
    // cancelled, total
    EXPECT_EQ(Linhas(p, {"cdSaida", "cdProduto", "nmEndereco", "nmEnderecoSetor", "qtSolicitada", "qtNaoImpressa",
                         "qtFaltaAutomatica", "qtFaltaConferencia", "qtPendente", "qtCancelada", "qtFaltaTotal"}),
              Ordenadas({"200|10|010101001|Genéricos|10|0|1|1|0|0|2", "200|20|020304005|Perfumaria|5|5|0|0|0|0|5",
                           "200|30|030101001||4|0|0|0|4|0|4", "200|40|010101001|Genéricos|7|0|7|0|0|0|7",
                           "201|10|010101001|Genéricos|6|0|0|0|0|6|6"}));
}

TEST_F(TSaidaRelatorioTest, CheckingProductivityPerDayAndUser)
{
    // Ana on the 10th: closed box 3001 (two batch lines: 2 units) in 10 minutes, box 3002
    // (7 + 3 served) in 5 minutes; 3003's rows share one moment (left out, units too).
    // Bruno on the 10th: 3004 (5 served) from 23:50:00 to 23:59:30. Bruno on the 11th: 3005
    // within the same second (0 s: productivity 0).
    Sql(R"(
insert into tbSaida (cdSaida, dtSaida, cdSaidaTipo, cdSaidaStatus, cdCliente) values (300, '2025-03-10', 1, 5, 1);
insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) values
  (3001, 300, 1, 0, 8), (3002, 300, 2, 1, 8), (3003, 300, 3, 1, 8), (3004, 300, 4, 1, 8), (3005, 300, 5, 1, 8);
insert into tbSaidaVolumeLote (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtAtendida) values
  (3001, 110, 4, 1, 12, 12), (3001, 140, 4, 1, 24, 24), (3002, 110, 4, 1, 7, 7), (3002, 120, 4, 2, 3, 3),
  (3003, 110, 4, 1, 50, 50), (3004, 120, 4, 2, 5, 5), (3005, 120, 4, 2, 9, 9);
insert into tbSaidaVolumeHistorico (cdVolume, cdVolumeStatus, cdUsuario, DataHora) values
  (3001, 5, 1, '2025-03-10 08:00:00'), (3001, 6, 1, '2025-03-10 08:10:00'),
  (3002, 5, 1, '2025-03-10 09:00:00'), (3002, 6, 1, '2025-03-10 09:05:00'), (3002, 4, 1, '2025-03-10 07:00:00'),
  (3003, 5, 1, '2025-03-10 10:00:00'), (3003, 6, 1, '2025-03-10 10:00:00'),
  (3004, 5, 2, '2025-03-10 23:50:00'), (3004, 6, 2, '2025-03-10 23:59:30'),
  (3005, 5, 2, '2025-03-11 10:00:00.100'), (3005, 6, 2, '2025-03-11 10:00:00.900');
)");
    const DataPacket dia = TSaida::RelatorioProdutividadeGeral("10/03/2025", "10/03/2025");
    EXPECT_EQ(Nomes(dia).join(','), "Data:DateTime,CdUsuario:Integer,nmUsuario:String,Unidades:Integer,"
                                    "Tempo:Integer,Produtividade:Integer");
    // 12 units in 900 s: 48 an hour; 5 in 570 s: 31.57 cut to 31
    EXPECT_EQ(Linhas(dia, {"Data", "CdUsuario", "nmUsuario", "Unidades", "Tempo", "Produtividade"}),
              Ordenadas({"10/03/2025|1|Ana|12|900|48", "10/03/2025|2|Bruno|5|570|31"}));
    EXPECT_EQ(Linhas(TSaida::RelatorioProdutividadeGeral("10/03/2025", "11/03/2025"), {"Data", "nmUsuario", "Tempo", "Produtividade"}),
              Ordenadas({"10/03/2025|Ana|900|48", "10/03/2025|Bruno|570|31", "11/03/2025|Bruno|0|0"}));
}

TEST_F(TSaidaRelatorioTest, PickingProductivityPerDayProductAndAddress)
{
    // Fractioned volumes 4001 and 4002 checked on the 10th, closed box 4003 too (left out);
    // 4004 only picked (no status 6). Stations: the first picking address has 9 characters.
    Sql(R"(
insert into tbSaida (cdSaida, dtSaida, cdSaidaTipo, cdSaidaStatus, cdCliente) values (400, '2025-03-10', 1, 5, 1);
insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) values
  (4001, 400, 1, 1, 8), (4002, 400, 2, 1, 8), (4003, 400, 3, 0, 8), (4004, 400, 4, 1, 4);
insert into tbSaidaVolumeLote (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtAtendida) values
  (4001, 110, 4, 1, 7, 7), (4001, 120, 4, 2, 3, 3), (4001, 140, 4, 1, 2, 0), (4001, 130, 4, null, 4, 4),
  (4002, 110, 4, 1, 5, 5), (4003, 110, 4, 1, 12, 12), (4004, 110, 4, 1, 9, 9);
insert into tbSaidaVolumeHistorico (cdVolume, cdVolumeStatus, cdUsuario, DataHora) values
  (4001, 6, 1, '2025-03-10 08:00'), (4002, 6, 2, '2025-03-10 17:30'), (4003, 6, 1, '2025-03-10 09:00'),
  (4004, 4, 1, '2025-03-10 09:00'), (4001, 4, 1, '2025-03-10 07:00');
)");
    const DataPacket p = TSaida::RelatorioProdutividadeSeparacao("10/03/2025", "10/03/2025");
    EXPECT_EQ(Nomes(p).join(','), "DataHora:DateTime,cdProduto:Largeint,nmProduto:String,Estacao:String,"
                                  "nmEndereco:String,nmEnderecoSetor:String,qtAcessos:Integer,qtUnidades:Integer");
    EXPECT_EQ(Linhas(p, {"DataHora", "cdProduto", "Estacao", "nmEndereco", "nmEnderecoSetor", "qtAcessos", "qtUnidades"}),
              Ordenadas({"10/03/2025|10|010101|010101001|Genéricos|2|12", "10/03/2025|20|020304|020304005|Perfumaria|1|3",
                           "10/03/2025|30|||SEM SETOR|1|4"}));
}

TEST_F(TSaidaRelatorioTest, RecheckFiguresPerVolumeFollowTheUserAndSectorFilters)
{
    // 5001: products of sectors 1 and 2 served (2 lines, 10 units), checked by Ana, re-checked
    // by Bruno, two checking errors by Ana. 5002: sector 2 only (1 line, 3 units), checked by
    // Bruno. 5003: sector 1, nothing served (no row, but part of the demand).
    Sql(R"(
insert into tbSaida (cdSaida, dtSaida, nrDocumento, cdSaidaTipo, cdSaidaStatus, cdCliente) values
  (500, '2025-03-10', 'PV500', 1, 5, 1), (501, '2025-03-12', 'PV501', 1, 5, 1);
insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) values
  (5001, 500, 1, 1, 8), (5002, 500, 2, 1, 8), (5003, 500, 3, 1, 3), (5011, 501, 1, 1, 8);
insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada, qtAtendida) values
  (5001, 10, 7, 7), (5001, 20, 3, 3), (5002, 20, 3, 3), (5003, 40, 2, 0), (5011, 10, 1, 1);
insert into tbSaidaVolumeHistorico (cdVolume, cdVolumeStatus, cdUsuario, DataHora) values
  (5001, 6, 1, '2025-03-10 08:00'), (5001, 102, 2, '2025-03-10 08:30'), (5002, 6, 2, '2025-03-10 09:00'),
  (5011, 6, 1, '2025-03-12 09:00');
insert into tbSaidaVolumeErroConferencia (cdErroConferencia, dtErroConferencia, cdVolume, cdProduto, cdErroTipo, cdUsuario) values
  (1, '2025-03-10', 5001, 10, 1, 1), (2, '2025-03-10', 5001, 20, 1, 1);
)");
    const QStringList colunas = {"cdVolume", "qtVolumes", "GH1Conf", "GH1ReConf", "GH1VolErros", "Demanda",
                                 "qtVolumesConferidos", "qtItensConferidos", "qtUnidadesConferidas",
                                 "qtVolumesReconferidos", "qtItensReconferidos", "qtUnidadesReconferidas",
                                 "qtVolumesErros", "qtItensErros"};
    const struct {
        const char* usuario;
        int setor;
        QStringList linhas;
    } casos[] = {
        {"%", 0, {"5001|1|0|0|0|3|1|2|10|1|2|10|1|2", "5002|1|0|0|0|3|1|1|3|0|0|0|0|0"}},
        {"1", 0, {"5001|1|0|0|0|3|1|2|10|0|0|0|1|2", "5002|1|0|0|0|3|0|0|0|0|0|0|0|0"}},
        {"2", 0, {"5001|1|0|0|0|3|0|0|0|1|2|10|0|0", "5002|1|0|0|0|3|1|1|3|0|0|0|0|0"}},
        {"%", 2, {"5001|1|0|0|0|2|1|2|10|1|2|10|1|2", "5002|1|0|0|0|2|1|1|3|0|0|0|0|0"}},
        {"%", 1, {"5001|1|0|0|0|2|1|2|10|1|2|10|1|2"}},
    };
    for (const auto& c : casos) {
        const DataPacket p = TSaida::RelatorioReconferencia("10/03/2025", "10/03/2025", c.usuario, c.setor);
        EXPECT_EQ(Linhas(p, colunas), Ordenadas(c.linhas)) << c.usuario << " setor " << c.setor;
    }
    const DataPacket p = TSaida::RelatorioReconferencia("10/03/2025", "10/03/2025", "%", 0);
    EXPECT_EQ(p.FieldCount(), 22);
    EXPECT_EQ(Linhas(p, {"cdSaida", "nrDocumento", "nmSaidaTipo", "nmCliente", "nmRota"}, false).first(),
              "500|PV500|Venda|FARMÁCIA UM|NORTE");
    EXPECT_EQ(dmSaida->qryRelatorioReconferencia->RecordCount(), 0);
}

TEST_F(TSaidaRelatorioTest, DailyProductionOfAMonth)
{
    // The 10th: 600 finished (three volumes, one cancelled; 6001 processed and printed, then
    // checked; 6002 reached checking without being processed: extra), 601 cancelled without
    // volumes, 602 in progress (two volumes). A February order's volume 6091 reached checking
    // on the 10th unprocessed: extra on the 10th too. The 12th: 603 finished. The 15th has
    // an extra volume but no order: no row. 604 is April's.
    Sql(R"(
insert into tbSaida (cdSaida, dtSaida, cdSaidaTipo, cdSaidaStatus, cdCliente) values
  (600, '2025-03-10', 1, 5, 1), (601, '2025-03-10', 1, 6, 1), (602, '2025-03-10', 1, 3, 1),
  (603, '2025-03-12', 1, 5, 1), (604, '2025-04-01', 1, 5, 1), (609, '2025-02-28', 1, 5, 1);
insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) values
  (6001, 600, 1, 1, 8), (6002, 600, 2, 1, 8), (6003, 600, 3, 1, 11), (6021, 602, 1, 1, 3), (6022, 602, 2, 1, 5),
  (6031, 603, 1, 1, 8), (6041, 604, 1, 1, 8), (6091, 609, 1, 1, 8);
insert into tbSaidaVolumeHistorico (cdVolume, cdVolumeStatus, cdUsuario, DataHora) values
  (6001, 1, 1, '2025-03-10 05:00'), (6001, 2, 1, '2025-03-10 05:02'), (6001, 5, 1, '2025-03-10 09:00'),
  (6002, 5, 2, '2025-03-10 10:00'), (6091, 5, 2, '2025-03-10 11:00'), (6022, 1, 1, '2025-03-10 05:00'),
  (6022, 5, 2, '2025-03-10 12:00'), (6031, 5, 2, '2025-03-15 08:00');
)");
    const DataPacket p = TSaida::ProducaoDiaria(3, 2025);
    EXPECT_EQ(Nomes(p).join(','), "Dia:Integer,Pedido:Integer,PedidoProd:Integer,PedidoCanc:Integer,Demanda:Integer,"
                                  "Cancelados:Integer,VolExtra:Integer");
    EXPECT_EQ(Linhas(p, {"Dia", "Pedido", "PedidoProd", "PedidoCanc", "Demanda", "Cancelados", "VolExtra"}, false),
              QStringList({"10|3|1|1|5|1|2", "12|1|1|0|1|0|0"}));
    EXPECT_EQ(TSaida::ProducaoDiaria(13, 2025).RecordCount(), 0);
    EXPECT_EQ(TSaida::ProducaoDiaria(4, 2025).RecordCount(), 1);
}

TEST_F(TSaidaRelatorioTest, DailyUnitsAndShortagesOfAMonth)
{
    // 700 (the 10th, finished): product 10 asks 10: batch lines of volume 7001 (loaded) 7
    // reserved / 6 served, of cancelled 7002 2 reserved; product 20 asks 5, served whole by
    // 7001; product 30 asks 3 and has no batch line. Volume 7003 (picking) serves 4 not yet
    // counted. 701 (the 10th, cancelled) asks 4 and serves nothing. 702 (the 12th) asks 4,
    // all in a cancelled volume. 703 (the 12th) has no items.
    Sql(R"(
insert into tbSaida (cdSaida, dtSaida, cdSaidaTipo, cdSaidaStatus, cdCliente) values
  (700, '2025-03-10', 1, 5, 1), (701, '2025-03-10', 1, 6, 1), (702, '2025-03-12', 1, 5, 1), (703, '2025-03-12', 1, 5, 1);
insert into tbSaidaProduto (cdSaida, cdProduto, qtSolicitada) values
  (700, 10, 10), (700, 20, 5), (700, 30, 3), (701, 10, 4), (702, 10, 4);
insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) values
  (7001, 700, 1, 1, 8), (7002, 700, 2, 1, 11), (7003, 700, 3, 1, 3), (7011, 701, 1, 1, 8), (7021, 702, 1, 1, 11),
  (7031, 703, 1, 1, 8);
insert into tbSaidaVolumeLote (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtAtendida) values
  (7001, 110, 4, 1, 7, 6), (7002, 110, 4, 1, 2, 0), (7001, 120, 4, 2, 5, 5), (7003, 140, 4, 1, 4, 4),
  (7011, 110, 4, 1, 4, 4), (7021, 110, 4, 1, 4, 0), (7031, 110, 4, 1, 9, 9);
)");
    const DataPacket itens = TSaida::ProdDiaItem(3, 2025);
    EXPECT_EQ(Nomes(itens).join(','), "Dia:Integer,QtSolicitada:Integer,qtAtendida:Integer,vlMeta:Integer,vlAceitavel:Integer");
    EXPECT_EQ(Linhas(itens, {"Dia", "QtSolicitada", "qtAtendida", "vlMeta", "vlAceitavel"}, false),
              QStringList({"10|22|11|80|80", "12|4|0|80|80"}));

    const DataPacket faltas = TSaida::ProducaoDiariaExcl(3, 2025);
    EXPECT_EQ(Nomes(faltas).join(','), "Dia:Integer,qtFaltaAutomatica:Integer,qtFaltaConferencia:Integer,qtCancelada:Integer");
    // product 10 of 700: 10 - 9 reserved, 9 - 8 checked (the cancelled 2 count as checked)
    EXPECT_EQ(Linhas(faltas, {"Dia", "qtFaltaAutomatica", "qtFaltaConferencia", "qtCancelada"}, false),
              QStringList({"10|1|1|2"}));

    ExecutarNoServidor(NomeBanco, "delete from tbParametro where nmParametro = 'saiEficienciaMinima'");
    EXPECT_EQ(TSaida::ProdDiaItem(3, 2025).RecordCount(), 0);
}

TEST_F(TSaidaRelatorioTest, ShortagesOfADayPerSector)
{
    // 800 (the 10th): product 10 asks 10, loaded volume 8001 serves 7 of it, its batch line
    // was reserved with 8 and the checking counted 6; product 20 reached no volume; product 30
    // sits in 8002, still being checked (serves nothing yet), reserved 4 and counted 3;
    // product 40 only in cancelled 8003 (its reserved 6 count as checked, not its count of 2).
    // 801 (the 10th): product 10 served whole (left out, whatever its count); product 20
    // served 1 of 2 without batch lines. 802 (the 11th) is another day.
    Sql(R"(
insert into tbSaida (cdSaida, dtSaida, cdSaidaTipo, cdSaidaStatus, cdCliente) values
  (800, '2025-03-10', 1, 3, 1), (801, '2025-03-10', 1, 5, 1), (802, '2025-03-11', 1, 1, 1);
insert into tbSaidaProduto (cdSaida, cdProduto, qtSolicitada) values
  (800, 10, 10), (800, 20, 5), (800, 30, 4), (800, 40, 6), (801, 10, 3), (801, 20, 2), (802, 10, 9);
insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) values
  (8001, 800, 1, 1, 8), (8002, 800, 2, 1, 5), (8003, 800, 3, 1, 11), (8011, 801, 1, 1, 6);
insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada, qtAtendida) values
  (8001, 10, 10, 7), (8002, 30, 4, 4), (8003, 40, 6, 0), (8011, 10, 3, 3), (8011, 20, 2, 1);
insert into tbSaidaVolumeLote (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtAtendida) values
  (8001, 110, 4, 1, 8, 7), (8002, 130, 4, 3, 4, 4), (8003, 140, 4, 1, 6, 0), (8011, 110, 4, 1, 3, 3);
insert into tbSaidaVolumeConferencia (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtConferida) values
  (8001, 110, 4, 1, 8, 6), (8002, 130, 4, 3, 4, 3), (8003, 140, 4, 1, 6, 2), (8011, 110, 4, 1, 3, 1);
)");
    const DataPacket p = TEntrada::RelatorioProducaoExcl(QDateTime(QDate(2025, 3, 10), QTime(15, 30)));
    EXPECT_EQ(Nomes(p).join(','), "CdEnderecoSetor:Integer,NmEnderecoSetor:String,qtNaoImpressa:Integer,"
                                  "qtFaltaAutomatica:Integer,qtFaltaConferencia:Integer,qtPendente:Integer,"
                                  "qtCancelada:Integer,QtFaltaTotal:Integer");
    // sector, not printed, automatic, checking, pending, cancelled, total (automatic + checking
    // + cancelled)
    const QStringList colunas = {"CdEnderecoSetor", "NmEnderecoSetor", "qtNaoImpressa", "qtFaltaAutomatica",
                                 "qtFaltaConferencia", "qtPendente", "qtCancelada", "QtFaltaTotal"};
    EXPECT_EQ(Linhas(p, colunas),
              Ordenadas({"1|Genéricos|0|2|4|0|6|12", "2|Perfumaria|5|0|0|0|0|0", "||0|0|1|4|0|1"}));

    // the checking goes on: 8002 counts its last unit, 8001 one more, and 8002's line is checked
    Sql(R"(
update tbSaidaVolumeConferencia set qtConferida = qtConferida + 1 where cdVolume in (8001, 8002);
update tbSaidaVolume set cdVolumeStatus = 6 where cdVolume = 8002;
)");
    EXPECT_EQ(Linhas(TEntrada::RelatorioProducaoExcl(QDateTime(QDate(2025, 3, 10), QTime(16, 0))), colunas),
              Ordenadas({"1|Genéricos|0|2|3|0|6|11", "2|Perfumaria|5|0|0|0|0|0"}));
    EXPECT_EQ(Linhas(TEntrada::RelatorioProducaoExcl(QDateTime(QDate(2025, 3, 11), QTime(8, 0))), colunas),
              QStringList({"1|Genéricos|9|0|0|0|0|0"}));
}

TEST_F(TSaidaRelatorioTest, ShippedUnitsOfTwelveMonths)
{
    Sql(R"(
insert into tbSaida (cdSaida, dtSaida, cdSaidaTipo, cdSaidaStatus, cdCliente) values
  (800, '2024-03-15', 1, 5, 1), (801, '2024-04-02', 1, 4, 1), (802, '2025-03-10', 1, 5, 1),
  (803, '2025-03-11', 1, 3, 1), (804, '2025-04-01', 1, 5, 1), (805, '2024-12-31', 1, 5, 1);
insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) values
  (8001, 800, 1, 1, 10), (8011, 801, 1, 1, 7), (8021, 802, 1, 1, 10), (8022, 802, 2, 1, 11), (8031, 803, 1, 1, 3),
  (8041, 804, 1, 1, 10), (8051, 805, 1, 1, 10);
insert into tbSaidaVolumeLote (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtAtendida) values
  (8001, 110, 4, 1, 100, 100), (8011, 110, 4, 1, 10, 10), (8021, 110, 4, 1, 8, 8), (8022, 110, 4, 1, 1, 1),
  (8031, 110, 4, 1, 50, 50), (8041, 110, 4, 1, 70, 70), (8051, 110, 4, 1, 5, 5);
)");
    const struct {
        int ano, mes;
        QStringList linhas;
    } casos[] = {
        {2025, 3, {"2024|4|10", "2024|12|5", "2025|3|9"}},
        {2024, 12, {"2024|3|100", "2024|4|10", "2024|12|5"}},
        {2025, 4, {"2024|12|5", "2025|3|9", "2025|4|70"}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Linhas(TSaida::DhsSaidaAnual(c.ano, c.mes), {"AnoBase", "MesBase", "QtAtendida"}, false), c.linhas)
            << c.ano << "/" << c.mes;
}

TEST_F(TSaidaRelatorioTest, OneUsersCheckingProductivityBySlotOfTheServerClock)
{
    // Ana, today: closed box 9001 (two batch lines) from 00:00:30 to 00:10:30; box 9002
    // (3 served) started at 05:00 and not finished; yesterday at 23:00 box 9003 (8 served,
    // 30 minutes). Bruno: 9004 at the first moment of the year (not after 1 January 00:00)
    // and 9005 one second later (4 served, 60 s).
    Sql(R"(
insert into tbSaida (cdSaida, dtSaida, cdSaidaTipo, cdSaidaStatus, cdCliente) values (900, '2025-03-10', 1, 5, 1);
insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) values
  (9001, 900, 1, 0, 8), (9002, 900, 2, 1, 5), (9003, 900, 3, 1, 8), (9004, 900, 4, 1, 8), (9005, 900, 5, 1, 8);
insert into tbSaidaVolumeLote (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtAtendida) values
  (9001, 110, 4, 1, 12, 12), (9001, 140, 4, 1, 24, 24), (9002, 120, 4, 2, 3, 3), (9003, 120, 4, 2, 8, 8),
  (9004, 120, 4, 2, 6, 6), (9005, 120, 4, 2, 4, 4);
insert into tbSaidaVolumeHistorico (cdVolume, cdVolumeStatus, cdUsuario, DataHora)
select v, s, u, d from (values
  (9001, 5, 1, date_trunc('day', localtimestamp) + interval '30 seconds'),
  (9001, 6, 1, date_trunc('day', localtimestamp) + interval '630 seconds'),
  (9002, 5, 1, date_trunc('day', localtimestamp) + interval '5 hours'),
  (9003, 5, 1, date_trunc('day', localtimestamp) - interval '1 hour'),
  (9003, 6, 1, date_trunc('day', localtimestamp) - interval '30 minutes'),
  (9004, 5, 2, date_trunc('year', localtimestamp)), (9004, 6, 2, date_trunc('year', localtimestamp) + interval '1 minute'),
  (9005, 5, 2, date_trunc('year', localtimestamp) + interval '1 second'),
  (9005, 6, 2, date_trunc('year', localtimestamp) + interval '61 seconds')) x (v, s, u, d);
)");
    const QDate hoje = QDate::currentDate();
    const QStringList colunas = {"Periodo", "Unidades", "Tempo", "Produtividade", "Meta", "Aceitavel"};
    auto periodo = [&](const DataPacket& p, int n) {
        for (const QString& l : Linhas(p, colunas, false))
            if (l.section('|', 0, 0) == QString::number(n))
                return l;
        return QString();
    };

    const DataPacket dia = TSaida::RelatorioProdutividadeIndividual(1, 0);
    EXPECT_EQ(Nomes(dia).join(','), "Periodo:Integer,Unidades:Integer,Tempo:Integer,Produtividade:Integer,"
                                    "Meta:Integer,Aceitavel:Integer");
    ASSERT_EQ(dia.RecordCount(), 24);
    EXPECT_EQ(periodo(dia, 0), "0|2|600|12|1200|900"); // 2 units in 10 minutes
    EXPECT_EQ(periodo(dia, 5), "5|3|0|0|1200|900");    // no time taken yet
    EXPECT_EQ(periodo(dia, 23), "23|0|0|0|1200|900");

    const DataPacket mes = TSaida::RelatorioProdutividadeIndividual(1, 1);
    ASSERT_EQ(mes.RecordCount(), hoje.daysInMonth());
    EXPECT_EQ(periodo(mes, hoje.day()), QStringLiteral("%1|5|600|30|1200|900").arg(hoje.day()));

    const DataPacket ano = TSaida::RelatorioProdutividadeIndividual(2, 2);
    ASSERT_EQ(ano.RecordCount(), 12);
    EXPECT_EQ(periodo(ano, 1), "1|4|60|240|1200|900");
    // yesterday's volume falls in this month unless today is the month's first day
    EXPECT_EQ(periodo(TSaida::RelatorioProdutividadeIndividual(1, 2), hoje.month()),
              hoje.day() > 1 ? QStringLiteral("%1|13|2400|19|1200|900").arg(hoje.month())
                             : QStringLiteral("%1|5|600|30|1200|900").arg(hoje.month()));

    const DataPacket nenhum = TSaida::RelatorioProdutividadeIndividual(1, 3);
    EXPECT_EQ(nenhum.FieldCount(), 0);
    EXPECT_EQ(nenhum.RecordCount(), 0);

    ExecutarNoServidor(NomeBanco, "delete from tbParametro where nmParametro = 'saiIndicadoresProdutividadeMeta'");
    EXPECT_EQ(TSaida::RelatorioProdutividadeIndividual(1, 0).RecordCount(), 0);
}
