// The stock dashboard against a real database: the pie of the whole stock beside the stock
// near expiry and expired, the picking and pallet bars per sector, the empty warehouse, a
// failing query, and a picture of the drawn page under the screens folder.
#include "dashboards/TFrmDashboardEstoque.h"

#include "foundation/data/TClientDataSet.h"
#include "foundation/text/uFuncoes.h"
#include "shell/TSessao.h"
#include "shell/TfrmPrincipal.h"
#include "shell/TAreaMdi.h"
#include "support/TAmbienteTeste.h"
#include "support/TNavegadorTeste.h"
#include "support/TPainelTeste.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QAction>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <unistd.h>

namespace {

// Sectors 1 Medicamentos, 2 Perfumaria, 3 Volumosos; picking addresses of sectors 1 and 2,
// pallet addresses of sectors 1 and 3, and an address of a third type (sector 3). Batches:
// expired 10 days ago, expiring in 30 days, in two years.
const char* const Fixture = R"(
insert into tbEnderecoTipo (cdEnderecoTipo, nmEnderecoTipo) values (3, 'Blocado');
insert into tbEnderecoSetor (cdEnderecoSetor, nmEnderecoSetor, cdProdutoControle) values
  (1, 'Medicamentos', 1), (2, 'Perfumaria', 1), (3, 'Volumosos', 1);
insert into tbEndereco (cdEndereco, nmEndereco, cdEnderecoSetor, cdEnderecoTipo) values
  (1, '01010101', 1, 1), (2, '02010101', 2, 1), (3, '11010101', 1, 2), (4, '12010101', 3, 2), (5, '13010101', 3, 3);
insert into tbProduto (cdProduto, nmProduto) values (1, 'P1');
insert into tbLote (cdLote, cdProduto, nmLote, dtVencimento) values
  (1, 1, 'VENCIDO', localtimestamp - interval '10 days'), (2, 1, 'PRE', localtimestamp + interval '30 days'),
  (3, 1, 'OK', localtimestamp + interval '2 years');
insert into tbEstoqueProducao (cdEndereco, cdLote, qtLote) values
  (1, 3, 1200), (1, 1, 50), (2, 2, 300), (3, 3, 800), (3, 2, 100), (4, 3, 2500), (5, 3, 999);
insert into tbEstoqueEspera (cdLote, qtLote) values (3, 100000);
)";

class TFrmDashboardEstoqueTest : public TAmbienteTeste {
protected:
    void SetUp() override
    {
        TAmbienteTeste::SetUp();
        if (geteuid() == 0)
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        CriarBanco();
        CriarDmPrincipal();
    }
    void TearDown() override
    {
        delete Janela.data();
        TAmbienteTeste::TearDown();
    }

    void Abrir()
    {
        Janela = TfrmPadrao::Criar<TFrmDashboardEstoque>(Sessao);
        Janela->resize(1280, 720);
        Janela->show();
    }

    // The charts of the page the window built, in page order.
    QList<QJsonObject> Graficos() const
    {
        static const QRegularExpression bloco(QStringLiteral("class=\"vexa-dados\">(.*?)</script>"));
        QList<QJsonObject> r;
        auto it = bloco.globalMatch(Janela->WebCharts1.HTML());
        while (it.hasNext())
            r.append(QJsonDocument::fromJson(it.next().captured(1).toUtf8()).object());
        return r;
    }
    static QJsonArray Rotulos(const QJsonObject& g) { return g["data"].toObject()["labels"].toArray(); }
    static QJsonObject Serie(const QJsonObject& g) { return g["data"].toObject()["datasets"].toArray()[0].toObject(); }

    // Waits until the browser says the charts are drawn.
    bool Desenhado()
    {
        for (int tentativa = 0; tentativa < 300; ++tentativa) {
            if (AvaliarScript(Janela->WebBrowser1->page(), "document.body && document.body.getAttribute('data-graficos')")
                    .toString()
                == "prontos")
                return true;
            QTest::qWait(100);
        }
        return false;
    }

    TSessao Sessao{nullptr};
    QPointer<TFrmDashboardEstoque> Janela;
};

} // namespace

