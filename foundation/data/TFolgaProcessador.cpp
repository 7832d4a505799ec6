/*
 * Decides whether a processor is free, sharing the answer through atomics. Livre returns an answer
 * fixed by Fixar if there is one. Otherwise at most one caller a second reads the kernel's
 * processor pressure, or the load average where the kernel has none, and passes it to LivreDe. The
 * result is stored for the other callers in between.
 */
#include "foundation/data/TFolgaProcessador.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// 0 ask the system, 1 fixed free, 2 fixed busy
std::atomic<int> fixada{0};
// Returned by callers that do not query. It stays true until the first query stores an answer.
std::atomic<bool> ultima{true};
std::atomic<long long> proximaConsulta{0}; // steady clock, nanoseconds

long long Agora()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

bool TFolgaProcessador::LivreDe(const QByteArray& pressao, double carga, int processadores)
{
    // "some avg10=1.23 avg60=... total=..." on the first line
    const int i = pressao.indexOf("some avg10=");
    if (i >= 0) {
        // 11 is the length of "some avg10=". For example, "some avg10=3.50 avg60" gives 3.50,
        // which is free because it is under PressaoMaxima.
        const int inicio = i + 11;
        int fim = inicio;
        while (fim < pressao.size() && pressao[fim] != ' ' && pressao[fim] != '\n')
            ++fim;
        bool ok = false;
        const double valor = pressao.mid(inicio, fim - inicio).toDouble(&ok);
        if (ok)
            return valor < PressaoMaxima;
    }
    // Reached when there is no pressure text or it fails to parse. With 8 processors, free while
    // the load is under 4. A zero count counts as one processor.
    return carga < 0.5 * std::max(1, processadores);
}

bool TFolgaProcessador::Livre()
{
    if (const int f = fixada.load(std::memory_order_relaxed))
        return f == 1;
    const long long agora = Agora();
    // Only the caller whose compare_exchange moves the deadline one second ahead queries the
    // system. Callers that lose the race return the last answer.
    long long proxima = proximaConsulta.load(std::memory_order_relaxed);
    // one caller asks the system; the others take the last answer meanwhile
    if (agora < proxima || !proximaConsulta.compare_exchange_strong(proxima, agora + 1000000000LL))
        return ultima.load(std::memory_order_relaxed);
    QByteArray pressao;
    QFile arquivo(QStringLiteral("/proc/pressure/cpu"));
    if (arquivo.open(QIODevice::ReadOnly))
        pressao = arquivo.read(256);
    double carga = 0;
    // A failed load-average read leaves carga at 0, which counts as free.
    if (pressao.isEmpty() && getloadavg(&carga, 1) != 1)
        carga = 0;
    const bool livre = LivreDe(pressao, carga, static_cast<int>(std::thread::hardware_concurrency()));
    ultima.store(livre, std::memory_order_relaxed);
    return livre;
}

void TFolgaProcessador::Fixar(std::optional<bool> livre)
{
    fixada.store(livre ? (*livre ? 1 : 2) : 0, std::memory_order_relaxed);
    // Clearing the deadline makes the next call after unfixing query the system at once.
    proximaConsulta.store(0, std::memory_order_relaxed);
}
