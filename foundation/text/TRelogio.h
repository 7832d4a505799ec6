#pragma once
// The program's view of the workstation clock. Everything that reads "now" or sets the
// clock goes through here, so tests can put the program at 23:59 or watch a clock change
// without touching the machine's real clock.
//
// "Now" is the workstation's local wall-clock reading as a zone-free value (uDataHora), the
// same kind of value the database's date-times arrive as; a source set by a test is read the
// same way. The clock setter takes an instant (a QDateTime of any spec, compared as the
// moment it denotes: the server's clock is an instant, whatever zone either side is in).
#include <QDateTime>
#include <functional>
#include <optional>

class TRelogio {
public:
    using TFonte = std::function<QDateTime()>;
    using TAjuste = std::function<bool(const QDateTime&)>;

    static QDateTime Agora();
    // Sets the workstation clock to an instant; returns whether the system accepted it.
    static bool Ajustar(const QDateTime& instante);

    static void DefinirFonte(TFonte fonte);   // empty restores the real clock
    static void DefinirAjuste(TAjuste ajuste); // empty restores clock_settime

    // The instant (milliseconds since 1970 UTC) that a wall-clock reading stands for in the
    // workstation's zone; none for an invalid value.
    static std::optional<qint64> InstanteLocal(const QDateTime& momento);

private:
    static bool AjustarSistema(const QDateTime& instante);
};
