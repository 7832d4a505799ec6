// Volume reports against a real database: the volumes of each order per status with every
// filter, and the dispatch registrations per user between two days.
#include "model/shipping/TSaidaVolume.h"

#include "foundation/data/TdmPrincipal.h"
#include "support/TAmbienteTeste.h"
#include "support/uTesteDados.h"

#include <QDateTime>

namespace {

// Orders 1 (ZECA, route 2) and 2 (ALFA, route 1) on 04/03/2024, 3 (BETA, route 1) on
// 05/03/2024, 4 without volumes. Order 1: a closed box and a returnable box in checking, a
// cancelled box and one in re-checking (101, outside the eleven statuses). Products: 100 in
// sector 3, 200 in sector 4. Dispatch registrations (status 7): ANA on volumes 202 and 301,
// BIA on 101 and 102.
const char* const Dados = R"(
    insert into tbUsuarioPerfil (cdPerfil, nmPerfil) values (1, 'Expedição') on conflict do nothing;
    insert into tbUsuario (cdUsuario, nmUsuario, Senha, cdPerfil, cdUsuarioStatus) values
      (7, 'ANA', 'x', 1, 1), (8, 'BIA', 'x', 1, 1);
    insert into tbEnderecoSetor (cdEnderecoSetor, nmEnderecoSetor, cdProdutoControle) values (3, 'Frios', 2), (4, 'Secos', 2);
    insert into tbEndereco (cdEndereco, nmEndereco, cdEnderecoSetor, cdEnderecoTipo) values (1, '01010001', 3, 1), (2, '02020002', 4, 1);
    insert into tbProduto (cdProduto, nmProduto, cdEndereco) values (100, 'AGUA', 1), (200, 'BOLO', 2);
    insert into tbCaixaTipo (cdCaixaTipo, nmCaixaTipo) values (1, 'Caixa P');
    insert into tbRota (cdRota, nmRota, cdRotaStatus) values (1, 'NORTE', 1), (2, 'SUL', 1);
    insert into tbCliente (cdCliente, nmCliente, cdRota) values (1, 'ZECA', 2), (2, 'ALFA', 1), (3, 'BETA', 1);
    insert into tbSaida (cdSaida, dtSaida, cdSaidaTipo, cdSaidaStatus, cdCliente) values
      (1, '2024-03-04', 1, 3, 1), (2, '2024-03-04', 1, 3, 2), (3, '2024-03-05', 1, 3, 3), (4, '2024-03-04', 1, 1, 3);
    insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) values
      (101, 1, 1, 0, 5), (102, 1, 2, 1, 5), (103, 1, 3, 1, 11), (104, 1, 4, 1, 101),
      (201, 2, 1, 0, 1), (202, 2, 2, 1, 7), (203, 2, 3, 1, 10),
      (301, 3, 1, 1, 3);
    insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada) values
      (101, 100, 1), (102, 100, 1), (102, 200, 1), (103, 100, 1), (104, 100, 1),
      (201, 100, 1), (202, 200, 1), (203, 100, 1), (301, 100, 1);
    insert into tbSaidaVolumeHistorico (cdVolume, cdVolumeStatus, cdUsuario, DataHora) values
      (202, 7, 7, '2024-03-04 18:00'), (101, 7, 8, '2024-03-04 19:00'), (102, 7, 8, '2024-03-05 08:00'),
      (301, 7, 7, '2024-03-06 07:00'), (202, 6, 7, '2024-03-04 17:00'), (301, 6, 8, '2024-03-05 10:00');
)";

// Each test starts from the base environment's SetUp and then CriarBancoComDados with Dados, so
// every test reads the same orders, volumes and dispatch registrations.
class TSaidaVolumeRelatorioTest : public TAmbienteTeste {
protected:
    void SetUp() override
    {
        TAmbienteTeste::SetUp();
        CriarBancoComDados(Dados);
    }
};

// The text of an empty date mask, passed where no date filter is wanted: the unfiltered report
// takes it, while an empty string is refused as a date.
const QString SemData = QStringLiteral("  /  /    ");

