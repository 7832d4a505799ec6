// How long the other workstations wait when one goes silent inside a transaction: its network
// path stops carrying anything (a cable pulled, a switch gone) right after it has locked a row
// that the others change all the time. The figure is the time from the silence to the first
// change another workstation completes, with the sessions as the program makes them (the
// server's side watches the workstation: keepalives and a TCP user time-out, and the limit for
// an idle transaction) and, for comparison, with the settings the program had before (only
// the workstation's side watched the path; a minute for an idle transaction).
//
// It builds its own small network, so that neither the machine's network nor its servers are
// touched: a network namespace holding a throw-away PostgreSQL and the other workstations, a
// second one for the workstation that goes silent, a virtual cable (veth) between them, and the
// silence made by pointing each side's neighbour entry at an address nobody has (the frames
// are dropped, nothing is answered or refused). It needs root (namespaces), and runs where
// scripts/bench runs it, without the large warehouse (one row is all it locks).
//
//   bench_silencio                       the measurement (re-runs itself in the namespaces)
//   bench_silencio --segurar H P [--antigo]   the workstation that locks the row and goes silent
#include "uBench.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>
#include <unistd.h>

namespace {

constexpr int Estacoes = 32;
const QString Rede = QStringLiteral("10.77.0.");
const QString PgBin = QStringLiteral("/usr/lib/postgresql/15/bin/");
constexpr int Porta = 5499;

bool Rodar(const QString& programa, const QStringList& argumentos, QByteArray* saida = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        std::fprintf(stderr, "%s: não terminou\n", qPrintable(programa));
        return false;
    }
    const QByteArray texto = p.readAll();
    if (saida)
        *saida = texto;
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s %s: %s\n", qPrintable(programa), qPrintable(argumentos.join(QLatin1Char(' '))),
                     texto.constData());
        return false;
    }
    return true;
}

TParametrosConexao Sessao(const QString& host, int porta, bool antigo)
{
    TParametrosConexao p;
    p.Host = host;
    p.Porta = porta;
    p.Banco = QStringLiteral("postgres");
    p.Usuario = QStringLiteral("postgres");
    p.TempoConexao = 10;
    if (antigo) {
        // as before: nothing on the server's side but the system's defaults, a minute idle
        p.ServidorVivoOcioso = 0;
        p.ServidorVivoIntervalo = 0;
        p.ServidorVivoTentativas = 0;
        p.ServidorSemConfirmacaoMs = 0;
        p.TempoOciosoTransacao = 60;
    }
    return p;
}

const QString Mudar = QStringLiteral("update trava set n = n + 1 where id = 1");

// The workstation that goes silent: locks the row inside a transaction, says so, and waits.
int Segurar(const QString& host, int porta, bool antigo)
{
    TConexao c(QStringLiteral("cntPrincipal"));
    c.Abrir(Sessao(host, porta, antigo));
    c.IniciarTransacao();
    c.Executar(TComandoSql::Posicional(Mudar, {}));
    std::printf("TRAVADO\n");
    std::fflush(stdout);
    for (;;)
        QThread::sleep(60);
}

