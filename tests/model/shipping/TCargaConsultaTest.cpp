// The load queries against a real database: each on a small fixture whose figures are worked
// out by hand in the expected rows.
#include "TSaidaTeste.h"

#include "foundation/text/TFormatoExibicao.h"
#include "foundation/data/TdmPrincipal.h"
#include "model/shipping/TCarga.h"
#include "model/shipping/TdmCarga.h"

// gtest finds this overload when it prints a QStringList in a failure message, and writes one row
// per indented line. Nothing calls it directly.
[[maybe_unused]] static void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << "\n    " << l.join(QStringLiteral("\n    ")).toStdString();
}

namespace {

// Every row as "a|b|c" of the chosen columns as a grid shows them (moments to the minute), sorted (the queries have no
// order of their own).
QStringList Linhas(const DataPacket& p, const QStringList& colunas)
{
    QStringList r;
    for (int l = 0; l < p.RecordCount(); ++l) {
        QStringList v;
        for (const QString& c : colunas) {
            const int i = p.IndiceCampoObrigatorio(c);
            const TCampoDef& campo = p.Campo(i);
            // Date-time columns are formatted explicitly to the minute. All other columns go
            // through the field's display format, so expected values read like a grid: "0,122" and
            // "5.000,000".
            v << (campo.Tipo == TTipoCampo::ftDateTime
                      ? p.DataHora(l, i).toString(QStringLiteral("dd/MM/yyyy HH:mm"))
                      : TFormatoExibicao::Formatar(campo.Tipo, p.Valor(l, i), campo.Formato));
        }
        r << v.join('|');
    }
    // Sorting is by string, so "10|…" comes before "1|1…": '0' sorts below '|'. The route progress
    // rows rely on this.
    r.sort();
    return r;
}

QStringList Nomes(const DataPacket& p)
{
    QStringList r;
    // Collects the field names in packet order, so a test can check both the report's columns and
    // their order.
    for (const TCampoDef& c : p.Campos())
        r << c.Nome;
    return r;
}

} // namespace

class TCargaConsultaTest : public TSaidaTeste {};

