#include "foundation/data/TEntradaRetida.h"

#include "foundation/log/TLoggerSingleton.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QElapsedTimer>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>
#include <QShortcutEvent>
#include <QStyleHints>
#include <QTabBar>
#include <QThread>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace {

enum class TTipo { Ponteiro, Tecla, Atalho, Outro };

struct TRetido {
    std::unique_ptr<QEvent> Evento;
    QPointer<QObject> Receptor; // the object the event came to: a window, a widget, an action
    TTipo Tipo = TTipo::Outro;
    bool ComAlvo = false;       // a control was aimed at
    QPointer<QWidget> Alvo;     // the control under the pointer, or the one with the focus
    QPoint Global;              // the pointer on the screen (the note goes there)
    QPoint JanelaEm;            // where Alvo's window stood on the screen
    QString Conteudo;           // what Alvo showed there: the grid's row, the tab, the caption
    QPointer<QWidget> Foco;     // the control with the keyboard focus then, and what it showed
    QString ConteudoFoco;
    std::function<QEvent*()> Refazer; // a pointer event made again from its own values
};

bool EntradaDoUsuario(const QEvent* e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::ContextMenu:
        return true;
    case QEvent::MouseMove:
        return static_cast<const QMouseEvent*>(e)->buttons() != Qt::NoButton; // a drag
    default:
        return false;
    }
}

TTipo TipoDe(const QEvent* e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return TTipo::Ponteiro;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
        return TTipo::Tecla;
    case QEvent::Shortcut:
        return TTipo::Atalho;
    default:
        return TTipo::Outro;
    }
}

// The pointer's position in the receiver, and on the screen.
bool Posicao(const QEvent* e, QPoint& local, QPoint& global)
{
    if (e->type() == QEvent::ContextMenu) {
        const auto* c = static_cast<const QContextMenuEvent*>(e);
        local = c->pos();
        global = c->globalPos();
        return true;
    }
    if (e->type() == QEvent::Wheel || e->isSinglePointEvent()) {
        const auto* p = static_cast<const QSinglePointEvent*>(e);
        local = p->position().toPoint();
        global = p->globalPosition().toPoint();
        return true;
    }
    return false;
}

// How to make the event again as it came. A pointer event's points share their data with the
// pointing device's points, which the next input changes (a copy of the event too: it takes the
// device's point when it is made): a release merely kept was delivered at wherever the pointer
// went afterwards, outside its button, and clicked nothing. Its values are kept instead, and the
// event is made from them right before it is judged and delivered.
std::function<QEvent*()> Molde(const QEvent* e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        const auto* m = static_cast<const QMouseEvent*>(e);
        return [t = m->type(), pos = m->position(), cena = m->scenePosition(), global = m->globalPosition(),
                botao = m->button(), botoes = m->buttons(), mod = m->modifiers(), disp = m->pointingDevice(),
                quando = m->timestamp()]() -> QEvent* {
            auto* c = new QMouseEvent(t, pos, cena, global, botao, botoes, mod, disp);
            c->setTimestamp(quando);
            return c;
        };
    }
    case QEvent::Wheel: {
        const auto* w = static_cast<const QWheelEvent*>(e);
        return [pos = w->position(), global = w->globalPosition(), pixels = w->pixelDelta(), angulo = w->angleDelta(),
                botoes = w->buttons(), mod = w->modifiers(), fase = w->phase(), invertido = w->inverted(),
                origem = w->source(), disp = w->pointingDevice(), quando = w->timestamp()]() -> QEvent* {
            auto* c = new QWheelEvent(pos, global, pixels, angulo, botoes, mod, fase, invertido, origem, disp);
            c->setTimestamp(quando);
            return c;
        };
    }
    default:
        return {};
    }
}

bool TeclaEsc(const QEvent* e)
{
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)
        return static_cast<const QKeyEvent*>(e)->key() == Qt::Key_Escape;
    if (e->type() == QEvent::Shortcut)
        return static_cast<const QShortcutEvent*>(e)->key() == QKeySequence(Qt::Key_Escape);
    return false;
}

QWidget* WidgetDaJanela(const QWindow* janela)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == janela)
            return w;
    return nullptr;
}

