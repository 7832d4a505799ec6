#pragma once
// A TCP relay on the loopback address, in a thread of its own, between the program and the
// test's PostgreSQL: it forwards both ways until told to hold (then it keeps what arrives,
// answers nothing and accepts no new connection, as a network path that hangs), and forwards
// again, what it held included, when told to go on.
#include <QString>

#include <atomic>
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
    void Soltar() { FSegurando = false; }

private:
    void Rodar();
    int ConectarDestino() const;

    QString FHostDestino;
    int FPortaDestino;
    int FEscuta = -1;
    int FPorta = 0;
    std::atomic<bool> FSegurando{false};
    std::atomic<qint64> FSoltarEm{0}; // msecs since the epoch
    std::atomic<bool> FParar{false};
    std::thread FLinha;
};
