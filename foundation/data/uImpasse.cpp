#include "foundation/data/uImpasse.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/data/TConexao.h"
#include "foundation/data/TSavepoint.h"
#include "foundation/data/TdmPrincipal.h"
#include "foundation/log/TLoggerSingleton.h"

#include <QRandomGenerator>
#include <QThread>

namespace {

std::function<void(int)>& Espera()
{
    static std::function<void(int)> espera = [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); };
    return espera;
}

// Counts a run that a deadlock would start again while it lasts.
class TRepeticao {
public:
    explicit TRepeticao(bool pRepete) : FRepete(pRepete) { TLoggerSingleton::ContarRepeticaoImpasse(FRepete ? 1 : 0); }
    ~TRepeticao() { TLoggerSingleton::ContarRepeticaoImpasse(FRepete ? -1 : 0); }
    TRepeticao(const TRepeticao&) = delete;
    TRepeticao& operator=(const TRepeticao&) = delete;

private:
    bool FRepete;
};

} // namespace

void DefinirEsperaImpasse(std::function<void(int)> pEspera)
{
    Espera() = pEspera ? std::move(pEspera) : [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); };
}

void RepetirSeImpasse(const std::function<void()>& pOperacao, int pTentativas)
{
    if (dmPrincipal->cntPrincipal.EmTransacao()) {
        // the caller's locks stay held whatever this run does: running it again here would
        // only meet the same deadlock once more; the owner runs the whole transaction again
        TSavepoint ponto;
        pOperacao();
        ponto.Liberar();
        return;
    }
    for (int tentativa = 1;; ++tentativa) {
        try {
            const TRepeticao repeticao(tentativa < pTentativas);
            pOperacao();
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