TEST_F(TFrmDashboardEstoqueTest, PieAndSectorBarsOfTheAddressStock)
{
    ExecutarNoServidor(NomeBanco, Fixture);
    Abrir();
    EXPECT_EQ(Janela->windowTitle(), "Dashboard Estoque]");
    EXPECT_EQ(Janela->vgAtalhos(), TAtalhos());
    EXPECT_EQ(Janela->CdsDhsEstoque->RecordCount(), 5);

    const QList<QJsonObject> g = Graficos();
    ASSERT_EQ(g.size(), 3);
    // the row holds the pie, the picking bars and the pallet bars, in this order
    EXPECT_EQ(g[0]["type"].toString(), "pie");
    EXPECT_EQ(Rotulos(g[0]), (QJsonArray{"Geral", "Pré Vencido", "Vencido"}));
    // the whole stock (the third address type included), the part near expiry and the expired part
    EXPECT_EQ(Serie(g[0])["data"].toArray(), (QJsonArray{5949.0, 400.0, 50.0}));
    EXPECT_EQ(Serie(g[0])["backgroundColor"].toArray(),
              (QJsonArray{"rgb(0, 136, 0)", "rgb(255, 255, 0)", "rgb(255, 0, 0)"}));
    EXPECT_EQ(Serie(g[0])["label"].toString(), "Meu DataSet 1");

    EXPECT_EQ(g[1]["type"].toString(), "bar");
    EXPECT_EQ(Serie(g[1])["label"].toString(), "Estoque Em Picking");
    EXPECT_EQ(Rotulos(g[1]), (QJsonArray{"Medicamentos", "Perfumaria"}));
    EXPECT_EQ(Serie(g[1])["data"].toArray(), (QJsonArray{1250.0, 300.0}));

    EXPECT_EQ(g[2]["type"].toString(), "bar");
    EXPECT_EQ(Serie(g[2])["label"].toString(), "Estoque no Pulmão");
    // a sector with stock in both kinds of address is in both charts
    EXPECT_EQ(Rotulos(g[2]), (QJsonArray{"Medicamentos", "Volumosos"}));
    EXPECT_EQ(Serie(g[2])["data"].toArray(), (QJsonArray{900.0, 2500.0}));

    const QString html = Janela->WebCharts1.HTML();
    EXPECT_TRUE(html.contains("Visão do Estoque.")) << html.left(2000).toStdString();
    EXPECT_TRUE(html.contains("#23272b"));
    EXPECT_TRUE(Caixas.isEmpty());

    ASSERT_TRUE(Desenhado());
    QWebEnginePage* pagina = Janela->WebBrowser1->page();
    EXPECT_EQ(AvaliarScript(pagina, "JSON.stringify(window.vexaGraficos)").toString(), "{\"total\":3,\"erros\":[]}");
    EXPECT_EQ(AvaliarScript(pagina, "Object.values(Chart.instances).map(c => c.config.type).join(' ')").toString(),
              "pie bar bar");
    // three charts side by side
    EXPECT_TRUE(AvaliarScript(pagina, "(function(){ const r = Object.values(Chart.instances).map(c => "
                                      "c.canvas.getBoundingClientRect()); return r[0].right <= r[1].left + 1 && "
                                      "r[1].right <= r[2].left + 1 && Math.abs(r[0].top - r[2].top) < 2; })()")
                    .toBool());
    QImage imagem;
    for (int tentativa = 0; tentativa < 50; ++tentativa) { // the widget shows the page a few frames later
        QTest::qWait(100);
        imagem = Janela->grab().toImage();
        if (imagem.pixelColor(imagem.width() / 2, imagem.height() / 2) != imagem.pixelColor(2, 2))
            break;
    }
    const QString pasta = qEnvironmentVariableIsSet("VEXA_SCREENS_DIR")
                              ? qEnvironmentVariable("VEXA_SCREENS_DIR")
                              : QCoreApplication::applicationDirPath() + QStringLiteral("/../screens");
    QDir().mkpath(pasta);
    EXPECT_TRUE(imagem.save(pasta + "/TFrmDashboardEstoque.png"));
}