QRect LugarNaTela(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

QPoint CantoDaJanela(const QWidget* w) { return w->window()->mapToGlobal(QPoint(0, 0)); }

// A grid's row as it shows it: the column, then every column's text of that row.
QString LinhaDe(const QModelIndex& i)
{
    if (!i.isValid())
        return QStringLiteral("-");
    const QAbstractItemModel* m = i.model();
    QStringList partes{QString::number(i.column())};
    const int colunas = qMin(m->columnCount(i.parent()), 64);
    for (int c = 0; c < colunas; ++c)
        partes << m->index(i.row(), c, i.parent()).data(Qt::DisplayRole).toString();
    return partes.join(QChar(0x1f));
}

// What a control shows at a point: a grid's row, a header's title, a tab, a menu entry, a
// button's caption and state. Other controls: nothing beyond themselves.
QString ConteudoEm(QWidget* w, const QPoint& local)
{
    if (auto* visao = qobject_cast<QAbstractItemView*>(w->parentWidget()); visao && visao->viewport() == w) {
        if (auto* cabecalho = qobject_cast<QHeaderView*>(visao)) {
            const int secao = cabecalho->logicalIndexAt(local);
            return secao < 0 || !cabecalho->model()
                       ? QStringLiteral("-")
                       : cabecalho->model()->headerData(secao, cabecalho->orientation()).toString();
        }
        return LinhaDe(visao->indexAt(local));
    }
    if (auto* visao = qobject_cast<QAbstractItemView*>(w))
        return LinhaDe(visao->indexAt(visao->viewport()->mapFrom(visao, local)));
    if (auto* abas = qobject_cast<QTabBar*>(w)) {
        const int aba = abas->tabAt(local);
        return aba < 0 ? QStringLiteral("-") : QString::number(aba) + abas->tabText(aba);
    }
    if (auto* barra = qobject_cast<QMenuBar*>(w)) {
        const QAction* a = barra->actionAt(local);
        return a ? QString::number(reinterpret_cast<quintptr>(a)) + a->text() : QStringLiteral("-");
    }
    if (auto* menu = qobject_cast<QMenu*>(w)) {
        const QAction* a = menu->actionAt(local);
        return a ? QString::number(reinterpret_cast<quintptr>(a)) + a->text() : QStringLiteral("-");
    }
    if (auto* botao = qobject_cast<QAbstractButton*>(w))
        return botao->text() + (botao->isChecked() ? QStringLiteral("\x1f+") : QString());
    return {};
}

// What the control with the focus acts on: a grid's current row, a list's current entry.
QString ConteudoDoFoco(QWidget* w)
{
    if (auto* visao = qobject_cast<QAbstractItemView*>(w))
        return LinhaDe(visao->currentIndex());
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentText();
    return {};
}

// A modal window that is not the control's own (nor one of its owners) stands in front of it.
bool AtrasDeModal(QWidget* w)
{
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return false;
    for (const QWidget* j = w->window(); j; j = j->parentWidget() ? j->parentWidget()->window() : nullptr)
        if (j == modal)
            return false;
    return true;
}

QString Descrever(const QWidget* w)
{
    if (!w)
        return QStringLiteral("-");
    QStringList nomes;
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (!p->objectName().isEmpty()) {
            nomes.prepend(p->objectName());
            if (nomes.size() == 3)
                break;
        }
    return nomes.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : nomes.join(QLatin1Char('/'));
}

int escopos = 0;
int entregando = 0; // deliveries running, one inside another's event loop (a dialog, a drag)
bool entregaMarcada = false;
// After an Esc that cancelled a statement: its repeats and its release are the same key (for
// a moment: a release that never comes through takes no later Esc with it).
bool escTragado = false;
QElapsedTimer escDesde;
constexpr int EscTragadoMs = 3000;
std::vector<std::function<bool()>*> cancelamentos; // of the open scopes that may be cancelled
QPointer<QWidget> janelaLivre;
QPointer<QWidget> focoLivre;
int descartados = 0;
QString ultimoAviso;

bool DaJanelaLivre(const QObject* o)
{
    if (!janelaLivre || !o)
        return false;
    if (o->isWindowType())
        return o == janelaLivre->windowHandle();
    if (o->isWidgetType()) {
        const auto* w = static_cast<const QWidget*>(o);
        return w == janelaLivre || janelaLivre->isAncestorOf(w);
    }
    return false;
}

// The control that keys go to now: the one with the keyboard focus, or, while the wait window
// is up, the one it gives the focus back to; an open popup (a menu) takes them first, as the
// window system gives them to it.
QWidget* FocoAtual()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    QWidget* foco = QApplication::focusWidget();
    if ((!foco || DaJanelaLivre(foco)) && janelaLivre)
        foco = focoLivre;
    return foco;
}

