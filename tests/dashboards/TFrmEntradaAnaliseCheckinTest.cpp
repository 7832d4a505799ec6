// The check-in analysis dashboard against a real database: the periods it compares, the
// tiles and their shares, the previous month matched by operator, the refresh intervals, and
// timed refreshes while the database is away.
#include "dashboards/TFrmEntradaAnaliseCheckin.h"

#include "foundation/data/TClientDataSet.h"
#include "foundation/text/TRelogio.h"
#include "shell/TSessao.h"
#include "shell/TfrmAguarde.h"
#include "support/TAmbienteTeste.h"
#include "support/TFixturePainelEntrada.h"
#include "support/TObservadorAguarde.h"
#include "support/TTelaTeste.h"

#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QWebEngineView>

#include <unistd.h>

namespace {

// March 2024 gets invoice 7 (checked on the 20th: 155 invoiced, 100 checked by Ana, 5
// segregated, 10 returned), so the month has 200 invoiced units; February 2024 gets invoice 8
// (checked by Bruno, 12, and by Diego, who did not check in March, 9).
const char* const MaisNotas = R"(
insert into tbUsuario (cdUsuario, nmUsuario, Senha, cdPerfil, cdUsuarioStatus) values (4, 'Diego', 'x', 1, 1);
insert into tbEntrada (cdEntrada, dtEntrada, nrNotaFiscal, dtConferencia, cdEntradaTipo, cdEntradaStatus, cdFornecedor) values
  (7, '2024-03-19 09:00', '7007', '2024-03-20 10:00', 1, 2, 1),
  (8, '2024-02-10 09:00', '8008', '2024-02-12 10:00', 1, 2, 1);
insert into tbEntradaProduto (cdEntrada, cdProduto, qtNotaFiscal, qtEntrada, qtSegregada, qtDevolvida) values
  (7, 4, 155, 100, 5, 10), (8, 1, 21, 21, 0, 0);
insert into tbEntradaLote (cdEntrada, cdLote, cdUsuario, qtEntrada, DtConfIni, HrInicio, DtConfFin, HrFinal) values
  (7, 41, 1, 100, '2024-03-20', '09:00', '2024-03-20', '09:40'),
  (8, 11, 2, 12, '2024-02-12', '09:00', '2024-02-12', '09:20'),
  (8, 11, 4, 9, '2024-02-12', '09:00', '2024-02-12', '09:20');
)";

// Fixture for the check-in dashboard: each test gets its own database seeded with the shared entry
// fixture plus MaisNotas, and a clock frozen at FAgora, so the window opens on March 2024 and
// compares it with February.
class TFrmEntradaAnaliseCheckinTest : public TAmbienteTeste {
protected:
    void SetUp() override
    {
        TAmbienteTeste::SetUp();
        // Qt WebEngine's Chromium will not start its sandbox as root, so the sandbox is switched
        // off when the tests run with effective user id 0; the variable has to be set before any
        // web view is created.
        if (geteuid() == 0)
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        CriarBanco();
        // MaisNotas runs after FixturePainelEntrada because its rows refer to users 1 and 2,
        // product 4 and supplier 1, which it does not insert itself; it adds only user 4.
        ExecutarNoServidor(NomeBanco, FixturePainelEntrada);
        ExecutarNoServidor(NomeBanco, MaisNotas);
        // The lambda reads FAgora through the captured this, so assigning FAgora in a test moves
        // "now" without setting the source again.
        TRelogio::DefinirFonte([this] { return FAgora; });
        CriarDmPrincipal();
    }
    void TearDown() override
    {
        // Janela is a QPointer, so if the window already deleted itself this deletes null and does
        // nothing; it runs before the database is dropped.
        delete Janela.data();
        DerrubarBanco(NomeBanco, false);
        // An empty source restores the normal clock, so the frozen time does not carry over into
        // later tests.
        TRelogio::DefinirFonte({});
        TAmbienteTeste::TearDown();
    }
    void Abrir()
    {
        // Tests open the window themselves rather than in SetUp; the fixed 1200×720 size keeps the
        // screenshot and chart page at one layout.
        Janela = TfrmPadrao::Criar<TFrmEntradaAnaliseCheckin>(Sessao);
        Janela->resize(1200, 720);
    }
    QStringList Blocos() const
    {
        // The four tiles in the order checked, returned, segregated, pending, each as quantity and
        // share joined by a space, e.g. "138 69,00%".
        return {Janela->LblConferido->text() + " " + Janela->LblPercConferido->text(),
                Janela->LblDevolvido->text() + " " + Janela->LblPercDevolvido->text(),
                Janela->LblSegregado->text() + " " + Janela->LblPercSegregado->text(),
                Janela->LblPendente->text() + " " + Janela->LblPercPendente->text()};
    }
    // The charts of the last page by name.
    QMap<QString, QJsonObject> Graficos() const
    {
        // The lazy (.*?) stops each match at the first </script>, so each chart's JSON is captured
        // on its own; static, so the pattern is compiled once.
        static const QRegularExpression grafico(QStringLiteral(
            "aria-label=\"([^\"]*)\"></canvas><script type=\"application/json\" class=\"vexa-dados\">(.*?)</script>"));
        QMap<QString, QJsonObject> m;
        for (auto it = grafico.globalMatch(Janela->WebCharts1.HTML()); it.hasNext();) {
            const QRegularExpressionMatch r = it.next();
            // Keyed by the canvas aria-label: a repeated label would keep only the last chart, and
            // QMap orders its keys alphabetically rather than by position on the page.
            m.insert(r.captured(1), QJsonDocument::fromJson(r.captured(2).toUtf8()).object());
        }
        return m;
    }
    static QJsonValue Valor(const QJsonObject& g, int i, const char* chave)
    {
        // Walks data.datasets[i].chave; any missing step yields an undefined QJsonValue, which
        // simply compares unequal to the expected values.
        return g["data"].toObject()["datasets"].toArray()[i].toObject()[chave];
    }
    static QJsonArray Serie(const QJsonObject& g, int i, const char* chave) { return Valor(g, i, chave).toArray(); }
    // Counts the window's error prefix over the whole log, so tests compare it with a running
    // total rather than a difference.
    int ErrosNoLog() const { return LerLog().count(QStringLiteral("[TFrmEntradaAnaliseCheckin] Ocorreu um erro: ")); }