// The eleven status columns in the order the report places them, between NmCliente and CxaFechada;
// volume 104's status 101 falls in none of them.
const QStringList Status{"Processados", "Impressos", "EmSeparacao", "Separados", "EmConferencia", "Conferidos",
                         "EmExpedicao", "Carregados", "EmTransito", "Entregues", "Cancelados"};

} // namespace

TEST_F(TSaidaVolumeRelatorioTest, StatusPerOrderWithoutFilters)
{
    // Empty order, route, sector and box type texts filter nothing. Order 4 has no volumes, so it
    // gets no row, and rows come by route, then client: ALFA and BETA (route 1) before ZECA (route
    // 2).
    const DataPacket p = TSaidaVolume::RelatorioStatus(SemData, "", "", "", "");
    // ZECA's row traces the counts: volumes 101 and 102 (status 5) give EmConferencia 2, 103 gives
    // Cancelados 1, 101's box type 0 gives CxaFechada 1, and Volumes is 3 because 104 is left out.
    const QStringList colunas = QStringList{"Cdsaida", "DtSaida", "CdRota", "CdCliente", "NmCliente"} + Status
                                + QStringList{"CxaFechada", "Volumes"};
    EXPECT_EQ(NomesDoPacote(p), colunas);
    // every order with volumes, by route and client; the two volumes in checking are counted in
    // Volumes, the re-checking one in no column
    EXPECT_EQ(LinhasDoPacote(p, colunas), (QStringList{"2|2024-03-04|1|2|ALFA|1|0|0|0|0|0|1|0|0|1|0|1|3",
                                                       "3|2024-03-05|1|3|BETA|0|0|1|0|0|0|0|0|0|0|0|0|1",
                                                       "1|2024-03-04|2|1|ZECA|0|0|0|0|2|0|0|0|0|0|1|1|3"}));
    // the status columns add up to the volume count on every row
    for (int i = 0; i < p.RecordCount(); ++i) {
        // For ZECA, 2 in EmConferencia plus 1 in Cancelados equals Volumes 3, so a volume counted
        // in Volumes but in no status column would break this sum.
        qint64 soma = 0;
        for (const QString& s : Status)
            soma += p.Inteiro(i, p.IndiceCampoObrigatorio(s));
        EXPECT_EQ(soma, p.Inteiro(i, p.IndiceCampoObrigatorio("Volumes"))) << "linha " << i;
    }
}

TEST_F(TSaidaVolumeRelatorioTest, StatusPerOrderFilters)
{
    // Each case sets the five filter texts and the rows expected for order, EmConferencia,
    // CxaFechada and Volumes.
    const struct {
        QString Data, Saida, Rota, Setor, TipoCaixa;
        QStringList Linhas; // Cdsaida|EmConferencia|CxaFechada|Volumes
    } casos[] = {
        {"04/03/2024", "", "", "", "", {"2|0|1|3", "1|2|1|3"}},
        {"4/3/24", "", "", "", "", {"2|0|1|3", "1|2|1|3"}},
        {SemData, "3", "", "", "", {"3|0|0|1"}},
        {SemData, "", "2", "", "", {"1|2|1|3"}},
        // volumes holding a product of sector 4
        {SemData, "", "", "4", "", {"2|0|0|1", "1|1|0|1"}},
        // closed boxes only
        {SemData, "", "", "", "0", {"2|0|1|1", "1|1|1|1"}},
        {"04/03/2024", "", "1", "3", "1", {"2|0|0|1"}},
        {"05/03/2024", "", "2", "", "", {}},
    };
    // The combined case traces as follows: 04/03 and route 1 leave order 2; sector 3 (product 100)
    // keeps 201 and 203; box type 1 keeps 203, giving "2|0|0|1".
    for (const auto& c : casos) {
        const DataPacket p = TSaidaVolume::RelatorioStatus(c.Data, c.Saida, c.Rota, c.Setor, c.TipoCaixa);
        // The streamed filter texts name the failing case, since the loop has no scoped trace.
        EXPECT_EQ(LinhasDoPacote(p, {"Cdsaida", "EmConferencia", "CxaFechada", "Volumes"}), c.Linhas)
            << c.Data.toStdString() << " / " << c.Saida.toStdString() << " / " << c.Rota.toStdString() << " / "
            << c.Setor.toStdString() << " / " << c.TipoCaixa.toStdString();
    }
}

