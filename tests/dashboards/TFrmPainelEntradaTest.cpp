// The receiving wall panel: the grid of each month, the day cells and their colours, the
// averages by the panel's counting rule, the timer's redraw, a failed search, and a picture
// of the whole panel with its chart page.
#include "dashboards/TFrmPainelEntrada.h"
#include "support/TTelaTeste.h"

#include "TPainelTeste.h"
#include "dashboards/TWebCharts.h"
#include "foundation/data/TClientDataSet.h"
#include "foundation/text/TRelogio.h"
#include "shell/TGuardaComando.h"
#include "shell/TfrmAguarde.h"
#include "foundation/data/TdmPrincipal.h"
#include "support/TNavegadorTeste.h"
#include "support/TReleTcp.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

[[maybe_unused]] static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Goals 95 and 85; in March 2025 one invoice entered on each day d from 1 to 28 and checked
// the same day, every fifth day's the day after; one invoice in April (40 units on the 2nd).
const char* const Recebimento = R"(
insert into tbParametro (cdParametro, nmParametro, vlParametro) values
  (9001, 'entIndicadoresEficienciaMeta', '95'), (9002, 'entIndicadoresEficienciaAceitavel', '85');
insert into tbProduto (cdProduto, nmProduto, Embalagem) values (1, 'DIPIRONA', 10), (2, 'SORO', 12);
insert into tbFornecedor (cdFornecedor, nmFornecedor) values (1, 'Alfa');
insert into tbEntradaTipo (cdEntradaTipo, nmEntradaTipo) values (1, 'Compra');
insert into tbEntrada (cdEntrada, dtEntrada, nrNotaFiscal, dtConferencia, cdEntradaTipo, cdEntradaStatus, cdFornecedor)
select d, date '2025-03-01' + (d - 1) + time '08:00', 'NF' || d,
       date '2025-03-01' + (d - 1) + case when d % 5 = 0 then 1 else 0 end + time '16:00', 1, 2, 1
from generate_series(1, 28) d;
insert into tbEntradaProduto (cdEntrada, cdProduto, qtNotaFiscal, qtEntrada)
select d, 1 + d % 2, 10 * d + (d * 7) % 23, 10 * d from generate_series(1, 28) d;
insert into tbEntrada (cdEntrada, dtEntrada, nrNotaFiscal, dtConferencia, cdEntradaTipo, cdEntradaStatus, cdFornecedor)
values (100, '2025-04-02 08:00', 'NF100', '2025-04-02 15:00', 1, 2, 1);
insert into tbEntradaProduto (cdEntrada, cdProduto, qtNotaFiscal, qtEntrada) values (100, 1, 40, 40);
)";

const QColor Verde(0, 128, 0);
const QColor Amarelo(255, 255, 0);
const QColor Vermelho(255, 0, 0);

struct TDiaEntrada {
    int Dia;
    qint64 Notas, NotasConf, Caixas, CaixasConf, Unidades, UnidadesConf;
    int Meta = 95, Aceitavel = 85;
};

// A month's report rows as the receiving model gives them.
DataPacket Relatorio(const QList<TDiaEntrada>& dias)
{
    QList<TCampoDef> campos;
    for (const char* nome : {"Data", "vlMeta", "vlAceitavel", "qtUnidadesConferidas", "qtUnidades", "QtNotas",
                             "QtNotasConferidas", "QtCaixa", "QtCaixaConferidas"})
        campos.append(TCampoDef{QString::fromLatin1(nome), TTipoCampo::ftInteger});
    DataPacket::Construtor c(campos);
    for (const TDiaEntrada& d : dias)
        c.AdicionarLinha({d.Dia, d.Meta, d.Aceitavel, d.UnidadesConf, d.Unidades, d.Notas, d.NotasConf, d.Caixas,
                          d.CaixasConf});
    return c.Concluir();
}

