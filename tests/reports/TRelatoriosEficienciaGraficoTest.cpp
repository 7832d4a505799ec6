// The daily and monthly receiving-efficiency chart reports: what they open on, the pages they
// draw from the chart rows, the year checks, and the page kept when a search fails.
#include "reports/TfrmRelatorioEficienciaEntradaDiario.h"
#include "reports/TfrmRelatorioEficienciaEntradaMensal.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/data/TClientDataSet.h"
#include "foundation/text/TRelogio.h"
#include "shell/TCatalogoJanelas.h"
#include "shell/TSessao.h"
#include "shell/TfrmAguarde.h"
#include "support/TAmbienteTeste.h"
#include "support/TFixturePainelEntrada.h"
#include "support/TTelaTeste.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <unistd.h>

namespace {

// Each test starts with a fresh database loaded with the receiving panel fixture, goal 90 and
// acceptable 75 in the parameters, a clock held at 17 March 2024 10:00, and the main data module.
// Windows opened through Abrir are deleted in TearDown.
class TRelatoriosEficienciaGraficoTest : public TAmbienteTeste {
protected:
    void SetUp() override
    {
        TAmbienteTeste::SetUp();
        // Under root the web engine sandbox is switched off through the environment, before any
        // window with a browser is created.
        if (geteuid() == 0)
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        CriarBanco();
        ExecutarNoServidor(NomeBanco, FixturePainelEntrada);
        // The upsert sets both values whether or not rows 9001 and 9002 already exist.
        ExecutarNoServidor(NomeBanco, "insert into tbParametro (cdParametro, nmParametro, vlParametro) values "
                                      "(9001, 'entIndicadoresEficienciaMeta', '90'), "
                                      "(9002, 'entIndicadoresEficienciaAceitavel', '75') on conflict (cdParametro) do "
                                      "update set vlParametro = excluded.vlParametro");
        // This fixed clock is why the windows open on 2024 and March.
        TRelogio::DefinirFonte([] { return QDateTime(QDate(2024, 3, 17), QTime(10, 0)); });
        CriarDmPrincipal();
    }
    void TearDown() override
    {
        // Janelas holds QPointer entries, so a window that was already destroyed reads as null
        // here, and deleting null does nothing.
        for (QWidget* w : Janelas)
            delete w;
        // An empty source replaces the fixed date set in SetUp.
        TRelogio::DefinirFonte({});
        TAmbienteTeste::TearDown();
    }
    template <class T>
    T* Abrir()
    {
        // The factory is found by the meta-object's class name, so T must be registered in
        // TCatalogoJanelas under its own class name.
        auto* j = qobject_cast<T*>(TCatalogoJanelas::Fabrica(QString::fromLatin1(T::staticMetaObject.className()))(Sessao));
        // Every window gets the same 1100 x 760 size before it draws or is saved as a screenshot.
        j->resize(1100, 760);
        Janelas << j;
        return j;
    }
    // The charts of a page in their order: name, configuration.
    static QList<std::pair<QString, QJsonObject>> Graficos(const QString& html)
    {
        // Group 1 takes the canvas aria-label and group 2 the JSON inside the script tag. The lazy
        // .*? ends each match at its own closing script tag; a greedy match would swallow every
        // chart up to the last one.
        static const QRegularExpression grafico(QStringLiteral(
            "aria-label=\"([^\"]*)\"></canvas><script type=\"application/json\" class=\"vexa-dados\">(.*?)</script>"));
        QList<std::pair<QString, QJsonObject>> lista;
        for (auto it = grafico.globalMatch(html); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // Text that is not valid JSON gives an empty object, so the chart's name is still
            // listed.
            lista.append({m.captured(1), QJsonDocument::fromJson(m.captured(2).toUtf8()).object()});
        }
        return lista;
    }
    // "legend:colour" of every series of a chart.
    static QStringList Legendas(const QJsonObject& g)
    {
        QStringList l;
        // Entries follow the order of the datasets in the configuration.
        for (const QJsonValue& s : g["data"].toObject()["datasets"].toArray())
            l << s.toObject()["label"].toString() + ":" + s.toObject()["borderColor"].toString();
        return l;
    }
    // The value of one category in one series.
    static double Ponto(const QJsonObject& g, int serie, const QString& categoria)
    {
        // A category missing from the labels gives -1, so the expectation fails instead of reading
        // another point.
        const int i = g["data"].toObject()["labels"].toArray().toVariantList().indexOf(categoria);
        return i < 0 ? -1 : g["data"].toObject()["datasets"].toArray()[serie].toObject()["data"].toArray()[i].toDouble();
    }
    // Returns the message of an EVexaErro thrown by f, or "(nenhum erro)" when f returns normally;
    // other exception types are not caught.
    static QString Mensagem(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const EVexaErro& e) {
            return e.Mensagem();
        }
        return QStringLiteral("(nenhum erro)");
    }

