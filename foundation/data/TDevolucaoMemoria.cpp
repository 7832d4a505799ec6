#include "foundation/data/TDevolucaoMemoria.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <malloc.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {
std::atomic<qint64> pendente{0};
std::atomic<int> leituras{0};
std::atomic<qint64> fimUltimaLeitura{0}; // milliseconds of a monotonic clock
std::atomic<bool> agendada{false};
std::atomic<bool> devolvendo{false};
// only on the application's thread
QPointer<QTimer> relogio;
std::function<void()> devolucao;

qint64 AgoraMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void Verificar();

void Armar(qint64 ms)
{
    if (!relogio) {
        relogio = new QTimer(QCoreApplication::instance());
        relogio->setSingleShot(true);
        QObject::connect(relogio, &QTimer::timeout, relogio, [] { Verificar(); });
    }
    relogio->start(static_cast<int>(ms));
}

// The timer's turn: memory goes back only once no fetch has run for the whole wait.
void Verificar()
{
    if (leituras > 0) {
        Armar(TDevolucaoMemoria::EsperaMs);
        return;
    }
    const qint64 desde = AgoraMs() - fimUltimaLeitura;
    if (desde < TDevolucaoMemoria::EsperaMs) {
        Armar(TDevolucaoMemoria::EsperaMs - desde);
        return;
    }
    pendente = 0;
    agendada = false;
    if (devolucao) {
        devolucao();
        return;
    }
#ifdef __GLIBC__
    // Handing a few hundred megabytes back takes the system a while (0.3 s under load): a
    // thread of its own does it, and the windows go on painting meanwhile.
    if (!devolvendo.exchange(true))
        std::thread([] {
            malloc_trim(0);
            devolvendo = false;
        }).detach();
#endif
}
} // namespace

void TDevolucaoMemoria::Liberada(qint64 bytes)
{
    if (bytes <= 0 || pendente.fetch_add(bytes) + bytes < Limiar || agendada.exchange(true))
        return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        agendada = false;
        return;
    }
    QMetaObject::invokeMethod(app, [] { Armar(EsperaMs); }, Qt::QueuedConnection);
}

TDevolucaoMemoria::TLeitura::TLeitura() { ++leituras; }

TDevolucaoMemoria::TLeitura::~TLeitura()
{
    fimUltimaLeitura = AgoraMs();
    --leituras;
}

qint64 TDevolucaoMemoria::Pendente() { return pendente; }

void TDevolucaoMemoria::DefinirDevolucao(std::function<void()> devolver) { devolucao = std::move(devolver); }
