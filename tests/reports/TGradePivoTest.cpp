#include "reports/TAreaCamposPivo.h"
#include "reports/TGradePivo.h"
#include "reports/TGraficoPivo.h"

#include <QApplication>
#include <QDropEvent>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QHelpEvent>
#include <QMimeData>
#include <QPointer>
#include <QValueAxis>
#include <QLineSeries>
#include <QRegularExpression>
#include <QLabel>
#include <QMap>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

DataPacket Dados()
{
    DataPacket::Construtor c({{"dtConferencia", TTipoCampo::ftDateTime}, {"nmUsuario", TTipoCampo::ftString},
                              {"qtUnidades", TTipoCampo::ftInteger}});
    c.AdicionarLinha({QDateTime(QDate(2025, 1, 2), QTime(9, 0)), "Ana", 10});
    c.AdicionarLinha({QDateTime(QDate(2025, 1, 3), QTime(9, 0)), "Bruno", 5});
    c.AdicionarLinha({QDateTime(QDate(2025, 2, 3), QTime(9, 0)), "Ana", 7});
    return c.Concluir();
}

QList<TCampoPivo> Campos()
{
    return {TCampoPivo::Grupo("Ano", "dtConferencia", TAreaPivo::Coluna, 0, TIntervaloGrupo::Ano).SemDados(),
            TCampoPivo::Grupo("Mês", "dtConferencia", TAreaPivo::Linha, 0, TIntervaloGrupo::Mes).SemDados(),
            TCampoPivo::Grupo("Usuário", "nmUsuario", TAreaPivo::Filtro, 0),
            TCampoPivo::Dado("Unidades", "qtUnidades", 0, TResumoPivo::Soma, "#,##0")};
}

// Drops field `campo` at the end (bottom right) of the strip of `area`, as a dragged field header does.
void Soltar(TGradePivo& g, int campo, TAreaPivo area)
{
    auto* areas = g.findChild<TAreaCamposPivo*>();
    areas->Soltar(campo, area, QPoint(areas->Faixa(area)->width(), areas->Faixa(area)->height()));
}

QString Texto(const TGradePivo& g, int r, int c) { return g.Tabela()->model()->index(r, c).data().toString(); }

} // namespace

TEST(TGradePivoTest, DraggedFieldsRegroupOnlyInTheAreasTheyAllow)
{
    TGradePivo g;
    g.resize(600, 400);
    g.DefinirCampos(Campos());
    g.DefinirDados(Dados());
    // Header rows: year, data caption; rows: Janeiro, Fevereiro, Total Geral.
    ASSERT_EQ(g.Tabela()->model()->rowCount(), 5);
    Soltar(g, 2, TAreaPivo::Linha); // "Usuário" after "Mês": sums per user inside each month
    EXPECT_EQ(g.Motor().CamposDaArea(TAreaPivo::Linha), QList<int>({1, 2}));
    ASSERT_NE(g.Layout(), nullptr);
    EXPECT_EQ(g.Layout()->NiveisLinha(), 2);
    EXPECT_EQ(Texto(g, 2, 1), "Ana");
    EXPECT_EQ(Texto(g, 2, 2), "10");
    EXPECT_EQ(Texto(g, 4, 0), "Janeiro Total");
    EXPECT_EQ(Texto(g, 4, 2), "15");

    Soltar(g, 1, TAreaPivo::Dados); // a date group may not become data: nothing changes
    EXPECT_EQ(g.Motor().Campos()[1].Area, TAreaPivo::Linha);
    EXPECT_FALSE(g.MoverCampo(0, TAreaPivo::Dados, 0));
}

TEST(TGradePivoTest, ClickingAGroupHeaderCollapsesItToItsTotalAndTheChartFollows)
{
    TGradePivo g;
    g.DefinirCampos(Campos());
    g.MoverCampo(2, TAreaPivo::Linha, 1);
    g.DefinirDados(Dados());
    TGraficoPivo grafico;
    QObject::connect(&g, &TGradePivo::LayoutAlterado, &grafico, [&] { grafico.Atualizar(g.Layout()); });
    grafico.Atualizar(g.Layout());
    EXPECT_EQ(grafico.Categorias(), QStringList({"Janeiro - Ana", "Janeiro - Bruno", "Fevereiro - Ana"}));
    EXPECT_EQ(grafico.Series(), QStringList({"2025 - Unidades"}));
    EXPECT_EQ(grafico.Valores(0), QList<double>({10, 5, 7}));

    EXPECT_EQ(Texto(g, 2, 0), QStringLiteral("− Janeiro"));
    Q_EMIT g.Tabela()->clicked(g.Tabela()->model()->index(2, 0));
    EXPECT_EQ(Texto(g, 2, 0), QStringLiteral("+ Janeiro"));
    EXPECT_EQ(Texto(g, 2, 2), "15");
    EXPECT_EQ(g.Tabela()->columnSpan(2, 0), 2);
    EXPECT_EQ(grafico.Categorias(), QStringList({"Janeiro", "Fevereiro - Ana"}));
    grafico.DefinirDiagrama(TGraficoPivo::dgLinhas);
    ASSERT_FALSE(grafico.chart()->series().isEmpty());
    EXPECT_EQ(static_cast<QLineSeries*>(grafico.chart()->series()[0])->pen().width(), 3);
}

