// The annual receiving dashboard: the thirteen-month walk, the page it draws on opening
// against a real database, and a load that fails.
#include "dashboards/TFrmDashBoardEntrada.h"

#include "foundation/data/TClientDataSet.h"
#include "foundation/text/TRelogio.h"
#include "shell/TSessao.h"
#include "shell/TfrmAguarde.h"
#include "support/TAmbienteTeste.h"
#include "support/TFixturePainelEntrada.h"
#include "support/TPainelTeste.h"
#include "support/TTelaTeste.h"
#include "shell/TfrmPrincipal.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QWebEngineView>

#include <unistd.h>

namespace {

// Shipped in February 2024 (order in dispatch, 30 units) and in April 2023 (finished, 12);
// an order still being picked (status 3) in March 2024 does not count.
const char* const Saidas = R"(
insert into tbRota (cdRota, nmRota, cdRotaStatus) values (1, 'SUL', 1);
insert into tbCliente (cdCliente, nmCliente, cdRota) values (1, 'C1', 1);
insert into tbSaida (cdSaida, dtSaida, cdSaidaTipo, cdSaidaStatus, cdCliente) values
  (1, '2024-02-10 08:00', 1, 4, 1), (2, '2023-04-11 08:00', 1, 5, 1), (3, '2024-03-05 08:00', 1, 3, 1);
insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) values
  (1, 1, 1, 0, 6), (2, 2, 1, 0, 6), (3, 3, 1, 0, 3);
insert into tbSaidaVolumeLote (cdVolume, cdLote, cdEstoqueTipo, qtSolicitada, qtAtendida) values
  (1, 11, 6, 30, 30), (2, 11, 6, 12, 12), (3, 11, 6, 50, 50);
update tbEnderecoSetor set nmEnderecoSetor = 'MEDICAMENTOS CONTROLADOS DO NORTE' where cdEnderecoSetor = 4;
)";

// Fixture for the tests that open the window. It creates a fresh database holding the receiving
// panel data and the shipments above, freezes the clock at FAgora, and creates the main data
// module. Each test then builds the window through Abrir.
class TFrmDashBoardEntradaTest : public TAmbienteTeste {
protected:
    void SetUp() override
    {
        TAmbienteTeste::SetUp();
        // QtWebEngine will not start its sandbox as root, so the sandbox is turned off only for
        // root runs.
        if (geteuid() == 0)
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        CriarBanco();
        ExecutarNoServidor(NomeBanco, FixturePainelEntrada);
        ExecutarNoServidor(NomeBanco, Saidas);
        // The lambda reads FAgora on every call, so a test can move the date before Abrir, as the
        // second test does for May 2024.
        TRelogio::DefinirFonte([this] { return FAgora; });
        CriarDmPrincipal();
    }
    void TearDown() override
    {
        // Janela is a QPointer, which reads null once the window is gone, and deleting null does
        // nothing.
        delete Janela.data();
        // Clears the clock source installed in SetUp.
        TRelogio::DefinirFonte({});
        TAmbienteTeste::TearDown();
    }
    void Abrir()
    {
        Janela = TfrmPadrao::Criar<TFrmDashBoardEntrada>(Sessao);
        Janela->resize(1280, 760);
    }
    QList<std::pair<QString, QJsonObject>> Graficos() const
    {
        // Each chart is a canvas whose aria-label names it, followed by a script block with its
        // configuration as JSON. The lazy (.*?) stops at the first closing script tag, giving one
        // match per chart.
        static const QRegularExpression grafico(QStringLiteral(
            "aria-label=\"([^\"]*)\"></canvas><script type=\"application/json\" class=\"vexa-dados\">(.*?)</script>"));
        QList<std::pair<QString, QJsonObject>> lista;
        for (auto it = grafico.globalMatch(Janela->WebCharts1.HTML()); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // Invalid JSON gives an empty object, so a broken block fails the field checks instead
            // of crashing the test.
            lista.append({m.captured(1), QJsonDocument::fromJson(m.captured(2).toUtf8()).object()});
        }
        return lista;
    }
    static QJsonArray Rotulos(const QJsonObject& g) { return g["data"].toObject()["labels"].toArray(); }
    static QJsonObject Serie(const QJsonObject& g, int i) { return g["data"].toObject()["datasets"].toArray()[i].toObject(); }

    // Mid-March 2024 makes the thirteen months run from March 2023 to March 2024.
    QDateTime FAgora{QDate(2024, 3, 17), QTime(10, 0)};
    TSessao Sessao{nullptr};
    QPointer<TFrmDashBoardEntrada> Janela;
};

