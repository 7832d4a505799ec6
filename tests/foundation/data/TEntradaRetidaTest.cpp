// Input held while the program waits, sent through the window system as a person's is: after
// the wait it reaches the control, and the grid row, it was aimed at, or it is dropped with a
// note where it was aimed when that control is gone, hidden, moved, replaced in its place,
// shows other content, or stands behind a modal window opened right after the wait. An Esc
// pressed during a wait that can be cancelled cancels it and reaches nothing else.
#include "foundation/data/TEntradaRetida.h"
#include "support/TAmbienteTeste.h"
#include "support/TContadorEsc.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <functional>

namespace {

// Text typed through the window system, key by key.
void Digitar(QWindow* janela, const QString& texto)
{
    for (const QChar c : texto)
        QTest::keyClick(janela, c.toLatin1());
}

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
        QLineEdit* Campo2 = new QLineEdit(&Janela);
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
            Campo2->setGeometry(220, 270, 190, 30);
            // Enter in a field goes to the next one, as the windows' key preview does
            for (QLineEdit* c : {Campo, Campo2})
                QObject::connect(c, &QLineEdit::returnPressed, &Janela, [c] { c->nextInFocusChain()->setFocus(Qt::TabFocusReason); });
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
        QPoint PontoDoCampo2() const { return Campo2->geometry().center(); }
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
    const TContadorEsc escs(t.Campo);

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
    EXPECT_EQ(escs.Escs(), 0) << "the Esc that cancelled went on to the screen";

    // a wait that cannot be cancelled keeps the Esc for the screen, as any key
    {
        const TEntradaRetida retida;
        EXPECT_FALSE(TEntradaRetida::Cancelar());
        QTest::keyClick(t.Janelas(), Qt::Key_Escape);
    }
    Entregar();
    EXPECT_EQ(escs.Escs(), 2);
}

// Keys typed during a wait after a key or a click that moves the focus (Tab, Shift+Tab, Enter
// that goes to the next field, a click into the other field) go where that input moved it:
// the same as the same input typed without a wait.
TEST_F(TEntradaRetidaTest, HeldKeysFollowTheFocusThatHeldInputMoves)
{
    const struct {
        const char* caso;
        bool noSegundo; // the focus starts in the second field
        std::function<void(TTela&)> entre; // what is done between "12" and "34"
        const char* campo, *campo2;
    } casos[] = {
        {"Tab", false, [](TTela& t) { QTest::keyClick(t.Janelas(), Qt::Key_Tab); }, "12", "34"},
        {"Shift+Tab", true, [](TTela& t) { QTest::keyClick(t.Janelas(), Qt::Key_Backtab, Qt::ShiftModifier); }, "34", "12"},
        {"Enter to the next field", false, [](TTela& t) { QTest::keyClick(t.Janelas(), Qt::Key_Return); }, "12", "34"},
        {"a click into the other field", false,
         [](TTela& t) { QTest::mouseClick(t.Janelas(), Qt::LeftButton, {}, t.PontoDoCampo2()); }, "12", "34"},
    };
    for (const auto& c : casos) {
        for (bool espera : {false, true}) {
            SCOPED_TRACE(std::string(c.caso) + (espera ? ", during a wait" : ", without a wait"));
            TTela t;
            Mostrar(t);
            (c.noSegundo ? t.Campo2 : t.Campo)->setFocus();
            const int antes = TEntradaRetida::Descartados();
            const auto digitar = [&] {
                Digitar(t.Janelas(), QStringLiteral("12"));
                c.entre(t);
                Digitar(t.Janelas(), QStringLiteral("34"));
            };
            if (espera) {
                Esperar(digitar, nullptr);
                EXPECT_EQ(t.Campo->text() + t.Campo2->text(), QString()) << "typed during the wait";
                Entregar();
            } else {
                digitar();
            }
            EXPECT_EQ(t.Campo->text(), QString::fromLatin1(c.campo));
            EXPECT_EQ(t.Campo2->text(), QString::fromLatin1(c.campo2));
            EXPECT_EQ(TEntradaRetida::Descartados() - antes, 0) << TEntradaRetida::UltimoAviso().toStdString();
            EXPECT_EQ(TEntradaRetida::Pendentes(), 0);
        }
    }
}