void MarcarLimpeza();

class TFiltro : public QObject {
public:
    bool eventFilter(QObject* receptor, QEvent* evento) override
    {
        if (!EntradaDoUsuario(evento))
            return false;
        if (escTragado && escDesde.hasExpired(EscTragadoMs))
            escTragado = false;
        if (escTragado && TeclaEsc(evento)) {
            if (evento->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(evento)->isAutoRepeat()) {
                escTragado = false;
                MarcarLimpeza();
            }
            return true;
        }
        // While the kept events are delivered (and no wait runs), input passes: the delivered
        // ones themselves, and what a window they open (a question, a dialog) receives.
        if (escopos == 0)
            return false;
        if ((evento->type() == QEvent::KeyPress || evento->type() == QEvent::Shortcut) && TeclaEsc(evento)
            && TEntradaRetida::Cancelar()) {
            escTragado = true;
            escDesde.start();
            return true;
        }
        // The wait window takes its own clicks (its Cancelar); what is typed into it is meant
        // for the control beneath.
        if (DaJanelaLivre(receptor) && (TipoDe(evento) != TTipo::Tecla || TeclaEsc(evento)))
            return false;
        Fila.push_back(Reter(receptor, evento));
        evento->accept();
        return true;
    }
    std::deque<TRetido> Fila;

private:
    static TRetido Reter(QObject* receptor, QEvent* evento)
    {
        TRetido r;
        r.Evento.reset(evento->clone());
        r.Refazer = Molde(evento);
        r.Receptor = receptor;
        r.Tipo = TipoDe(evento);
        QWidget* alvo = nullptr;
        if (r.Tipo == TTipo::Ponteiro) {
            QPoint local, global;
            QWidget* base = receptor->isWindowType() ? WidgetDaJanela(static_cast<QWindow*>(receptor))
                            : receptor->isWidgetType() ? static_cast<QWidget*>(receptor)
                                                       : nullptr;
            if (base && Posicao(evento, local, global)) {
                alvo = base;
                if (receptor->isWindowType()) {
                    // the window finds the control under the pointer: the one the user saw there
                    if (QWidget* filho = base->childAt(local))
                        alvo = filho;
                    local = alvo->mapFrom(base, local);
                }
                r.Global = alvo->mapToGlobal(local);
                r.Conteudo = ConteudoEm(alvo, local);
            }
        } else if (r.Tipo == TTipo::Tecla || r.Tipo == TTipo::Atalho) {
            alvo = r.Tipo == TTipo::Tecla && receptor->isWidgetType() ? static_cast<QWidget*>(receptor)
                                                                      : QApplication::focusWidget();
            if (!alvo && receptor->isWindowType())
                if (QWidget* base = WidgetDaJanela(static_cast<QWindow*>(receptor)))
                    alvo = base->focusWidget();
            if ((!alvo || DaJanelaLivre(alvo)) && janelaLivre)
                alvo = focoLivre;
            if (alvo) {
                r.Conteudo = ConteudoDoFoco(alvo);
                r.Global = alvo->mapToGlobal(alvo->rect().center());
            }
        }
        r.Foco = FocoAtual();
        if (r.Foco)
            r.ConteudoFoco = ConteudoDoFoco(r.Foco);
        if (alvo) {
            r.ComAlvo = true;
            r.Alvo = alvo;
            r.JanelaEm = CantoDaJanela(alvo);
        }
        return r;
    }
};

TFiltro* filtro = nullptr;

void MarcarEntrega();
void RemoverFiltroSeOcioso();

// The filter goes once nothing is held, no wait runs and no Esc is swallowed any more (not
// from inside its own call).
void MarcarLimpeza()
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { RemoverFiltroSeOcioso(); }, Qt::QueuedConnection);
}

void RemoverFiltroSeOcioso()
{
    if (escTragado && escDesde.hasExpired(EscTragadoMs))
        escTragado = false;
    if (escopos == 0 && entregando == 0 && !escTragado && filtro && filtro->Fila.empty()) {
        QCoreApplication::instance()->removeEventFilter(filtro);
        delete filtro;
        filtro = nullptr;
    }
}