// A source of the annual queries: "ano/mes=quantidade" per row, in that order.
void Fonte(TClientDataSet& t, const QStringList& linhas)
{
    // Three integer columns, named as the annual queries return them.
    t.FieldDefs = {{QStringLiteral("AnoBase"), TTipoCampo::ftInteger},
                   {QStringLiteral("MesBase"), TTipoCampo::ftInteger},
                   {QStringLiteral("QtEntrada"), TTipoCampo::ftInteger}};
    t.CreateDataSet();
    for (const QString& l : linhas) {
        // Splitting on '/' or '=' turns "2023/4=14" into year 2023, month 4 and quantity 14.
        const QStringList p = l.split(QRegularExpression(QStringLiteral("[/=]")));
        t.Append();
        t.FieldByName(QStringLiteral("AnoBase")).SetValue(p[0].toInt());
        t.FieldByName(QStringLiteral("MesBase")).SetValue(p[1].toInt());
        t.FieldByName(QStringLiteral("QtEntrada")).SetValue(p[2].toInt());
        t.Post();
    }
}

} // namespace

// Each case checks that the series starts at the same month of the previous year, runs thirteen
// months and fills months without a row with 0.
TEST(TFrmDashBoardEntradaSerie, ThirteenMonthsFromThisMonthLastYearWithZeroWhereAMonthIsMissing)
{
    const struct {
        const char* caso;
        int ano, mes;
        QStringList fonte;
        QStringList esperado; // "MM/yyyy=valor"
    } casos[] = {
        {"March: a missing month inside keeps the next ones on their labels", 2024, 3,
         {"2023/4=14", "2023/6=7", "2024/3=46"},
         {"03/2023=0", "04/2023=14", "05/2023=0", "06/2023=7", "07/2023=0", "08/2023=0", "09/2023=0", "10/2023=0",
          "11/2023=0", "12/2023=0", "01/2024=0", "02/2024=0", "03/2024=46"}},
        {"January: December followed by January", 2024, 1, {"2023/12=9", "2024/1=3"},
         {"01/2023=0", "02/2023=0", "03/2023=0", "04/2023=0", "05/2023=0", "06/2023=0", "07/2023=0", "08/2023=0",
          "09/2023=0", "10/2023=0", "11/2023=0", "12/2023=9", "01/2024=3"}},
        {"no rows", 2024, 3, {},
         {"03/2023=0", "04/2023=0", "05/2023=0", "06/2023=0", "07/2023=0", "08/2023=0", "09/2023=0", "10/2023=0",
          "11/2023=0", "12/2023=0", "01/2024=0", "02/2024=0", "03/2024=0"}},
    };
    for (const auto& c : casos) {
        // Fresh data sets for each case, so no rows carry over between cases.
        TClientDataSet fonte, grafico;
        Fonte(fonte, c.fonte);
        // The colour string is expected unchanged in the RGB field of every row.
        TFrmDashBoardEntrada::SerieTrezeMeses(fonte, QStringLiteral("QtEntrada"), c.ano, c.mes, QStringLiteral("0, 128, 0"),
                                              grafico);
        QStringList obtido;
        for (grafico.First(); !grafico.Eof(); grafico.Next()) {
            obtido << grafico.FieldByName(QStringLiteral("Label")).AsString() + "=" +
                          grafico.FieldByName(QStringLiteral("Value")).AsString();
            EXPECT_EQ(grafico.FieldByName(QStringLiteral("RGB")).AsString(), "0, 128, 0");
        }
        EXPECT_EQ(obtido, c.esperado) << c.caso;
    }
}

