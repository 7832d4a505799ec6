/*
 * Replaceable clock: function-local statics hold the source and setter, and an empty function
 * falls back to the system clock.
 */
#include "foundation/TRelogio.h"

#include <ctime>

namespace {
TRelogio::TFonte& Fonte()
{
    static TRelogio::TFonte f;
    return f;
}
TRelogio::TAjuste& Ajuste()
{
    static TRelogio::TAjuste a;
    return a;
}
} // namespace

QDateTime TRelogio::Agora()
{
    return Fonte() ? Fonte()() : QDateTime::currentDateTime();
}

bool TRelogio::Ajustar(const QDateTime& momento)
{
    return Ajuste() ? Ajuste()(momento) : AjustarSistema(momento);
}

void TRelogio::DefinirFonte(TFonte fonte) { Fonte() = std::move(fonte); }
void TRelogio::DefinirAjuste(TAjuste ajuste) { Ajuste() = std::move(ajuste); }

bool TRelogio::AjustarSistema(const QDateTime& momento)
{
    // An invalid moment leaves the clock untouched.
    if (!momento.isValid())
        return false;
    const qint64 ms = momento.toMSecsSinceEpoch();
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(ms / 1000);
    // The millisecond remainder becomes nanoseconds: 1500 ms gives 1 s and 500000000 ns.
    ts.tv_nsec = static_cast<long>((ms % 1000) * 1000000);
    return clock_settime(CLOCK_REALTIME, &ts) == 0;
}
