// The picking dashboard against a real database: the three rotating charts with their titles
// and cuts, drawn by the embedded browser (a picture of each under the screens folder), and
// its behaviour while the database cannot be reached.
#include "dashboards/TFrmDashSeparacao.h"

#include "dashboards/TFrmMonitorExpedicao.h"
#include "foundation/text/TRelogio.h"
#include "shell/TSessao.h"
#include "shell/TAreaMdi.h"
#include "shell/TfrmPrincipal.h"
#include "support/TAmbienteTeste.h"
#include "support/TPainelTeste.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include <memory>
#include <unistd.h>

namespace {

const QString NomeLongo = QStringLiteral("MARIA APARECIDA DOS SANTOS OLIVEIRA LIMA"); // 40 characters
const QString RotaLonga = QStringLiteral("METROPOLITANA NORTE - ITAJAI"); // 28 characters

// Picking today (04/03/2024) by three users, and the day's orders of two routes.
const char* const Fixture = R"(
    insert into tbUsuarioPerfil (cdPerfil, nmPerfil) values (1, 'Separador');
    insert into tbUsuario (cdUsuario, nmUsuario, Senha, cdPerfil, cdUsuarioStatus)
      values (1, 'ANA', 'x', 1, 1), (2, 'BRUNO', 'x', 1, 1),
             (3, 'MARIA APARECIDA DOS SANTOS OLIVEIRA LIMA', 'x', 1, 1);
    insert into tbProduto (cdProduto, nmProduto) values (100, 'P100'), (200, 'P200');
    insert into tbRota (cdRota, nmRota, cdRotaStatus) values (1, 'METROPOLITANA NORTE - ITAJAI', 1), (2, 'SUL', 1);
    insert into tbCliente (cdCliente, nmCliente, cdRota) values (1, 'C1', 1), (2, 'C2', 2);
    insert into tbSaida (cdSaida, dtSaida, cdSaidaTipo, cdSaidaStatus, cdCliente)
      values (1, '2024-03-04 07:00', 1, 3, 1), (2, '2024-03-04 07:30', 1, 3, 2);
    insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus)
      values (1, 1, 1, 0, 6), (2, 1, 2, 0, 3), (3, 1, 3, 0, 102), (4, 2, 1, 0, 6);
    insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada, qtAtendida, qtEmbalagem, Separado, CdUsuario, DataHora)
    values (1, 100, 10, 10, 1, 120, 1, '2024-03-04 08:00'), (2, 100, 10, 10, 1, 87, 2, '2024-03-04 08:30'),
           (3, 100, 10, 10, 1, 45, 3, '2024-03-04 09:00'), (3, 200, 10, 10, 1, 5, 3, '2024-03-04 09:10');
)";

class TFrmDashSeparacaoTest : public TAmbienteTeste {
protected:
    void SetUp() override
    {
        TAmbienteTeste::SetUp();
        if (geteuid() == 0)
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        CriarBanco();
        ExecutarNoServidor(NomeBanco, Fixture);
        FPastaAnterior = QDir::currentPath();
        QDir::setCurrent(Pasta());
        TRelogio::DefinirFonte([] { return QDateTime(QDate(2024, 3, 4), QTime(10, 15, 0)); });
        CriarDmPrincipal();
    }
    void TearDown() override
    {
        delete Janela.data();
        QDir::setCurrent(FPastaAnterior);
        TAmbienteTeste::TearDown();
    }

    void Abrir() { Janela = TfrmPadrao::Criar<TFrmDashSeparacao>(Sessao); }

    // The chart configuration of the page the window built last.
    QJsonObject Grafico() const
    {
        static const QRegularExpression bloco(QStringLiteral("class=\"vexa-dados\">(.*?)</script>"));
        const QRegularExpressionMatch m = bloco.match(Janela->WebCharts1.HTML());
        return QJsonDocument::fromJson(m.captured(1).toUtf8()).object();
    }
    static QJsonArray Rotulos(const QJsonObject& g) { return g["data"].toObject()["labels"].toArray(); }
    static QJsonArray Series(const QJsonObject& g) { return g["data"].toObject()["datasets"].toArray(); }

    int ErrosNoLog() const { return LerLog().count(QStringLiteral("[TFrmDashSeparacao] ocorreu um erro: ")); }

