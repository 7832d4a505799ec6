#pragma once
// The program's view of the workstation clock. Everything that reads "now" or sets the
// clock goes through here, so tests can put the program at 23:59 or watch a clock change
// without touching the machine's real clock.
#include <QDateTime>
#include <functional>

class TRelogio {
public:
    using TFonte = std::function<QDateTime()>;
    using TAjuste = std::function<bool(const QDateTime&)>;

    static QDateTime Agora();
    // Sets the workstation clock; returns whether the system accepted it.
    static bool Ajustar(const QDateTime& momento);

    static void DefinirFonte(TFonte fonte);   // empty restores the real clock
    static void DefinirAjuste(TAjuste ajuste); // empty restores clock_settime

private:
    static bool AjustarSistema(const QDateTime& momento);
};
