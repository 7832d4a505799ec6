#pragma once
// A session with the warehouse database: our stand-in for the ADO and FireDAC connections.
// The session is a Qt QPSQL connection; statements go through its libpq handle, one
// statement per call, with every value bound. "In transaction" is tracked here.
#include "foundation/DataPacket.h"
#include "foundation/TComandoSql.h"

#include <QString>

#include <functional>

struct TParametrosConexao {
    QString Host;
    int Porta = 5432;
    QString Banco;
    QString Usuario;
    QString Senha;
    int TempoConexao = 1500; // seconds
    int TempoComando = 300;  // seconds
};

class TConexao {
public:
    explicit TConexao(const QString& nome);
    ~TConexao();
    TConexao(const TConexao&) = delete;
    TConexao& operator=(const TConexao&) = delete;

    const QString& Nome() const { return FNome; }
    void Abrir(const TParametrosConexao& parametros); // raises EBancoDados when it cannot
    void Fechar();
    bool Aberta() const;
    // Server (host) and database of the open session, as libpq reports them; "" when closed.
    QString Servidor() const;
    QString Banco() const;

    // Runs a statement that returns rows and hands them back as a packet.
    DataPacket Consultar(const TComandoSql& comando);
    // Runs a statement; returns the number of rows it touched.
    int Executar(const TComandoSql& comando);

    bool EmTransacao() const { return FEmTransacao; }
    void IniciarTransacao();
    void Commit();
    void Rollback();
    // Savepoints for statements whose error must be swallowed inside a transaction.
    QString CriarSavepoint();
    void LiberarSavepoint(const QString& nome);
    void VoltarSavepoint(const QString& nome);

    // Called with the statement text (trailing blanks removed) before every statement.
    void DefinirAoExecutar(std::function<void(const QString&)> f) { FAoExecutar = std::move(f); }

private:
    struct TPrivado;
    TPrivado* d;
    QString FNome;
    bool FEmTransacao = false;
    int FSavepoints = 0;
    std::function<void(const QString&)> FAoExecutar;

    void Comando(const QString& sql);
    // A session the server dropped is opened again, outside a transaction only.
    void RestabelecerSessao();
    void AntesDeExecutar(const TComandoSql& comando);
    void PrepararSessao();
};