    // The database refuses new sessions and drops the open ones, as when its server stops.
    void DerrubarBanco(bool fora)
    {
        ExecutarNoServidor(QStringLiteral("postgres"), QStringLiteral("alter database %1 allow_connections %2")
                                                           .arg(NomeBanco, fora ? "false" : "true"));
        if (fora)
            ExecutarNoServidor(QStringLiteral("postgres"),
                               QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity "
                                              "where datname = '%1' and pid <> pg_backend_pid()")
                                   .arg(NomeBanco));
    }

    // A picture of the window once the page of its last refresh is drawn and shown.
    void Fotografar(const QString& arquivo) { FotografarPagina(Janela, Janela->WebCharts1, arquivo, FUltimaFoto); }

    TSessao Sessao{nullptr};
    QPointer<TFrmDashSeparacao> Janela;

private:
    QString FPastaAnterior;
    QImage FUltimaFoto;
};

} // namespace

TEST_F(TFrmDashSeparacaoTest, ThreeChartsRotateWithTheirTitlesAndCutLabels)
{
    Abrir();
    ASSERT_TRUE(Janela);
    Janela->resize(1280, 720);
    Janela->show();
    EXPECT_EQ(Janela->LblDate->text(), "04/03/2024");
    EXPECT_EQ(Janela->LblUltAtua->text(), "Ult.Atualização: 10:15:00");
    EXPECT_TRUE(Janela->Timer1->isActive());
    EXPECT_EQ(Janela->Timer1->interval(), 10000);
    // The steps below turn the charts by hand; waiting for a page under a loaded machine can take
    // longer than the real interval, whose own turn would then skip a chart.
    Janela->Timer1->setInterval(24 * 60 * 60 * 1000);

    // 1: units per user as vertical bars, names cut to 15 characters
    EXPECT_EQ(Janela->LblTitGrafico->text(), "Desempenho por usuário");
    QJsonObject g = Grafico();
    EXPECT_EQ(g["type"].toString(), "bar");
    EXPECT_FALSE(g["options"].toObject().contains("indexAxis"));
    EXPECT_EQ(Rotulos(g), (QJsonArray{"ANA", "BRUNO", NomeLongo.left(15)}));
    EXPECT_EQ(Series(g)[0].toObject()["label"].toString(), "Unidades(Sku) Separadas");
    EXPECT_EQ(Series(g)[0].toObject()["data"].toArray(), (QJsonArray{120.0, 87.0, 50.0}));
    EXPECT_TRUE(Janela->WebCharts1.HTML().contains("aria-label=\"DashBoard\""));
    EXPECT_EQ(Janela->TpGrafico(), TTipoGrafico::boSeparacaoHorizontal);
    Fotografar("TFrmDashSeparacao-1-usuarios.png");

    // 2: the same as horizontal bars
    Janela->Timer1Timer();
    g = Grafico();
    EXPECT_EQ(Janela->LblTitGrafico->text(), "Desempenho por usuário");
    EXPECT_EQ(g["type"].toString(), "bar");
    EXPECT_EQ(g["options"].toObject()["indexAxis"].toString(), "y");
    EXPECT_TRUE(Janela->WebCharts1.HTML().contains("aria-label=\"Separação\""));
    EXPECT_EQ(Rotulos(g).size(), 3);
    Fotografar("TFrmDashSeparacao-2-usuarios-horizontal.png");

    // 3: demand and checked volumes per route, names cut to 20 characters
    Janela->Timer1Timer();
    g = Grafico();
    EXPECT_EQ(Janela->LblTitGrafico->text(), "Análise Volumes por Rota");
    EXPECT_EQ(g["type"].toString(), "bar");
    ASSERT_EQ(Series(g).size(), 2);
    EXPECT_EQ(Series(g)[0].toObject()["label"].toString(), "Demanda");
    EXPECT_EQ(Series(g)[1].toObject()["label"].toString(), "Conferido");
    const int norte = Rotulos(g).toVariantList().indexOf(RotaLonga.left(20));
    ASSERT_GE(norte, 0) << "route labels: " << QJsonDocument(Rotulos(g)).toJson().toStdString();
    EXPECT_EQ(Series(g)[0].toObject()["data"].toArray()[norte].toDouble(), 3.0);
    EXPECT_EQ(Series(g)[1].toObject()["data"].toArray()[norte].toDouble(), 2.0);
    EXPECT_EQ(Series(g)[0].toObject()["backgroundColor"].toString(), "rgb(0, 128, 0)"); // one colour for every route
    Fotografar("TFrmDashSeparacao-3-rotas.png");

    // and back to the first
    Janela->Timer1Timer();
    EXPECT_EQ(Grafico()["type"].toString(), "bar");
    EXPECT_FALSE(Grafico()["options"].toObject().contains("indexAxis"));
    EXPECT_EQ(Janela->TpGrafico(), TTipoGrafico::boSeparacaoHorizontal);
    EXPECT_EQ(ErrosNoLog(), 0);
    EXPECT_TRUE(Caixas.isEmpty());
}

