#pragma once
// Every command and timer slot of a window runs through here: an exception never crosses
// the event loop. The message is shown in an error box, or only written to the log where a
// screen refreshes by itself and must not pile boxes up.
#include <functional>

class TGuardaComando {
public:
    // Runs f; shows an exception's message in an error box. False when f raised.
    static bool Executar(const std::function<void()>& f);
    // Runs f; writes an exception's message to the log at ERROR only.
    static bool ExecutarRegistrando(const std::function<void()>& f);
};