    TSessao Sessao{nullptr};
    QList<QPointer<QWidget>> Janelas;
};

} // namespace

// March 2024: invoice 3 entered on the 1st and checked on the 4th (45 units), invoice 6
// entered on the 10th and never checked (100), invoice 4 entered and checked on the 31st (13).
TEST_F(TRelatoriosEficienciaGraficoTest, DailyPageShowsEfficiencyInvoicesAndUnitsOfTheMonth)
{
    auto* j = Abrir<TfrmRelatorioEficienciaEntradaDiario>();
    EXPECT_EQ(j->windowTitle(), "Relatório de Eficiência da Entrada - Diário");
    EXPECT_EQ(j->edtAno->text(), "2024");
    EXPECT_EQ(j->cbbMes->currentText(), "Março");
    EXPECT_EQ(j->vgAtalhos(), TAtalhos(aPesquisar));
    EXPECT_TRUE(j->WebCharts1.HTML().isEmpty()); // nothing drawn before F5
    EXPECT_FALSE(TWebCharts::UltimaPaginaDesenhada(j->WebBrowser1, 0)); // no page given to the browser

    j->Pesquisar();
    // No wait-window request is left pending after the search.
    EXPECT_EQ(TfrmAguarde::Pedidos(), 0);
    const QString html = j->WebCharts1.HTML();
    EXPECT_TRUE(html.contains("<h5>Análide de Eficiência Diária da Entrada</h5>"));
    const auto g = Graficos(html);
    ASSERT_EQ(g.size(), 3);
    EXPECT_EQ(g[0].first, "Eficiência");
    EXPECT_EQ(g[0].second["type"].toString(), "line");
    EXPECT_EQ(Legendas(g[0].second),
              QStringList({"Meta:rgb(0, 100, 0)", "Aceitável:rgb(255, 255, 0)", "Eficiência:rgb(105, 105, 105)"}));
    EXPECT_EQ(g[1].first, "Notas - Entradas");
    EXPECT_EQ(Legendas(g[1].second), QStringList({"Notas:rgb(160, 82, 45)", "Notas - Conferidas:rgb(244, 164, 96)"}));
    EXPECT_EQ(g[2].first, "Unidades");
    EXPECT_EQ(Legendas(g[2].second), QStringList({"Unidades:rgb(47, 79, 79)", "Unidades - Conferidas:rgb(0, 100, 0)"}));
    // The labels hold every day of March, including days without invoices.
    EXPECT_EQ(g[0].second["data"].toObject()["labels"].toArray().size(), 31);
    const struct {
        int grafico, serie;
        QString dia;
        double valor;
    } pontos[] = {
        {0, 0, "01/03", 90},  {0, 1, "01/03", 75},  {0, 2, "04/03", 100}, {0, 2, "01/03", 0},
        {1, 0, "01/03", 1},   {1, 1, "01/03", 0},   {1, 1, "04/03", 1},   {1, 0, "10/03", 1},
        {2, 0, "04/03", 45},  {2, 1, "04/03", 45},  {2, 0, "10/03", 100}, {2, 1, "31/03", 13},
    };
    for (const auto& p : pontos)
        EXPECT_DOUBLE_EQ(Ponto(g[p.grafico].second, p.serie, p.dia), p.valor) << g[p.grafico].first.toStdString()
                                                                             << " " << p.serie << " " << p.dia.toStdString();
    EXPECT_TRUE(SalvarTela(j, "TfrmRelatorioEficienciaEntradaDiario", j->WebBrowser1));

    // Another month drops the chart data but keeps the page until the next search.
    j->cbbMes->setCurrentIndex(3);
    EXPECT_FALSE(j->CdsMeta->Active());
    EXPECT_FALSE(j->CdsDataGraph->Active());
    EXPECT_EQ(j->WebCharts1.HTML(), html);
    j->Pesquisar();
    EXPECT_DOUBLE_EQ(Ponto(Graficos(j->WebCharts1.HTML())[2].second, 0, "01/04"), 100); // invoice 5
}