TEST_F(TFrmDashSeparacaoTest, ADayWithoutPickingDrawsEmptyCharts)
{
    TRelogio::DefinirFonte([] { return QDateTime(QDate(2024, 3, 5), QTime(6, 0)); });
    Abrir();
    EXPECT_TRUE(Rotulos(Grafico()).isEmpty());
    Janela->Timer1Timer();
    Janela->Timer1Timer(); // routes
    EXPECT_EQ(Janela->LblTitGrafico->text(), "Análise Volumes por Rota");
    EXPECT_TRUE(Rotulos(Grafico()).isEmpty());
    EXPECT_EQ(Series(Grafico()).size(), 2);
    EXPECT_EQ(Janela->TpGrafico(), TTipoGrafico::boSeparacao);
}

TEST_F(TFrmDashSeparacaoTest, WithoutTheDatabaseItKeepsItsPageLogsEachTryAndRecovers)
{
    Abrir();
    const QString pagina = Janela->WebCharts1.HTML();
    ASSERT_EQ(Janela->TpGrafico(), TTipoGrafico::boSeparacaoHorizontal);

    DerrubarBanco(true);
    Janela->Timer1Timer();
    EXPECT_EQ(ErrosNoLog(), 1);
    EXPECT_EQ(Janela->WebCharts1.HTML(), pagina);
    EXPECT_EQ(Janela->TpGrafico(), TTipoGrafico::boSeparacaoHorizontal); // the same chart is tried again
    EXPECT_TRUE(Janela->Timer1->isActive());
    EXPECT_EQ(Janela->LblUltAtua->text(), "Ult.Atualização: 10:15:00");
    Janela->Timer1Timer();
    EXPECT_EQ(ErrosNoLog(), 2);
    EXPECT_TRUE(Caixas.isEmpty()) << "a timed refresh shows no box";

    DerrubarBanco(false);
    TRelogio::DefinirFonte([] { return QDateTime(QDate(2024, 3, 4), QTime(10, 15, 30)); });
    Janela->Timer1Timer();
    EXPECT_EQ(ErrosNoLog(), 2);
    EXPECT_EQ(Grafico()["options"].toObject()["indexAxis"].toString(), "y");
    EXPECT_EQ(Janela->TpGrafico(), TTipoGrafico::boRota);
    EXPECT_EQ(Janela->LblUltAtua->text(), "Ult.Atualização: 10:15:30");
    EXPECT_TRUE(Janela->Timer1->isActive());
}

TEST_F(TFrmDashSeparacaoTest, OpenedWithoutTheDatabaseItShowsTheErrorAndKeepsTrying)
{
    DerrubarBanco(true);
    Abrir();
    ASSERT_TRUE(Janela);
    ASSERT_EQ(Caixas.size(), 1);
    EXPECT_TRUE(Caixas[0].Texto.startsWith("[TFrmDashSeparacao] ocorreu um erro: ")) << Caixas[0].Texto.toStdString();
    EXPECT_EQ(ErrosNoLog(), 1);
    EXPECT_TRUE(Janela->Timer1->isActive());
    EXPECT_EQ(Janela->TpGrafico(), TTipoGrafico::boSeparacao);

    DerrubarBanco(false);
    Janela->Timer1Timer();
    EXPECT_EQ(Rotulos(Grafico()).size(), 3);
    EXPECT_EQ(Janela->TpGrafico(), TTipoGrafico::boSeparacaoHorizontal);
    EXPECT_EQ(Caixas.size(), 1);
}

TEST_F(TFrmDashSeparacaoTest, EscClosesTheWindow)
{
    Abrir();
    Janela->show();
    QTest::keyClick(Janela->WebBrowser1->focusProxy() ? Janela->WebBrowser1->focusProxy() : Janela.data(),
                    Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Janela.isNull());
    EXPECT_EQ(FrmDashSeparacao, nullptr);
}