// Loads 1 (route 1, left 02/03 18:30), 2 (route 2, left 02/03 23:59:59), 3 (route 1, left
// 03/03 00:00), 4 (route 1, left 01/03 23:59:59) and 5 (route 1, not left). Order 11 of
// client 5 on load 1 has two live volumes (lines 30 + 4 and 5 units) and a cancelled one (100
// units); order 12 of client 5 on load 1 has one volume of 7 units; order 13 of client 57 on
// load 1 is cancelled (status 6); order 21 of client 10 on load 2 has one volume of 2 units and
// one without lines; orders 31, 41 and 51 on loads 3, 4 and 5, 1 unit each.
TEST_F(TCargaConsultaTest, ProductivityCountsOrdersVolumesAndUnitsPerDayRouteAndClient)
{
    // Worked figures for 02/03: route 1 and client 5 have orders 11 and 12, since 13 is cancelled.
    // Their volumes are 111, 112 and 121 (113 is cancelled), and their units count qtAtendida: 30
    // + 4 + 5 + 7 = 46.
    Sql(R"(
insert into tbCarga (cdCarga, cdCargaStatus, cdRota, dtInicial, dtFinal, dtExpedicao) values
  (1, 6, 1, '2026-03-01', '2026-03-02', '2026-03-02 18:30'), (2, 7, 2, '2026-03-01', '2026-03-02', '2026-03-02 23:59:59'),
  (3, 6, 1, '2026-03-01', '2026-03-02', '2026-03-03 00:00'), (4, 6, 1, '2026-03-01', '2026-03-02', '2026-03-01 23:59:59'),
  (5, 4, 1, '2026-03-01', '2026-03-02', null);
insert into tbSaida (cdSaida, dtSaida, nrDocumento, cdSaidaTipo, cdSaidaStatus, cdCliente, cdCarga) values
  (11, '2026-03-02', 'PV11', 1, 5, 5, 1), (12, '2026-03-02', 'PV12', 1, 5, 5, 1), (13, '2026-03-02', 'PV13', 1, 6, 57, 1),
  (21, '2026-03-02', 'PV21', 1, 5, 10, 2), (31, '2026-03-02', 'PV31', 1, 5, 5, 3), (41, '2026-03-02', 'PV41', 1, 5, 5, 4),
  (51, '2026-03-02', 'PV51', 1, 5, 5, 5);
insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) values
  (111, 11, 1, 0, 9), (112, 11, 2, 1, 9), (113, 11, 3, 1, 11), (121, 12, 1, 0, 9), (131, 13, 1, 0, 9),
  (211, 21, 1, 0, 9), (212, 21, 2, 1, 9), (311, 31, 1, 0, 9), (411, 41, 1, 0, 9), (511, 51, 1, 0, 9);
insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada, qtAtendida) values
  (111, 100, 30, 30), (111, 200, 6, 4), (112, 200, 5, 5), (113, 100, 100, 100), (121, 300, 8, 7), (131, 100, 9, 9),
  (211, 200, 2, 2), (311, 100, 1, 1), (411, 100, 1, 1), (511, 100, 1, 1);)");
    const QStringList colunas{"dtExpedicao", "cdRota", "nmRota", "cdCliente", "nmCliente", "qtSaidas", "qtVolumes", "qtUnidades"};

    // Only loads 1 and 2 fall on 02/03. Load 2 at 23:59:59 still counts as that day, and
    // dtExpedicao shows the day at 00:00. Order 21 counts volume 211 only, because volume 212 has
    // no lines.
    const DataPacket dia = TCarga::RelatorioProdutividade("02/03/2026", "02/03/2026");
    EXPECT_EQ(Nomes(dia), colunas);
    EXPECT_EQ(Linhas(dia, colunas), (QStringList{"02/03/2026 00:00|1|Rota Centro|5|Drogaria São José|2|3|46",
                                                 "02/03/2026 00:00|2|Rota Norte|10|Drogaria Central|1|1|2"}));

    // Widening the period adds load 4 on 01/03 and load 3 on 03/03. Load 5 has no dispatch moment
    // and never appears.
    EXPECT_EQ(Linhas(TCarga::RelatorioProdutividade("01/03/2026", "03/03/2026"), colunas),
              (QStringList{"01/03/2026 00:00|1|Rota Centro|5|Drogaria São José|1|1|1",
                           "02/03/2026 00:00|1|Rota Centro|5|Drogaria São José|2|3|46",
                           "02/03/2026 00:00|2|Rota Norte|10|Drogaria Central|1|1|2",
                           "03/03/2026 00:00|1|Rota Centro|5|Drogaria São José|1|1|1"}));
    // A period with no loads returns zero rows rather than an error.
    EXPECT_EQ(TCarga::RelatorioProdutividade("04/03/2026", "31/03/2026").RecordCount(), 0);
}