    QDateTime FAgora{QDate(2024, 3, 25), QTime(10, 0)};
    TSessao Sessao{nullptr};
    // Guarded pointer, so TearDown works whether or not a test opened the window.
    QPointer<TFrmEntradaAnaliseCheckin> Janela;
};

} // namespace

TEST_F(TFrmEntradaAnaliseCheckinTest, PeriodsIntervalsAndShares)
{
    // Each row holds the month and year chosen, the expected current and previous bounds, and the
    // previous month's label.
    const struct {
        int mes, ano;
        QDate inicial, final_, inicialAnterior, finalAnterior;
        QString rotulo;
    } periodos[] = {
        {4, 2024, {2024, 4, 1}, {2024, 4, 30}, {2024, 3, 1}, {2024, 3, 31}, "Março/2024"},
        {1, 2015, {2015, 1, 1}, {2015, 1, 31}, {2014, 12, 1}, {2014, 12, 31}, "Dezembro/2014"},
        {3, 2024, {2024, 3, 1}, {2024, 3, 31}, {2024, 2, 1}, {2024, 2, 29}, "Fevereiro/2024"},
    };
    // January 2015 crosses into December 2014, and March 2024 checks that February of the leap
    // year ends on the 29th.
    for (const auto& p : periodos) {
        const auto r = TFrmEntradaAnaliseCheckin::Periodos(p.mes, p.ano);
        EXPECT_EQ(r.Inicial, p.inicial);
        EXPECT_EQ(r.Final, p.final_);
        EXPECT_EQ(r.InicialAnterior, p.inicialAnterior);
        EXPECT_EQ(r.FinalAnterior, p.finalAnterior);
        EXPECT_EQ(r.RotuloAnterior, p.rotulo);
    }
    const struct {
        QString entrada;
        int ms;
    } intervalos[] = {{"Desativado", 0}, {"1 min", 60000}, {"1,5 min", 90000}, {"2,5 min", 150000}, {"10 min", 600000}};
    // The combo text is parsed with a decimal comma, so "1,5 min" is 1.5 × 60000 = 90000 ms, and
    // "Desativado" gives 0.
    for (const auto& i : intervalos)
        EXPECT_EQ(TFrmEntradaAnaliseCheckin::Intervalo(i.entrada), i.ms) << i.entrada.toStdString();
    const struct {
        double valor, total;
        QString texto;
    } partes[] = {{138, 200, "69,00%"}, {1, 3, "33,33%"}, {200, 200, "100,00%"}, {0, 0, "0,00%"}, {5, 0, "0,00%"}};
    // Two decimals and a comma: 138/200 = 69,00% and 1/3 = 33,33%; a zero total gives 0,00% even
    // when the value is not zero, so no division by zero reaches the text.
    for (const auto& p : partes)
        EXPECT_EQ(TFrmEntradaAnaliseCheckin::Percentual(p.valor, p.total), p.texto) << p.valor << "/" << p.total;
}

