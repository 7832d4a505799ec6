#pragma once
// Helpers shared by the benchmarks: timing and medians, the figures for the closing table of
// scripts/bench, the large demo warehouse's connection (scripts/bench: PG* environment
// variables, database vexawms_grande), and runs of several stock sessions at once
// (tests/ferramentas/vexa_sessao_estoque, built beside the benchmarks).
#include "foundation/data/TComandoSql.h"
#include "foundation/data/TConexao.h"
#include "foundation/data/TConexoes.h"
#include "foundation/config/TAmbiente.h"
#include "foundation/data/TDataModules.h"
#include "foundation/text/TRelogio.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QEvent>
#include <QDir>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include <unistd.h>

namespace bench {

// Before the application object: the embedded browser runs here (as root without its sandbox)
// and shares its graphics contexts.
inline void PrepararNavegador()
{
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

using Relogio = std::chrono::steady_clock;

inline double Ms(Relogio::time_point desde)
{
    return std::chrono::duration<double, std::milli>(Relogio::now() - desde).count();
}

inline double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

inline void Imprimir(const char* nome, std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    std::printf("  %-34s mediana %8.1f ms   melhor %8.1f ms   pior %8.1f ms\n", nome, v[v.size() / 2], v.front(), v.back());
}

// The goal of a figure: at most, at least, or none (a figure given for comparison).
struct TMeta {
    enum TSentido { Nenhuma, NoMaximo, NoMinimo };
    TSentido Sentido = Nenhuma;
    double Valor = 0;
    bool Atingida(double v) const
    {
        return Sentido == Nenhuma || (std::isfinite(v) && (Sentido == NoMaximo ? v <= Valor : v >= Valor));
    }
};
inline TMeta NoMaximo(double v) { return {TMeta::NoMaximo, v}; }
inline TMeta NoMinimo(double v) { return {TMeta::NoMinimo, v}; }
inline TMeta SemMeta() { return {}; }

// Resident memory in kB of a process (VmRSS; this one by default), 0 when unreadable.
inline long MemoriaResidenteKb(const QString& pid = QStringLiteral("self"))
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& linha : f.readAll().split('\n'))
        if (linha.startsWith("VmRSS:"))
            return linha.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

// Where the resident memory lies (kB): the allocator's heap, other anonymous memory (mapped
// blocks, thread stacks, the embedded browser's own allocator) and files mapped in (the
// program's and its libraries' code and data).
struct TMemoriaResidente {
    long Heap = 0, Anonima = 0, Arquivos = 0;
    std::map<QByteArray, long> PorArquivo; // kB resident of each file mapped in
};

// The file whose resident part grew the most from antes to depois, as "name +N kB" (empty when none grew).
inline QByteArray ArquivoQueMaisCresceu(const TMemoriaResidente& antes, const TMemoriaResidente& depois)
{
    QByteArray nome;
    long maior = 0;
    for (const auto& [arquivo, kb] : depois.PorArquivo) {
        const auto a = antes.PorArquivo.find(arquivo);
        const long cresceu = kb - (a == antes.PorArquivo.end() ? 0 : a->second);
        if (cresceu > maior) {
            maior = cresceu;
            nome = arquivo.mid(arquivo.lastIndexOf('/') + 1);
        }
    }
    return nome.isEmpty() ? nome : nome + " +" + QByteArray::number(maior) + " kB";
}

inline TMemoriaResidente MemoriaResidenteDetalhe()
{
    TMemoriaResidente m;
    QFile f(QStringLiteral("/proc/self/smaps"));
    if (!f.open(QIODevice::ReadOnly))
        return m;
    enum { Heap, Anonima, Arquivo } tipo = Anonima;
    QByteArray caminho;
    for (const QByteArray& linha : f.readAll().split('\n')) {
        if (linha.isEmpty())
            continue;
        const QList<QByteArray> partes = linha.simplified().split(' ');
        if (!partes.first().endsWith(':')) {
            // the head of a mapping: "start-end perms offset dev inode [path]"
            caminho = partes.size() > 5 ? partes[5] : QByteArray();
            tipo = caminho == "[heap]" ? Heap : (caminho.startsWith('/') ? Arquivo : Anonima);
        } else if (partes.first() == "Rss:" && partes.size() > 1) {
            const long kb = partes[1].toLong();
            (tipo == Heap ? m.Heap : tipo == Arquivo ? m.Arquivos : m.Anonima) += kb;
            if (tipo == Arquivo)
                m.PorArquivo[caminho] += kb;
        }
    }
    return m;
}

// Lets the event loop run for so many milliseconds (timers, deferred deletions, posted calls).
inline void ProcessarEventos(int ms)
{
    QElapsedTimer relogio;
    relogio.start();
    while (!relogio.hasExpired(ms)) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        usleep(10000);
    }
}

// The machine's load average of the last minute, as /proc/loadavg gives it ("?" when unreadable).
inline QByteArray CargaMaquina()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("?");
    return f.readAll().split(' ').value(0, QByteArrayLiteral("?"));
}

inline QByteArray TextoNumero(double v)
{
    if (!std::isfinite(v))
        return QByteArrayLiteral("-");
    const double a = std::fabs(v);
    return QByteArray::number(v, 'f', a >= 100 ? 0 : (a >= 10 ? 1 : 3));
}

