// The movement dashboard against a real database: the three charts in rotation with their
// titles, the boxes of the month, year, size of the top and interval, "Animado", a day without
// movements, a failing database, the menu entry; pictures of the charts under the screens
// folder.
#include "dashboards/TFrmDashBoardMovInterna.h"

#include "foundation/data/TClientDataSet.h"
#include "foundation/text/TRelogio.h"
#include "foundation/text/uDataHora.h"
#include "shell/TAreaMdi.h"
#include "shell/TSessao.h"
#include "shell/TfrmPrincipal.h"
#include "support/TAmbienteTeste.h"
#include "support/TObservadorAguarde.h"
#include "support/TPainelTeste.h"
#include "support/TTelaTeste.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include <unistd.h>

namespace {

// Movements of 15/01/2025 (today) by ANA, BRUNO and CARLA, earlier in January by DIEGO, and in
// December 2024 by twelve operators (OPERADOR 01 moved 1 unit ... OPERADOR 12 moved 12), in the
// older log and, for ANA, also in the current table.
const char* const Fixture = R"(
insert into tbUsuarioPerfil (cdPerfil, nmPerfil) values (1, 'Operador');
insert into tbUsuario (cdUsuario, nmUsuario, Senha, cdPerfil, cdUsuarioStatus) values (11, 'ANA', 'x', 1, 1);
insert into PRODUTO (Cod_Prod, Descricao) values (1, 'P1');
insert into MovimentacaoEstoque (CodProduto, Lote, QtdMovimentacao, EnderecoOrigem, EnderecoDestino, DataHora, Usuario)
values (1, 'L1', 30, '01', '02', '2025-01-15 08:00', 'ANA'), (1, 'L1', 20, '01', '02', '2025-01-15 09:00', 'BRUNO'),
       (1, 'L1', 5, '01', '02', '2025-01-15 09:30', 'CARLA'), (1, 'L1', 70, '01', '02', '2025-01-03 10:00', 'DIEGO');
insert into MovimentacaoEstoque (CodProduto, Lote, QtdMovimentacao, EnderecoOrigem, EnderecoDestino, DataHora, Usuario)
select 1, 'L1', n, '01', '02', timestamp '2024-12-10 10:00', 'OPERADOR ' || lpad(n::text, 2, '0')
from generate_series(1, 12) n;
insert into tbEnderecoSetor (cdEnderecoSetor, nmEnderecoSetor, cdProdutoControle) values (1, 'S', 1);
insert into tbEndereco (cdEndereco, nmEndereco, cdEnderecoSetor, cdEnderecoTipo) values (1, '01', 1, 1), (2, '02', 1, 1);
insert into tbProduto (cdProduto, nmProduto) values (1, 'P1');
insert into tbLote (cdLote, cdProduto, nmLote) values (1, 1, 'L1');
insert into tbMovimentacao (cdUsuario, cdLote, cdEnderecoOrigem, cdEnderecoDestino, DataHora, Origem, Destino,
                            qtMovimentada, cdMovimentacaoTipo)
values (11, 1, 1, 2, '2025-01-15 11:00', 'Endereço nº: 01', 'Endereço nº: 02', 40, 2);
)";

const QString Sufixo = QStringLiteral(") por Colaborador. Movimentação de Estoque");

class TFrmDashBoardMovInternaTest : public TAmbienteTeste {
protected:
    void SetUp() override
    {
        TAmbienteTeste::SetUp();
        if (geteuid() == 0)
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        CriarBanco();
        ExecutarNoServidor(NomeBanco, Fixture);
        Hoje(15);
        CriarDmPrincipal();
    }
    void TearDown() override
    {
        delete Janela.data();
        DerrubarBanco(NomeBanco, false);
        TRelogio::DefinirFonte({});
        TAmbienteTeste::TearDown();
    }
    static void Hoje(int dia)
    {
        TRelogio::DefinirFonte([dia] { return DataHoraParede(QDate(2025, 1, dia), QTime(10, 15)); });
    }