class TFrmPainelEntradaTest : public TPainelTeste {
protected:
    void SetUp() override
    {
        TPainelTeste::SetUp();
        ExecutarNoServidor(NomeBanco, Recebimento);
        TRelogio::DefinirFonte([] { return QDateTime(QDate(2025, 3, 31), QTime(18, 0)); });
        CriarDmPrincipal();
    }
    void Abrir() { Janela = TfrmPadrao::Criar<TFrmPainelEntrada>(Sessao); }
    // Fills the grid from these rows, as a search does after reading them.
    void Preencher(const QList<TDiaEntrada>& dias)
    {
        Janela->LimparPainel();
        Janela->cdsRelatorio->Data(Relatorio(dias));
        Janela->PreencherPainel();
    }
    QString Coluna(int dia, int primeira = 2, int ultima = 8) const
    {
        QStringList r;
        for (int l = primeira; l <= ultima; ++l)
            r << Janela->Celula(dia + 2, l);
        return r.join('|');
    }
    QPointer<TFrmPainelEntrada> Janela;
};

} // namespace

TEST_F(TFrmPainelEntradaTest, TheGridFollowsTheChosenMonth)
{
    Abrir();
    ASSERT_TRUE(Janela);
    const struct {
        int mes, ano, dias;
        const char *cabecalho, *primeiro, *ultimo;
    } casos[] = {
        {2, 2024, 29, "Fev/24", "01-Qui", "29-Qui"},
        {2, 2023, 28, "Fev/23", "01-Qua", "28-Ter"},
        {4, 2025, 30, "Abr/25", "01-Ter", "30-Qua"},
        {1, 2025, 31, "Jan/25", "01-Qua", "31-Sex"},
        {12, 2100, 31, "Dez/00", "01-Qua", "31-Sex"},
    };
    for (const auto& c : casos) {
        Janela->SelecionarMes(c.mes, c.ano);
        EXPECT_EQ(Janela->vDias, c.dias) << c.mes << "/" << c.ano;
        EXPECT_EQ(Janela->AdvStringGrid1->columnCount(), c.dias + 4);
        EXPECT_EQ(Janela->AdvStringGrid1->rowCount(), 9);
        EXPECT_EQ(Janela->Celula(2, 1), c.cabecalho);
        EXPECT_EQ(Janela->Celula(3, 1), c.primeiro);
        EXPECT_EQ(Janela->Celula(c.dias + 2, 1), c.ultimo);
        EXPECT_EQ(Janela->Celula(c.dias + 3, 1), "MÉDIA");
    }
    EXPECT_EQ(Janela->Celula(1, 0), QStringLiteral("PAINEL VEXA - VISÃO RECEBIMENTO DE MERCADORIAS"));
    EXPECT_EQ(Janela->AdvStringGrid1->columnSpan(0, 1), 31 + 3);
    EXPECT_EQ(Janela->Celula(1, 1), "\r\rNotas");
    EXPECT_EQ(Janela->AdvStringGrid1->rowSpan(1, 1), 3);
    EXPECT_EQ(Janela->Celula(1, 4), "\r\rVolumes");
    EXPECT_EQ(Janela->AdvStringGrid1->rowSpan(4, 1), 2);
    EXPECT_EQ(Janela->Celula(1, 6), "\r\rUnidades");
    EXPECT_EQ(Janela->AdvStringGrid1->rowSpan(6, 1), 3);
    QStringList rotulos;
    for (int l = 2; l <= 8; ++l)
        rotulos << Janela->Celula(2, l);
    EXPECT_EQ(rotulos.join('|'), "Recebido|Conferido|Recebido|Conferido|Recebido|Conferido|Eficiência");
    EXPECT_EQ(Janela->Mes(), 12);
    EXPECT_EQ(Janela->SpinEdit1->value(), 2100);
}

