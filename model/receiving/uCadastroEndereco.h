#pragma once
// Shared steps of the registers the addresses point to (storage sectors, address types).
#include <QString>
#include <QStringList>

class THistorico;

// How one register's delete reads: its statements (":pCodigo" bound to the code) and texts.
struct TExclusaoSemEnderecos {
    QString Classe;          // log prefix
    QString Observacao;      // audit remark
    QString ContarEnderecos; // counts the addresses that use the code, as "TotReg"
    QString LogVinculo;      // logged at ERROR when some address uses it
    QString ErroVinculo;     // the cause raised then (the log keeps it as a warning)
    QStringList Excluir;     // the delete
    QString NadaExcluido;    // the cause raised when the delete found no row
    QString MensagemVinculo; // what the caller gets for any failure (logged at ERROR too)
};

// Deletes a register that no address uses, with its audit record, in one transaction (joining
// an open one). Counting the addresses and deleting only when there are none is the rule every
// such register keeps; any failure (links, nothing deleted, a lost connection) rolls back and
// raises pExclusao.MensagemVinculo.
void ExcluirSemEnderecos(int pCodigo, THistorico& pHistorico, const TExclusaoSemEnderecos& pExclusao);
