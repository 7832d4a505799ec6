#pragma once
// A CUPS scheduler of the test's own: Debian's cupsd (cups-daemon) with a configuration in a
// scratch folder, listening only on a socket there, so that print tests meet real queues and
// never the station's CUPS. The process's libcups, Qt's print support and the CUPS commands
// the test runs all talk to it (CUPS_SERVER, set before anything asks CUPS). Queues are raw and
// write each job's data to a file (a small backend of the test), read back with poppler.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TCupsTeste {
public:
    TCupsTeste();
    ~TCupsTeste();
    TCupsTeste(const TCupsTeste&) = delete;
    TCupsTeste& operator=(const TCupsTeste&) = delete;

    // Empty when the scheduler answers; otherwise why it does not.
    const QString& Erro() const { return FErro; }

    // A queue that accepts jobs and writes each one to Saida(nome); `padrao` makes it the
    // default queue.
    void CriarFila(const QString& nome, bool padrao = false);
    // A queue whose backend fails every job ("ERROR: ..." and exit 1): CUPS then follows the
    // queue's error policy, "abort-job" (the job is aborted) or "stop-printer" (the queue stops
    // and keeps the job pending).
    void CriarFilaComFalha(const QString& nome, const QString& politica);
    // A queue whose backend holds each job printing until Liberar(nome): a printer that takes
    // its time.
    void CriarFilaLenta(const QString& nome);
    void Liberar(const QString& nome);
    void Rejeitar(const QString& nome, const QString& motivo); // cupsreject -r
    void Pausar(const QString& nome, const QString& motivo);   // cupsdisable -r
    void Remover(const QString& nome);                         // lpadmin -x
    void Parar(); // the scheduler ends: CUPS is down
    // The file the last job of the queue was written to.
    QString Saida(const QString& nome) const;
    // Waits until no job is pending or printing; false past the time given.
    bool AguardarTrabalhos(int ms = 120000) const;
    // Every job the scheduler holds (done or not), one "fila-n" per entry.
    QStringList Trabalhos() const;
    // Runs a CUPS command (lpadmin, cupsreject, lpstat ...) against this scheduler.
    QString Comando(const QString& programa, const QStringList& argumentos) const;

private:
    QTemporaryDir FPasta;
    QProcess FCupsd;
    QString FErro;
};
