#pragma once
// A session of its own on the test database (plain libpq), for the tests that need a second
// workstation at a chosen moment: it holds a lock, runs a statement that waits, or watches
// whether another session waits for a lock. A thread may use it while the shared connection
// of the program waits in the main thread.
#include <QString>

struct pg_conn;

class TSessaoTeste {
public:
    explicit TSessaoTeste(const QString& pBanco);
    ~TSessaoTeste();
    TSessaoTeste(const TSessaoTeste&) = delete;
    TSessaoTeste& operator=(const TSessaoTeste&) = delete;

    // Runs a statement; a failure raises std::runtime_error with the server's message.
    void Executar(const QString& pSql);
    // The first column of the first row ("" when none).
    QString Valor(const QString& pSql);
    int Pid() const;
    // Whether the session pPid is waiting for a lock, watched from this session for at most
    // pMs milliseconds.
    bool EsperaTrava(int pPid, int pMs = 20000);

private:
    pg_conn* FConexao = nullptr;
};
