#pragma once
// The station's CUPS print queues, asked through libcups: whether a queue exists and accepts
// jobs, and sending a finished file as one job whose creation CUPS confirms. Qt's own CUPS
// printing answers neither (its job is sent and forgotten, and a printer name it does not
// know leaves the default queue in place), so a print that never reached the printer was
// reported as printed.
//
// Failures raise EVexaErro with a Portuguese message that ends in "nada foi impresso."; CUPS's
// own words are the log-only detail.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

class TFilaImpressao {
public:
    using TOpcoes = QList<QPair<QByteArray, QByteArray>>;

    // Raises unless the queue (a name, "fila" or "fila/instância") exists and accepts jobs.
    static void Verificar(const QString& fila);
    // Sends the file (a PDF) as one job with these options; returns the job's number. Raises
    // when CUPS did not create the job (the queue is gone or refuses jobs, CUPS is down).
    static int Enviar(const QString& fila, const QString& arquivo, const QString& titulo, const TOpcoes& opcoes);
};