TEST_F(TFrmPainelEntradaTest, DayCellsAndTheirColourCuts)
{
    Abrir();
    Janela->SelecionarMes(3, 2025);
    // units checked of units received, goal 95 and acceptable 85
    const struct {
        int dia;
        qint64 unidades, conferidas;
        const char* texto;
        QColor cor;
    } casos[] = {
        {1, 100, 95, "95%", Verde},          // at the goal
        {2, 10000, 9499, "94,99%", Amarelo}, // just below it
        {3, 100, 100, "100%", Verde},
        {4, 100, 85, "85%", Amarelo},        // at the acceptable level
        {5, 10000, 8499, "84,99%", Vermelho}, // just below it
        {6, 3, 1, "33,33%", Vermelho},        // rounded to two decimals
        {7, 0, 0, "", Qt::white},             // nothing received: nothing to measure, no red 0%
        {8, 0, 5, "", Qt::white},             // checked units, none received that day
        {9, 10, 0, "0%", Vermelho},           // received and nothing checked: a real 0
    };
    QList<TDiaEntrada> dias;
    for (const auto& c : casos)
        dias.append({c.dia, 2, 1, 5, 4, c.unidades, c.conferidas});
    Preencher(dias);
    for (const auto& c : casos) {
        EXPECT_EQ(Janela->Celula(c.dia + 2, 8), c.texto) << "dia " << c.dia;
        EXPECT_EQ(Janela->CorCelula(c.dia + 2, 8), c.cor) << "dia " << c.dia;
    }
    EXPECT_EQ(Coluna(1, 2, 7), "2|1|5|4|100|95");
    EXPECT_EQ(Coluna(7, 2, 7), "2|1|5|4|--  |--  "); // nothing received: dashes
    EXPECT_EQ(Coluna(10), "||||||");                  // no row for the day: blank
    EXPECT_EQ(Janela->CorCelula(12, 8), QColor(Qt::white));

    // the days still to come arrive as rows of zeros: blank on white, as on the production
    // panel, and the next fill of a day that was measured before leaves no colour behind
    Preencher({{9, 0, 0, 0, 0, 0, 0}, {10, 0, 0, 0, 0, 0, 0}});
    EXPECT_EQ(Coluna(9), "--  |--  |--  |--  |--  |--  |");
    EXPECT_EQ(Janela->CorCelula(11, 8), QColor(Qt::white));
    Janela->cdsRelatorio->Data(Relatorio({{9, 1, 1, 1, 1, 10, 10}, {10, 0, 0, 0, 0, 0, 0}}));
    Janela->PreencherPainel();
    Janela->cdsRelatorio->Data(Relatorio({{9, 0, 0, 0, 0, 0, 0}, {10, 0, 0, 0, 0, 0, 0}}));
    Janela->PreencherPainel();
    EXPECT_EQ(Janela->Celula(11, 8), "");
    EXPECT_EQ(Janela->CorCelula(11, 8), QColor(Qt::white));
}

TEST_F(TFrmPainelEntradaTest, AveragesCountOnlyTheDaysTheRuleCounts)
{
    Abrir();
    Janela->SelecionarMes(3, 2025);
    // rows: invoices received/checked, volumes received/checked, units received/checked
    Preencher({{1, 2, 1, 10, 0, 100, 90}, {2, 0, 0, 0, 0, 0, 0}, {3, 0, 3, 0, 0, 50, 50}});
    const int media = Janela->vDias + 3;
    QStringList medias;
    for (int l = 2; l <= 7; ++l)
        medias << Janela->Celula(media, l);
    // invoices: days 1 and 3 count (2 / 2, 4 / 2); volumes received: day 3 counts through the
    // checked invoices above it (10 / 2), volumes checked only day 1 (0 / 1); units: days 1
    // and 3 (150 / 2, 140 / 2); the empty day 2 never counts
    EXPECT_EQ(medias.join('|'), "1|2|5|0|75|70");
    // the month: 70 * 100 / 75, between the acceptable level and the goal
    EXPECT_EQ(Janela->Celula(media, 8), "93,33%");
    EXPECT_EQ(Janela->CorCelula(media, 8), Amarelo);
    EXPECT_EQ(Janela->Valor(6, 1), 100.0);
    EXPECT_EQ(Janela->Valor(8, 1), 0.0); // a percentage counts nothing

    // the month's efficiency equal to the acceptable level is yellow, at the goal green
    Preencher({{1, 1, 1, 1, 1, 100, 85}});
    EXPECT_EQ(Janela->Celula(media, 8), "85,00%");
    EXPECT_EQ(Janela->CorCelula(media, 8), Amarelo);
    Preencher({{1, 1, 1, 1, 1, 100, 95}});
    EXPECT_EQ(Janela->CorCelula(media, 8), Verde);

    // only zero quantities: every average 0 and the month at 0, red against the last goal
    Preencher({{1, 0, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0, 0, 90, 80}});
    medias.clear();
    for (int l = 2; l <= 7; ++l)
        medias << Janela->Celula(media, l);
    EXPECT_EQ(medias.join('|'), "0|0|0|0|0|0");
    EXPECT_EQ(Janela->Celula(media, 8), "0,00%");
    EXPECT_EQ(Janela->CorCelula(media, 8), Vermelho);
}