TEST_F(TFrmEntradaAnaliseCheckinTest, OpensOnTheCurrentMonthWithTilesAndTheOperatorsOfBothMonths)
{
    Abrir();
    EXPECT_EQ(Janela->windowTitle(), "Análise de CheckIn");
    // The frozen clock picks March; the years run from 2024 down to 2015, ten in all, and the
    // interval starts at "1 min", which is 60000 ms.
    EXPECT_EQ(Janela->CbMes->currentText(), "Março");
    ASSERT_EQ(Janela->CbAnos->count(), 10);
    EXPECT_EQ(Janela->CbAnos->itemText(0), "2024");
    EXPECT_EQ(Janela->CbAnos->itemText(9), "2015");
    EXPECT_EQ(Janela->CbTime->currentText(), "1 min");
    EXPECT_EQ(Janela->vgAtalhos(), TAtalhos());
    EXPECT_TRUE(Janela->Timer1->isActive());
    EXPECT_EQ(Janela->Timer1->interval(), 60000);
    // Opening requests no wait window; the tiles checked next add up to the 200 invoiced, with
    // pending = 200 − 138 − 14 − 8 = 40, and invoice 7 contributing 155 invoiced, 100 checked, 10
    // returned and 5 segregated.
    EXPECT_EQ(TfrmAguarde::Pedidos(), 0);

    // 200 invoiced: 138 checked, 14 returned, 8 segregated, 40 pending (invoice 4, checked
    // after midnight starting the 31st, is not in the month)
    EXPECT_EQ(Blocos(), QStringList({"138 69,00%", "14 7,00%", "8 4,00%", "40 20,00%"}));

    const auto g = Graficos();
    // QMap sorts its keys, so this order is alphabetical, not the order in which the charts appear
    // on the page.
    ASSERT_EQ(g.keys(), QStringList({"CheckInSetor", "CheckInUsuario"}));
    const QJsonObject usuarios = g["CheckInUsuario"];
    // indexAxis "y" makes the operator chart's bars horizontal in Chart.js.
    EXPECT_EQ(usuarios["options"].toObject()["indexAxis"].toString(), "y");
    const QJsonArray datasets = usuarios["data"].toObject()["datasets"].toArray();
    ASSERT_EQ(datasets.size(), 2);
    EXPECT_EQ(datasets[0].toObject()["label"].toString(), "Março/2024");
    EXPECT_EQ(datasets[1].toObject()["label"].toString(), "Fevereiro/2024");
    // The month before goes by operator: Bruno's 12 under Bruno whatever the order, Diego (only
    // in February) has no bar, Ana and Carla (only in March) 0.
    const QJsonArray nomes = usuarios["data"].toObject()["labels"].toArray();
    // Bars are matched by operator name rather than by position, so the test does not depend on
    // the label order the window chooses.
    QMap<QString, std::pair<double, double>> porNome;
    for (int i = 0; i < nomes.size(); ++i)
        porNome[nomes[i].toString()] = {Serie(usuarios, 0, "data")[i].toDouble(), Serie(usuarios, 1, "data")[i].toDouble()};
    const QMap<QString, std::pair<double, double>> esperado{
        {"Ana", {120, 0}}, {"Bruno", {18, 12}}, {"Carla", {58, 0}}};
    // The 120 of user 1 includes the 100 lot units of invoice 7, so 20 come from the shared
    // fixture; invoice 8 gives user 2 the 12 in February, while user 4's 9 there gets no label
    // because that user has no March check-in.
    EXPECT_EQ(porNome, esperado);
    // every bar of a month in its one colour
    EXPECT_EQ(Valor(usuarios, 0, "backgroundColor").toString(), "rgb(0, 128, 0)");
    EXPECT_EQ(Valor(usuarios, 1, "backgroundColor").toString(), "rgb(255, 0, 0)");
    const QJsonObject setores = g["CheckInSetor"];
    EXPECT_EQ(setores["data"].toObject()["datasets"].toArray()[0].toObject()["label"].toString(), "CheckIn por Setor");
    // The sector chart carries a single dataset with five sector labels.
    EXPECT_EQ(setores["data"].toObject()["labels"].toArray().size(), 5);
    EXPECT_TRUE(Janela->WebCharts1.HTML().contains("<h4>CheckIn por Colaborador. Ref: Março/2024</h4>"));
    EXPECT_TRUE(SalvarTela(Janela, "TFrmEntradaAnaliseCheckin", Janela->WebBrowser1));

    // January of the oldest year: the month before is December of a year not in the list.
    Janela->CbAnos->setCurrentIndex(9);
    // Index 9 is 2015 and index 0 is January; the refresh is triggered by calling CbMesClick once
    // both combos are set.
    Janela->CbMes->setCurrentIndex(0);
    Janela->CbMesClick();
    EXPECT_EQ(Graficos()["CheckInUsuario"]["data"].toObject()["datasets"].toArray()[1].toObject()["label"].toString(),
              "Dezembro/2014");
    // nothing invoiced: zeros and no error
    EXPECT_EQ(Blocos(), QStringList({"0 0,00%", "0 0,00%", "0 0,00%", "0 0,00%"}));
    // A month change leaves the one-minute timer running, and an empty month logs no error and
    // shows no message box.
    EXPECT_TRUE(Janela->Timer1->isActive());
    EXPECT_EQ(ErrosNoLog(), 0);
    EXPECT_TRUE(Caixas.isEmpty());
}