TEST_F(TCargaConsultaTest, ProductivityRefusesABadPeriodBeforeAnyQuery)
{
    const struct {
        const char* inicial;
        const char* final_;
        const char* mensagem;
        const char* log;
    } casos[] = {
        {"31/02/2026", "01/03/2026", "Data Inicial inválida!", "[ERROR] [TCarga] Data Inicial inválida!\r\n"},
        {"", "01/03/2026", "Data Inicial inválida!", "[ERROR] [TCarga] Data Inicial inválida!\r\n"},
        {"01/03/2026", "  /  /    ", "Data Final inválida!", "[ERROR] [TCarga] Data Final inválida!\r\n"},
        {"02/03/2026", "01/03/2026", "Datas inválidas!\rA Data Inicial não pode ser maior que a Data Final",
         "[ERROR] [TCarga] Datas inválidas! A Data Inicial não pode ser maior que a Data Final\r\n"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // The thrown message has no class prefix. Its log line adds "[TCarga]" and turns \r into a
        // space.
        EXPECT_EQ(Erro([&] { TCarga::RelatorioProdutividade(c.inicial, c.final_); }), QString::fromUtf8(c.mensagem));
        EXPECT_TRUE(LerLog().contains(QString::fromUtf8(c.log)));
    }
    // Neither the query's name nor its SQL reached the log, so each bad period is refused before
    // any query runs.
    EXPECT_FALSE(LerLog().contains("qryRelatorioProdutividade") || LerLog().contains("tbCarga crg"));
}

// Loads 1 (route 1, status 1, window 01/03-02/03, order 701 with a live and a cancelled volume,
// order 702 cancelled), 2 (route 2, status 4, window 05/03-06/03) and 3 (route 1, status 6,
// figures recorded); every load has driver 1 (José da Silva) and truck 1 (ABC-1D23).
TEST_F(TCargaConsultaTest, SearchFiltersByCodeDateStatusAndNamesWithBoundValues)
{
    Sql(R"(
insert into tbCarga (cdCarga, cdCargaStatus, cdRota, cdMotorista, cdCaminhao, dtInicial, dtFinal, VolumeCaminhao,
                     CapacidadeCaminhao, VolumeCarga, PesoCarga) values
  (1, 1, 1, 1, 1, '2026-03-01', '2026-03-02', null, null, null, null),
  (2, 4, 2, 1, 1, '2026-03-05', '2026-03-06', null, null, null, null),
  (3, 6, 1, 1, 1, '2026-03-01', '2026-03-01', 37800000, 5000000, 121600, 6900);
insert into tbSaida (cdSaida, dtSaida, nrDocumento, cdSaidaTipo, cdSaidaStatus, cdCliente, cdCarga) values
  (701, '2026-03-02', 'PV701', 1, 4, 5, 1), (702, '2026-03-02', 'PV702', 1, 6, 5, 1);
insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) values
  (7011, 701, 1, 0, 7), (7012, 701, 2, 0, 11), (7021, 702, 1, 0, 11);)");
    // Fills only code, date, status, driver and plate; every other filter stays empty or 0. It
    // returns the cdCarga values joined with "|".
    const auto codigos = [](const QString& codigo, const QString& data, int status = 0, const QString& motorista = "",
                            const QString& placa = "") {
        return Coluna(TCarga::Pesquisar(codigo, data, "", motorista, "", placa, "", status), "cdCarga");
    };
    EXPECT_EQ(codigos("", ""), "1|2|3");
    // A date made only of blanks acts as no date, while the mask with blanks further down is
    // refused.
    EXPECT_EQ(codigos("", "   "), "1|2|3");
    EXPECT_EQ(codigos("", "02/03/2026"), "1");
    // 01/03 falls inside load 1's window (01/03–02/03) and load 3's window (01/03). 02/03 falls
    // only inside load 1's.
    EXPECT_EQ(codigos("", "01/03/2026"), "1|3");
    // Load 2's window is 05/03–06/03 and does not contain 02/03. It comes back anyway because a
    // code is given.
    EXPECT_EQ(codigos("2", "02/03/2026"), "2") << "a code drops the date";
    EXPECT_EQ(codigos("", "", 4), "2");
    // "silva" matches "José da Silva" whatever the case and in part. In the same way, "1d2"
    // matches plate ABC-1D23.
    EXPECT_EQ(codigos("", "", 0, "silva"), "1|2|3");
    EXPECT_EQ(codigos("", "", 0, "Maria"), "");
    EXPECT_EQ(codigos("", "", 0, "", "1d2"), "1|2|3");
    // The quoted text is taken as a plain value, so it matches no plate and returns nothing.
    EXPECT_EQ(codigos("", "", 0, "", "' or ''='"), "");
    EXPECT_EQ(Erro([] { TCarga::Pesquisar("", "  /  /    ", "", "", "", "", "", 0); }), "Data inválida!");
    EXPECT_TRUE(LerLog().contains("[ERROR] [TCarga] Data inválida!\r\n"));

    const DataPacket p = TCarga::Pesquisar("3", "", "", "", "", "", "", 0);
    // Load 3's recorded figures in grid form: volumes 121600 and 37800000 show divided by a
    // million (0,122 and 37,800000). Weights 6900 and 5000000 show divided by a thousand (6,900
    // and 5.000,000).
    EXPECT_EQ(Linhas(p, {"cdCarga", "nmCargaStatus", "nmRota", "nmMotorista", "Placa", "nmTransportadora", "VolumeCarga",
                         "PesoCarga", "VolumeCaminhao", "CapacidadeCaminhao"}),
              QStringList{"3|Em Trânsito|Rota Centro|José da Silva|ABC-1D23|Alfa Transportes|0,122|6,900|37,800000|5.000,000"});
    // Load 1 counts order 701 only, because 702 has status 6. It counts volume 7011 only, because
    // 7012 has status 11.
    EXPECT_EQ(Linhas(TCarga::Pesquisar("1", "", "", "", "", "", "", 0), {"qtSaidas", "qtVolumes"}), QStringList{"1|1"});

    // the date sits on its old line as a bound condition; the statement carries no value
    EXPECT_EQ(dmCarga->qryPesquisar->SQL.value(54).trimmed(),
              "and (cast(:pDtCarga as date) is null or cast(:pDtCarga as date) between dtInicial and dtFinal)");
    EXPECT_TRUE(LerLog().contains("and (cast(:pDtCarga as date) is null or cast(:pDtCarga as date) between dtInicial"));
    // The date reaches the database only as a bound value; the literal date never appears in the
    // logged SQL.
    EXPECT_FALSE(LerLog().contains("2026-03-02' between"));

    // loads with orders and volumes, one row per such order
    EXPECT_EQ(Linhas(TCarga::RelatorioCargaStatus("", "", "", "", "", "", ""), {"CdCarga", "CdSaida", "QtVolSaida"}),
              QStringList{"1|701|1"});
    // With the date 05/03 only load 2 is in range, and it has no orders, so no rows come back.
    EXPECT_EQ(TCarga::RelatorioCargaStatus("", "05/03/2026", "", "", "", "", "").RecordCount(), 0);
}

