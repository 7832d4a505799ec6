#pragma once
// The deadline of a refresh that runs by itself: the timer of a dashboard, wall panel or
// monitor. The timed refresh creates one as its first line:
//
//     void TFrmX::Timer1Timer()
//     {
//         const TPrazoAtualizacao prazo(this, PrazoBanco);
//         ...
//
// While it lives, every statement on the program's connections gets at most that long for its
// answer (and a dropped session at most that long, and never more than the short
// reconnection time-out, to be re-established), and the windows keep painting and the timers
// running meanwhile; user input waits until the answer. A statement without an answer in time
// is cancelled and its session dropped, and it raises; any later statement inside the same
// refresh raises that failure again at once, so a refresh fails once per interval and the
// next interval starts afresh (with a new session).
//
// The window given is not destroyed while the refresh runs: a close that happens while a
// statement waits (the main window closing, say) defers the window's deletion, and that of its
// frames, until the scope ends.
#include <QList>
#include <QPointer>

#include <memory>

class EBancoDados;
class QObject;

class TPrazoAtualizacao {
public:
    TPrazoAtualizacao(QObject* janela, int prazoMs);
    ~TPrazoAtualizacao();
    TPrazoAtualizacao(const TPrazoAtualizacao&) = delete;
    TPrazoAtualizacao& operator=(const TPrazoAtualizacao&) = delete;

    int Prazo() const { return FPrazo; }
    // The innermost scope of this thread; null outside a timed refresh.
    static TPrazoAtualizacao* Atual();
    // Whether the object is one that a running timed refresh protects (its window, or a
    // parent of it).
    static bool Protegido(const QObject* objeto);

    // The failure that already ended this refresh's access to the database (null when none).
    const EBancoDados* Falha() const { return FFalha.get(); }
    void RegistrarFalha(const EBancoDados& e);
    // Every timed refresh running now on this thread gives up with `motivo`, whatever it waits
    // for (the user cancelled the wait they run inside); false when none runs.
    static bool DesistirTodas(const EBancoDados& motivo);

private:
    QPointer<QObject> FJanela;
    int FPrazo;
    TPrazoAtualizacao* FAnterior;
    std::unique_ptr<EBancoDados> FFalha;
};