// Why a held event may not be delivered; empty when it still reaches what it was aimed at.
QString Conferir(const TRetido& r)
{
    // a key goes to its control; a click back through its window, a shortcut to its action
    if (!r.Receptor && (r.Tipo != TTipo::Tecla || !r.ComAlvo))
        return QStringLiteral("a janela foi fechada");
    if (!r.ComAlvo)
        return {};
    QWidget* alvo = r.Alvo;
    if (!alvo)
        return QStringLiteral("o controle deixou de existir");
    if (!alvo->isVisible())
        return QStringLiteral("o controle não está mais à vista");
    if (!alvo->isEnabled())
        return QStringLiteral("o controle está desabilitado");
    if (AtrasDeModal(alvo))
        return QStringLiteral("uma janela foi aberta à frente");
    if (r.Tipo == TTipo::Ponteiro) {
        // the window delivers it at the same place in the window: what is there now
        if (CantoDaJanela(alvo) != r.JanelaEm)
            return QStringLiteral("a janela mudou de lugar");
        QWidget* janela = alvo->window();
        const QWidget* sob = janela->childAt(janela->mapFromGlobal(r.Global));
        if (!sob)
            sob = janela;
        if (sob != alvo && !alvo->isAncestorOf(sob))
            return LugarNaTela(alvo).contains(r.Global) ? QStringLiteral("outro controle ocupa o lugar")
                                                        : QStringLiteral("o controle mudou de lugar");
        if (ConteudoEm(alvo, alvo->mapFromGlobal(r.Global)) != r.Conteudo)
            return QStringLiteral("o conteúdo mudou durante a espera");
    } else if (ConteudoDoFoco(alvo) != r.Conteudo) {
        return QStringLiteral("o conteúdo mudou durante a espera");
    }
    return {};
}

void Avisar(const TRetido& r, const QString& motivo)
{
    ++descartados;
    const QString oque = r.Tipo == TTipo::Ponteiro
                             ? (r.Evento->type() == QEvent::Wheel ? QStringLiteral("Rolagem descartada")
                                                                  : QStringLiteral("Clique descartado"))
                             : QStringLiteral("Tecla descartada");
    ultimoAviso = oque + QStringLiteral(": ") + motivo + QLatin1Char('.');
    LogInfo(QStringLiteral("[TEntradaRetida] ") + ultimoAviso + QStringLiteral(" (") + Descrever(r.Alvo)
            + QLatin1Char(')'));
    const QPoint onde = r.ComAlvo ? r.Global : QCursor::pos();
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QToolTip::showText(onde, ultimoAviso, nullptr, QRect(), 4000);
}

// The state of the held gestures while they are delivered: a press decides for the moves,
// double click and release that follow it; a key press for its repeats and release.
struct TGestos {
    bool PonteiroDescartado = false;
    QSet<int> TeclasDescartadas;
    // the last dropped press: the second press of a double click is the same gesture
    QPoint UltimoDescartadoEm{-1, -1};
    quint64 UltimoDescartadoAs = 0;

    // Empty: deliver; "-": drop quietly (the rest of a dropped gesture); else drop and tell.
    QString Decidir(const TRetido& r)
    {
        const QEvent* e = r.Evento.get();
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            const auto* m = static_cast<const QMouseEvent*>(e);
            const bool segundoDoDuplo = UltimoDescartadoEm == r.Global
                                        && m->timestamp() - UltimoDescartadoAs
                                               <= static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
            const QString motivo = Conferir(r);
            PonteiroDescartado = !motivo.isEmpty();
            if (PonteiroDescartado) {
                UltimoDescartadoEm = r.Global;
                UltimoDescartadoAs = m->timestamp();
                if (segundoDoDuplo)
                    return QStringLiteral("-");
            }
            return motivo;
        }
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return PonteiroDescartado ? QStringLiteral("-") : QString();
        case QEvent::MouseButtonRelease: {
            const bool descartado = PonteiroDescartado;
            if (static_cast<const QMouseEvent*>(e)->buttons() == Qt::NoButton)
                PonteiroDescartado = false;
            return descartado ? QStringLiteral("-") : (r.Receptor ? QString() : QStringLiteral("-"));
        }
        case QEvent::KeyPress: {
            const int tecla = static_cast<const QKeyEvent*>(e)->key();
            if (TeclasDescartadas.contains(tecla))
                return QStringLiteral("-"); // a repeat of a dropped key
            const QString motivo = Conferir(r);
            if (!motivo.isEmpty())
                TeclasDescartadas.insert(tecla);
            return motivo;
        }
        case QEvent::KeyRelease: {
            const auto* k = static_cast<const QKeyEvent*>(e);
            if (TeclasDescartadas.contains(k->key())) {
                if (!k->isAutoRepeat())
                    TeclasDescartadas.remove(k->key());
                return QStringLiteral("-");
            }
            return (r.ComAlvo ? !r.Alvo.isNull() : !r.Receptor.isNull()) ? QString() : QStringLiteral("-");
        }
        default:
            return Conferir(r);
        }
    }
};

