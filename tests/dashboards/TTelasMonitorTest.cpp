// Pictures of the dispatch monitor with every tab, over a small dispatch floor and a fixed
// clock, written to screens/ beside the build's bin folder for a person to look at.
#include "TMonitorTeste.h"

#include "dashboards/TFrmMonitorExpedicao.h"
#include "foundation/startup/TAplicacao.h"
#include "foundation/data/TClientDataSet.h"
#include "shell/TfrmClientePesquisar.h"
#include "shell/TfrmRotaPesquisar.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

namespace {
// Captures the dispatch monitor, with each of its tabs and with a client filter, and the client
// and route search windows, as PNG files. SetUp applies the application style after the base
// fixture and makes sure the output folder exists. TearDown empties the style sheet before the
// base teardown. Each test calls PrepararBanco, builds a window, fills it through its search
// method and hands it to Salvar. Salvar shows the window, flushes events and saves its grab as
// FPasta plus the given name.
class TTelasMonitorTest : public TMonitorTeste {
protected:
    void SetUp() override
    {
        TMonitorTeste::SetUp();
        TAplicacao::AplicarEstilo(*qApp, TAplicacao::NomeEstilo());
        // Ends with a slash because Salvar appends the file name straight to FPasta. mkpath also
        // succeeds when the folder already exists.
        FPasta = QCoreApplication::applicationDirPath() + QStringLiteral("/../screens/");
        QDir().mkpath(FPasta);
    }
    void TearDown() override
    {
        // qApp outlives each test, so its style sheet is emptied here to keep the applied style
        // from carrying into later tests.
        qApp->setStyleSheet(QString());
        TMonitorTeste::TearDown();
    }
    void Salvar(QWidget* janela, const QString& nome)
    {
        janela->show();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const QPixmap foto = janela->grab();
        ASSERT_FALSE(foto.isNull());
        // On failure the message gives the full path without the extension.
        ASSERT_TRUE(foto.save(FPasta + nome + QStringLiteral(".png"))) << qPrintable(FPasta + nome);
    }
    QString FPasta;
};
} // namespace

TEST_F(TTelasMonitorTest, MonitorComCadaAba)
{
    PrepararBanco();
    TFrmMonitorExpedicao* w = CriarMonitor();
    w->show();
    QApplication::setActiveWindow(w);
    w->Pesquisar();
    // The two arrays are parallel. Tab index aba picks both the file-name suffix and the grid that
    // must have rows and whose row 1 becomes current. The loop bound of 5 matches their length.
    const char* nomes[] = {"Saidas", "Volumes", "Produtos", "Cargas", "Clientes"};
    QTableView* grades[] = {w->dbgSaidas, w->DbgVolumes, w->DbgProdutos, w->DbgCargas, w->DbgClientes};
    for (int aba = 0; aba < 5; ++aba) {
        w->SelecionarAba(aba);
        // the current row is drawn bold while its grid has the focus
        QApplication::setActiveWindow(w);
        grades[aba]->setFocus();
        // Runs after SelecionarAba, so the grid being focused belongs to the tab now shown.
        grades[aba]->setCurrentIndex(grades[aba]->model()->index(1, 0));
        ASSERT_GT(grades[aba]->model()->rowCount(), 0) << nomes[aba];
        Salvar(w, QStringLiteral("TFrmMonitorExpedicao-") + QString::fromLatin1(nomes[aba]));
    }
}

TEST_F(TTelasMonitorTest, MonitorFiltradoPorCliente)
{
    PrepararBanco();
    TFrmMonitorExpedicao* w = CriarMonitor();
    w->EdtDtInicio->setText(QStringLiteral("30/01/2024"));
    w->EdtCdRotaIni->setText(QStringLiteral("3"));
    w->EdtCdRotaFin->setText(QStringLiteral("5"));
    w->EdtCdCliente->setText(QStringLiteral("10"));
    // setText moves no focus and ends no editing, so the exit handler is called by hand after the
    // client code is set and before Pesquisar.
    w->EdtCdClienteExit();
    w->Pesquisar();
    Salvar(w, QStringLiteral("TFrmMonitorExpedicao-Cliente"));
}

TEST_F(TTelasMonitorTest, Pesquisas)
{
    PrepararBanco();
    auto* clientes = new TfrmClientePesquisar;
    clientes->edtPesquisar->setText(QStringLiteral("FARM"));
    // Each search window runs its query on the text in edtPesquisar before it is captured.
    clientes->ExecutarPesquisa();
    Salvar(clientes, QStringLiteral("TfrmClientePesquisar"));
    auto* rotas = new TfrmRotaPesquisar;
    rotas->edtPesquisar->setText(QStringLiteral("O"));
    rotas->ExecutarPesquisa();
    Salvar(rotas, QStringLiteral("TfrmRotaPesquisar"));
}
