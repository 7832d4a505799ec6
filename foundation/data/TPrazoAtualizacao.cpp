#include "foundation/data/TPrazoAtualizacao.h"

#include "foundation/data/EBancoDados.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

namespace {
thread_local TPrazoAtualizacao* atual = nullptr;

// While any timed refresh runs, deletions requested for the windows it protects are held back
// (Qt would carry them out inside the event processing of a statement's wait, under the
// running refresh) and carried out once the last refresh is over.
class TGuardaExclusoes : public QObject {
public:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() != QEvent::DeferredDelete || !TPrazoAtualizacao::Protegido(objeto))
            return false;
        Adiados.append(objeto);
        return true;
    }
    QList<QPointer<QObject>> Adiados;
};

TGuardaExclusoes* guarda = nullptr;
int escopos = 0;
} // namespace

TPrazoAtualizacao::TPrazoAtualizacao(QObject* janela, int prazoMs)
    : FJanela(janela), FPrazo(prazoMs > 0 ? prazoMs : 1), FAnterior(atual)
{
    atual = this;
    if (escopos++ == 0 && QCoreApplication::instance()
        && QCoreApplication::instance()->thread() == QThread::currentThread()) {
        guarda = new TGuardaExclusoes;
        QCoreApplication::instance()->installEventFilter(guarda);
    }
}

TPrazoAtualizacao::~TPrazoAtualizacao()
{
    atual = FAnterior;
    if (--escopos > 0 || !guarda)
        return;
    // Qt accepts a window's deletion request once: the held ones are carried out here, from
    // the event loop, after the refresh that held them has returned.
    const QList<QPointer<QObject>> adiados = guarda->Adiados;
    delete guarda;
    guarda = nullptr;
    if (!adiados.isEmpty())
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [adiados] {
                for (const QPointer<QObject>& o : adiados)
                    delete o.data();
            },
            Qt::QueuedConnection);
}

TPrazoAtualizacao* TPrazoAtualizacao::Atual() { return atual; }

bool TPrazoAtualizacao::Protegido(const QObject* objeto)
{
    for (const TPrazoAtualizacao* p = atual; p; p = p->FAnterior)
        for (const QObject* o = p->FJanela.data(); o; o = o->parent())
            if (o == objeto)
                return true;
    return false;
}

void TPrazoAtualizacao::RegistrarFalha(const EBancoDados& e)
{
    if (!FFalha)
        FFalha = std::make_unique<EBancoDados>(e);
}

bool TPrazoAtualizacao::DesistirTodas(const EBancoDados& motivo)
{
    for (TPrazoAtualizacao* p = atual; p; p = p->FAnterior)
        p->RegistrarFalha(motivo);
    return atual != nullptr;
}
