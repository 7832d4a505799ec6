#include "foundation/data/uImpasse.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/log/TLoggerSingleton.h"
#include "foundation/data/TSavepoint.h"

#include <QRandomGenerator>
#include <QThread>

namespace {

std::function<void(int)>& Espera()
{
    static std::function<void(int)> espera = [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); };
    return espera;
}

} // namespace

void DefinirEsperaImpasse(std::function<void(int)> pEspera)
{
    Espera() = pEspera ? std::move(pEspera) : [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); };
}

void RepetirSeImpasse(const std::function<void()>& pOperacao, int pTentativas)
{
    for (int tentativa = 1;; ++tentativa) {
        try {
            TSavepoint ponto; // nothing outside a transaction: the operation owns its own
            pOperacao();
            ponto.Liberar();
            return;
        } catch (const EVexaErro& e) {
            if (!e.Impasse() || tentativa >= pTentativas)
                throw;
            LogWarn(QStringLiteral("[Impasse] %1 Nova tentativa (%2 de %3).")
                        .arg(e.Detalhe().isEmpty() ? e.Mensagem() : e.Detalhe())
                        .arg(tentativa + 1)
                        .arg(pTentativas));
        }
        // workstations that deadlocked together do not start again in step
        Espera()(100 * tentativa + static_cast<int>(QRandomGenerator::global()->bounded(100)));
    }
}