// One figure of a benchmark: printed, and added to the closing table of scripts/bench (the file
// named by VEXA_BENCH_FIGURAS, one tab-separated line: benchmark, figure, value and unit, goal,
// met, load average). A missed goal is a result like any other: it goes to the table and the
// benchmark still ends with 0; only a benchmark that cannot run ends otherwise. Returns whether
// the goal was met.
inline bool Figura(const QString& nome, double valor, const char* unidade, const TMeta& meta = {})
{
    const bool atingida = meta.Atingida(valor);
    const QByteArray medido = TextoNumero(valor) + ' ' + unidade;
    QByteArray alvo = "-";
    if (meta.Sentido != TMeta::Nenhuma)
        alvo = QByteArray(meta.Sentido == TMeta::NoMaximo ? "<= " : ">= ") + TextoNumero(meta.Valor) + ' ' + unidade;
    const QByteArray situacao = meta.Sentido == TMeta::Nenhuma ? "-" : (atingida ? "sim" : "NÃO");
    const QByteArray carga = CargaMaquina();
    std::printf("  figura: %s = %s (meta %s: %s; carga %s)\n", nome.toUtf8().constData(), medido.constData(), alvo.constData(),
                situacao.constData(), carga.constData());
    std::fflush(stdout);
    const QString arquivo = qEnvironmentVariable("VEXA_BENCH_FIGURAS");
    if (!arquivo.isEmpty()) {
        QFile f(arquivo);
        if (f.open(QIODevice::WriteOnly | QIODevice::Append)) {
            QByteArray linha = QByteArray(program_invocation_short_name) + '\t' + nome.simplified().toUtf8() + '\t' + medido
                               + '\t' + alvo + '\t' + situacao + '\t' + carga + '\n';
            f.write(linha);
        }
    }
    return atingida;
}

// A benchmark that cannot run: the reason on the error output, and the exit code that tells
// scripts/bench so.
inline int NaoRodou(const QString& motivo)
{
    std::fprintf(stderr, "%s\n", qPrintable(motivo));
    return 1;
}

inline TParametrosConexao ParametrosDoAmbiente()
{
    TParametrosConexao p;
    p.Host = qEnvironmentVariable("PGHOST", QStringLiteral("localhost"));
    if (p.Host.startsWith(QLatin1Char('/')))
        p.Host = QStringLiteral("localhost");
    p.Porta = qEnvironmentVariableIntValue("PGPORT") ? qEnvironmentVariableIntValue("PGPORT") : 5432;
    p.Banco = qEnvironmentVariable("PGDATABASE", QStringLiteral("vexawms_grande"));
    p.Usuario = qEnvironmentVariable("PGUSER");
    p.Senha = qEnvironmentVariable("PGPASSWORD");
    return p;
}

// The program's main connection (cntPrincipal) to the database of the environment.
inline std::unique_ptr<TConexao> AbrirConexaoPrincipal(const TParametrosConexao& p)
{
    auto c = std::make_unique<TConexao>(QStringLiteral("cntPrincipal"));
    c->Abrir(p);
    TConexoes::Registrar(QStringLiteral("cntPrincipal"), c.get());
    return c;
}

inline void Executar(TConexao& c, const QString& sql) { c.Executar(TComandoSql::Posicional(sql, {})); }

// The connection file the session program reads in pPasta (it stands for its executable's folder).
inline void EscreverUdl(const QString& pPasta, const TParametrosConexao& p)
{
    QFile udl(pPasta + QStringLiteral("/cntPrincipal.udl"));
    udl.open(QIODevice::WriteOnly);
    udl.write(QStringLiteral("[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n"
                             "Provider=PostgreSQL.1;Password=%1;Persist Security Info=True;User ID=%2;"
                             "Initial Catalog=%3;Data Source=%4,%5\r\n")
                  .arg(p.Senha, p.Usuario, p.Banco, p.Host)
                  .arg(p.Porta)
                  .toUtf8());
}

// Starts as the program does, in the folder given (made the current one): its connection file
// for the large warehouse, then every data module (the shared connection included, which the
// model's transactions use). The machine's clock is left alone.
inline void IniciarComoPrograma(const QString& pPasta)
{
    QDir::setCurrent(pPasta);
    TAmbiente::DefinirPastaExecutavel(pPasta);
    EscreverUdl(pPasta, ParametrosDoAmbiente());
    TRelogio::DefinirAjuste([](const QDateTime&) { return true; });
    TDataModules::CriarTodos();
}

struct TRodada {
    double PorSegundo = -1;                // all the changes over the slowest session's time; -1: a failure
    std::map<QString, long long> Somas;    // what the sessions applied, per key
};

// Runs pSessoes copies of the session program at once (seeds 77 + i).
inline TRodada RodarSessoes(const QString& pPasta, const QString& pModo, int pSessoes, int pMudancas,
                            const QStringList& pChaves)
{
    const QString programa = QCoreApplication::applicationDirPath() + QStringLiteral("/vexa_sessao_estoque");
    std::vector<std::unique_ptr<QProcess>> sessoes;
    for (int i = 0; i < pSessoes; ++i) {
        auto p = std::make_unique<QProcess>();
        p->start(programa, QStringList{pPasta, pModo, QString::number(77 + i), QString::number(pMudancas)} + pChaves);
        sessoes.push_back(std::move(p));
    }
    TRodada r;
    double maior = 0;
    for (auto& p : sessoes) {
        if (!p->waitForFinished(1200000) || p->exitCode() != 0) {
            std::fprintf(stderr, "sessão falhou: %s\n", p->readAllStandardError().constData());
            return TRodada{};
        }
        for (const QByteArray& linha : p->readAllStandardOutput().split('\n')) {
            const QList<QByteArray> partes = linha.trimmed().split(' ');
            if (partes.size() != 2)
                continue;
            if (partes[0] == "tempo_ms")
                maior = std::max(maior, partes[1].toDouble());
            else
                r.Somas[QString::fromLatin1(partes[0])] += partes[1].toLongLong();
        }
    }
    r.PorSegundo = maior > 0 ? 1000.0 * pSessoes * pMudancas / maior : -1;
    return r;
}

} // namespace bench