TGestos gestos;

// What the held input has done to the keyboard focus so far. Input held after an event saw the
// screen as it was before that event acted; without the wait it would have found it as the
// event left it: the focus in the next field after a Tab, an Enter or a click into it, the
// grid's cursor a row further down, the focus in a dialog the event opened. So once an event
// has acted, the focus it was held with (and what that showed) stands for the focus it left
// (and what that shows), and a key held with the same focus goes there, judged against that.
struct TCadeiaFoco {
    bool Valida = false;
    QPointer<QWidget> De;
    QString ConteudoDe;
    QPointer<QWidget> Para;
    QString ConteudoPara;
};
TCadeiaFoco cadeia;

// An event being delivered: the focus it was held with, and the depth of event loops it was
// sent from.
struct TEmEntrega {
    QPointer<QWidget> Foco;
    QString ConteudoFoco;
    int Nivel = 0;
    bool Acompanhado = false; // what it did to the focus is taken
};
std::vector<TEmEntrega> emEntrega;

int NivelDeLacos() { return QThread::currentThread()->loopLevel(); }

// The event being delivered is as far as the next input would have found it: it opened a wait
// (that input would have been held there), an event loop (a dialog: it would have been
// delivered there), or it returned.
void AcompanharFoco()
{
    if (emEntrega.empty() || emEntrega.back().Acompanhado)
        return;
    TEmEntrega& e = emEntrega.back();
    e.Acompanhado = true;
    QWidget* foco = FocoAtual();
    cadeia = {true, e.Foco, e.ConteudoFoco, foco, foco ? ConteudoDoFoco(foco) : QString()};
}

// A key aimed at a focus that held input has since moved goes where that input moved it (not
// where it left no focus at all, for a moment: a window closing, another being shown; the key
// then keeps its own control).
void SeguirFoco(TRetido& r)
{
    if (!cadeia.Valida || !cadeia.Para || (r.Tipo != TTipo::Tecla && r.Tipo != TTipo::Atalho) || !r.ComAlvo
        || r.Alvo != r.Foco || r.Foco != cadeia.De || r.ConteudoFoco != cadeia.ConteudoDe)
        return;
    // (the focus it was held with stays: what it does is judged against that)
    r.Alvo = cadeia.Para;
    r.Conteudo = cadeia.ConteudoPara;
    if (r.Alvo) {
        r.Global = r.Alvo->mapToGlobal(r.Alvo->rect().center());
        r.JanelaEm = CantoDaJanela(r.Alvo);
    }
}

// A modal window that a delivered event opened gets the focus from the window system a moment
// after it shows; the input that follows waits for that, at most this long.
constexpr int AtivacaoModalMs = 1000;
QElapsedTimer aguardandoAtivacao;
bool novaTentativaMarcada = false;

bool AguardarAtivacaoModal()
{
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal || QApplication::activeWindow() == modal) {
        aguardandoAtivacao.invalidate();
        return false;
    }
    if (!aguardandoAtivacao.isValid())
        aguardandoAtivacao.start();
    if (aguardandoAtivacao.hasExpired(AtivacaoModalMs)) {
        aguardandoAtivacao.invalidate();
        return false;
    }
    if (!novaTentativaMarcada) {
        novaTentativaMarcada = true;
        QTimer::singleShot(10, QCoreApplication::instance(), [] {
            novaTentativaMarcada = false;
            MarcarEntrega();
        });
    }
    return true;
}