// Orders 801 (client 5, type 1, in dispatch, an item of sector 1), 802 (client 57, type 2,
// finished, an item without sector), 803 (not in dispatch yet), 804 (on load 9), 805 (dated
// after the period) and 806 (client 10): candidates of load 1 between 01/03 and 02/03.
TEST_F(TCargaConsultaTest, CandidateOrdersFollowTheChosenClientsTypesAndSectors)
{
    Sql(R"(
insert into tbCarga (cdCarga, cdCargaStatus, cdRota, cdMotorista, cdCaminhao, dtInicial, dtFinal) values
  (1, 1, 1, 1, 1, '2026-03-01', '2026-03-02'), (9, 1, 1, 1, 1, '2026-03-01', '2026-03-02');
insert into tbSaida (cdSaida, dtSaida, nrDocumento, cdSaidaTipo, cdSaidaStatus, cdCliente, cdCarga) values
  (801, '2026-03-02', 'PV801', 1, 4, 5, null), (802, '2026-03-01', 'PV802', 2, 5, 57, 1), (803, '2026-03-02', 'PV803', 1, 3, 5, null),
  (804, '2026-03-02', 'PV804', 1, 4, 5, 9), (805, '2026-03-03', 'PV805', 1, 4, 5, null), (806, '2026-03-02', 'PV806', 1, 4, 10, null);
insert into tbSaidaProduto (cdSaida, cdProduto, qtSolicitada) values
  (801, 100, 20), (802, 300, 4), (803, 100, 1), (804, 100, 1), (805, 100, 1), (806, 100, 1);
insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) values
  (8011, 801, 1, 0, 7), (8021, 802, 1, 1, 7), (8031, 803, 1, 0, 5), (8041, 804, 1, 0, 7), (8051, 805, 1, 0, 7), (8061, 806, 1, 0, 7);
insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada, qtAtendida, qtEmbalagem) values
  (8011, 100, 20, 20, 10), (8021, 300, 4, 4, 4), (8031, 100, 1, 1, 1), (8041, 100, 1, 1, 1), (8051, 100, 1, 1, 1), (8061, 100, 1, 1, 1);)");
    // Builds a checklist grid as a DataPacket: an "Ativo" column and the named field, taken from a
    // VALUES list. A pair (1, x) is a checked x, and (0, x) is an unchecked one.
    const auto escolha = [](const QString& campo, const QString& linhas) {
        return dmPrincipal->GetDataSet(
                   QStringLiteral("select a as \"Ativo\", c as \"%1\" from (values %2) v (a, c)").arg(campo, linhas))
            ->Data();
    };
    const auto carga = TCarga::PegarCarga(1);
    const QDate de(2026, 3, 1), ate(2026, 3, 2);
    // A single unchecked type means no type is chosen. The call with two types and one sector
    // shows both types coming back, so no type filter is applied.
    const DataPacket nenhum = escolha("cdSaidaTipo", "(0, 1)");
    const DataPacket clientes = escolha("cdCliente", "(1, 5), (1, 57), (0, 10)");

    // With every client unchecked, the filter refuses before listing anything.
    EXPECT_EQ(Erro([&] { carga->FiltrarSaidas(1, nenhum, nenhum, escolha("cdCliente", "(0, 5)"), de, ate); }),
              "[TCarga] Operação não permitida!\rSelecione pelo menos um Cliente para filtrar as Saídas.");
    // Why each order is in or out: 801 (no load, client 5) and 802 (already on load 1, so Ativo 1)
    // remain. 803 has status 3, 804 is on load 9, 805 is dated 03/03, and 806's client 10 is
    // unchecked.
    const DataPacket todos = carga->FiltrarSaidas(99, nenhum, escolha("cdEnderecoSetor", "(0, 1)"), clientes, de, ate);
    EXPECT_EQ(Linhas(todos, {"cdSaida", "Ativo", "qtVolumes", "Volume", "Peso"}),
              (QStringList{"801|0|1|0,001600|0,300", "802|1|1|0,024000|1,400"}));
    // Checking type 2 leaves only 802, the one order of that type.
    EXPECT_EQ(Coluna(carga->FiltrarSaidas(1, escolha("cdSaidaTipo", "(1, 2)"), nenhum, clientes, de, ate), "cdSaida"), "802");
    // Checking sector 1 leaves 801, because 802's item has no sector.
    EXPECT_EQ(Coluna(carga->FiltrarSaidas(1, nenhum, escolha("cdEnderecoSetor", "(1, 1)"), clientes, de, ate), "cdSaida"),
              "801");
    // The chosen clients are passed to the SQL as one bound integer array, not spliced into the
    // text.
    EXPECT_TRUE(LerLog().contains("and sai.cdCliente = any(cast(:pClientes as integer[]))"));

    EXPECT_EQ(Coluna(carga->ListarClientes("1"), "cdCliente"), "57");
    EXPECT_EQ(Linhas(carga->ListarClientes(""), {"cdCliente", "Ativo", "qtVolumes"}),
              (QStringList{"57|1|1", "5|0|0"})) << "route 1's clients and those with orders on the load";
    // The orders already on load 1 are only 802, with its single volume.
    EXPECT_EQ(Linhas(carga->ListarSaidas(), {"cdSaida", "QtVolumes"}), QStringList{"802|1"});
}