TEST_F(TSaidaVolumeRelatorioTest, TextsThatAreNoDateOrNumberAreRefused)
{
    // 31/02 is refused as a date that does not exist, and an empty string is refused unlike
    // SemData; a non-numeric order number is refused too, each with its text quoted.
    EXPECT_EQ(MensagemDoErro([] { TSaidaVolume::RelatorioStatus("31/02/2024", "", "", "", ""); }),
              QStringLiteral("'31/02/2024' não é uma data válida"));
    EXPECT_EQ(MensagemDoErro([] { TSaidaVolume::RelatorioStatus("", "", "", "", ""); }),
              QStringLiteral("'' não é uma data válida"));
    EXPECT_EQ(MensagemDoErro([] { TSaidaVolume::RelatorioStatus(SemData, "12a", "", "", ""); }),
              QStringLiteral("'12a' não é um valor inteiro válido"));
    EXPECT_EQ(MensagemDoErro([] { TSaidaVolume::RelatorioAnaliseUsuario(0, "32/01/2024", ""); }),
              QStringLiteral("'32/01/2024' não é uma data válida"));
}

TEST_F(TSaidaVolumeRelatorioTest, DispatchRegistrationsPerUser)
{
    // User 0 and empty dates select every registration of status 7. The status-6 rows of 202 and
    // 301 are left out, and rows come by user name, then time.
    const DataPacket todos = TSaidaVolume::RelatorioAnaliseUsuario(0, "", "");
    const QStringList colunas{"CdSaida", "Dtsaida", "CdVolume", "nmVolumeStatus", "DataHora", "CdUsuario", "nmUsuario",
                              "QtVol", "TotVol"};
    // nmVolumeStatus is the volume's current status, not the registered one: 301, registered at
    // status 7, shows status 3's name.
    EXPECT_EQ(NomesDoPacote(todos), colunas);
    // every registration (status 7 only), by user name and time, with the volume's current status
    EXPECT_EQ(LinhasDoPacote(todos, colunas), (QStringList{"2|2024-03-04|202|Em Expedição|2024-03-04|7|ANA|2|4",
                                                           "3|2024-03-05|301|Em Separação|2024-03-06|7|ANA|2|4",
                                                           "1|2024-03-04|101|Em Conferência|2024-03-04|8|BIA|2|4",
                                                           "1|2024-03-04|102|Em Conferência|2024-03-05|8|BIA|2|4"}));
    // The row text shows only the day; this checks that the value keeps its time.
    EXPECT_EQ(todos.Valor(0, todos.IndiceCampoObrigatorio("DataHora")).toDateTime().time(), QTime(18, 0));

    // QtVol counts each user's rows and TotVol all rows, both after the filters. For example, from
    // 05/03 ANA has 301 and BIA has 102, giving 1 each and 2 in all.
    const struct {
        int Usuario;
        QString Inicial, Final;
        QStringList Linhas; // CdVolume|QtVol|TotVol
    } casos[] = {
        {8, "", "", {"101|2|2", "102|2|2"}},
        {0, "05/03/2024", "", {"301|1|2", "102|1|2"}},
        // the final day is a whole day
        {0, "", "04/03/2024", {"202|1|2", "101|1|2"}},
        {0, "05/03/2024", "05/03/2024", {"102|1|1"}},
        {7, SemData, "05/03/2024", {"202|1|1"}},
        {8, "06/03/2024", "", {}},
    };
    // A final day of 04/03 keeps 101's 19:00 registration, and 04/03 to 05/03 for user 7 drops
    // 301's registration of the 6th.
    for (const auto& c : casos)
        EXPECT_EQ(LinhasDoPacote(TSaidaVolume::RelatorioAnaliseUsuario(c.Usuario, c.Inicial, c.Final),
                                 {"CdVolume", "QtVol", "TotVol"}),
                  c.Linhas)
            << c.Usuario << " / " << c.Inicial.toStdString() << " / " << c.Final.toStdString();
}