    void Abrir()
    {
        Janela = TfrmPadrao::Criar<TFrmDashBoardMovInterna>(Sessao);
        Janela->resize(1280, 720);
        Janela->show();
    }
    // The chart of the page the window built last, and its title.
    QJsonObject Grafico() const
    {
        static const QRegularExpression bloco(QStringLiteral("class=\"vexa-dados\">(.*?)</script>"));
        return QJsonDocument::fromJson(bloco.match(Janela->WebCharts1.HTML()).captured(1).toUtf8()).object();
    }
    QString Titulo() const
    {
        static const QRegularExpression h4(QStringLiteral("<h4[^>]*>(.*?)</h4>"));
        return h4.match(Janela->WebCharts1.HTML()).captured(1);
    }
    static QJsonArray Rotulos(const QJsonObject& g) { return g["data"].toObject()["labels"].toArray(); }
    static QJsonArray Valores(const QJsonObject& g)
    {
        return g["data"].toObject()["datasets"].toArray()[0].toObject()["data"].toArray();
    }
    // Picks an item of a box as the user does.
    static void Escolher(QComboBox* caixa, const QString& texto)
    {
        caixa->setCurrentText(texto);
        Q_EMIT caixa->activated(caixa->currentIndex());
    }
    int ErrosNoLog() const { return LerLog().count(QStringLiteral("[TFrmDashBoardMovInterna] Ocorreu um erro: ")); }

    // A picture of the window once the page of the last step is drawn and shown.
    void Fotografar(const QString& arquivo) { FotografarPagina(Janela, Janela->WebCharts1, arquivo, FUltimaFoto); }

    TSessao Sessao{nullptr};
    QPointer<TFrmDashBoardMovInterna> Janela;

private:
    QImage FUltimaFoto;
};

} // namespace

TEST_F(TFrmDashBoardMovInternaTest, RotatesMonthTopAndDayWithTheirTitles)
{
    TObservadorAguarde aguarde;
    Abrir();
    EXPECT_EQ(Janela->windowTitle(), "DashBoard -  Movimentação Interna");
    EXPECT_EQ(Janela->vgAtalhos(), TAtalhos());
    // in January the year box still lists ten years ending with this one
    QStringList anos;
    for (int i = 0; i < Janela->CbAno->count(); ++i)
        anos << Janela->CbAno->itemText(i);
    EXPECT_EQ(anos.join(' '), "2025 2024 2023 2022 2021 2020 2019 2018 2017 2016");
    EXPECT_EQ(Janela->CbAno->currentText(), "2025");
    EXPECT_EQ(Janela->CbReferencia->currentText(), "Janeiro");
    EXPECT_EQ(Janela->CbReferencia->count(), 12);
    EXPECT_EQ(Janela->CbTime->currentText(), "2 min");
    EXPECT_EQ(Janela->CbTop->currentText(), "10");
    EXPECT_TRUE(Janela->ChkAnimate->isChecked());
    EXPECT_TRUE(Janela->Timer1->isActive());
    EXPECT_EQ(Janela->Timer1->interval(), 120000);
    EXPECT_EQ(aguarde.Aparicoes(), 1); // the opening step is the user's

    // first the month: per operator and source (ANA in both), as vertical bars
    QJsonObject g = Grafico();
    EXPECT_EQ(Titulo(), "Desempenho Mensal(Janeiro/2025" + Sufixo);
    EXPECT_EQ(g["type"].toString(), "bar");
    EXPECT_FALSE(g["options"].toObject().contains("indexAxis"));
    EXPECT_EQ(Rotulos(g), (QJsonArray{"ANA", "ANA", "BRUNO", "CARLA", "DIEGO"}));
    EXPECT_EQ(Valores(g), (QJsonArray{30.0, 40.0, 20.0, 5.0, 70.0}));
    EXPECT_EQ(g["data"].toObject()["datasets"].toArray()[0].toObject()["label"].toString(), "SKU por Separador");
    EXPECT_TRUE(Janela->WebCharts1.HTML().contains("aria-label=\"MovMes\""));
    EXPECT_TRUE(Janela->WebCharts1.HTML().contains("#23272b"));
    EXPECT_EQ(Janela->vGraph(), 3);
    Fotografar("TFrmDashBoardMovInterna.png");

    // the timer: the top of the chosen month, horizontal, without the wait window
    Janela->Timer1Timer();
    g = Grafico();
    EXPECT_EQ(Titulo(), "Top 10 (Janeiro/2025" + Sufixo);
    EXPECT_EQ(g["options"].toObject()["indexAxis"].toString(), "y");
    EXPECT_EQ(Rotulos(g), (QJsonArray{"ANA", "ANA", "BRUNO", "CARLA", "DIEGO"}));
    EXPECT_TRUE(Janela->WebCharts1.HTML().contains("aria-label=\"MovMesTop10\""));
    Fotografar("TFrmDashBoardMovInterna-top.png");

    // today
    Janela->Timer1Timer();
    g = Grafico();
    EXPECT_EQ(Titulo(), "Desempenho Diário(15/01/2025" + Sufixo);
    EXPECT_EQ(g["options"].toObject()["indexAxis"].toString(), "y");
    EXPECT_EQ(Rotulos(g), (QJsonArray{"ANA", "ANA", "BRUNO", "CARLA"}));
    EXPECT_EQ(Valores(g), (QJsonArray{30.0, 40.0, 20.0, 5.0}));
    EXPECT_TRUE(Janela->WebCharts1.HTML().contains("aria-label=\"MovDia\""));
    Fotografar("TFrmDashBoardMovInterna-dia.png");
    // the client area of the main window at 1920x1080 and 1366x768 (less menu, toolbar and status
    // bar): the chart takes the height left, no scroll bar
    for (const QSize area : {QSize(1920, 960), QSize(1366, 650)}) {
        Janela->resize(area);
        QString medida;
        EXPECT_TRUE(PaginaCabe(Janela->WebBrowser1, &medida)) << area.width() << "x" << area.height() << ": " << qPrintable(medida);
    }

    Janela->Timer1Timer();
    EXPECT_EQ(Titulo(), "Desempenho Mensal(Janeiro/2025" + Sufixo);
    EXPECT_EQ(aguarde.Aparicoes(), 1);
    EXPECT_TRUE(Janela->Timer1->isActive());
    EXPECT_EQ(ErrosNoLog(), 0);
    EXPECT_TRUE(Caixas.isEmpty());
}