// The other workstations: each changes the row in a transaction of its own, again and again;
// the moments of the changes completed are kept.
class TEstacoes {
public:
    explicit TEstacoes(int porta) : FPorta(porta) {}
    ~TEstacoes() { Parar(); }
    void Iniciar()
    {
        for (int i = 0; i < Estacoes; ++i)
            FLinhas.emplace_back([this] { Trabalhar(); });
    }
    void Parar()
    {
        FParar = true;
        for (std::thread& t : FLinhas)
            t.join();
        FLinhas.clear();
    }
    // The first change completed after `desde`, in ms after it; -1 when none by `ate`.
    double PrimeiraDepois(bench::Relogio::time_point desde, bench::Relogio::time_point ate)
    {
        for (;;) {
            {
                std::lock_guard<std::mutex> l(FTrava);
                for (const auto& t : FFeitas)
                    if (t > desde)
                        return std::chrono::duration<double, std::milli>(t - desde).count();
            }
            if (bench::Relogio::now() > ate)
                return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    int Erros() const { return FErros; }

private:
    void Trabalhar()
    {
        TConexao c(QStringLiteral("estacao"));
        try {
            c.Abrir(Sessao(QStringLiteral("127.0.0.1"), FPorta, false));
        } catch (const std::exception& e) {
            ++FErros;
            std::fprintf(stderr, "estação sem sessão: %s\n", e.what());
            return;
        }
        while (!FParar) {
            try {
                c.IniciarTransacao();
                c.Executar(TComandoSql::Posicional(Mudar, {}));
                c.Commit();
                std::lock_guard<std::mutex> l(FTrava);
                FFeitas.push_back(bench::Relogio::now());
            } catch (const std::exception&) {
                ++FErros;
                try {
                    c.Rollback();
                } catch (const std::exception&) {
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    int FPorta;
    std::atomic<bool> FParar{false};
    std::atomic<int> FErros{0};
    std::mutex FTrava;
    std::vector<bench::Relogio::time_point> FFeitas;
    std::vector<std::thread> FLinhas;
};

// Inside the first namespace: the cable, the server, the workstations, the silence.
class TExperimento {
public:
    ~TExperimento() { Desmontar(); }

    bool Montar()
    {
        if (!FPasta.isValid())
            return false;
        // the second namespace: a process that only holds it
        FVizinho.start(QStringLiteral("unshare"), {QStringLiteral("-n"), QStringLiteral("sleep"), QStringLiteral("3600")});
        if (!FVizinho.waitForStarted())
            return false;
        QThread::msleep(300);
        const QString pid = QString::number(FVizinho.processId());
        const QString ip = QStringLiteral("ip");
        if (!Rodar(ip, {"link", "set", "lo", "up"})
            || !Rodar(ip, {"link", "add", "v0", "type", "veth", "peer", "name", "v1", "netns", pid})
            || !Rodar(ip, {"addr", "add", Rede + "1/24", "dev", "v0"}) || !Rodar(ip, {"link", "set", "v0", "up"})
            || !NoVizinho({"ip", "link", "set", "lo", "up"}) || !NoVizinho({"ip", "addr", "add", Rede + "2/24", "dev", "v1"})
            || !NoVizinho({"ip", "link", "set", "v1", "up"}))
            return false;
        // the server, as the postgres user (it refuses root)
        const QString dados = FPasta.path() + QStringLiteral("/dados");
        if (!Rodar(QStringLiteral("chown"), {"postgres", FPasta.path()})
            || !ComoPostgres({PgBin + "initdb", "-D", dados, "-U", "postgres", "--auth=trust", "-E", "UTF8",
                              "--locale=C.UTF-8"}))
            return false;
        QFile hba(dados + QStringLiteral("/pg_hba.conf"));
        if (!hba.open(QIODevice::Append))
            return false;
        hba.write(QStringLiteral("host all all %1/24 trust\n").arg(Rede + "0").toLatin1());
        hba.close();
        FDados = dados;
        if (!ComoPostgres({PgBin + "pg_ctl", "-D", dados, "-w", "-l", FPasta.path() + "/servidor.log", "-o",
                           QStringLiteral("-c listen_addresses='127.0.0.1,%1' -c port=%2 -c unix_socket_directories='%3' "
                                          "-c max_connections=100")
                               .arg(Rede + "1")
                               .arg(Porta)
                               .arg(FPasta.path()),
                           "start"}))
            return false;
        TConexao c(QStringLiteral("preparo"));
        c.Abrir(Sessao(QStringLiteral("127.0.0.1"), Porta, false));
        bench::Executar(c, QStringLiteral("create table trava (id int primary key, n bigint not null)"));
        bench::Executar(c, QStringLiteral("insert into trava values (1, 0)"));
        return true;
    }

    // Seconds from the silence to the first change another workstation completes (NaN when it
    // could not be measured).
    double Medir(bool antigo)
    {
        TEstacoes outras(Porta);
        outras.Iniciar();
        QThread::msleep(1500); // the workstations at work
        QProcess segurando;
        segurando.start(QStringLiteral("nsenter"),
                        QStringList{"-t", QString::number(FVizinho.processId()), "-n", "--",
                                    QCoreApplication::applicationFilePath(), "--segurar", Rede + "1",
                                    QString::number(Porta)}
                            + (antigo ? QStringList{"--antigo"} : QStringList{}));
        if (!segurando.waitForReadyRead(15000) || !segurando.readAll().contains("TRAVADO")) {
            std::fprintf(stderr, "a estação que silencia não travou a linha: %s\n", segurando.readAllStandardError().constData());
            segurando.kill();
            segurando.waitForFinished();
            return std::nan("");
        }
        // the silence: each side sends to a hardware address nobody has
        Silenciar(true);
        const auto inicio = bench::Relogio::now();
        const double ms = outras.PrimeiraDepois(inicio, inicio + std::chrono::seconds(150));
        outras.Parar();
        segurando.kill();
        segurando.waitForFinished();
        Silenciar(false);
        return ms < 0 ? std::nan("") : ms / 1000.0;
    }

private:
    bool NoVizinho(const QStringList& comando)
    {
        return Rodar(QStringLiteral("nsenter"),
                     QStringList{"-t", QString::number(FVizinho.processId()), "-n", "--"} + comando);
    }
    bool ComoPostgres(const QStringList& comando)
    {
        return Rodar(QStringLiteral("runuser"), QStringList{"-u", "postgres", "--"} + comando);
    }
    void Silenciar(bool sim)
    {
        const QString ip = QStringLiteral("ip");
        if (sim) {
            Rodar(ip, {"neigh", "replace", Rede + "2", "lladdr", "02:00:00:00:77:02", "dev", "v0", "nud", "permanent"});
            NoVizinho({"ip", "neigh", "replace", Rede + "1", "lladdr", "02:00:00:00:77:01", "dev", "v1", "nud", "permanent"});
        } else {
            Rodar(ip, {"neigh", "del", Rede + "2", "dev", "v0"});
            NoVizinho({"ip", "neigh", "del", Rede + "1", "dev", "v1"});
        }
    }
    void Desmontar()
    {
        if (!FDados.isEmpty())
            ComoPostgres({PgBin + "pg_ctl", "-D", FDados, "-m", "immediate", "stop"});
        FDados.clear();
        if (FVizinho.state() != QProcess::NotRunning) {
            FVizinho.kill();
            FVizinho.waitForFinished();
        }
    }

    QTemporaryDir FPasta{QStringLiteral("/tmp/vexa_silencio_XXXXXX")};
    QString FDados;
    QProcess FVizinho;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 4 && args[1] == QLatin1String("--segurar"))
        return Segurar(args[2], args[3].toInt(), args.contains(QStringLiteral("--antigo")));

    if (geteuid() != 0)
        return bench::NaoRodou(QStringLiteral("bench_silencio precisa de root (namespaces de rede)"));
    if (!args.contains(QStringLiteral("--dentro"))) {
        // everything below runs in a network namespace of its own
        QProcess filho;
        filho.setProcessChannelMode(QProcess::ForwardedChannels);
        filho.start(QStringLiteral("unshare"),
                    QStringList{"-n", "--", app.applicationFilePath(), "--dentro"});
        filho.waitForFinished(-1);
        return filho.exitStatus() == QProcess::NormalExit ? filho.exitCode() : 1;
    }

    TExperimento experimento;
    if (!experimento.Montar())
        return bench::NaoRodou(QStringLiteral("não foi possível montar a rede e o servidor do experimento"));
    std::printf("  %d estações mudam a mesma linha; uma delas a trava e o caminho dela silencia\n", Estacoes);
    const double agora = experimento.Medir(false);
    const double antes = experimento.Medir(true);
    bench::Figura(QStringLiteral("retomada das outras estações (sessões do programa)"), agora, "s", bench::NoMaximo(15));
    bench::Figura(QStringLiteral("retomada das outras estações (ajustes anteriores)"), antes, "s");
    return 0;
}