// Route 2's only load is loading (4) with one of order 711's two volumes scanned: the order is
// not loaded, the scanned volume is. Route 1's load is checking (2): nothing loaded, the sum
// of loaded volumes stays empty. Load 3 of route 1 is loaded (5): everything counts.
TEST_F(TCargaConsultaTest, LoadingProgressFromRoutesToVolumes)
{
    Sql(R"(
insert into tbCarga (cdCarga, cdCargaStatus, cdRota, cdMotorista, cdCaminhao, dtInicial, dtFinal) values
  (1, 2, 1, 1, 1, '2026-03-01', '2026-03-02'), (2, 4, 2, 1, 1, '2026-03-01', '2026-03-02'),
  (3, 5, 10, 1, 1, '2026-03-01', '2026-03-02'), (4, 6, 10, 1, 1, '2026-03-01', '2026-03-02');
insert into tbSaida (cdSaida, dtSaida, nrDocumento, cdSaidaTipo, cdSaidaStatus, cdCliente, cdCarga) values
  (701, '2026-03-02', 'PV701', 1, 4, 5, 1), (711, '2026-03-02', 'PV711', 1, 4, 10, 2), (731, '2026-03-02', 'PV731', 1, 5, 3, 3),
  (741, '2026-03-02', 'PV741', 1, 5, 3, 4);
insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) values
  (7011, 701, 1, 0, 7), (7111, 711, 1, 1, 7), (7112, 711, 2, 0, 7), (7113, 711, 3, 0, 11), (7311, 731, 1, 0, 8),
  (7411, 741, 1, 0, 9);
insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada, qtAtendida) values
  (7011, 100, 1, 1), (7111, 100, 1, 1), (7112, 300, 1, 1), (7311, 100, 1, 1), (7411, 100, 1, 1);