TEST_F(TFrmDashBoardMovInternaTest, TopOfAMonthOfLastYearAndTheMonthChartNamesItsOwnMonth)
{
    Abrir(); // month shown; the next step is the top
    Janela->CbAno->setCurrentText("2024");
    Escolher(Janela->CbReferencia, "Dezembro");
    EXPECT_EQ(Titulo(), "Top 10 (Dezembro/2024" + Sufixo);
    QStringList rotulos;
    for (const QJsonValue& v : Rotulos(Grafico()))
        rotulos << v.toString();
    // the ten largest of twelve, by name
    EXPECT_EQ(rotulos.join('|'), "OPERADOR 03|OPERADOR 04|OPERADOR 05|OPERADOR 06|OPERADOR 07|OPERADOR 08|"
                                 "OPERADOR 09|OPERADOR 10|OPERADOR 11|OPERADOR 12");
    Escolher(Janela->CbTop, "3"); // today
    Escolher(Janela->CbAno, "2024"); // the month chart: this month's figures, and its title says so
    EXPECT_EQ(Titulo(), "Desempenho Mensal(Janeiro/2025" + Sufixo);
    EXPECT_EQ(Rotulos(Grafico()).size(), 5);
    Janela->Timer1Timer();
    EXPECT_EQ(Titulo(), "Top 3 (Dezembro/2024" + Sufixo);
    EXPECT_EQ(Valores(Grafico()), (QJsonArray{10.0, 11.0, 12.0}));
}

TEST_F(TFrmDashBoardMovInternaTest, ADayWithoutMovementsKeepsThePreviousPage)
{
    Hoje(20);
    Abrir();
    Janela->Timer1Timer(); // top of January
    const QString pagina = Janela->WebCharts1.HTML();
    Janela->Timer1Timer(); // today: nothing moved
    EXPECT_EQ(Janela->WebCharts1.HTML(), pagina);
    EXPECT_EQ(Janela->vGraph(), 2);
    EXPECT_EQ(Janela->CdsDshMovDiaria->RecordCount(), 0);
    Janela->Timer1Timer();
    EXPECT_EQ(Titulo(), "Desempenho Mensal(Janeiro/2025" + Sufixo);
}

TEST_F(TFrmDashBoardMovInternaTest, IntervalsAndAnimado)
{
    Abrir();
    struct Caso {
        const char* tempo;
        int ms;
    };
    const Caso casos[] = {{"1 min", 60000},  {"1,5 min", 90000}, {"2 min", 120000}, {"2,5 min", 150000},
                          {"3 min", 180000}, {"4 min", 240000},  {"5 min", 300000}, {"10 min", 600000}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tempo);
        Janela->ChkAnimate->click(); // unticked: the rotation stops
        EXPECT_FALSE(Janela->ChkAnimate->isChecked());
        EXPECT_FALSE(Janela->Timer1->isActive());
        const int passo = Janela->vGraph();
        Escolher(Janela->CbTime, c.tempo); // ticks "Animado" and runs a step
        EXPECT_TRUE(Janela->ChkAnimate->isChecked());
        EXPECT_EQ(Janela->Timer1->interval(), c.ms);
        EXPECT_TRUE(Janela->Timer1->isActive());
        EXPECT_GT(Janela->Timer1->remainingTime(), c.ms - 5000); // counted from the end of the step
        EXPECT_EQ(Janela->vGraph(), passo % 3 + 1);
    }

    // unticked, a box still runs a step, and the rotation stays stopped
    Janela->ChkAnimate->click();
    const int passo = Janela->vGraph();
    Escolher(Janela->CbTop, "5");
    EXPECT_EQ(Janela->vGraph(), passo % 3 + 1);
    EXPECT_FALSE(Janela->Timer1->isActive());
    Escolher(Janela->CbReferencia, "Março");
    EXPECT_FALSE(Janela->Timer1->isActive());
    Janela->ChkAnimate->click();
    EXPECT_TRUE(Janela->Timer1->isActive());
    EXPECT_EQ(Janela->Timer1->interval(), 600000);
    EXPECT_TRUE(Caixas.isEmpty());
}

