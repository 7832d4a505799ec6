#pragma once
// Fixtures of the printable report tests: rows as the picking indicator and the re-check
// report hand them over, programs that are not ours to read the files back, and the folder
// of the screenshots.
#include "foundation/data/DataPacket.h"
#include "support/TAmbienteTeste.h" // PastaTelas
#include "support/uProcessoTeste.h"  // Executar, Python

#include <QDateTime>
#include <QString>
#include <QStringList>

struct TLinhaSeparacao {
    int CdUsuario;
    QString NmUsuario;
    QString Data; // "yyyy-mm-dd"
    int QtSolicitada, QtAtendida;
    QTime Inicio, Termino;
    int QtVol;
    QString HrTrab;
};

// Rows with the columns of the picking indicator's analytic search (no IndSepUnHora,
// IndSepUnErro, UnidHr or VolHora).
DataPacket PacoteSeparacao(const QList<TLinhaSeparacao>& linhas);
// n rows of made-up pickers, for page counts.
DataPacket PacoteSeparacao(int n);

struct TLinhaReconferencia {
    QDateTime DtSaida;
    qint64 CdVolume;
    int Conferido, Reconferido, ItensConf, ItensReconf, UnidConf, UnidReconf, VolErro, ItensErro;
};
// Rows with the columns of the re-check report's search.
DataPacket PacoteReconferencia(const QList<TLinhaReconferencia>& linhas);