TEST_F(TRelatoriosEficienciaGraficoTest, MonthlyPageNamesTheMonthsByTheirFirstLetters)
{
    auto* j = Abrir<TfrmRelatorioEficienciaEntradaMensal>();
    EXPECT_EQ(j->windowTitle(), "Relatório de Eficiência de Entrada - Mensal");
    EXPECT_EQ(j->EdtAno->value(), 2024);
    j->Pesquisar();
    const QString html = j->WebCharts1.HTML();
    EXPECT_TRUE(html.contains("<h5>Análide de Eficiência Mensal da Entrada. Referência: 2024</h5>"));
    const auto g = Graficos(html);
    ASSERT_EQ(g.size(), 2);
    EXPECT_EQ(g[0].first, "Eficiência");
    EXPECT_EQ(g[1].first, "Unidades");
    const QJsonArray meses = g[0].second["data"].toObject()["labels"].toArray();
    ASSERT_GE(meses.size(), 4);
    EXPECT_EQ(meses[0].toString(), "Jan");
    EXPECT_EQ(meses[2].toString(), "Mar");
    EXPECT_EQ(meses[3].toString(), "Abr");
    // March: 45 units on the 1st and again on the 4th, 100 on the 10th, 13 on the 31st; 58
    // checked
    EXPECT_DOUBLE_EQ(Ponto(g[1].second, 0, "Mar"), 203);
    EXPECT_DOUBLE_EQ(Ponto(g[1].second, 1, "Mar"), 58);
    // 58 checked of 203 units is 28.5714..., so the point is stored rounded to two decimals.
    EXPECT_DOUBLE_EQ(Ponto(g[0].second, 2, "Mar"), 28.57);
    EXPECT_DOUBLE_EQ(Ponto(g[0].second, 0, "Mar"), 90);
    EXPECT_TRUE(SalvarTela(j, "TfrmRelatorioEficienciaEntradaMensal", j->WebBrowser1));
}

TEST_F(TRelatoriosEficienciaGraficoTest, YearsThatFormNoDateAreRefusedAndThePageStays)
{
    auto* d = Abrir<TfrmRelatorioEficienciaEntradaDiario>();
    auto* m = Abrir<TfrmRelatorioEficienciaEntradaMensal>();
    d->Pesquisar();
    m->Pesquisar();
    const QString paginaDiaria = d->WebCharts1.HTML();
    const QString paginaMensal = m->WebCharts1.HTML();

    // A blank year is refused with its own message, and the message is also written to the log as
    // an error.
    d->edtAno->setText("  ");
    EXPECT_EQ(Mensagem([&] { d->Pesquisar(); }), "[TfrmRelatorioEficienciaEntradaDiario] Informe o Ano!");
    EXPECT_TRUE(LerLog().contains("[ERROR] [TfrmRelatorioEficienciaEntradaDiario] Informe o Ano!"));
    const struct {
        QString ano;
        bool mensal;
        QString mensagem;
    } casos[] = {
        {"0", false, "Operação inválida!\rO Mês e o Ano informados não formam uma data válida."},
        {"0", true, "Operação inválida!\rO Ano informado não forma uma data válida."},
        {"10000", true, "Operação inválida!\rO Ano informado não forma uma data válida."},
    };
    for (const auto& c : casos) {
        if (c.mensal)
            m->EdtAno->setValue(c.ano.toInt());
        else
            d->edtAno->setText(c.ano);
        // Each refused search also leaves no wait-window request pending.
        EXPECT_EQ(Mensagem([&] { c.mensal ? m->Pesquisar() : d->Pesquisar(); }), c.mensagem) << c.ano.toStdString();
        EXPECT_EQ(TfrmAguarde::Pedidos(), 0);
    }
    // None of the refused searches touched the pages drawn before them.
    EXPECT_EQ(d->WebCharts1.HTML(), paginaDiaria);
    EXPECT_EQ(m->WebCharts1.HTML(), paginaMensal);

    // the daily year takes digits only, at most four
    d->edtAno->clear();
    d->edtAno->setFocus();
    // Letters are dropped and the fifth digit is refused, so "2a0x245" leaves 2, 0, 2, 4 and the
    // text "2024".
    QTest::keyClicks(d->edtAno, "2a0x245");
    EXPECT_EQ(d->edtAno->text(), "2024");
}