// From the event loop: each kept event, in order, to what it was aimed at, or dropped with a
// note. A delivered click may start a wait of its own, which keeps what arrives meanwhile
// behind what is still queued. A delivered event that opens an event loop of its own (a
// dialog, a drag) gets the rest there, as it would have without the wait: the dialog the keys
// typed after the click that opened it, the drag the moves and the release that end it.
void Entregar()
{
    entregaMarcada = false;
    if (escopos > 0 || !filtro)
        return;
    if (entregando > 0) {
        // inside a delivered event: only from an event loop it opened, never from a plain
        // processing of events within it (it goes on with the rest once it returns)
        if (emEntrega.empty() || NivelDeLacos() <= emEntrega.back().Nivel || AguardarAtivacaoModal())
            return;
        AcompanharFoco();
    }
    ++entregando;
    while (escopos == 0 && filtro && !filtro->Fila.empty()) {
        TRetido r = std::move(filtro->Fila.front());
        filtro->Fila.pop_front();
        if (r.Refazer)
            r.Evento.reset(r.Refazer());
        SeguirFoco(r);
        const QString motivo = gestos.Decidir(r);
        if (!motivo.isEmpty()) {
            if (motivo != QLatin1String("-"))
                Avisar(r, motivo);
            continue;
        }
        // a window's pointer events go back through the window (which grabs the pointer for the
        // release and makes the double click); keys go to the control that had the focus
        QObject* destino = r.Receptor.data();
        if (r.Tipo == TTipo::Tecla && r.Alvo)
            destino = r.Alvo.data();
        if (!destino)
            continue;
        emEntrega.push_back({r.Foco, r.ConteudoFoco, NivelDeLacos(), false});
        QCoreApplication::sendEvent(destino, r.Evento.get());
        AcompanharFoco();
        emEntrega.pop_back();
    }
    --entregando;
    if (filtro && !filtro->Fila.empty()) {
        MarcarEntrega();
    } else if (entregando == 0) {
        gestos = {};
        cadeia = {};
        aguardandoAtivacao.invalidate();
        RemoverFiltroSeOcioso();
    }
}

void MarcarEntrega()
{
    if (entregaMarcada || !filtro || filtro->Fila.empty())
        return;
    entregaMarcada = true;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { Entregar(); }, Qt::QueuedConnection);
}

bool NaLinhaDeEventos()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && app->thread() == QThread::currentThread();
}

void Abrir()
{
    // a wait opened by a delivered event: what follows it would have been held here
    if (!emEntrega.empty() && NivelDeLacos() == emEntrega.back().Nivel)
        AcompanharFoco();
    if (escopos++ == 0 && !filtro) {
        filtro = new TFiltro;
        QCoreApplication::instance()->installEventFilter(filtro);
        // an event loop opened by a delivered event (a dialog, a drag) takes the rest of the
        // held input once it has nothing else to do
        if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance())
            QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, filtro, [] {
                if (entregando > 0 && !emEntrega.empty() && NivelDeLacos() > emEntrega.back().Nivel
                    && !novaTentativaMarcada)
                    MarcarEntrega();
            });
    }
}

} // namespace

TEntradaRetida::TEntradaRetida()
{
    if (NaLinhaDeEventos())
        Abrir();
}

TEntradaRetida::TEntradaRetida(std::function<bool()> cancelar) : TEntradaRetida()
{
    if (NaLinhaDeEventos() && cancelar) {
        FCancelar = std::make_unique<std::function<bool()>>(std::move(cancelar));
        cancelamentos.push_back(FCancelar.get());
    }
}

TEntradaRetida::~TEntradaRetida()
{
    if (!NaLinhaDeEventos())
        return;
    if (FCancelar)
        std::erase(cancelamentos, FCancelar.get());
    if (--escopos > 0)
        return;
    if (filtro && filtro->Fila.empty())
        RemoverFiltroSeOcioso();
    else
        MarcarEntrega();
}

bool TEntradaRetida::Ativa() { return escopos > 0; }

int TEntradaRetida::Pendentes() { return filtro ? static_cast<int>(filtro->Fila.size()) : 0; }

bool TEntradaRetida::Cancelavel() { return !cancelamentos.empty(); }

bool TEntradaRetida::Cancelar()
{
    // the innermost wait that still has something to cancel (a copy: cancelling ends the
    // wait, whose scope then goes)
    for (auto i = cancelamentos.rbegin(); i != cancelamentos.rend(); ++i) {
        const std::function<bool()> cancelar = **i;
        if (cancelar())
            return true;
    }
    return false;
}

void TEntradaRetida::DefinirJanelaLivre(QWidget* janela, QWidget* foco)
{
    janelaLivre = janela;
    focoLivre = janela ? foco : nullptr;
}

int TEntradaRetida::Descartados() { return descartados; }

QString TEntradaRetida::UltimoAviso() { return ultimoAviso; }