insert into tbCargaConferencia (cdCarga, cdVolume) values (1, 7011), (2, 7112);)");
    const QStringList rotas{"cdRota", "qtCargas", "qtCargasCarregadas", "qtClientes", "qtClientesCarregados", "qtSaidas",
                            "qtSaidasCarregadas", "qtVolumes", "qtVolumesCarregados"};
    // Route 1's load has status 2, so nothing is loaded and the sum of loaded volumes stays empty
    // even though 7011 was scanned. Route 10 counts load 3 only, not the status 6 load 4. Route 2
    // counts volumes 7111 and 7112 but not 7113, which has status 11.
    EXPECT_EQ(Linhas(TCarga::AcompanharCarregamento(), rotas),
              (QStringList{"10|1|1|1|1|1|1|1|1", "1|1|0|1|0|1|0|1|", "2|1|0|1|0|1|0|2|1"}));
    EXPECT_EQ(Linhas(TCarga::AcompanharCarregamentoRota(2), {"cdCarga", "nmCargaStatus", "qtSaidasCarregadas", "qtVolumesCarregados"}),
              QStringList{"2|Em Carregamento|0|1"});
    // Client 10 on load 2 has order 711 with two volumes, one of them scanned (7112).
    EXPECT_EQ(Linhas(TCarga::AcompanharCarregamentoCarga(2), {"cdCliente", "qtSaidas", "qtVolumes", "qtVolumesCarregados"}),
              QStringList{"10|1|2|1"});
    EXPECT_EQ(Linhas(TCarga::AcompanharCarregamentoCliente(10), {"cdSaida", "nmSaidaTipo", "qtVolumes", "qtVolumesCarregados"}),
              QStringList{"711|Venda|2|1"});
    // Volume 7112 is of box type 0 and has no sector, yet it is the scanned one. Volume 7111 has a
    // sector but is not scanned.
    EXPECT_EQ(Linhas(TCarga::AcompanharCarregamentoSaida(711), {"cdVolume", "nmCaixaTipo", "nmEnderecoSetor", "Conferido"}),
              (QStringList{"7111|Caixa Pequena|Medicamentos|0", "7112|Caixa Fechada||1"}));

    const auto carga = TCarga::PegarCarga(2);
    // For client 10 the check list gives the same figures: 2 volumes, 1 checked.
    EXPECT_EQ(Linhas(carga->ListarSaidasConferencia(10), {"cdSaida", "qtVolumes", "qtConferida"}), QStringList{"711|2|1"});
    EXPECT_EQ(Coluna(TCargaStatus::ListarStatus(), "nmCargaStatus"),
              "Cadastrada|Em Conferência|Conferida|Em Carregamento|Carregada|Em Trânsito|Entregue");
}