// Opens on 17 March 2024. It expects four charts in page order: the yearly one with thirteen
// labels and two series, then three monthly charts by sector.
TEST_F(TFrmDashBoardEntradaTest, OpensWithTheYearOfEntriesAndShipmentsAndTheMonthPerSector)
{
    Abrir();
    EXPECT_EQ(Janela->windowTitle(), "DashBoard Entrada Anual");
    EXPECT_EQ(Janela->vgAtalhos(), TAtalhos());
    // No wait-window request may remain after opening.
    EXPECT_EQ(TfrmAguarde::Pedidos(), 0);
    const QString html = Janela->WebCharts1.HTML();
    EXPECT_TRUE(html.contains("<h1>Acompanhamento Anual das Entradas</h1>"));
    EXPECT_TRUE(html.contains("#23272b"));
    const auto g = Graficos();
    ASSERT_EQ(g.size(), 4);
    QStringList nomes;
    for (const auto& [nome, config] : g)
        nomes << nome;
    EXPECT_EQ(nomes, QStringList({"Entrada", "EntradaMensal", "DevolucaoMensal", "Segregado"}));

    const QJsonObject anual = g[0].second;
    ASSERT_EQ(Rotulos(anual).size(), 13);
    EXPECT_EQ(Rotulos(anual)[0].toString(), "03/2023");
    EXPECT_EQ(Rotulos(anual)[12].toString(), "03/2024");
    // Counting from March 2023, April 2023 is index 1 and February 2024 is index 11, where the two
    // shipped orders fall.
    const QJsonObject saidas = Serie(anual, 0);
    EXPECT_EQ(saidas["label"].toString(), "Ressuprimentos");
    EXPECT_EQ(saidas["type"].toString(), "line");
    EXPECT_EQ(saidas["borderColor"].toString(), "rgb(255, 0, 0)");
    EXPECT_EQ(saidas["borderWidth"].toInt(), 2);
    EXPECT_EQ(saidas["fill"], QJsonValue(false));
    // March 2023 shows 0 (the queries start with the month after it); the open order is out
    EXPECT_EQ(saidas["data"].toArray(), QJsonArray({0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30, 0}));
    const QJsonObject entradas = Serie(anual, 1);
    EXPECT_EQ(entradas["label"].toString(), "Entradas");
    // Index 12 is March 2024, the current month.
    EXPECT_EQ(entradas["data"].toArray(), QJsonArray({0, 14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 46}));
    EXPECT_EQ(entradas["backgroundColor"].toString(), "rgb(0, 128, 0)"); // every month in the one green

    EXPECT_EQ(Serie(g[1].second, 0)["label"].toString(), "Março/2024 - Entradas");
    EXPECT_EQ(Serie(g[2].second, 0)["label"].toString(), "Março/2024 - Devoluções");
    EXPECT_EQ(Serie(g[3].second, 0)["label"].toString(), "Março/2024 - Segregados");
    const QJsonArray setores = Rotulos(g[1].second);
    EXPECT_TRUE(setores.contains(QJsonValue("MEDICAMENTOS CONTROL"))) << QJsonDocument(setores).toJson().toStdString(); // cut to 20
    EXPECT_TRUE(setores.contains(QJsonValue("Não endereçado")));
    EXPECT_EQ(Rotulos(g[2].second), QJsonArray({"D'ÁGUA", "Não endereçado"}));
    EXPECT_EQ(Serie(g[2].second, 0)["data"].toArray(), QJsonArray({3, 4}));
    // Saves a picture of the window with its web view.
    EXPECT_TRUE(SalvarTela(Janela, "TFrmDashBoardEntrada", Janela->WebBrowser1));
}

TEST_F(TFrmDashBoardEntradaTest, AMonthWithoutSectorDataDrawsEmptyChartsAndAFailedLoadLeavesNoPage)
{
    // On 2 May 2024 the monthly sector charts have no rows, and the yearly range starts in May
    // 2023.
    FAgora = QDateTime(QDate(2024, 5, 2), QTime(9, 0));
    Abrir();
    const auto g = Graficos();
    ASSERT_EQ(g.size(), 4);
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(Rotulos(g[i].second).isEmpty()) << g[i].first.toStdString();
    // May 2023 plus 11 months is April 2024, hence index 11.
    EXPECT_EQ(Serie(g[0].second, 1)["data"].toArray()[11].toInt(), 100); // April 2024
    // Deleted by hand so the next Abrir builds a fresh window; TearDown then finds the QPointer
    // null.
    delete Janela.data();

    // Dropping a table the load reads makes the load fail; cascade also drops anything that
    // depends on it.
    ExecutarNoServidor(NomeBanco, "drop table tbEntradaDevolucao cascade");
    Abrir();
    // The failure must show exactly one message box, leave the page empty and leave no wait
    // request open.
    ASSERT_EQ(Caixas.size(), 1);
    EXPECT_TRUE(Janela->WebCharts1.HTML().isEmpty());
    EXPECT_EQ(TfrmAguarde::Pedidos(), 0);
}

TEST_F(TFrmDashBoardEntradaTest, TheMenuEntryOpensItOnceFillingTheMainWindowWithoutABorder)
{
    // The shared helper opens the window from the mnEntrada entry with this text. The last lambda
    // hands it the global FrmDashBoardEntrada to check.
    ConferirAberturaPeloMenu(
        "TFrmDashBoardEntrada", "Dashboard Entrada - Anual", [](TfrmPrincipal& p) { return p.mnEntrada; },
        [] { return static_cast<QWidget*>(FrmDashBoardEntrada); });
}
