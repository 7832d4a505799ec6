#pragma once
// A database session of its own (plain libpq) on a test database, for tests that run two or
// more sessions at once with a chosen interleaving: one holds a transaction open while another
// runs into it.
#include <QString>

struct pg_conn;

class TSessaoTeste {
public:
    explicit TSessaoTeste(const QString& pBanco);
    ~TSessaoTeste();
    TSessaoTeste(const TSessaoTeste&) = delete;
    TSessaoTeste& operator=(const TSessaoTeste&) = delete;

    // Runs pSql (one or more statements); throws std::runtime_error with the server's message.
    void Executar(const QString& pSql);
    // The first value of the first row of pSql, as text ("" for none or NULL).
    QString Valor(const QString& pSql);
    int Pid() const;

    // Two sessions in a chosen interleaving: pPrimeira runs in a transaction left open, then
    // pSegunda runs in a transaction of its own on another thread; once the second waits for a
    // lock (or has finished) the first commits. Esperou tells whether the second waited; Erro is
    // the second's error ("" when it committed).
    struct TIntercalacao {
        bool Esperou = false;
        QString Erro;
    };
    static TIntercalacao Intercalar(const QString& pBanco, const QString& pPrimeira, const QString& pSegunda);
    // Waits until the session pPid waits for a lock (at most 10 s); false when it never did.
    bool EsperandoTrava(int pPid);

private:
    pg_conn* FConexao = nullptr;
};