namespace {

// The numbers written along the chart's value axis, as drawn.
QSet<QString> TextosDoEixo(TGraficoPivo& grafico)
{
    static const QRegularExpression numero(QStringLiteral("^-?[0-9.,]+$"));
    QSet<QString> textos;
    for (QGraphicsItem* item : grafico.scene()->items())
        if (const auto* texto = dynamic_cast<QGraphicsTextItem*>(item); texto && texto->isVisible()) {
            const QString t = texto->toPlainText();
            if (numero.match(t).hasMatch())
                textos.insert(t);
        }
    return textos;
}

} // namespace

// Counts get whole-number ticks and every number is written the Brazilian way (no "8.4" or
// "33.6" for a number of invoices).
TEST(TGradePivoTest, ChartAxisWritesWholeTicksForCountsAndCommaDecimals)
{
    const struct {
        QList<QVariant> valores; // units of Ana, Bruno and Caio
        QSet<QString> marcas;    // empty: only the form is checked
    } casos[] = {
        {{1, 3, 32}, {"0", "10", "20", "30", "40"}},
        {{10, 5, 17}, {"0", "5", "10", "15", "20"}},
        {{1, 0, 2}, {"0", "1", "2"}},
        {{2500, 1200, 0}, {"0", "500", "1.000", "1.500", "2.000", "2.500"}},
        {{12.5, 7.25, 3}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QVariant(c.valores).toStringList().join(' ').toStdString());
        DataPacket::Construtor d({{"nmUsuario", TTipoCampo::ftString}, {"qtUnidades", TTipoCampo::ftFloat}});
        const QStringList nomes = {"Ana", "Bruno", "Caio"};
        for (int i = 0; i < 3; ++i)
            d.AdicionarLinha({nomes[i], c.valores[i]});
        TGradePivo g;
        g.DefinirCampos({TCampoPivo::Grupo("Usuário", "nmUsuario", TAreaPivo::Linha, 0),
                         TCampoPivo::Dado("Unidades", "qtUnidades", 0)});
        g.DefinirDados(d.Concluir());
        TGraficoPivo grafico;
        grafico.resize(600, 400);
        grafico.Atualizar(g.Layout());
        grafico.show();
        QCoreApplication::processEvents();
        const QSet<QString> marcas = TextosDoEixo(grafico);
        if (!c.marcas.isEmpty()) {
            EXPECT_EQ(marcas, c.marcas);
        } else {
            ASSERT_GE(marcas.size(), 3);
            for (const QString& m : marcas)
                EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]+,[0-9]+$")).match(m).hasMatch()) << m.toStdString();
        }
    }
}

