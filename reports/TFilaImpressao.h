#pragma once
// The station's CUPS print queues, asked through libcups: whether a queue exists and accepts
// jobs, and sending a finished file as one job whose creation CUPS confirms. Qt's own CUPS
// printing answers neither (its job is sent and forgotten, and a printer name it does not
// know leaves the default queue in place), so a print that never reached the printer was
// reported as printed.
//
// Failures raise EVexaErro with a Portuguese message that ends in "nada foi impresso."; CUPS's
// own words are the log-only detail. A job CUPS created is printed only when CUPS says it
// completed: Acompanhar watches it for a few seconds after it was sent.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

class TFilaImpressao {
public:
    using TOpcoes = QList<QPair<QByteArray, QByteArray>>;

    // What became of a job in the seconds it was watched.
    struct TSituacao {
        enum TFim { Concluido, EmAndamento, Retido };
        TFim Fim = EmAndamento;
        QString Mensagem;   // for the user, unless Concluido
        QString EstadoCups; // CUPS's words on the job and its queue
    };

    // Raises unless the queue (a name, "fila" or "fila/instância") exists, accepts jobs and is
    // not stopped (a paused queue keeps every job it takes).
    static void Verificar(const QString& fila);
    // Sends the file (a PDF) as one job with these options; returns the job's number. Raises
    // when CUPS did not create the job (the queue is gone or refuses jobs, CUPS is down).
    static int Enviar(const QString& fila, const QString& arquivo, const QString& titulo, const TOpcoes& opcoes);
    // Watches a job sent to the queue until CUPS completes it or for 10 seconds at most (the
    // caller's window keeps painting). Raises, with CUPS's state in the message, when CUPS
    // cancels or aborts the job, stops it, or the queue stops with it; returns Retido for a job
    // CUPS holds (it prints when released), EmAndamento when CUPS has not finished it yet.
    static TSituacao Acompanhar(const QString& fila, int trabalho);
    // How long a job is watched: 10 seconds (a test on a loaded machine may wait longer, or
    // less for a job that never ends).
    static void DefinirEspera(int ms);
};
