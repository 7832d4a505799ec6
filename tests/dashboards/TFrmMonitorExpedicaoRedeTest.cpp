// The dispatch monitor reaching the database through a relay of the test's own that can hold
// the path (data kept, nothing answered), as a network path that hangs.
#include "TMonitorTeste.h"

#include "dashboards/TFrmMonitorExpedicao.h"
#include "foundation/data/TClientDataSet.h"
#include "foundation/data/TEntradaRetida.h"
#include "foundation/data/TdmPrincipal.h"
#include "foundation/export/TDialogoArquivo.h"
#include "shell/TExecucaoModal.h"
#include "shell/TfrmClientePesquisar.h"
#include "support/TReleTcp.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Text typed through the window system, key by key.
void Digitar(QWindow* janela, const QString& texto)
{
    for (const QChar c : texto)
        QTest::keyClick(janela, c.toLatin1());
}

// Counts the paint events a widget receives.
class TContadorPinturas : public QObject {
public:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::Paint)
            ++Pinturas;
        return false;
    }
    int Pinturas = 0;
};

class TFrmMonitorExpedicaoRedeTest : public TMonitorTeste {};

// While the path hangs, each timed refresh gives up within its deadline with one line in the
// log (the statement that waited, then the new session that could not be made), the window
// keeps painting and the clock keeps ticking; once the path carries data again, the next
// refresh brings the new figures.
TEST_F(TFrmMonitorExpedicaoRedeTest, AHungPathCostsOneLoggedIntervalWhileTheWindowKeepsPainting)
{
    PrepararBanco();
    TReleTcp rele(Servidor.Host, Servidor.Porta);
    EscreverUdlBanco(QStringLiteral("127.0.0.1"), rele.Porta());
    dmPrincipal->AbrirConexao();
    TFrmMonitorExpedicao* w = CriarMonitor();
    w->resize(1100, 700);
    w->show();
    w->Timer1Timer();
    ASSERT_EQ(w->LblDemanda->text(), QStringLiteral("11"));
    const int saidas = w->CdsSaidas->RecordCount();

    // the status bar's clock: a label that a timer changes and the window repaints
    TContadorPinturas contador;
    auto* relogio = new QLabel(w);
    relogio->installEventFilter(&contador);
    relogio->show();
    int tiques = 0;
    QTimer segundos;
    QObject::connect(&segundos, &QTimer::timeout, [&] { relogio->setText(QString::number(++tiques)); });
    segundos.start(50);

    const QString erro = QStringLiteral("[TFrmMonitorExpedicao] Ocorre um erro");
    rele.Segurar();
    QElapsedTimer t;
    t.start();
    w->Timer1Timer(); // the statement gets no answer
    const qint64 primeiro = t.elapsed();
    EXPECT_LT(primeiro, 13000) << "the refresh waited " << primeiro << " ms";
    EXPECT_EQ(LinhasLog(erro), 1);
    EXPECT_EQ(LinhasLog(QStringLiteral("ERROR")), 1);
    EXPECT_GE(tiques, static_cast<int>(primeiro / 50) / 2) << "the clock stopped";
    EXPECT_GE(contador.Pinturas, tiques / 2) << "the window stopped painting";
    EXPECT_EQ(w->LblDemanda->text(), QStringLiteral("11"));
    EXPECT_EQ(w->CdsSaidas->RecordCount(), saidas);
    EXPECT_TRUE(w->Timer1->isActive());

    t.restart();
    w->Timer1Timer(); // no new session can be made
    EXPECT_LT(t.elapsed(), 8000);
    EXPECT_EQ(LinhasLog(erro), 2);
    EXPECT_EQ(LinhasLog(QStringLiteral("ERROR")), 2);
    EXPECT_TRUE(Caixas.isEmpty());

    rele.Soltar();
    ExecutarNoServidor(NomeBanco, QStringLiteral("insert into tbSaida (cdSaida, dtSaida, cdSaidaTipo, cdSaidaStatus, "
                                                 "cdCliente) values (5020, '2024-01-31', 1, 5, 12)"));
    w->Timer1Timer();
    EXPECT_EQ(LinhasLog(erro), 2);
    EXPECT_EQ(w->LblDemanda->text(), QStringLiteral("12"));
    EXPECT_EQ(w->CdsSaidas->RecordCount(), saidas + 1);
    EXPECT_TRUE(w->Timer1->isActive());
    segundos.stop();
}

