#pragma once
// Transaction scope on a connection (the shared one by default). If a transaction is
// already open the scope joins it and neither commits nor rolls back; otherwise it owns a
// new one: Commit() commits it, and leaving the scope without Commit() (an exception)
// rolls it back.
//
// An operation that must leave a caller's transaction as it found it when it fails (the stock
// movement: every balance back as it was, the caller deciding what follows) opens its scope
// with TTransacao::PontoDeSalvamento: joining a caller's transaction it takes a savepoint at
// its start, Commit() releases it, and leaving the scope without Commit() rolls back to it, so
// the caller's transaction stays usable and keeps what it did before. Its own transaction it
// commits or rolls back as any scope.
#include <QString>

class TConexao;

class TTransacao {
public:
    enum TAoJuntar { Juntar, PontoDeSalvamento };

    explicit TTransacao(TConexao* conexao = nullptr, TAoJuntar aoJuntar = Juntar);
    explicit TTransacao(TAoJuntar aoJuntar) : TTransacao(nullptr, aoJuntar) {}
    ~TTransacao();
    TTransacao(const TTransacao&) = delete;
    TTransacao& operator=(const TTransacao&) = delete;

    bool Propria() const { return FPropria; }
    void Commit();
    void Rollback();

private:
    TConexao* FConexao;
    bool FPropria = false;
    bool FConcluida = false;
    QString FSavepoint; // taken in a caller's transaction (PontoDeSalvamento)
};
