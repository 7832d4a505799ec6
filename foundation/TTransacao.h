#pragma once
// Transaction scope on a connection (the shared one by default). If a transaction is
// already open the scope joins it and neither commits nor rolls back; otherwise it owns a
// new one: Commit() commits it, and leaving the scope without Commit() (an exception)
// rolls it back.
class TConexao;

class TTransacao {
public:
    explicit TTransacao(TConexao* conexao = nullptr);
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
};
