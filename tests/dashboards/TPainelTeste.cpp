/*
 * Sets up the panel tests. SetUp turns the debug log on, moves into a scratch folder and creates
 * the database; TearDown closes windows, lets the database take sessions again and restores the
 * folder. Tecla, Fotografar and ConferirCabe drive a shown window: Tecla sends a real key press,
 * and Fotografar takes a screenshot once any chart page reports it is drawn. ConferirCabe checks
 * the monthly panel's grid and title against a screen size.
 */
#include "TPainelTeste.h"

#include "dashboards/TFrmPainelMensal.h"
#include "support/TNavegadorTeste.h"
#include "support/TTelaTeste.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QAbstractItemDelegate>
#include <QTableWidget>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QWebEnginePage>
#include <QWindow>
#include <QWebEngineView>

#include <unistd.h>

void TPainelTeste::SetUp()
{
    TAmbienteTeste::SetUp();
    // Chromium's sandbox does not run as root, so it is turned off only in that case.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    EscreverIni("[Log]\nLevel=DEBUG\n");
    // Kept so TearDown can return to it, since the test works inside Pasta().
    FPastaAnterior = QDir::currentPath();
    QDir::setCurrent(Pasta());
    CriarBanco();
}

void TPainelTeste::TearDown()
{
    FecharJanelas();
    // Lets sessions in again, so a test that took the database down does not leave it refusing
    // connections.
    DerrubarBanco(false);
    QDir::setCurrent(FPastaAnterior);
    TAmbienteTeste::TearDown();
}

// The :: selects the free function, with this fixture's database name, instead of recursing into
// this member.
void TPainelTeste::DerrubarBanco(bool fora) { ::DerrubarBanco(NomeBanco, fora); }

void TPainelTeste::Tecla(QWidget* controle, Qt::Key tecla)
{
    controle->setFocus();
    // Sent to the window handle so it arrives as a window-system key event for the focused
    // control; the ten rounds of processEvents let the events it posts in turn be handled.
    QTest::keyClick(controle->window()->windowHandle(), tecla);
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

// Counts occurrences of the "] [ERROR] " marker in the whole log, one per ERROR entry.
int TPainelTeste::LinhasErro() const { return LerLog().count(QStringLiteral("] [ERROR] ")); }

void TPainelTeste::Fotografar(QWidget* janela, const QString& nome, QWebEngineView* navegador, const QSize& tela)
{
    janela->setGeometry(QRect(QPoint(0, 0), tela));
    janela->show();
    QCoreApplication::processEvents();
    if (navegador) {
        QString estado;
        // Polls the page up to 100 times, 100 ms apart, for the body's data-graficos to read
        // "prontos"; if it never does, the ASSERT ends only this function.
        for (int tentativa = 0; tentativa < 100 && estado != QLatin1String("prontos"); ++tentativa) {
            estado = AvaliarScript(navegador->page(), QStringLiteral("document.body && document.body.getAttribute('data-graficos')"))
                         .toString();
            if (estado != QLatin1String("prontos"))
                QTest::qWait(100);
        }
        ASSERT_EQ(estado, QStringLiteral("prontos"));
    }
    QImage imagem;
    for (int tentativa = 0; tentativa < 50; ++tentativa) { // the widget shows the page a few frames later
        QTest::qWait(100);
        imagem = janela->grab().toImage();
        // Without a page, the first grab is kept.
        if (!navegador)
            break;
        // drawn when a line across the page meets something other than its background
        const QImage pagina = navegador->grab().toImage();
        bool desenhada = false;
        // Samples every fourth pixel along the row a quarter of the way down and compares each
        // with pixel (1, 1), taken as the background; if none differs, the last grab is saved
        // anyway.
        for (int x = 0; x < pagina.width() && !desenhada; x += 4)
            desenhada = pagina.pixel(x, pagina.height() / 4) != pagina.pixel(1, 1);
        if (desenhada)
            break;
    }
    // Saved under PastaTelas() as nome.png; a failed save marks the test failed but lets it go on.
    EXPECT_TRUE(imagem.save(PastaTelas() + nome + QStringLiteral(".png")));
}

void TPainelTeste::ConferirCabe(TFrmPainelMensal* janela, const QSize& tela, bool dias)
{
    // Failures carry the size, e.g. "1920x1080".
    SCOPED_TRACE(QStringLiteral("%1x%2").arg(tela.width()).arg(tela.height()).toStdString());
    janela->setGeometry(QRect(QPoint(0, 0), tela));
    janela->show();
    QCoreApplication::processEvents();
    QTableWidget* g = janela->AdvStringGrid1;
    const int vista = g->viewport()->width();
    if (dias) {
        // A maximum of 0 means the columns need no horizontal scrolling.
        EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0) << "a horizontal scroll bar";
        for (int c = 0; c < g->columnCount(); ++c) {
            const int x = g->columnViewportPosition(c);
            EXPECT_TRUE(x >= 0 && x + g->columnWidth(c) <= vista)
                << "column " << c << " at " << x << ", " << g->columnWidth(c) << " wide, view " << vista;
            // what the cell's delegate needs to draw its whole text, in the grid's style
            for (int l = 1; l < g->rowCount(); ++l) {
                const QTableWidgetItem* item = g->item(l, c);
                // Row 0 and columns 0 to 2 are skipped, as are missing or empty cells.
                if (c < 3 || !item || item->text().isEmpty())
                    continue;
                QStyleOptionViewItem opcao;
                opcao.initFrom(g->viewport());
                opcao.widget = g;
                opcao.font = g->font();
                opcao.fontMetrics = QFontMetrics(g->font());
                // The option copies the grid's viewport and font so the delegate measures the text
                // as it would paint it.
                const int precisa = g->itemDelegate()->sizeHint(opcao, g->model()->index(l, c)).width();
                // and the grid line drawn inside the column
                EXPECT_LE(precisa + 1, g->columnWidth(c)) << "\"" << item->text().toStdString() << "\" cut in column " << c
                                                      << ", row " << l << " (" << item->font().pointSize() << " pt)";
            }
        }
    }
    // The title lives in cell (0, 1); its rectangle is clipped to the viewport, so a cell wider
    // than the view is centred on its visible part.
    const QTableWidgetItem* titulo = g->item(0, 1);
    ASSERT_NE(titulo, nullptr);
    const int largura = QFontMetrics(titulo->font()).horizontalAdvance(titulo->text());
    const QRect faixa = g->visualRect(g->model()->index(0, 1)).intersected(g->viewport()->rect());
    const QPoint centro = g->viewport()->mapTo(janela, faixa.center());
    // The text is taken as centred on that part, as wide as its measured advance and 10 pixels
    // tall.
    const QRect texto(centro.x() - largura / 2, centro.y() - 5, largura, 10);
    const QRect emVista(g->viewport()->mapTo(janela, QPoint(0, 0)), g->viewport()->size());
    EXPECT_TRUE(emVista.contains(texto)) << "the title, " << largura << " wide, is cut";
    EXPECT_FALSE(texto.intersects(janela->ComboBox1->geometry())) << "the title runs under the month";
    EXPECT_FALSE(texto.intersects(janela->SpinEdit1->geometry())) << "the title runs under the year";
    // The stale mark is checked only while it is shown.
    if (!janela->LblDesatualizado->isHidden())
        EXPECT_FALSE(texto.intersects(janela->LblDesatualizado->geometry()))
            << "the title (" << texto.left() << " to " << texto.right() << ") runs under the stale mark (from "
            << janela->LblDesatualizado->geometry().left() << ")";
}
