#pragma once
// Guards a statement whose error the caller swallows inside a transaction: PostgreSQL
// aborts the whole transaction on any error, so the statement runs after a savepoint, and
// leaving the scope without Liberar() (an exception) rolls back to it, leaving the
// transaction usable. Outside a transaction it does nothing.
#include <QString>

class TConexao;

class TSavepoint {
public:
    explicit TSavepoint(TConexao* conexao = nullptr);
    ~TSavepoint();
    TSavepoint(const TSavepoint&) = delete;
    TSavepoint& operator=(const TSavepoint&) = delete;

    void Liberar();

private:
    TConexao* FConexao;
    QString FNome;
};
