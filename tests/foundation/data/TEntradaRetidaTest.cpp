// Input held while the program waits, sent through the window system as a person's is: after
// the wait it reaches the control, and the grid row, it was aimed at, or it is dropped with a
// note where it was aimed when that control is gone, hidden, moved, replaced in its place,
// shows other content, or stands behind a modal window opened right after the wait. An Esc
// pressed during a wait that can be cancelled cancels it and reaches nothing else.
#include "foundation/data/TEntradaRetida.h"
#include "support/TAmbienteTeste.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <functional>

namespace {

class TEntradaRetidaTest : public TAmbienteTeste {
protected:
    // A window with two buttons in the same place (the second hidden, as the export button of
    // another tab), a grid of orders and an edit.
    struct TTela {
        QWidget Janela;
        QPointer<QPushButton> Exportar = new QPushButton(QStringLiteral("Exportar"), &Janela);
        QPointer<QPushButton> Outro = new QPushButton(QStringLiteral("Exportar"), &Janela);
        QTableView* Grade = new QTableView(&Janela);
        QStandardItemModel Pedidos;
        QLineEdit* Campo = new QLineEdit(&Janela);
        int CliquesExportar = 0, CliquesOutro = 0;

        TTela()
        {
            Janela.setObjectName(QStringLiteral("Janela"));
            Janela.resize(420, 320);
            Exportar->setGeometry(10, 10, 100, 30);
            Outro->setGeometry(10, 10, 100, 30);
            Outro->hide();
            Grade->setGeometry(10, 50, 300, 200);
            Grade->setModel(&Pedidos);
            Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
            Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
            Campo->setGeometry(10, 270, 200, 30);
            Preencher({QStringLiteral("2438"), QStringLiteral("2439"), QStringLiteral("2440")});
            QObject::connect(Exportar, &QPushButton::clicked, [this] { ++CliquesExportar; });
            QObject::connect(Outro, &QPushButton::clicked, [this] { ++CliquesOutro; });
        }
        void Preencher(const QStringList& codigos)
        {
            Pedidos.clear();
            for (const QString& c : codigos)
                Pedidos.appendRow({new QStandardItem(c), new QStandardItem(QStringLiteral("Cliente ") + c)});
        }
        // Where a row's first cell is, in the window.
        QPoint PontoDaLinha(int linha) const
        {
            const QRect r = Grade->visualRect(Pedidos.index(linha, 0));
            return Grade->viewport()->mapTo(&Janela, r.center());
        }
        QPoint PontoDoBotao() const { return QPoint(60, 25); }
        QString LinhaAtual() const { return Grade->currentIndex().isValid() ? Grade->currentIndex().data().toString() : QString(); }
        QWindow* Janelas() { return Janela.windowHandle(); }
    };

    static void Mostrar(TTela& t)
    {
        t.Janela.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&t.Janela));
        QApplication::setActiveWindow(&t.Janela);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&t.Janela));
    }

    // The wait: what the user does during it is held; `durante` is what the wait changes on
    // the screen.
    static void Esperar(const std::function<void()>& usuario, const std::function<void()>& durante)
    {
        const TEntradaRetida retida;
        usuario();
        if (durante)
            durante();
    }

    static void Entregar()
    {
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
    }
};