TEST_F(TFrmPainelEntradaTest, TheAveragesRuleOnItsOwn)
{
    // rows 0..4 of day values; row 1 is the header (0)
    const QVector<QVector<double>> v = {{}, {0, 0, 0}, {5, 0, 0}, {0, 0, 7}, {0, 3, 0}};
    // row 2 (even): days where 2+3 or 2+1 is not 0 -> days 1 and 3: 5 / 2
    // row 3: 3+2 -> days 1 and 3: 7 / 2; row 4 (even): 4+5 (5 absent) or 4+3 -> days 2, 3: 3 / 2
    EXPECT_EQ(MediasPainel(v, 2, 4), (QVector<double>{2.5, 3.5, 1.5}));
    EXPECT_EQ(MediasPainel({{}, {}, {0, 0}}, 2, 2), (QVector<double>{0.0}));
}

TEST_F(TFrmPainelEntradaTest, SearchLoadsTheMonthAndItsChartPage)
{
    Abrir();
    ASSERT_TRUE(Janela);
    EXPECT_EQ(Janela->Mes(), 3);
    EXPECT_EQ(Janela->Ano(), 2025);
    EXPECT_TRUE(Janela->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(Janela->JanelaFilha());
    EXPECT_EQ(Janela->vgAtalhos(), TAtalhos());
    // every cell is the report row's figure for that day
    ASSERT_EQ(Janela->cdsRelatorio->RecordCount(), 31);
    const char* campos[] = {"QtNotas", "QtNotasConferidas", "QtCaixa", "QtCaixaConferidas", "QtUnidades",
                            "qtUnidadesConferidas"};
    for (int r = 0; r < Janela->cdsRelatorio->RecordCount(); ++r) {
        const int dia = Janela->cdsRelatorio->CampoNaLinha(r, QStringLiteral("Data")).AsInteger();
        for (int i = 0; i < 6; ++i) {
            const qint64 v = Janela->cdsRelatorio->CampoNaLinha(r, QString::fromLatin1(campos[i])).AsLargeInt();
            EXPECT_EQ(Janela->Celula(dia + 2, 2 + i), v > 0 ? QString::number(v) : QStringLiteral("--  "))
                << "dia " << dia << " " << campos[i];
        }
    }
    EXPECT_TRUE(Janela->Celula(3, 8).endsWith('%'));
    EXPECT_TRUE(Janela->Timer1->isActive());
    EXPECT_EQ(Janela->Timer1->interval(), 30000);
    EXPECT_FALSE(Janela->Desatualizado());

    // the page: the month's efficiency, the units, the year's efficiency
    const QString html = Janela->WebCharts1.HTML();
    EXPECT_TRUE(html.contains(QStringLiteral("aria-label=\"Eficiência. Março/2025\""))) << html.left(2000).toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("aria-label=\"Unidades\"")));
    EXPECT_TRUE(html.contains(QStringLiteral("aria-label=\"Eficiência Mensal - 2025\"")));
    EXPECT_EQ(Janela->cdsEficiencia->RecordCount(), Janela->CdsDataGraph->RecordCount());
    ASSERT_EQ(Janela->CdsMetaMensal->RecordCount(), 12);
    EXPECT_EQ(Janela->CdsMetaMensal->CampoNaLinha(2, QStringLiteral("Label")).AsString(), "Mar");
    EXPECT_TRUE(Caixas.isEmpty());

    Fotografar(Janela, QStringLiteral("TFrmPainelEntrada"), Janela->WebBrowser1);
    EXPECT_EQ(AvaliarScript(Janela->WebBrowser1->page(), "window.vexaGraficos.total + '/' + window.vexaGraficos.erros.length")
                  .toString(),
              "3/0");

    // on the displays of the stations the panel fills, the page fits under the grid: no scroll
    // bar, every chart (the month labels at their bottom) in sight
    for (const QSize tela : {QSize(1920, 1080), QSize(1366, 768)}) {
        Janela->resize(tela);
        QString medida;
        EXPECT_TRUE(PaginaCabe(Janela->WebBrowser1, &medida)) << tela.width() << "x" << tela.height() << ": " << qPrintable(medida);
        if (tela.width() == 1366)
            EXPECT_TRUE(ImagemEstavel(Janela).save(PastaTelas() + QStringLiteral("TFrmPainelEntrada-detail.png")));
    }
}