TEST_F(TFrmDashBoardMovInternaTest, AFailingDatabaseIsLoggedOnTimerAndShownOnClick)
{
    TObservadorAguarde aguarde;
    Abrir();
    const QString pagina = Janela->WebCharts1.HTML();
    ExecutarNoServidor(NomeBanco, "alter view vMovimentacaoLegado rename to vMovimentacaoLegadoFora");
    // timed: one log line, no box, no wait window; the page and the chart to load stay, the
    // rotation goes on
    Janela->Timer1Timer();
    Janela->Timer1Timer();
    EXPECT_EQ(ErrosNoLog(), 2);
    EXPECT_TRUE(Caixas.isEmpty());
    EXPECT_EQ(aguarde.Aparicoes(), 1);
    EXPECT_EQ(Janela->vGraph(), 3);
    EXPECT_EQ(Janela->WebCharts1.HTML(), pagina);
    EXPECT_TRUE(Janela->Timer1->isActive());
    // started by the user: the error box, the wait window closed again
    Escolher(Janela->CbTop, "5");
    ASSERT_EQ(Caixas.size(), 1);
    EXPECT_TRUE(Caixas[0].Texto.startsWith("[TFrmDashBoardMovInterna] Ocorreu um erro: ")) << Caixas[0].Texto.toStdString();
    EXPECT_EQ(aguarde.Aparicoes(), 2);
    EXPECT_FALSE(QApplication::activeModalWidget());
    EXPECT_TRUE(Janela->Timer1->isActive());
    // the database back: the next tick recovers by itself
    ExecutarNoServidor(NomeBanco, "alter view vMovimentacaoLegadoFora rename to vMovimentacaoLegado");
    Janela->Timer1Timer();
    EXPECT_EQ(Titulo(), "Top 5 (Janeiro/2025" + Sufixo);
    EXPECT_EQ(Janela->vGraph(), 1);
}

TEST_F(TFrmDashBoardMovInternaTest, ADeadDatabaseNeitherStopsTheRotationNorTakesTheScreen)
{
    Abrir();
    // someone works in another window, on top and focused
    QWidget outra;
    auto* campo = new QLineEdit(&outra);
    outra.show();
    outra.raise();
    outra.activateWindow();
    campo->setFocus();
    QCoreApplication::processEvents();
    const QString pagina = Janela->WebCharts1.HTML();
    const TObservadorAguarde aguarde;
    DerrubarBanco(NomeBanco, true);
    for (int intervalo = 1; intervalo <= 3; ++intervalo) {
        Janela->Timer1Timer();
        EXPECT_EQ(ErrosNoLog(), intervalo); // one line per failed interval
        EXPECT_TRUE(Janela->Timer1->isActive());
    }
    EXPECT_TRUE(Caixas.isEmpty());
    EXPECT_EQ(aguarde.Aparicoes(), 0);
    EXPECT_EQ(Janela->WebCharts1.HTML(), pagina);
    EXPECT_EQ(QApplication::focusWidget(), campo);
    EXPECT_FALSE(Janela->isActiveWindow());

    // the database back: the next interval draws again by itself
    DerrubarBanco(NomeBanco, false);
    const int passo = Janela->vGraph();
    Janela->Timer1Timer();
    EXPECT_EQ(ErrosNoLog(), 3);
    EXPECT_NE(Janela->WebCharts1.HTML(), pagina);
    EXPECT_EQ(Janela->vGraph(), passo % 3 + 1);
    EXPECT_EQ(QApplication::focusWidget(), campo);
}

TEST_F(TFrmDashBoardMovInternaTest, TheMenuEntryOpensItOnceFillingTheMainWindow)
{
    ConferirAberturaPeloMenu(
        "TFrmDashBoardMovInterna", "Dashboard Movimentação de Estoque", [](TfrmPrincipal& p) { return p.mnEntrada; },
        [] { return static_cast<QWidget*>(FrmDashBoardMovInterna); });
}
