#include "support/TReleTcp.h"

#include <QDateTime>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

namespace {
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
    FLinha = std::thread([this] { Rodar(); });
}

TReleTcp::~TReleTcp()
{
    FParar = true;
    FLinha.join();
    ::close(FEscuta);
}

void TReleTcp::Segurar(int segurancaMs)
{
    FSoltarEm = QDateTime::currentMSecsSinceEpoch() + segurancaMs;
    FSegurando = true;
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
    };
    std::vector<TPar> pares;
    char buffer[65536];
    while (!FParar) {
        if (FSegurando && QDateTime::currentMSecsSinceEpoch() >= FSoltarEm)
            FSegurando = false;
        const bool segurando = FSegurando;
        std::vector<pollfd> fds;
        if (!segurando) {
            fds.push_back({FEscuta, POLLIN, 0});
            for (const TPar& p : pares) {
                fds.push_back({p.cliente, POLLIN, 0});
                fds.push_back({p.destino, POLLIN, 0});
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
            const TPar& p = pares[i];
            bool aberto = true;
            for (int lado = 0; lado < 2 && aberto; ++lado) {
                const pollfd& f = fds[1 + 2 * i + static_cast<size_t>(lado)];
                if (!(f.revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                const ssize_t n = ::recv(f.fd, buffer, sizeof buffer, 0);
                aberto = n > 0 && EnviarTudo(lado == 0 ? p.destino : p.cliente, buffer, n);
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
                else
                    vivos.push_back({cliente, destino});
            }
        }
        pares = vivos;
    }
    for (const TPar& p : pares) {
        ::close(p.cliente);
        ::close(p.destino);
    }
}