TEST_F(TFrmPainelEntradaTest, TheTimerRedrawsWithoutQueryingOrTheWaitWindow)
{
    Abrir();
    auto instantaneo = [this] {
        QStringList r;
        for (int c = 0; c < Janela->AdvStringGrid1->columnCount(); ++c)
            for (int l = 0; l < 9; ++l)
                r << Janela->Celula(c, l) + "@" + Janela->CorCelula(c, l).name();
        return r.join(';');
    };
    const QString antes = instantaneo();
    const QString log = LerLog();
    // the wait window lets events through: a pending event handled during the tick would
    // mean the tick showed it
    bool atendido = false;
    QTimer::singleShot(0, Janela, [&] { atendido = true; });
    Janela->Timer1Timer();
    EXPECT_FALSE(atendido);
    EXPECT_EQ(instantaneo(), antes);
    EXPECT_EQ(LerLog(), log) << "a tick runs no statement";
    EXPECT_TRUE(Janela->Timer1->isActive());
}

// The user picks the next month with the keyboard (through the window system) while the
// database is out, and again while the path hangs and the user gives up with Esc: either way
// the month shown stays whole (the month and year over the grid, the heading, the days and
// their colours, the chart page), the failure is told and marks the figures stale, the cancel
// marks nothing. The same key with the database back shows the next month.
TEST_F(TFrmPainelEntradaTest, AMonthSwitchThatFailsOrIsCancelledKeepsTheMonthShownWhole)
{
    TReleTcp rele(Servidor.Host, Servidor.Porta);
    EscreverUdlBanco(QStringLiteral("127.0.0.1"), rele.Porta());
    dmPrincipal->AbrirConexao();
    Abrir();
    ASSERT_TRUE(Janela);
    Janela->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Janela));
    QApplication::setActiveWindow(Janela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(Janela));
    const auto mesMostrado = [this] {
        QStringList r{Janela->ComboBox1->currentText() + "/" + QString::number(Janela->SpinEdit1->value())};
        for (int c = 0; c < Janela->AdvStringGrid1->columnCount(); ++c)
            for (int l = 0; l < Janela->AdvStringGrid1->rowCount(); ++l)
                r << Janela->Celula(c, l) + "@" + Janela->CorCelula(c, l).name();
        return r.join(';');
    };
    const QString marco = mesMostrado();
    const QString pagina = Janela->WebCharts1.HTML();
    ASSERT_TRUE(marco.startsWith(QStringLiteral("Março/2025;"))) << marco.left(40).toStdString();
    ASSERT_EQ(Janela->Celula(2, 1), "Mar/25");
    ASSERT_TRUE(pagina.contains(QStringLiteral("Eficiência. Março/2025")));
    const auto proximoMes = [this] { Tecla(Janela->ComboBox1, Qt::Key_Down); };

    // the database is out
    DerrubarBanco(true);
    proximoMes();
    ASSERT_EQ(Caixas.size(), 1);
    EXPECT_TRUE(Caixas[0].Texto.startsWith("[TFrmPainelEntrada] ")) << Caixas[0].Texto.toStdString();
    EXPECT_EQ(mesMostrado(), marco);
    EXPECT_EQ(Janela->WebCharts1.HTML(), pagina);
    EXPECT_EQ(Janela->vDias, 31);
    EXPECT_TRUE(Janela->Timer1->isActive()) << "the month shown goes on being redrawn";
    EXPECT_EQ(Janela->LblDesatualizado->text(), QStringLiteral("Sem conexão: dados de 31/03/2025 18:00"));
    EXPECT_EQ(TfrmAguarde::Pedidos(), 0);
    DerrubarBanco(false);

    // the path hangs and the user gives up
    Janela->LblDesatualizado->hide();
    rele.Segurar();
    QTimer::singleShot(400, Janela, [this] { QTest::keyClick(Janela->windowHandle(), Qt::Key_Escape); });
    proximoMes();
    rele.Soltar();
    ASSERT_TRUE(Janela) << "the Esc that cancelled went on to close the panel";
    ASSERT_EQ(Caixas.size(), 2);
    EXPECT_TRUE(Caixas[1].Texto.endsWith(QStringLiteral("Consulta cancelada pelo usuário."))) << Caixas[1].Texto.toStdString();
    EXPECT_EQ(mesMostrado(), marco);
    EXPECT_EQ(Janela->WebCharts1.HTML(), pagina);
    EXPECT_FALSE(Janela->Desatualizado()) << "a cancel is no failure of the database";

    // the same key, the database answering: April
    proximoMes();
    EXPECT_EQ(Caixas.size(), 2);
    EXPECT_EQ(Janela->ComboBox1->currentText(), "Abril");
    EXPECT_EQ(Janela->Celula(2, 1), "Abr/25");
    EXPECT_EQ(Janela->vDias, 30);
    EXPECT_EQ(Janela->Celula(4, 6), "40"); // April the 2nd
    EXPECT_TRUE(Janela->WebCharts1.HTML().contains(QStringLiteral("Eficiência. Abril/2025")));
    EXPECT_TRUE(Janela->Timer1->isActive());
    EXPECT_FALSE(Janela->Desatualizado());
}

