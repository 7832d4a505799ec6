#pragma once
// The process-wide daily log: "Log/LogYYYYMMDD.txt" under the executable's folder, one line
// per call, the file opened and closed around every line under one lock.
//
// WARN and ERROR lines are one physical line each (their line breaks become blanks), and a line
// written while a failure is being handled that reports it (holds its message) gets the
// failure's log-only detail appended (" | Detalhe: " + the database's own words, say): the user
// reads the Portuguese message, the log keeps what the server said. An ERROR line written while
// a deadlock is being handled that the operation's owner will run again (uImpasse) is written
// as WARN: no one sees that failure, and a run that then succeeds leaves no ERROR line.
#include "foundation/core/EVexaErro.h"

#include <QString>
#include <QVariant>

#include <atomic>
#include <initializer_list>
#include <mutex>

enum TLogLevel { llDebug = 0, llInfo = 1, llWarn = 2, llError = 3 };

class TLoggerSingleton {
public:
    static TLoggerSingleton* ObterInstancia();

    void RegistrarLog(const QString& psTexto, TLogLevel ALevel);
    void SetLogLevel(TLogLevel ALevel) { FLogLevel.store(ALevel, std::memory_order_relaxed); }
    TLogLevel LogLevel() const { return static_cast<TLogLevel>(FLogLevel.load(std::memory_order_relaxed)); }
    QString LogFilePath() const { return FLogFilePath; }

    static QString NomeNivel(TLogLevel ALevel);
    // The text with each run of line breaks made one blank: how WARN and ERROR lines are written
    // (one physical line per event; DEBUG and INFO lines keep their text as given).
    static QString UmaLinha(const QString& texto);
    // Runs on this thread that a deadlock will start again (the database path's
    // RepetirSeImpasse counts each while it lasts): while there is one, a deadlock's ERROR lines
    // are written as WARN, since the user never sees that failure.
    static void ContarRepeticaoImpasse(int pDelta);
    static bool ImpasseSeraRepetido();
    // Test support: forgets the instance so that the next ObterInstancia builds a new one
    // (with the folder, clock and configuration in force at that moment).
    static void DescartarInstancia();

    TLoggerSingleton(const TLoggerSingleton&) = delete;
    TLoggerSingleton& operator=(const TLoggerSingleton&) = delete;
    ~TLoggerSingleton() = default;

private:
    TLoggerSingleton();
    // The threshold from the configuration; a file that cannot be read gives INFO and its
    // message in *aviso.
    TLogLevel LerNivel(QString* aviso) const;
    bool AbrirArquivo(class QFile& arquivo) const;
    void CriarPastas() const;

    std::atomic<int> FLogLevel{llInfo};
    QString FLogFilePath;
    QString FPasta;
    std::mutex FTrava;
};

void LogDebug(const QString& texto);
void LogInfo(const QString& texto);
void LogWarn(const QString& texto);
void LogError(const QString& texto);
// Fills "%s", "%d" and "%%" from the arguments, in order, then logs at INFO.
void LogInfoFmt(const QString& formato, std::initializer_list<QVariant> args);
// Logs at ERROR, then raises an EVexaErro with exactly that message (called while handling
// another failure, that one is its cause: SQLSTATE and detail go on, and the line carries the
// detail).
[[noreturn]] void LogErrorRaise(const QString& mensagem);
// Raises pMensagem as an E and logs pTexto at ERROR as it goes. The cause (pCausa, or else the
// failure being handled when this is called from a catch block or a routine called from one)
// lends the new failure its SQLSTATE and detail (EVexaErro's cause constructor, the one way a
// cause is carried), and the line carries that detail when pTexto holds pMensagem.
template <class E = EVexaErro>
[[noreturn]] void LogErrorRaiseComo(const QString& pTexto, const QString& pMensagem,
                                    const std::exception* pCausa = nullptr)
{
    if (!pCausa) {
        if (const std::exception_ptr atual = std::current_exception()) {
            try {
                std::rethrow_exception(atual);
            } catch (const std::exception& causa) {
                LogErrorRaiseComo<E>(pTexto, pMensagem, &causa);
            } catch (...) {
            }
        }
    }
    E erro = pCausa ? E(pMensagem, *pCausa) : E(pMensagem);
    QString linha = pTexto;
    const QString detalhe = erro.Detalhe().simplified();
    if (!detalhe.isEmpty() && !pMensagem.isEmpty() && linha.simplified().contains(pMensagem.simplified())
        && !linha.simplified().contains(detalhe))
        linha += QStringLiteral(" | Detalhe: ") + detalhe;
    TLoggerSingleton::ObterInstancia()->RegistrarLog(linha, llError);
    throw erro;
}
// Logs a message that reaches the user (an error box) or is swallowed at ERROR, unless it is
// the one this thread logged at ERROR last (the raising code usually logged it, with or
// without its class prefix): each failure is logged once.
void LogErrorUmaVez(const QString& mensagem);

QString FormatarTexto(const QString& formato, std::initializer_list<QVariant> args);
