#include "shell/TfrmAguarde.h"

#include "foundation/data/TEntradaRetida.h"
#include "shell/TIcones.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {
QPointer<TfrmAguarde>& Janela()
{
    static QPointer<TfrmAguarde> j;
    return j;
}
int& Contador()
{
    static int n = 0;
    return n;
}
// What the last close gave back (the active window and its focused control), until the event
// loop turns: a wait window shown right after another closed finds no active window yet (the
// activation comes through the event loop) and gives back the same.
struct TRetorno {
    QPointer<QWidget> Janela;
    QPointer<QWidget> Foco;
};
TRetorno& Retorno()
{
    static TRetorno r;
    return r;
}
} // namespace

TfrmAguarde::TfrmAguarde(QWidget* dono)
    : QDialog(dono, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmAguarde"));
    setWindowTitle(QStringLiteral("Processando..."));
    setFixedSize(264, 122);
    auto* img = new QLabel(this);
    img->setObjectName(QStringLiteral("imgAguarde"));
    img->setGeometry(8, 8, 81, 69);
    img->setAlignment(Qt::AlignCenter);
    img->setPixmap(TIcones::Desenho(TIcones::Aguarde, 64));
    lblAguarde = new QLabel(QStringLiteral("Aguarde..."), this);
    lblAguarde->setObjectName(QStringLiteral("lblAguarde"));
    QFont f(QStringLiteral("Tahoma"));
    f.setBold(true);
    f.setPixelSize(19);
    lblAguarde->setFont(f);
    lblAguarde->setStyleSheet(QStringLiteral("color: #000080; background: transparent;"));
    lblAguarde->setGeometry(118, 32, 140, 24);
    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &TfrmAguarde::Timer1Timer);
    Cont = 1;
    Timer1->start();

    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setGeometry(77, 84, 110, 28);
    btnCancelar->setToolTip(QStringLiteral("Cancela a consulta em andamento (Esc)"));
    // no keyboard focus: what is typed meanwhile is meant for the screen beneath, and a key
    // never cancels by accident (Esc does, on purpose)
    btnCancelar->setFocusPolicy(Qt::NoFocus);
    btnCancelar->setAutoDefault(false);
    btnCancelar->setEnabled(TEntradaRetida::Cancelavel());
    connect(btnCancelar, &QPushButton::clicked, this, [] { TEntradaRetida::Cancelar(); });
    // enabled exactly while a statement a person waits for runs
    auto* verificar = new QTimer(this);
    verificar->setInterval(100);
    connect(verificar, &QTimer::timeout, this, [this] { btnCancelar->setEnabled(TEntradaRetida::Cancelavel()); });
    verificar->start();
}

void TfrmAguarde::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape) {
        TEntradaRetida::Cancelar();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void TfrmAguarde::reject()
{
    // the wait window closes when the work ends, never by the user
}

void TfrmAguarde::Timer1Timer()
{
    static const char* const textos[] = {"A", "AG", "AGU", "AGUA", "AGUAR", "AGUARD", "AGUARDE", "AGUARDE..."};
    if (Cont >= 1 && Cont <= 8)
        lblAguarde->setText(QString::fromLatin1(textos[Cont - 1]));
    if (Cont == 8)
        Cont = 0;
    lblAguarde->repaint();
    ++Cont;
}

void TfrmAguarde::Mostrar(QWidget* pedinte)
{
    if (Contador()++ > 0 && Janela())
        return;
    TRetorno antes{QApplication::activeWindow(), QApplication::focusWidget()};
    if (antes.Janela && !antes.Janela->isVisible())
        antes = {}; // a modal dialog just hidden, the window system not having told yet who follows
    if (!antes.Janela && Retorno().Janela)
        antes = Retorno();
    QMdiSubWindow* quadro = pedinte ? qobject_cast<QMdiSubWindow*>(pedinte->parentWidget()) : nullptr;
    if (pedinte && pedinte->isVisible()) {
        if (!antes.Janela)
            antes.Janela = pedinte->window();
        if (!antes.Foco && pedinte->focusWidget() && pedinte->isAncestorOf(pedinte->focusWidget()))
            antes.Foco = pedinte->focusWidget();
        // the asking child is the active one, or none is (a modal dialog has just closed)
        if (quadro && quadro->mdiArea() && quadro->mdiArea()->activeSubWindow() != nullptr &&
            quadro->mdiArea()->activeSubWindow() != quadro)
            quadro = nullptr;
    } else {
        quadro = nullptr;
    }
    auto* j = new TfrmAguarde(antes.Janela);
    Janela() = j;
    j->FJanelaAtiva = antes.Janela;
    j->FFoco = antes.Foco;
    j->FQuadro = quadro;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != j && w->isVisible() && w->isEnabled()) {
            w->setEnabled(false);
            j->vgWindowList.append(w);
        }
    // disabling the window it stands over disabled it too: its Cancelar must take clicks
    j->setEnabled(true);
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        j->move(tela->availableGeometry().center() - j->rect().center());
    TEntradaRetida::DefinirJanelaLivre(j, antes.Foco);
    j->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmAguarde::Fechar()
{
    if (Contador() == 0)
        return;
    if (--Contador() > 0)
        return;
    if (TfrmAguarde* j = Janela()) {
        for (const QPointer<QWidget>& w : j->vgWindowList)
            if (w)
                w->setEnabled(true);
        const QPointer<QWidget> ativa = j->FJanelaAtiva;
        const QPointer<QWidget> foco = j->FFoco;
        const QPointer<QMdiSubWindow> quadro = j->FQuadro;
        Janela() = nullptr;
        TEntradaRetida::DefinirJanelaLivre(nullptr, nullptr);
        delete j;
        Retorno() = {ativa, foco};
        QTimer::singleShot(0, qApp, [] { Retorno() = {}; });
        if (quadro && quadro->isVisible() && quadro->mdiArea())
            quadro->mdiArea()->setActiveSubWindow(quadro);
        if (ativa && ativa->isVisible())
            ativa->activateWindow();
        // given while its window is not active yet, the focus waits there for the activation
        if (foco && foco->isVisible() && foco->isEnabled())
            foco->setFocus(Qt::OtherFocusReason);
    }
}

TfrmAguarde* TfrmAguarde::Atual() { return Janela(); }
int TfrmAguarde::Pedidos() { return Contador(); }
