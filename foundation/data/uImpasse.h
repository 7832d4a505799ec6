#pragma once
// Deadlocks between workstations. Every transaction that changes stock takes its locks in one
// global order (the load, the orders by code, the volume, the batch rows by code, the balance
// rows), so two of them wait for each other rather than deadlock; what is left (a caller's wider
// transaction, statements outside that order) the server breaks by cancelling one of them with
// SQLSTATE 40P01, which every wrapper keeps (EVexaErro::Impasse). The operations that change
// stock run again then, instead of handing the deadlock to the user.
#include <functional>

constexpr int TentativasImpasse = 3;

// Runs pOperacao; when a deadlock cancelled it, runs it again, up to pTentativas runs in all,
// after a short pause that grows with each run (a WARN line each time). Inside a caller's
// transaction each run starts from a savepoint, so only the failed run goes back and the locks
// it took are given up (the other session goes on); without one, the operation owns its
// transaction and runs whole again. Any other failure, and the last run's deadlock, reach the
// caller unchanged.
void RepetirSeImpasse(const std::function<void()>& pOperacao, int pTentativas = TentativasImpasse);

// The pause before a run again, in milliseconds; tests replace it (empty: back to sleeping).
void DefinirEsperaImpasse(std::function<void(int)> pEspera);