// A click on the export button, in a table of what the wait does to the screen.
TEST_F(TEntradaRetidaTest, AHeldClickReachesOnlyTheButtonItWasAimedAt)
{
    const struct {
        const char* caso;
        std::function<void(TTela&)> durante;
        int exportar, outro; // clicks each button gets
        bool descartado;
    } casos[] = {
        {"nothing changed", nullptr, 1, 0, false},
        {"the pointer went elsewhere after the click", [](TTela& t) { QTest::mouseMove(t.Janelas(), QPoint(300, 290)); }, 1, 0, false},
        {"another button put in its place (another tab)", [](TTela& t) { t.Exportar->hide(); t.Outro->show(); }, 0, 0, true},
        {"the button moved", [](TTela& t) { t.Exportar->move(10, 60); }, 0, 0, true},
        {"the button deleted", [](TTela& t) { delete t.Exportar.data(); }, 0, 0, true},
        {"the button disabled", [](TTela& t) { t.Exportar->setEnabled(false); }, 0, 0, true},
        {"its caption changed", [](TTela& t) { t.Exportar->setText(QStringLiteral("Excluir")); }, 0, 0, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TTela t;
        Mostrar(t);
        const int antes = TEntradaRetida::Descartados();
        Esperar([&] { QTest::mouseClick(t.Janelas(), Qt::LeftButton, {}, t.PontoDoBotao()); },
                [&] {
                    if (c.durante)
                        c.durante(t);
                });
        EXPECT_EQ(t.CliquesExportar, 0) << "acted on during the wait";
        Entregar();
        EXPECT_EQ(t.CliquesExportar, c.exportar);
        EXPECT_EQ(t.CliquesOutro, c.outro);
        EXPECT_EQ(TEntradaRetida::Descartados() - antes, c.descartado ? 1 : 0);
        if (c.descartado) {
            // told where it was aimed, and in the log
            EXPECT_TRUE(QToolTip::isVisible());
            EXPECT_TRUE(QToolTip::text().startsWith(QStringLiteral("Clique descartado: "))) << QToolTip::text().toStdString();
            EXPECT_TRUE(LerLog().contains(QStringLiteral("[INFO] [TEntradaRetida] ") + TEntradaRetida::UltimoAviso()));
            QToolTip::hideText();
        }
        EXPECT_EQ(TEntradaRetida::Pendentes(), 0);
    }
}

// A click and a double click on a grid row, and a key on the grid, while the wait replaces the
// rows: only the row the user saw there is acted on.
TEST_F(TEntradaRetidaTest, AHeldClickOnAGridActsOnlyOnTheRowTheUserSaw)
{
    const QStringList mesmas{QStringLiteral("2438"), QStringLiteral("2439"), QStringLiteral("2440")};
    const QStringList deslocadas{QStringLiteral("2437"), QStringLiteral("2438"), QStringLiteral("2439"),
                                 QStringLiteral("2440")};
    const struct {
        const char* caso;
        bool duplo;
        QStringList depois;
        QString atual; // the grid's current row afterwards
        int duplos;    // double clicks acted on
    } casos[] = {
        {"the same rows again", false, mesmas, QStringLiteral("2439"), 0},
        {"a new order moved the rows down", false, deslocadas, QString(), 0},
        {"double click, the same rows", true, mesmas, QStringLiteral("2439"), 1},
        {"double click, other results at that height", true, deslocadas, QString(), 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TTela t;
        Mostrar(t);
        int duplos = 0;
        QString escolhido;
        QObject::connect(t.Grade, &QTableView::doubleClicked, [&](const QModelIndex& i) {
            ++duplos;
            escolhido = i.data().toString();
        });
        const QPoint ponto = t.PontoDaLinha(1);
        Esperar(
            [&] {
                if (c.duplo)
                    QTest::mouseDClick(t.Janelas(), Qt::LeftButton, {}, ponto);
                else
                    QTest::mouseClick(t.Janelas(), Qt::LeftButton, {}, ponto);
            },
            [&] { t.Preencher(c.depois); });
        Entregar();
        EXPECT_EQ(t.LinhaAtual(), c.atual) << TEntradaRetida::UltimoAviso().toStdString();
        EXPECT_EQ(duplos, c.duplos);
        if (c.duplos) {
            EXPECT_EQ(escolhido, QStringLiteral("2439"));
        }
    }

    // a key on the grid acts on its current row: dropped when the wait put another row there
    for (bool trocada : {false, true}) {
        SCOPED_TRACE(trocada ? "key, current row replaced" : "key, same rows");
        TTela t;
        Mostrar(t);
        t.Grade->setFocus();
        t.Grade->setCurrentIndex(t.Pedidos.index(1, 0));
        Esperar([&] { QTest::keyClick(t.Janelas(), Qt::Key_Down); },
                [&] {
                    t.Preencher(trocada ? deslocadas : mesmas);
                    t.Grade->setCurrentIndex(t.Pedidos.index(1, 0));
                });
        Entregar();
        EXPECT_EQ(t.LinhaAtual(), trocada ? QStringLiteral("2438") : QStringLiteral("2440"));
    }
}

// The statement ends and the screen opens a modal box at once (nothing found, an error): a
// click held during the wait is not delivered behind the box, nor after it.
TEST_F(TEntradaRetidaTest, AClickHeldJustBeforeAModalBoxIsNotDeliveredBehindIt)
{
    TTela t;
    Mostrar(t);
    const int antes = TEntradaRetida::Descartados();
    Esperar([&] { QTest::mouseClick(t.Janelas(), Qt::LeftButton, {}, t.PontoDoBotao()); }, nullptr);
    QDialog caixa(&t.Janela);
    caixa.setModal(true);
    int cliquesComACaixa = -1;
    QTimer::singleShot(200, &caixa, [&] {
        cliquesComACaixa = t.CliquesExportar;
        caixa.accept();
    });
    caixa.exec();
    EXPECT_EQ(cliquesComACaixa, 0) << "delivered behind the box";
    Entregar();
    EXPECT_EQ(t.CliquesExportar, 0);
    EXPECT_EQ(TEntradaRetida::Descartados() - antes, 1);
    EXPECT_TRUE(TEntradaRetida::UltimoAviso().contains(QStringLiteral("janela foi aberta à frente")))
        << TEntradaRetida::UltimoAviso().toStdString();
}

// Keys typed during a wait reach the control that had the focus, once; an Esc during a wait
// that can be cancelled cancels it, and neither its press nor its release reaches anything.
TEST_F(TEntradaRetidaTest, KeysReachTheFocusedControlAndEscCancelsTheWait)
{
    TTela t;
    Mostrar(t);
    t.Campo->setFocus();
    int escs = 0;
    struct TContaEsc : QObject {
        int& n;
        explicit TContaEsc(int& c) : n(c) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)
                && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape)
                ++n;
            return false;
        }
    } contador(escs);
    t.Campo->installEventFilter(&contador);

    int cancelamentos = 0;
    {
        const TEntradaRetida retida([&] {
            ++cancelamentos;
            return true;
        });
        EXPECT_TRUE(TEntradaRetida::Cancelavel());
        QTest::keyClick(t.Janelas(), 'a');
        QTest::keyClick(t.Janelas(), 'b');
        QTest::keyClick(t.Janelas(), Qt::Key_Escape);
        EXPECT_EQ(t.Campo->text(), QString()) << "typed during the wait";
    }
    EXPECT_FALSE(TEntradaRetida::Cancelavel());
    EXPECT_EQ(cancelamentos, 1);
    Entregar();
    EXPECT_EQ(t.Campo->text(), QStringLiteral("ab"));
    EXPECT_EQ(escs, 0) << "the Esc that cancelled went on to the screen";

    // a wait that cannot be cancelled keeps the Esc for the screen, as any key
    {
        const TEntradaRetida retida;
        EXPECT_FALSE(TEntradaRetida::Cancelar());
        QTest::keyClick(t.Janelas(), Qt::Key_Escape);
    }
    Entregar();
    EXPECT_EQ(escs, 2);
}

} // namespace