// Opened while the database is out: no month has been shown, so the chosen month's grid is
// shown empty and marked as not loaded; the next search fills it.
TEST_F(TFrmPainelEntradaTest, OpenedWithoutTheDatabaseItShowsTheMonthEmptyAndMarked)
{
    DerrubarBanco(true);
    Abrir();
    ASSERT_TRUE(Janela);
    ASSERT_EQ(Caixas.size(), 1);
    EXPECT_TRUE(Caixas[0].Texto.startsWith("[TFrmPainelEntrada] ")) << Caixas[0].Texto.toStdString();
    EXPECT_EQ(Janela->vDias, 31);
    EXPECT_EQ(Janela->Celula(2, 1), "Mar/25");
    EXPECT_EQ(Janela->Celula(3, 2), QString());
    EXPECT_FALSE(Janela->Timer1->isActive());
    EXPECT_EQ(Janela->LblDesatualizado->text(), QStringLiteral("Sem conexão: dados não carregados"));
    EXPECT_EQ(TfrmAguarde::Pedidos(), 0);

    DerrubarBanco(false);
    TGuardaComando::Executar([this] { Janela->SelecionarMes(4, 2025); });
    EXPECT_EQ(Caixas.size(), 1);
    EXPECT_EQ(Janela->Celula(4, 6), "40"); // April the 2nd
    EXPECT_TRUE(Janela->Timer1->isActive());
    EXPECT_FALSE(Janela->Desatualizado());
}

// On the displays of the stations (1920 x 1080, 1366 x 768) every day of a 31-day month and
// the averages are in sight with their widest figures, no scroll bar; the title reads whole
// down to 1024 pixels, with the stale mark shown too.
TEST_F(TFrmPainelEntradaTest, TheGridAndTheTitleFitTheStationDisplays)
{
    Abrir();
    ASSERT_TRUE(Janela);
    QList<TDiaEntrada> dias;
    for (int d = 1; d <= 31; ++d)
        dias.append(d % 2 ? TDiaEntrada{d, 9999, 9998, 999999, 999998, 9999999, 9999998}
                          : TDiaEntrada{d, 3, 1, 3, 1, 3, 1}); // "33,33%"
    Preencher(dias);
    ASSERT_EQ(Janela->Celula(3, 6), "9999999");
    ASSERT_EQ(Janela->Celula(4, 8), "33,33%");
    ConferirCabe(Janela, QSize(1920, 1080), true);
    ConferirCabe(Janela, QSize(1366, 768), true);
    Fotografar(Janela, QStringLiteral("TFrmPainelEntrada-1366x768"), Janela->WebBrowser1, QSize(1366, 768));
    ConferirCabe(Janela, QSize(1024, 768), false);

    DerrubarBanco(true);
    TGuardaComando::Executar([this] { Janela->SelecionarMes(4, 2025); });
    ASSERT_TRUE(Janela->Desatualizado());
    for (const QSize tela : {QSize(1920, 1080), QSize(1366, 768), QSize(1024, 768)})
        ConferirCabe(Janela, tela, false);
}

TEST_F(TFrmPainelEntradaTest, EscClosesThePanel)
{
    Abrir();
    Janela->show();
    QTest::keyClick(Janela->ComboBox1, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Janela.isNull());
    EXPECT_EQ(FrmPainelEntrada, nullptr);
}