TEST_F(TFrmEntradaAnaliseCheckinTest, TheChosenIntervalStopsOrRefreshesAtOnce)
{
    Abrir();
    // Keeps the page from before any change, to show later that choosing an interval redraws it at
    // once.
    const QString pagina = Janela->WebCharts1.HTML();
    // "Desativado" maps to 0 ms, which stops the timer instead of starting it with a zero
    // interval.
    Janela->CbTime->setCurrentText("Desativado");
    Janela->CbTimeClick();
    EXPECT_FALSE(Janela->Timer1->isActive());
    // a month picked meanwhile refreshes, and still no tick comes
    Janela->CbMesClick();
    EXPECT_FALSE(Janela->Timer1->isActive());

    // Invoice 7's lot goes from 100 to 121 units, so user 1's bar becomes 121 + 20 = 141 on the
    // next read.
    ExecutarNoServidor(NomeBanco, "update tbEntradaLote set qtEntrada = 121 where cdEntrada = 7");
    // "5 min" gives 5 × 60000 = 300000 ms; choosing it restarts the timer and also refreshes
    // immediately, without waiting for a tick.
    Janela->CbTime->setCurrentText("5 min");
    Janela->CbTimeClick();
    EXPECT_EQ(Janela->Timer1->interval(), 300000);
    EXPECT_TRUE(Janela->Timer1->isActive());
    EXPECT_NE(Janela->WebCharts1.HTML(), pagina); // refreshed now: Ana's 141
    EXPECT_TRUE(Janela->WebCharts1.HTML().contains("141"));
}

TEST_F(TFrmEntradaAnaliseCheckinTest, ATimedRefreshWithoutDatabaseLogsOneLineKeepsThePageAndRetries)
{
    Abrir();
    // Shown before the observer starts counting how often the wait window appears.
    Janela->show();
    const QString pagina = Janela->WebCharts1.HTML();
    const QStringList blocos = Blocos();
    const TObservadorAguarde aguarde;
    // With the database unreachable, each direct call of Timer1Timer stands for one tick.
    DerrubarBanco(NomeBanco, true);
    // Each failed tick adds exactly one error line and neither stops the timer nor changes its
    // interval.
    for (int intervalo = 1; intervalo <= 3; ++intervalo) {
        Janela->Timer1Timer();
        EXPECT_EQ(ErrosNoLog(), intervalo);
        EXPECT_TRUE(Janela->Timer1->isActive());
        EXPECT_EQ(Janela->Timer1->interval(), 60000);
    }
    // The failures show no message box and request no wait window, and the last good page and
    // tiles stay on screen.
    EXPECT_TRUE(Caixas.isEmpty());
    EXPECT_EQ(TfrmAguarde::Pedidos(), 0);
    EXPECT_EQ(Janela->WebCharts1.HTML(), pagina);
    EXPECT_EQ(Blocos(), blocos);

    DerrubarBanco(NomeBanco, false);
    // Invoice 7's checked quantity in tbEntradaProduto goes from 100 to 121; the checked tile
    // reads this table, while the operator chart read tbEntradaLote in the previous test.
    ExecutarNoServidor(NomeBanco, "update tbEntradaProduto set qtEntrada = 121 where cdEntrada = 7");
    // The first tick after the database returns succeeds: the error count stays at 3 and the timer
    // keeps running.
    Janela->Timer1Timer();
    EXPECT_EQ(ErrosNoLog(), 3);
    EXPECT_TRUE(Janela->Timer1->isActive());
    // 159 of the unchanged 200 invoiced is 79,50%.
    EXPECT_EQ(Blocos()[0], "159 79,50%"); // the checked quantity read again: 138 + 21
    EXPECT_EQ(aguarde.Aparicoes(), 0); // no timed refresh showed the wait window
    // a refresh the user asks for does
    Janela->CbMesClick();
    EXPECT_EQ(aguarde.Aparicoes(), 1);
}