// The monitor is closed (inside the main window's area) while its timed refresh waits on the
// hung path: the refresh ends on a window that still exists, which goes right after.
TEST_F(TFrmMonitorExpedicaoRedeTest, ClosedWhileItsRefreshWaitsTheWindowGoesOnlyAfterTheRefresh)
{
    PrepararBanco();
    TReleTcp rele(Servidor.Host, Servidor.Porta);
    EscreverUdlBanco(QStringLiteral("127.0.0.1"), rele.Porta());
    dmPrincipal->AbrirConexao();
    QMdiArea area;
    TFrmMonitorExpedicao* w = CriarMonitor();
    QMdiSubWindow* moldura = area.addSubWindow(w);
    area.show();
    moldura->show();
    w->Timer1Timer();
    ASSERT_EQ(w->LblDemanda->text(), QStringLiteral("11"));

    QPointer<TFrmMonitorExpedicao> janela(w);
    QPointer<QMdiSubWindow> pmoldura(moldura);
    bool fechadaDuranteAEspera = false;
    QTimer::singleShot(300, [&] {
        janela->Fechar();
        fechadaDuranteAEspera = true;
    });
    rele.Segurar();
    w->Timer1Timer();
    EXPECT_TRUE(fechadaDuranteAEspera);
    EXPECT_FALSE(janela.isNull()) << "deleted under its running refresh";
    EXPECT_EQ(LinhasLog(QStringLiteral("[TFrmMonitorExpedicao] Ocorre um erro")), 1);
    EXPECT_EQ(TFrmMonitorExpedicao::FrmMonitorExpedicao, nullptr);
    for (int i = 0; i < 50 && !(janela.isNull() && pmoldura.isNull()); ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(janela.isNull());
    EXPECT_TRUE(pmoldura.isNull());
    rele.Soltar();
}

// Clicks made through the window system while a timed refresh waits on the path (held for a
// moment, then answering): the export button of the "Volumes" tab, which the refresh leaves
// for the first tab (whose own export button is then at that place), and a row of the orders'
// grid, whose rows the refresh moves down (a new order comes first). Neither acts on what the
// refresh put under the pointer; both are dropped with a note.
TEST_F(TFrmMonitorExpedicaoRedeTest, ClicksHeldDuringATimedRefreshActOnlyWhereTheUserAimed)
{
    PrepararBanco();
    TReleTcp rele(Servidor.Host, Servidor.Porta);
    EscreverUdlBanco(QStringLiteral("127.0.0.1"), rele.Porta());
    dmPrincipal->AbrirConexao();
    TFrmMonitorExpedicao* w = CriarMonitor();
    w->resize(1100, 700);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QApplication::setActiveWindow(w);
    w->Timer1Timer();
    ASSERT_EQ(w->LblDemanda->text(), QStringLiteral("11"));
    QStringList exportadas;
    TDialogoArquivo::DefinirManipulador([&](const TOpcoesDialogoArquivo& o) {
        exportadas << o.Titulo;
        return QString(); // the user gives up in the dialog
    });
    // a click at `ponto` (in the window) while the refresh waits
    const auto cliqueDuranteAtualizacao = [&](const QPoint& ponto) {
        QTimer::singleShot(200, [&, ponto] { QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, ponto); });
        QTimer::singleShot(700, [&] { rele.Soltar(); });
        rele.Segurar();
        w->Timer1Timer();
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    };

    // the export button of the Volumes tab
    w->SelecionarAba(TFrmMonitorExpedicao::TabVolumes);
    QToolButton* volumes = w->BtnExportarAba[TFrmMonitorExpedicao::TabVolumes];
    ASSERT_TRUE(volumes->isVisible());
    ASSERT_GT(w->CdsVolumes->RecordCount(), 0);
    int cliquesSaidas = 0;
    QObject::connect(w->BtnExportarAba[TFrmMonitorExpedicao::TabSaida], &QToolButton::clicked, [&] { ++cliquesSaidas; });
    int descartados = TEntradaRetida::Descartados();
    cliqueDuranteAtualizacao(volumes->mapTo(w, volumes->rect().center()));
    EXPECT_EQ(w->PgcMonitor->currentIndex(), TFrmMonitorExpedicao::TabSaida) << "the refresh goes to the first tab";
    EXPECT_EQ(cliquesSaidas, 0) << "the first tab's export button took the click";
    EXPECT_TRUE(exportadas.isEmpty()) << "exported " << exportadas.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(TEntradaRetida::Descartados() - descartados, 1);
    // the same click made now, with no wait, is the first tab's export button's
    QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, volumes->mapTo(w, volumes->rect().center()));
    EXPECT_EQ(cliquesSaidas, 1) << "the point is not over the first tab's export button: the check above proves nothing";

    // a row of the orders' grid
    QTableView* grade = w->dbgSaidas;
    const auto pedido = [&](int linha) { return grade->model()->index(linha, 0).data().toString(); };
    const QString visto = pedido(1);
    ExecutarNoServidor(NomeBanco, QStringLiteral("insert into tbSaida (cdSaida, dtSaida, cdSaidaTipo, cdSaidaStatus, "
                                                 "cdCliente) values (4999, '2024-01-31', 1, 5, 12)"));
    const QRect linha = grade->visualRect(grade->model()->index(1, 0));
    descartados = TEntradaRetida::Descartados();
    cliqueDuranteAtualizacao(grade->viewport()->mapTo(w, linha.center()));
    ASSERT_EQ(pedido(0), QStringLiteral("4999")) << "the new order comes first";
    ASSERT_NE(pedido(1), visto);
    const QModelIndex atual = grade->currentIndex();
    EXPECT_TRUE(!atual.isValid() || pedido(atual.row()) == visto)
        << "the click chose order " << pedido(atual.row()).toStdString() << ", the user clicked " << visto.toStdString();
    EXPECT_EQ(TEntradaRetida::Descartados() - descartados, 1);
    TDialogoArquivo::DefinirManipulador({});
}

