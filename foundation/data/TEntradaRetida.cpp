#include "foundation/data/TEntradaRetida.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QThread>

#include <deque>
#include <memory>

namespace {

struct TRetido {
    QPointer<QObject> Destino;
    std::unique_ptr<QEvent> Evento;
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

int escopos = 0;
bool entregando = false;
bool entregaMarcada = false;

class TFiltro : public QObject {
public:
    bool eventFilter(QObject* destino, QEvent* evento) override
    {
        // While the kept events are delivered (and no wait runs), input passes: the delivered
        // ones themselves, and what a window they open (a question, a dialog) receives.
        if ((escopos == 0 && entregando) || !EntradaDoUsuario(evento))
            return false;
        Fila.push_back({destino, std::unique_ptr<QEvent>(evento->clone())});
        evento->accept();
        return true;
    }
    std::deque<TRetido> Fila;
};

TFiltro* filtro = nullptr;

void Entregar();

void MarcarEntrega()
{
    if (entregaMarcada || !filtro || filtro->Fila.empty())
        return;
    entregaMarcada = true;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { Entregar(); }, Qt::QueuedConnection);
}

// From the event loop: each kept event to its object, in order. A delivered click may start a
// wait of its own, which keeps what arrives meanwhile behind what is still queued.
void Entregar()
{
    entregaMarcada = false;
    if (entregando || escopos > 0 || !filtro)
        return;
    entregando = true;
    while (escopos == 0 && filtro && !filtro->Fila.empty()) {
        TRetido r = std::move(filtro->Fila.front());
        filtro->Fila.pop_front();
        if (r.Destino)
            QCoreApplication::sendEvent(r.Destino.data(), r.Evento.get());
    }
    entregando = false;
    if (escopos == 0 && filtro && filtro->Fila.empty()) {
        QCoreApplication::instance()->removeEventFilter(filtro);
        delete filtro;
        filtro = nullptr;
    } else {
        MarcarEntrega();
    }
}

bool NaLinhaDeEventos()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && app->thread() == QThread::currentThread();
}

} // namespace

TEntradaRetida::TEntradaRetida()
{
    if (!NaLinhaDeEventos())
        return;
    if (escopos++ == 0 && !filtro) {
        filtro = new TFiltro;
        QCoreApplication::instance()->installEventFilter(filtro);
    }
}

TEntradaRetida::~TEntradaRetida()
{
    if (!NaLinhaDeEventos())
        return;
    if (--escopos > 0)
        return;
    if (filtro && filtro->Fila.empty() && !entregando) {
        QCoreApplication::instance()->removeEventFilter(filtro);
        delete filtro;
        filtro = nullptr;
        return;
    }
    MarcarEntrega();
}

bool TEntradaRetida::Ativa() { return escopos > 0; }

int TEntradaRetida::Pendentes() { return filtro ? static_cast<int>(filtro->Fila.size()) : 0; }