// Down, Down, Enter on a grid during a wait: the cursor goes two rows down and Enter acts on
// that row, as without the wait; what the keys themselves did to the grid is no change of
// content. A wait that does put other rows under the cursor still drops them.
TEST_F(TEntradaRetidaTest, HeldGridNavigationEndsOnTheRowItReaches)
{
    for (bool trocada : {false, true}) {
        SCOPED_TRACE(trocada ? "the wait put other rows there" : "same rows");
        TTela t;
        Mostrar(t);
        t.Grade->setFocus();
        t.Grade->setCurrentIndex(t.Pedidos.index(0, 0));
        QStringList ativados;
        QObject::connect(t.Grade, &QTableView::activated, [&](const QModelIndex& i) { ativados << i.data().toString(); });
        const int antes = TEntradaRetida::Descartados();
        Esperar(
            [&] {
                QTest::keyClick(t.Janelas(), Qt::Key_Down);
                QTest::keyClick(t.Janelas(), Qt::Key_Down);
                QTest::keyClick(t.Janelas(), Qt::Key_Return);
            },
            [&] {
                if (trocada) {
                    t.Preencher({QStringLiteral("2437"), QStringLiteral("2438"), QStringLiteral("2439"), QStringLiteral("2440")});
                    t.Grade->setCurrentIndex(t.Pedidos.index(0, 0));
                }
            });
        Entregar();
        if (trocada) {
            EXPECT_EQ(t.LinhaAtual(), QStringLiteral("2437"));
            EXPECT_TRUE(ativados.isEmpty());
            EXPECT_GE(TEntradaRetida::Descartados() - antes, 1);
        } else {
            EXPECT_EQ(t.LinhaAtual(), QStringLiteral("2440"));
            EXPECT_EQ(ativados, QStringList{QStringLiteral("2440")});
            EXPECT_EQ(TEntradaRetida::Descartados() - antes, 0) << TEntradaRetida::UltimoAviso().toStdString();
        }
    }
}

// A held click opens a dialog (its own event loop, as a lookup does): the keys typed after the
// click reach the dialog's field, and so do the keys typed into the dialog during a wait inside
// it (its own search), once that wait is over, while the dialog is still open.
TEST_F(TEntradaRetidaTest, InputAfterAHeldClickThatOpensADialogReachesTheDialog)
{
    TTela t;
    Mostrar(t);
    t.Campo->setFocus();
    QPointer<QDialog> dialogo;
    QPointer<QLineEdit> pesquisa;
    QString textoAoFechar = QStringLiteral("-");
    bool fechadoPelaSeguranca = false;
    QObject::connect(t.Exportar, &QPushButton::clicked, [&] {
        QDialog d(&t.Janela);
        d.setObjectName(QStringLiteral("Pesquisa"));
        auto* campo = new QLineEdit(&d);
        (new QVBoxLayout(&d))->addWidget(campo);
        dialogo = &d;
        pesquisa = campo;
        // the dialog's own search: a wait during which the user types on
        QTimer::singleShot(300, &d, [&] {
            const TEntradaRetida retida;
            Digitar(d.windowHandle(), QStringLiteral("cd"));
        });
        auto* pronto = new QTimer(&d);
        QObject::connect(pronto, &QTimer::timeout, &d, [&] {
            if (campo->text() == QLatin1String("abcd"))
                d.accept();
        });
        pronto->start(20);
        QTimer::singleShot(5000, &d, [&] {
            fechadoPelaSeguranca = true;
            d.reject();
        });
        d.exec();
        textoAoFechar = campo->text();
    });
    const int antes = TEntradaRetida::Descartados();
    Esperar(
        [&] {
            QTest::mouseClick(t.Janelas(), Qt::LeftButton, {}, t.PontoDoBotao());
            Digitar(t.Janelas(), QStringLiteral("ab"));
        },
        nullptr);
    QElapsedTimer relogio;
    relogio.start();
    Entregar();
    EXPECT_EQ(t.CliquesExportar, 1);
    EXPECT_FALSE(fechadoPelaSeguranca) << "the dialog's input was held until it closed";
    EXPECT_LT(relogio.elapsed(), 4000);
    EXPECT_EQ(textoAoFechar, QStringLiteral("abcd"));
    EXPECT_EQ(t.Campo->text(), QString()) << "the keys typed after the click stayed behind the dialog";
    EXPECT_EQ(TEntradaRetida::Descartados() - antes, 0) << TEntradaRetida::UltimoAviso().toStdString();
    EXPECT_EQ(TEntradaRetida::Pendentes(), 0);
}