// The client lookup opened by a click held during a timed refresh; in it, a search that waits
// on the path, with the monitor's own refresh running behind it, while the user clicks into the
// name and types on. What the user did during the search reaches the lookup once the search is
// over, while the lookup is still open (it was held until the lookup closed, then dropped).
TEST_F(TFrmMonitorExpedicaoRedeTest, InputDuringASearchInALookupOpenedByAHeldClickReachesTheLookup)
{
    PrepararBanco();
    TReleTcp rele(Servidor.Host, Servidor.Porta);
    EscreverUdlBanco(QStringLiteral("127.0.0.1"), rele.Porta());
    dmPrincipal->AbrirConexao();
    TExecucaoModal::DefinirManipulador({}); // the lookup's own modal loop, as the user has it
    TFrmMonitorExpedicao* w = CriarMonitor();
    w->resize(1100, 700);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->Timer1Timer();
    ASSERT_EQ(w->LblDemanda->text(), QStringLiteral("11"));

    const auto centro = [](QWidget* janela, QWidget* controle) { return controle->mapTo(janela, controle->rect().center()); };
    QPointer<TfrmClientePesquisar> consulta;
    bool abriu = false;
    QString textoComAConsultaAberta = QStringLiteral("-");
    bool fechadaPelaSeguranca = false;
    int descartados = TEntradaRetida::Descartados();
    // once the lookup is up: a name typed into it, then its search on a path that holds for a
    // second, during which the monitor's timer ticks and the user clicks into the name again and
    // types on
    QTimer aberta;
    QObject::connect(&aberta, &QTimer::timeout, [&] {
        auto* p = w->findChild<TfrmClientePesquisar*>();
        if (!p || QApplication::activeWindow() != p)
            return;
        aberta.stop();
        consulta = p;
        abriu = true;
        QTest::mouseClick(p->windowHandle(), Qt::LeftButton, {}, centro(p, p->edtPesquisar));
        Digitar(p->windowHandle(), QStringLiteral("DROGA"));
        QTimer::singleShot(300, p, [&] {
            QTest::mouseClick(consulta->windowHandle(), Qt::LeftButton, {}, centro(consulta, consulta->edtPesquisar));
            Digitar(consulta->windowHandle(), QStringLiteral("RIA"));
            w->Timer1Timer();
        });
        QTimer::singleShot(1000, p, [&] { rele.Soltar(); });
        QTimer::singleShot(20000, p, [&] {
            fechadaPelaSeguranca = true;
            consulta->reject();
        });
        auto* pronto = new QTimer(p);
        QObject::connect(pronto, &QTimer::timeout, p, [&, pronto] {
            if (consulta->edtPesquisar->text() != QLatin1String("DROGARIA"))
                return;
            pronto->stop();
            textoComAConsultaAberta = consulta->edtPesquisar->text();
            EXPECT_TRUE(consulta->grab().save(PastaTelas() + QStringLiteral("TfrmClientePesquisar-entrada-retida.png")));
            consulta->reject();
        });
        pronto->start(20);
        rele.Segurar();
        QTest::mouseClick(p->windowHandle(), Qt::LeftButton, {}, centro(p, p->btnPesquisar));
    });
    aberta.start(20);
    // the click on the monitor's client lookup button, while its timed refresh waits on the path
    QTimer::singleShot(200, [&] { QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, centro(w, w->btnPesquisar)); });
    QTimer::singleShot(600, [&] { rele.Soltar(); });
    rele.Segurar();
    w->Timer1Timer();
    for (int i = 0; i < 20 && !abriu; ++i)
        QCoreApplication::processEvents(); // (the lookup's modal loop runs in here)
    ASSERT_TRUE(abriu) << "the held click did not open the lookup";
    EXPECT_FALSE(fechadaPelaSeguranca) << "what was typed during the search waited for the lookup to close";
    EXPECT_EQ(textoComAConsultaAberta, QStringLiteral("DROGARIA"));
    EXPECT_EQ(TEntradaRetida::Descartados() - descartados, 0) << TEntradaRetida::UltimoAviso().toStdString();
    EXPECT_EQ(TEntradaRetida::Pendentes(), 0);
    EXPECT_EQ(LinhasLog(QStringLiteral("[TFrmMonitorExpedicao] Ocorre um erro")), 0);
}

} // namespace