TEST_F(TFrmDashSeparacaoTest, InsideTheMainWindowItFillsTheAreaWithoutBorderWhenShownOrActivated)
{
    QMdiArea area;
    area.resize(1024, 640);
    area.show();
    QApplication::setActiveWindow(&area);
    Abrir();
    QMdiSubWindow* moldura = area.addSubWindow(Janela);
    moldura->show();
    EXPECT_TRUE(moldura->isMaximized());
    EXPECT_TRUE(moldura->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(Janela->size(), area.viewport()->size());

    // the user opens another window and works in it: refreshes leave it active and on top
    QMdiSubWindow* outra = area.addSubWindow(new QLineEdit);
    outra->show();
    area.setActiveSubWindow(outra);
    for (int tique = 0; tique < 3; ++tique)
        Janela->Timer1Timer();
    EXPECT_EQ(area.activeSubWindow(), outra);
    EXPECT_EQ(area.subWindowList(QMdiArea::StackingOrder).constLast(), outra);
    // activated by the user, the dashboard fills the area again
    area.setActiveSubWindow(moldura);
    EXPECT_TRUE(moldura->isMaximized());
    EXPECT_EQ(Janela->size(), area.viewport()->size());
}

// A supervisor opens the dispatch monitor beside the wall dashboard, maximised, and types in
// it: the dashboard's refreshes (and the pages they load) leave the monitor active, maximised,
// on top and with the focus.
TEST_F(TFrmDashSeparacaoTest, RefreshLeavesTheWindowTheUserWorksInActiveOnTopAndFocused)
{
    ExecutarNoServidor(NomeBanco, "insert into tbParametro (cdParametro, nmParametro, vlParametro) "
                                  "values (1, 'endMascaraPicking', 'L.00.00.000;0;_')");
    auto principal = std::make_unique<TfrmPrincipal>(nullptr);
    principal->DefinirLoginAoMostrar(false);
    principal->show();
    QApplication::setActiveWindow(principal.get());
    principal->ItemMenu(QStringLiteral("TFrmDashSeparacao"))->trigger();
    Janela = FrmDashSeparacao;
    ASSERT_TRUE(Janela);
    QMdiArea* area = principal->AreaMdi();
    auto* painel = qobject_cast<QMdiSubWindow*>(Janela->parentWidget());
    ASSERT_NE(painel, nullptr);
    EXPECT_TRUE(painel->isMaximized());

    principal->ItemMenu(QStringLiteral("TFrmMonitorExpedicao"))->trigger();
    TFrmMonitorExpedicao* monitor = TFrmMonitorExpedicao::FrmMonitorExpedicao;
    ASSERT_NE(monitor, nullptr);
    auto* outra = qobject_cast<QMdiSubWindow*>(monitor->parentWidget());
    // the supervisor goes to the monitor as the thumbnails of the open windows take him there
    // (every window back to normal, the chosen one activated) and maximises it
    for (QMdiSubWindow* sub : area->subWindowList())
        sub->showNormal();
    area->setActiveSubWindow(outra);
    outra->showMaximized();
    monitor->EdtCdCliente->setFocus();
    ASSERT_EQ(area->activeSubWindow(), outra);
    ASSERT_EQ(QApplication::focusWidget(), monitor->EdtCdCliente);

    for (int tique = 1; tique <= 3; ++tique) {
        SCOPED_TRACE(tique);
        Janela->Timer1Timer();
        ASSERT_TRUE(Janela->WebCharts1.PaginaDesenhada(30000)); // the new page has loaded
        QTest::qWait(50);
        EXPECT_EQ(area->activeSubWindow(), outra);
        EXPECT_TRUE(outra->isMaximized());
        EXPECT_EQ(area->subWindowList(QMdiArea::StackingOrder).constLast(), outra);
        EXPECT_EQ(QApplication::focusWidget(), monitor->EdtCdCliente);
    }
    EXPECT_EQ(ErrosNoLog(), 0);
}

// A wall screen left open past midnight: the date at the top is that of the figures it shows,
// set again on each refresh.
TEST_F(TFrmDashSeparacaoTest, TheDateAtTheTopFollowsEachRefreshPastMidnight)
{
    auto agora = std::make_shared<QDateTime>(QDate(2024, 3, 4), QTime(23, 59, 55));
    TRelogio::DefinirFonte([agora] { return *agora; });
    Abrir();
    ASSERT_TRUE(Janela);
    EXPECT_EQ(Janela->LblDate->text(), "04/03/2024");
    *agora = QDateTime(QDate(2024, 3, 5), QTime(0, 0, 5));
    Janela->Timer1Timer();
    EXPECT_EQ(Janela->LblDate->text(), "05/03/2024");
    EXPECT_EQ(Janela->LblUltAtua->text(), "Ult.Atualização: 00:00:05");
}