// A drag begun by held input: the moves that start it and the release that ends it were all
// made during the wait. The drag runs an event loop of its own until the button is released,
// as the window system's drag does; it ends with the held release, where that was made, never
// waiting for a release that already happened (a drag picture left hanging).
TEST_F(TEntradaRetidaTest, ADragBegunByHeldInputEndsWithItsHeldRelease)
{
    // A field header that is dragged: past the drag distance it follows the pointer in a loop of
    // its own until the button is released, and drops there.
    class TCabecalho : public QLabel {
    public:
        using QLabel::QLabel;
        QPoint Inicio;
        int Arrastos = 0;
        QPoint Soltura{-1, -1};
        bool Fantasma = false;

    protected:
        void mousePressEvent(QMouseEvent* e) override { Inicio = e->position().toPoint(); }
        void mouseMoveEvent(QMouseEvent* e) override
        {
            if (!(e->buttons() & Qt::LeftButton) || (e->position().toPoint() - Inicio).manhattanLength() < QApplication::startDragDistance())
                return;
            ++Arrastos;
            struct TLaco : QObject {
                QEventLoop Laco;
                QPoint Soltura{-1, -1};
                bool eventFilter(QObject*, QEvent* e) override
                {
                    if (e->type() == QEvent::MouseMove)
                        return true;
                    if (e->type() == QEvent::MouseButtonRelease) {
                        Soltura = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
                        Laco.quit();
                        return true;
                    }
                    return false;
                }
            } arrasto;
            QCoreApplication::instance()->installEventFilter(&arrasto);
            QTimer::singleShot(3000, &arrasto.Laco, [&] {
                Fantasma = true;
                arrasto.Laco.quit();
            });
            arrasto.Laco.exec();
            QCoreApplication::instance()->removeEventFilter(&arrasto);
            Soltura = arrasto.Soltura;
        }
    };
    TTela t;
    auto* cabecalho = new TCabecalho(QStringLiteral("Cliente"), &t.Janela);
    cabecalho->setGeometry(320, 10, 90, 30);
    Mostrar(t);
    const QPoint inicio(340, 25), meio(340, 120), fim(360, 290);
    const int antes = TEntradaRetida::Descartados();
    Esperar(
        [&] {
            QTest::mousePress(t.Janelas(), Qt::LeftButton, {}, inicio);
            QTest::mouseMove(t.Janelas(), meio);
            QTest::mouseMove(t.Janelas(), fim);
            QTest::mouseRelease(t.Janelas(), Qt::LeftButton, {}, fim);
        },
        nullptr);
    EXPECT_EQ(cabecalho->Arrastos, 0) << "dragged during the wait";
    QElapsedTimer relogio;
    relogio.start();
    Entregar();
    EXPECT_EQ(cabecalho->Arrastos, 1);
    EXPECT_FALSE(cabecalho->Fantasma) << "the drag waited for a release that was already made";
    EXPECT_LT(relogio.elapsed(), 2500);
    EXPECT_EQ(cabecalho->Soltura, t.Janela.mapToGlobal(fim));
    EXPECT_EQ(TEntradaRetida::Descartados() - antes, 0) << TEntradaRetida::UltimoAviso().toStdString();
    EXPECT_EQ(TEntradaRetida::Pendentes(), 0);
}

} // namespace