TEST_F(TFrmDashboardEstoqueTest, VariedBarColoursStandOutFromTheDarkPage)
{
    ExecutarNoServidor(NomeBanco, Fixture);
    const QColor pagina(0x23, 0x27, 0x2b);
    const auto cor = [](const QString& texto) { // "r, g, b" or "rgb(r, g, b)"
        static const QRegularExpression numeros(QStringLiteral("(\\d+)\\D+(\\d+)\\D+(\\d+)"));
        const QRegularExpressionMatch m = numeros.match(texto);
        return m.hasMatch() ? QColor(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()) : QColor();
    };
    // a seed whose first four navy shades (the four bars' draws) include one that melts into
    // the page: "Estoque Em Picking" nearly invisible
    quint32 semente = 1;
    const auto temEscura = [&](quint32 s) {
        Randomize(s);
        bool escura = false;
        for (int i = 0; i < 4; ++i)
            escura = ContrasteCores(cor(VariarCor(QColor(0, 0, 128))), pagina) < 3 || escura;
        return escura;
    };
    while (!temEscura(semente))
        ++semente;

    Randomize(semente);
    Abrir();
    const QList<QJsonObject> g = Graficos();
    ASSERT_EQ(g.size(), 3);
    EXPECT_TRUE(Janela->WebCharts1.HTML().contains(pagina.name()));
    int barras = 0;
    for (int i : {1, 2}) {
        const QJsonValue fundo = Serie(g[i])["backgroundColor"];
        const QJsonArray cores = fundo.isArray() ? fundo.toArray() : QJsonArray{fundo};
        for (const QJsonValue& c : cores) {
            ASSERT_TRUE(cor(c.toString()).isValid()) << c.toString().toStdString();
            EXPECT_GE(ContrasteCores(cor(c.toString()), pagina), 3.0) << "seed " << semente << ": " << c.toString().toStdString();
            ++barras;
        }
    }
    EXPECT_GE(barras, 2); // both charts read (a chart whose bars share one colour carries it once)
}

TEST_F(TFrmDashboardEstoqueTest, EmptyWarehouseShowsThreeZeroSlicesAndNoBars)
{
    Abrir();
    const QList<QJsonObject> g = Graficos();
    ASSERT_EQ(g.size(), 3);
    EXPECT_EQ(Serie(g[0])["data"].toArray(), (QJsonArray{0.0, 0.0, 0.0}));
    EXPECT_TRUE(Rotulos(g[1]).isEmpty());
    EXPECT_TRUE(Rotulos(g[2]).isEmpty());
    EXPECT_TRUE(Desenhado());
    EXPECT_TRUE(Caixas.isEmpty());
}

TEST_F(TFrmDashboardEstoqueTest, AFailingQueryIsShownAndLeavesTheWindowWithoutAPage)
{
    ExecutarNoServidor(NomeBanco, "alter table tbEstoqueProducao rename to tbEstoqueProducaoFora");
    Abrir();
    ASSERT_EQ(Caixas.size(), 1);
    EXPECT_EQ(Caixas[0].Icone, QMessageBox::Critical);
    // the user reads Portuguese; the log keeps what the server said
    EXPECT_EQ(Caixas[0].Texto, "Erro no banco de dados (SQLSTATE 42P01)!\rA operação não foi concluída.");
    EXPECT_TRUE(LerLog().contains("tbestoqueproducao", Qt::CaseInsensitive)) << LerLog().toStdString();
    EXPECT_TRUE(Janela->isVisible());
    EXPECT_TRUE(Janela->WebCharts1.HTML().isEmpty());
}

TEST_F(TFrmDashboardEstoqueTest, TheMenuEntryOpensItOnceFillingTheMainWindowWithoutABorder)
{
    ConferirAberturaPeloMenu(
        "TFrmDashboardEstoque", "Acompanhamento Estoque", [](TfrmPrincipal& p) { return p.mnEntrada; },
        [] { return static_cast<QWidget*>(FrmDashboardEstoque); });
}
