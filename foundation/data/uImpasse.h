#pragma once
// Deadlocks between workstations. Every transaction that changes stock takes its locks in one
// global order (the load, the orders by code, the volume, the batch rows by code, the balance
// rows), so two of them wait for each other rather than deadlock; what is left (a caller's wider
// transaction, statements outside that order) the server breaks by cancelling one of them with
// SQLSTATE 40P01, which every wrapper keeps (EVexaErro::Impasse). The operations that change
// stock run again then, instead of handing the deadlock to the user.
//
// Only the owner of the transaction can run it again: the other session waits for a lock the
// transaction took before the failed statement, and keeps waiting while the transaction lives.
// So an operation inside a caller's transaction hands the deadlock up at once, and the
// outermost RepetirSeImpasse (the one that owns its transaction) runs the whole of it again.
#include <functional>

constexpr int TentativasImpasse = 3;

// Runs pOperacao. Outside a transaction (the operation owns its own), a deadlock runs it whole
// again, up to pTentativas runs in all, after a short pause that grows with each run (a WARN
// line each time). Inside a caller's transaction it runs once, from a savepoint: any failure
// leaves the caller's transaction as it was before the run and usable, and a deadlock reaches
// the caller at once, for the transaction's owner to run again. Any other failure, and the last
// run's deadlock, reach the caller unchanged.
void RepetirSeImpasse(const std::function<void()>& pOperacao, int pTentativas = TentativasImpasse);

// While this thread runs an operation that a deadlock will start again (a run of
// RepetirSeImpasse owning its transaction, with runs left), the log writes the failure's ERROR
// lines as WARN (TLoggerSingleton::ImpasseSeraRepetido), since the user never sees that failure.

// The pause before a run again, in milliseconds; tests replace it (empty: back to sleeping).
void DefinirEsperaImpasse(std::function<void(int)> pEspera);
