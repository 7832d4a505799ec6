/*
 * Routes every reading and setting of the workstation clock through two replaceable function
 * objects held in function-local statics. Agora uses the test source when one is set and otherwise
 * the local clock, and turns either into a wall-clock value. Ajustar calls the test setter or the
 * system call. InstanteLocal goes the other way, from a wall-clock reading to milliseconds since
 * 1970 through mktime.
 */
#include "foundation/text/TRelogio.h"

#include "foundation/text/uDataHora.h"

#include <ctime>

namespace {
TRelogio::TFonte& Fonte()
{
    // A function-local static is built on first use, so a test may set the source before any other
    // static is ready.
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
    // An empty std::function tests false, which is how DefinirFonte with an empty value restores
    // the real clock.
    if (Fonte())
        return ComoParede(Fonte()());
    const QDateTime local = QDateTime::currentDateTime();
    return DataHoraParede(local.date(), local.time());
}

bool TRelogio::Ajustar(const QDateTime& instante)
{
    return Ajuste() ? Ajuste()(instante) : AjustarSistema(instante);
}

void TRelogio::DefinirFonte(TFonte fonte) { Fonte() = std::move(fonte); }
void TRelogio::DefinirAjuste(TAjuste ajuste) { Ajuste() = std::move(ajuste); }

std::optional<qint64> TRelogio::InstanteLocal(const QDateTime& momento)
{
    const QDateTime parede = ComoParede(momento);
    if (!parede.isValid())
        return std::nullopt;
    // The reading as the workstation's local time; mktime also settles a reading that the
    // zone skipped (a day without midnight) or repeats.
    std::tm t{};
    t.tm_year = parede.date().year() - 1900;
    t.tm_mon = parede.date().month() - 1;
    t.tm_mday = parede.date().day();
    t.tm_hour = parede.time().hour();
    t.tm_min = parede.time().minute();
    t.tm_sec = parede.time().second();
    // -1 lets mktime decide whether daylight saving applies to that reading, rather than the
    // caller guessing.
    t.tm_isdst = -1;
    const std::time_t segundos = std::mktime(&t);
    if (segundos == static_cast<std::time_t>(-1))
        return std::nullopt;
    // std::tm holds whole seconds only, so the milliseconds are added afterwards: 10:00:00.250
    // gives segundos * 1000 + 250.
    return static_cast<qint64>(segundos) * 1000 + parede.time().msec();
}

bool TRelogio::AjustarSistema(const QDateTime& instante)
{
    if (!instante.isValid())
        return false;
    const std::optional<qint64> ms = instante.toMSecsSinceEpoch();
    timespec ts{};
    // The instant is split into seconds and nanoseconds: 5250 ms gives tv_sec 5 and tv_nsec
    // 250000000.
    ts.tv_sec = static_cast<time_t>(*ms / 1000);
    ts.tv_nsec = static_cast<long>((*ms % 1000) * 1000000);
    // The system refuses, for example, a caller without the privilege to set the clock; that
    // refusal becomes false.
    return clock_settime(CLOCK_REALTIME, &ts) == 0;
}