// A header cell narrower than its caption ("Qt. …") shows the whole caption as a tooltip; a
// cell that shows all of its text has none.
TEST(TGradePivoTest, ClippedCellsShowTheirWholeTextAsATooltip)
{
    TGradePivo g;
    g.resize(700, 300);
    QList<TCampoPivo> campos = Campos();
    campos[3].Largura = 120;
    TCampoPivo segregada = TCampoPivo::Dado("Qt. Segregada", "qtUnidades", 1);
    segregada.Largura = 40;
    campos << segregada;
    campos[2].Area = TAreaPivo::Linha; // users under the months: a name longer than the 120-pixel row header
    campos[2].Indice = 1;
    g.DefinirCampos(campos);
    DataPacket::Construtor d({{"dtConferencia", TTipoCampo::ftDateTime}, {"nmUsuario", TTipoCampo::ftString},
                              {"qtUnidades", TTipoCampo::ftInteger}});
    // longer than the widest a row header grows (TGradePivo::LarguraMaximaLinha)
    d.AdicionarLinha({QDateTime(QDate(2025, 1, 2), QTime(9, 0)),
                      "Bartolomeu de Albuquerque Cavalcanti de Souza e Mello Figueiredo Bragança", 10});
    d.AdicionarLinha({QDateTime(QDate(2025, 1, 3), QTime(9, 0)), "Ana", 5});
    g.DefinirDados(d.Concluir());
    g.show();
    QCoreApplication::processEvents();
    QTableView* t = g.Tabela();
    const auto celula = [t](const QString& texto) {
        for (int r = 0; r < t->model()->rowCount(); ++r)
            for (int c = 0; c < t->model()->columnCount(); ++c)
                if (t->model()->index(r, c).data().toString() == texto)
                    return t->model()->index(r, c);
        return QModelIndex();
    };
    const struct {
        const char* texto;
        bool dica;
    } casos[] = {{"Bartolomeu de Albuquerque Cavalcanti de Souza e Mello Figueiredo Bragança", true},
                 {"Qt. Segregada", false}, {"Unidades", false},
                 {"Total Geral", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const QModelIndex indice = celula(QString::fromUtf8(c.texto));
        ASSERT_TRUE(indice.isValid());
        QToolTip::hideText();
        ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
        const QPoint ponto = t->visualRect(indice).center();
        QHelpEvent dica(QEvent::ToolTip, ponto, t->viewport()->mapToGlobal(ponto));
        QApplication::sendEvent(t->viewport(), &dica);
        EXPECT_EQ(QToolTip::isVisible(), c.dica);
        if (c.dica) {
            EXPECT_EQ(QToolTip::text(), QString::fromUtf8(c.texto));
        }
    }
}

// A strip too narrow for its headers wraps them onto further lines, each whole; a drop counts
// the headers of the lines above it, then those left of it on its own line.
TEST(TGradePivoTest, FieldHeadersWrapWholeAndADropFindsItsPlaceByLine)
{
    TGradePivo g;
    g.resize(420, 400);
    QList<TCampoPivo> campos = Campos();
    for (int i = 1; i <= 6; ++i)
        campos << TCampoPivo::Grupo(QStringLiteral("Filtro número %1").arg(i), "nmUsuario", TAreaPivo::Filtro, i);
    g.DefinirCampos(campos);
    g.show();
    QCoreApplication::processEvents();
    auto* areas = g.findChild<TAreaCamposPivo*>();
    const QList<QWidget*> cabecalhos = areas->Cabecalhos(TAreaPivo::Filtro);
    ASSERT_EQ(cabecalhos.size(), 7);
    const QRect faixa = areas->Faixa(TAreaPivo::Filtro)->rect();
    QMap<int, QList<QWidget*>> linhas; // by top
    for (QWidget* h : cabecalhos) {
        EXPECT_GE(h->width(), h->sizeHint().width()) << qPrintable(static_cast<QLabel*>(h)->text());
        EXPECT_TRUE(faixa.contains(h->geometry())) << qPrintable(static_cast<QLabel*>(h)->text());
        linhas[h->y()].append(h);
    }
    ASSERT_GE(linhas.size(), 2); // 420 pixels cannot hold them on one line
    const QList<QWidget*> segunda = linhas.value(linhas.keys().at(1));
    const int antes = static_cast<int>(linhas.first().size());
    const QPoint inicioSegunda(segunda.first()->x() - 1, segunda.first()->geometry().center().y());
    const QPoint fimPrimeira(faixa.right(), linhas.first().first()->geometry().center().y());
    EXPECT_EQ(areas->IndiceNaPosicao(TAreaPivo::Filtro, QPoint(0, fimPrimeira.y())), 0);
    EXPECT_EQ(areas->IndiceNaPosicao(TAreaPivo::Filtro, fimPrimeira), antes);
    EXPECT_EQ(areas->IndiceNaPosicao(TAreaPivo::Filtro, inicioSegunda), antes);
    EXPECT_EQ(areas->IndiceNaPosicao(TAreaPivo::Filtro, QPoint(faixa.right(), faixa.bottom())), 7);
}

// Row headers: each level as wide as its widest caption or value, from the designed width up to
// the widest a row header grows; values that begin alike ("Amoxicilina …") read whole, apart.
TEST(TGradePivoTest, RowHeadersAreAsWideAsTheirValuesWithinBounds)
{
    const struct {
        QStringList nomes;
        int minimo, maximo; // expected width of the names' column
        bool inteiros;      // every name shown whole
    } casos[] = {
        {{"Ana", "Bia"}, TGradePivo::LarguraMinimaLinha, TGradePivo::LarguraMinimaLinha, true},
        {{"Amoxicilina 500mg cápsulas c/ 21", "Amoxicilina 875mg + clavulanato c/ 14"},
         TGradePivo::LarguraMinimaLinha + 1, TGradePivo::LarguraMaximaLinha, true},
        {{"Amoxicilina 500mg cápsulas c/ 21",
          "Amoxicilina tri-hidratada 875mg + clavulanato de potássio 125mg comprimidos revestidos c/ 14"},
         TGradePivo::LarguraMaximaLinha, TGradePivo::LarguraMaximaLinha, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nomes.join(", ").toStdString());
        TGradePivo g;
        g.resize(900, 300);
        QList<TCampoPivo> campos = Campos();
        campos[2].Area = TAreaPivo::Linha; // the names under the months
        campos[2].Indice = 1;
        g.DefinirCampos(campos);
        DataPacket::Construtor d({{"dtConferencia", TTipoCampo::ftDateTime}, {"nmUsuario", TTipoCampo::ftString},
                                  {"qtUnidades", TTipoCampo::ftInteger}});
        for (const QString& n : c.nomes)
            d.AdicionarLinha({QDateTime(QDate(2025, 1, 2), QTime(9, 0)), n, 1});
        g.DefinirDados(d.Concluir());
        g.show();
        QCoreApplication::processEvents();
        QTableView* t = g.Tabela();
        EXPECT_GE(t->columnWidth(1), c.minimo);
        EXPECT_LE(t->columnWidth(1), c.maximo);
        EXPECT_EQ(t->columnWidth(0), TGradePivo::LarguraMinimaLinha); // the months' level keeps its width
        QFont negrito = t->font();
        negrito.setBold(true);
        bool inteiros = true;
        for (const QString& n : c.nomes)
            inteiros = inteiros && t->columnWidth(1) >= QFontMetrics(negrito).horizontalAdvance(n) + 8;
        EXPECT_EQ(inteiros, c.inteiros);
    }
}

// Data captions that begin alike, in narrow columns: each column is as wide as its caption
// needs, so the headers read whole and differ.
TEST(TGradePivoTest, DataCaptionsAreWholeSoColumnsCanBeToldApart)
{
    TGradePivo g;
    g.resize(900, 300);
    QList<TCampoPivo> campos = Campos();
    campos[3] = TCampoPivo::Dado("Qt. Recebida", "qtUnidades", 0, TResumoPivo::Soma, "#,##0");
    campos[3].Largura = 40;
    TCampoPivo conferida = TCampoPivo::Dado("Qt. Conferida", "qtUnidades", 1, TResumoPivo::Soma, "#,##0");
    conferida.Largura = 40;
    campos << conferida;
    g.DefinirCampos(campos);
    g.DefinirDados(Dados());
    g.show();
    QCoreApplication::processEvents();
    QTableView* t = g.Tabela();
    QFont negrito = t->font();
    negrito.setBold(true);
    int achados = 0;
    for (int r = 0; r < g.Layout()->NiveisColuna(); ++r)
        for (int c = 0; c < t->model()->columnCount(); ++c) {
            const QString texto = t->model()->index(r, c).data().toString();
            if (texto.startsWith(QStringLiteral("Qt. ")) && t->columnSpan(r, c) == 1) {
                ++achados;
                EXPECT_GE(t->columnWidth(c), QFontMetrics(negrito).horizontalAdvance(texto) + 8) << qPrintable(texto);
            }
        }
    EXPECT_GE(achados, 2); // both captions, under each column group
}

// Every redraw replaces the axes and series of the one before, and deletes them: the chart
// holds exactly one set whatever the number of redraws.
TEST(TGradePivoTest, RedrawsDeleteTheAxesAndSeriesTheyReplace)
{
    TGradePivo g;
    g.DefinirCampos(Campos());
    g.DefinirDados(Dados());
    TGraficoPivo grafico;
    QList<QPointer<QObject>> anteriores;
    for (int i = 0; i < 41; ++i) {
        grafico.DefinirDiagrama(i % 2 ? TGraficoPivo::dgLinhas : TGraficoPivo::dgColunas);
        grafico.Atualizar(g.Layout());
        ASSERT_EQ(grafico.chart()->axes().size(), 2);
        ASSERT_FALSE(grafico.chart()->series().isEmpty());
        for (const QPointer<QObject>& o : anteriores)
            ASSERT_TRUE(o.isNull()) << "redraw " << i << " left an object of the one before alive";
        anteriores.clear();
        for (QAbstractAxis* a : grafico.chart()->axes())
            anteriores.append(a);
        for (QAbstractSeries* s : grafico.chart()->series())
            anteriores.append(s);
    }
}
