/*
 * Runs a loopback TCP relay on its own thread. The constructor binds a listening socket on a
 * system-chosen port and starts Rodar, which polls the listener and each client/server pair with a
 * 20 ms timeout and copies bytes between them. The test thread steers it only through atomics and,
 * for the mark and side, FTrava. Segurar stops all polling, and Reter arms a per-side hold that
 * Rodar picks up at the top of its next turn; both end at FSoltarEm or on Soltar. The destructor
 * stops and joins the thread before closing the listener.
 */
#include "support/TReleTcp.h"

#include <QDateTime>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <vector>

namespace {
// send may take fewer than n bytes, so this loops. MSG_NOSIGNAL turns a closed peer into an error
// return instead of a SIGPIPE. Returns false on the first error or zero-byte send.
bool EnviarTudo(int fd, const char* dados, ssize_t n)
{
    while (n > 0) {
        const ssize_t e = ::send(fd, dados, static_cast<size_t>(n), MSG_NOSIGNAL);
        if (e <= 0)
            return false;
        dados += e;
        n -= e;
    }
    return true;
}
} // namespace

TReleTcp::TReleTcp(const QString& hostDestino, int portaDestino) : FHostDestino(hostDestino), FPortaDestino(portaDestino)
{
    FEscuta = ::socket(AF_INET, SOCK_STREAM, 0);
    const int sim = 1;
    ::setsockopt(FEscuta, SOL_SOCKET, SO_REUSEADDR, &sim, sizeof sim);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    if (::bind(FEscuta, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(FEscuta, 64) != 0)
        throw std::runtime_error("relé: não consegui escutar em 127.0.0.1");
    socklen_t t = sizeof a;
    ::getsockname(FEscuta, reinterpret_cast<sockaddr*>(&a), &t);
    FPorta = ntohs(a.sin_port);
    // Started last, once FEscuta and FPorta are set, because Rodar uses them.
    FLinha = std::thread([this] { Rodar(); });
}

TReleTcp::~TReleTcp()
{
    // Rodar checks FParar on each turn, so join returns soon. The listener is closed only after
    // the thread has stopped using it.
    FParar = true;
    FLinha.join();
    ::close(FEscuta);
}

void TReleTcp::Segurar(int segurancaMs)
{
    FSoltarEm = QDateTime::currentMSecsSinceEpoch() + segurancaMs;
    FSegurando = true;
}

void TReleTcp::SegurarRespostas(const QByteArray& aposEnvio, int segurancaMs) { Reter(1, aposEnvio, segurancaMs); }

void TReleTcp::SegurarPedidos(const QByteArray& aPartirDe, int segurancaMs) { Reter(2, aPartirDe, segurancaMs); }

void TReleTcp::Reter(int lado, const QByteArray& marca, int segurancaMs)
{
    {
        std::lock_guard<std::mutex> l(FTrava);
        FAposEnvio = marca;
        FLadoRetido = lado;
    }
    // FRetida is cleared so the caller does not read a true left over from an earlier hold before
    // Rodar recomputes it.
    FRetida = false;
    FSoltarEm = QDateTime::currentMSecsSinceEpoch() + segurancaMs;
    FRetendo = true;
    FNovaRetencao = true;
    // in force before the caller sends anything more: the relay's thread takes it at the top of
    // its next turn, after what it was forwarding
    while (FNovaRetencao && !FParar)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

int TReleTcp::ConectarDestino() const
{
    addrinfo dica{};
    dica.ai_socktype = SOCK_STREAM;
    addrinfo* lista = nullptr;
    if (::getaddrinfo(FHostDestino.toUtf8().constData(), QByteArray::number(FPortaDestino).constData(), &dica, &lista) != 0)
        return -1;
    int fd = -1;
    for (addrinfo* a = lista; a && fd < 0; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (fd >= 0 && ::connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ::freeaddrinfo(lista);
    return fd;
}

void TReleTcp::Rodar()
{
    struct TPar {
        int cliente, destino;
        bool vigia = false; // a side is held once its client sends `marca`
        int retido = 0;     // the side held: 1 the server's answers, 2 the client's requests
        QByteArray visto;   // the end of what its client sent, where `marca` may begin
        QByteArray pendente; // the client's request held (2), from `marca` on
    };
    std::vector<TPar> pares;
    QByteArray marca;
    int lado = 0;
    char buffer[65536];
    while (!FParar) {
        // Holds end by themselves at FSoltarEm. For example, Segurar(500) called at 10000 ms ends
        // on the first turn at or after 10500.
        if ((FSegurando || FRetendo) && QDateTime::currentMSecsSinceEpoch() >= FSoltarEm) {
            FSegurando = false;
            FRetendo = false;
        }
        if (FNovaRetencao.exchange(false)) {
            {
                std::lock_guard<std::mutex> l(FTrava);
                marca = FAposEnvio.toLower();
                lado = FLadoRetido;
            }
            for (TPar& p : pares) {
                // With a mark, each open pair watches its client's data for it. With an empty
                // mark, the side is held at once, but only on the pairs open now.
                p.vigia = !marca.isEmpty();
                p.retido = marca.isEmpty() ? lado : 0;
                p.visto.clear();
            }
        }
        // Once no hold is in force, held requests go to the server first, which keeps their order.
        if (!FRetendo)
            for (TPar& p : pares) {
                p.vigia = false;
                p.retido = 0;
                if (!p.pendente.isEmpty()) {
                    EnviarTudo(p.destino, p.pendente.constData(), p.pendente.size());
                    p.pendente.clear();
                }
            }
        bool retida = false;
        for (const TPar& p : pares) {
            pollfd f{p.destino, POLLIN, 0};
            if ((p.retido == 1 && ::poll(&f, 1, 0) > 0) || !p.pendente.isEmpty())
                retida = true;
        }
        FRetida = retida;
        const bool segurando = FSegurando;
        std::vector<pollfd> fds;
        if (!segurando) {
            fds.push_back({FEscuta, POLLIN, 0});
            for (const TPar& p : pares) {
                // A held side is polled with no events, so its bytes stay in the socket buffer.
                // Under Segurar nothing is polled, not even the listener, and the loop just
                // sleeps.
                fds.push_back({p.cliente, static_cast<short>(p.retido == 2 ? 0 : POLLIN), 0});
                fds.push_back({p.destino, static_cast<short>(p.retido == 1 ? 0 : POLLIN), 0});
            }
        }
        if (fds.empty()) {
            ::usleep(20000);
            continue;
        }
        if (::poll(fds.data(), fds.size(), 20) <= 0)
            continue;
        std::vector<TPar> vivos;
        for (size_t i = 0; i < pares.size(); ++i) { // the pairs that were polled
            TPar& p = pares[i];
            bool aberto = true;
            for (int sentido = 0; sentido < 2 && aberto; ++sentido) {
                // fds[0] is the listener; pair i has its client at 1+2i and its server at 2+2i.
                // Pairs accepted below are added only after this loop.
                const pollfd& f = fds[1 + 2 * i + static_cast<size_t>(sentido)];
                if (!(f.revents & (POLLIN | POLLHUP | POLLERR)) || p.retido == (sentido == 0 ? 2 : 1))
                    continue;
                const ssize_t n = ::recv(f.fd, buffer, sizeof buffer, 0);
                if (sentido == 0 && p.vigia && n > 0) {
                    // Only the last marca.size() bytes are kept between reads, so a mark split
                    // across two chunks is still found. Both sides are lower-cased, which makes
                    // the match case-insensitive.
                    p.visto = (p.visto + QByteArray(buffer, static_cast<qsizetype>(n))).toLower();
                    if (p.visto.contains(marca)) {
                        p.vigia = false;
                        p.retido = lado;
                        if (lado == 2) { // this request and what follows stay here
                            // This chunk becomes the held request and is not forwarded. With
                            // retido 2, the client is not read again until release.
                            p.pendente = QByteArray(buffer, static_cast<qsizetype>(n));
                            continue;
                        }
                    } else {
                        p.visto = p.visto.right(marca.size());
                    }
                }
                // A closed peer (zero bytes), a recv error or a failed send drops the pair.
                aberto = n > 0 && EnviarTudo(sentido == 0 ? p.destino : p.cliente, buffer, n);
            }
            if (aberto) {
                vivos.push_back(p);
            } else {
                ::close(p.cliente);
                ::close(p.destino);
            }
        }
        if (fds[0].revents & POLLIN) {
            const int cliente = ::accept(FEscuta, nullptr, nullptr);
            if (cliente >= 0) {
                const int destino = ConectarDestino();
                if (destino < 0)
                    ::close(cliente);
                else // a new session is watched for the request, never held at once
                    vivos.push_back({cliente, destino, FRetendo && !marca.isEmpty()});
            }
        }
        pares = vivos;
    }
    for (const TPar& p : pares) {
        ::close(p.cliente);
        ::close(p.destino);
    }
}
