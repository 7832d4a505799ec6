#pragma once
// A TCP relay on the loopback address, in a thread of its own, between the program and the
// test's PostgreSQL: it forwards both ways until told to hold (then it keeps what arrives,
// answers nothing and accepts no new connection, as a network path that hangs), and forwards
// again, what it held included, when told to go on. It can also hold only the server's answers
// on the sessions open now (a slow path back to one workstation), from a chosen request on,
// while everything else goes through.
#include <QByteArray>
#include <QString>

#include <atomic>
#include <mutex>
#include <thread>

class TReleTcp {
public:
    TReleTcp(const QString& hostDestino, int portaDestino);
    ~TReleTcp();
    TReleTcp(const TReleTcp&) = delete;
    TReleTcp& operator=(const TReleTcp&) = delete;

    int Porta() const { return FPorta; } // on 127.0.0.1
    // Holds the path. It lets go by itself after the safety time, so that a program that
    // would wait for ever fails its test instead of hanging it.
    void Segurar(int segurancaMs = 60000);
    // Holds what the server sends on a session once its client has sent `aposEnvio`, on the
    // sessions open now and on new ones; when empty, at once on the sessions open now only. The
    // clients' requests, and new sessions until they send it, go through.
    void SegurarRespostas(const QByteArray& aposEnvio = {}, int segurancaMs = 60000);
    // Holds what a client sends from the request holding `aPartirDe` on (that request is not
    // delivered while held), on the sessions open now and on new ones.
    void SegurarPedidos(const QByteArray& aPartirDe, int segurancaMs = 60000);
    // Whether a held session has an answer of the server, or a request, waiting in the relay.
    bool RespostaRetida() const { return FRetida; }
    void Soltar()
    {
        FSegurando = false;
        FRetendo = false;
    }

private:
    void Rodar();
    void Reter(int lado, const QByteArray& marca, int segurancaMs);
    int ConectarDestino() const;

    QString FHostDestino;
    int FPortaDestino;
    int FEscuta = -1;
    int FPorta = 0;
    std::atomic<bool> FSegurando{false};
    std::atomic<qint64> FSoltarEm{0}; // msecs since the epoch
    std::atomic<bool> FParar{false};
    std::atomic<bool> FRetendo{false};
    std::atomic<bool> FNovaRetencao{false};
    std::atomic<bool> FRetida{false};
    std::mutex FTrava;
    QByteArray FAposEnvio;
    int FLadoRetido = 0;
    std::thread FLinha;
};
