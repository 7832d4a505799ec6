/*
 * Runs a private cupsd in a temporary folder. The constructor writes its two configuration files
 * and two shell backends, and points both CUPS_SERVER and this process's libcups to the folder's
 * socket before launching. It then polls lpstat -r until the scheduler answers and leaves the
 * reason in FErro if it never does, so tests check Erro before creating queues. Queue helpers and
 * queries all run through Comando, which records a gtest failure on any non-zero exit. The
 * destructor undoes the server setting and stops cupsd.
 */
#include "support/TCupsTeste.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <cups/cups.h>

#include <gtest/gtest.h>

namespace {
// ASSERT_TRUE returns from Gravar only, so the constructor carries on after a failed write.
// Permissions are set after closing, and an empty set leaves the file's defaults.
void Gravar(const QString& arquivo, const QString& texto, QFileDevice::Permissions permissoes = {})
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(arquivo);
    f.write(texto.toUtf8());
    f.close();
    if (permissoes)
        f.setPermissions(permissoes);
}
} // namespace

// QTemporaryDir replaces the XXXXXX with unique characters and removes the folder when the object
// is destroyed.
TCupsTeste::TCupsTeste() : FPasta(QDir::tempPath() + QStringLiteral("/vexa-cups-XXXXXX"))
{
    const QString d = FPasta.path();
    // These folders are the ones named in cups-files.conf. bin/backend is ServerBin's backend
    // folder, and saida receives the job files.
    for (const char* sub : {"spool", "tmp", "cache", "state", "log", "saida", "bin/backend"})
        QDir().mkpath(d + QLatin1Char('/') + QLatin1String(sub));
    // the jobs are written by the backend as the scheduler's user (lp when it runs as root)
    QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                 QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    // Each hex digit of Qt's permission flags is one class (owner, user, group, other) with read
    // 4, write 2 and execute 1. So 0x7777 opens saida to everyone, which lets a backend running as
    // another user write there.
    QFile::setPermissions(d + QStringLiteral("/saida"), QFileDevice::Permissions(0x7777));
    // ServerBin points into the folder, so cupsd's daemon helpers are reached through a link to
    // the system ones.
    QFile::link(QStringLiteral("/usr/lib/cups/daemon"), d + QStringLiteral("/bin/daemon"));
    // cupsd listens only on a socket path inside the folder. The open Location and the default
    // policy with no requirement let lpadmin and the other commands work without authentication.
    Gravar(d + QStringLiteral("/cupsd.conf"), QStringLiteral("Listen %1/cups.sock\n"
                                                             "LogLevel info\n"
                                                             "Browsing No\n"
                                                             "WebInterface No\n"
                                                             "DefaultAuthType None\n"
                                                             "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                                             "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                                             "  </Limit>\n</Policy>\n")
                                                  .arg(d));
    // Every writable path lives in the folder; only DataDir stays the system one.
    Gravar(d + QStringLiteral("/cups-files.conf"),
           QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/tmp\nCacheDir %1/cache\nStateDir %1/state\n"
                          "ErrorLog %1/log/error_log\nAccessLog %1/log/access_log\nPageLog %1/log/page_log\n"
                          "Printcap %1/printcap\nServerBin %1/bin\nDataDir /usr/share/cups\n")
               .arg(d));
    // the backends: "nome:/path", each announcing itself to the scheduler when run bare
    const auto backend = [&d](const QString& nome, const QString& corpo) {
        // Run with no arguments, a CUPS backend lists its devices, and this line announces class
        // "direct" with the backend's name as scheme. With arguments, $6 is the job file when
        // given, otherwise the data comes on standard input. 0x7755 gives owner and user full
        // access and read/execute to group and others.
        Gravar(d + QStringLiteral("/bin/backend/") + nome,
               QStringLiteral("#!/bin/sh\n[ $# -eq 0 ] && { echo 'direct %1 \"Unknown\" \"Teste\"'; exit 0; }\n").arg(nome) + corpo,
               QFileDevice::Permissions(0x7755));
    };
    // "arquivo": the job's data into that file, whole or not at all; while "path.esperar"
    // exists, only once "path.liberar" does (a printer that takes its time)
    backend(QStringLiteral("arquivo"),
            QStringLiteral("destino=\"${DEVICE_URI#arquivo:}\"\n"
                           "if [ -e \"$destino.esperar\" ]; then\n"
                           "  while [ ! -e \"$destino.liberar\" ]; do sleep 0.1; done\n"
                           "fi\n"
                           "if [ $# -ge 6 ]; then cat \"$6\" > \"$destino.tmp\"; else cat > \"$destino.tmp\"; fi || exit 1\n"
                           "chmod 644 \"$destino.tmp\" && mv \"$destino.tmp\" \"$destino\"\n"));
    // "falha": every job fails, as a printer that does not answer
    backend(QStringLiteral("falha"), QStringLiteral("echo 'ERROR: a impressora de teste não responde' >&2\nexit 1\n"));
    // the commands the test runs read the variable; this process's libcups keeps the server it
    // first used, so it is told as well
    const QByteArray socket = (d + QStringLiteral("/cups.sock")).toUtf8();
    // Both are set before cupsd starts and before anything in the test asks CUPS.
    qputenv("CUPS_SERVER", socket);
    cupsSetServer(socket.constData());
    // cupsd's standard error goes to the test's output, while its standard output stays captured
    // for the failure text below.
    FCupsd.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // -f keeps cupsd in the foreground so QProcess tracks it, while -c and -s point it at the two
    // files written above.
    FCupsd.start(QStringLiteral("/usr/sbin/cupsd"),
                 {QStringLiteral("-f"), QStringLiteral("-c"), d + QStringLiteral("/cupsd.conf"), QStringLiteral("-s"),
                  d + QStringLiteral("/cups-files.conf")});
    if (!FCupsd.waitForStarted(30000)) {
        FErro = QStringLiteral("cupsd (cups-daemon) não iniciou");
        return;
    }
    // the scheduler answers once its socket is there (a loaded machine may take a while)
    const QDeadlineTimer prazo(120000);
    // Polls every 200 ms for up to 120 s, stopping early if cupsd exits.
    while (!prazo.hasExpired()) {
        if (FCupsd.state() != QProcess::Running) {
            FErro = QStringLiteral("cupsd terminou: ") + QString::fromUtf8(FCupsd.readAllStandardOutput());
            return;
        }
        // lpstat reaches this scheduler through the CUPS_SERVER set above.
        QProcess p;
        p.start(QStringLiteral("lpstat"), {QStringLiteral("-r")});
        // Returning here leaves FErro empty, which is the success signal.
        if (p.waitForFinished(30000) && p.readAllStandardOutput().startsWith("scheduler is running"))
            return;
        QThread::msleep(200);
    }
    FErro = QStringLiteral("cupsd não respondeu em 120 s");
}

TCupsTeste::~TCupsTeste()
{
    // Both settings are cleared so code running afterwards goes back to the default server.
    qunsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
    // Parar may already have stopped it; otherwise SIGTERM is sent, followed by a kill if cupsd
    // takes more than 30 s.
    if (FCupsd.state() != QProcess::NotRunning) {
        FCupsd.terminate();
        if (!FCupsd.waitForFinished(30000))
            FCupsd.kill();
    }
}

// Waits up to 30 s to start and 60 s to finish. EXPECT_TRUE lets the test continue, and the output
// is returned even after a failure.
QString TCupsTeste::Comando(const QString& programa, const QStringList& argumentos) const
{
    QProcess p;
    p.start(programa, argumentos);
    const bool terminou = p.waitForStarted(30000) && p.waitForFinished(60000);
    EXPECT_TRUE(terminou && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        << qPrintable(programa + QLatin1Char(' ') + argumentos.join(QLatin1Char(' '))) << ": "
        << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

void TCupsTeste::CriarFila(const QString& nome, bool padrao)
{
    // The device URI "arquivo:<path>" gives the backend its destination once the prefix is
    // stripped, and -E enables the queue and makes it accept jobs.
    Comando(QStringLiteral("lpadmin"), {QStringLiteral("-p"), nome, QStringLiteral("-v"), QStringLiteral("arquivo:") + Saida(nome),
                                        QStringLiteral("-E")});
    if (padrao)
        Comando(QStringLiteral("lpadmin"), {QStringLiteral("-d"), nome});
}

void TCupsTeste::CriarFilaComFalha(const QString& nome, const QString& politica)
{
    // With no file to write, the "falha" backend ignores everything after the scheme.
    Comando(QStringLiteral("lpadmin"), {QStringLiteral("-p"), nome, QStringLiteral("-v"), QStringLiteral("falha:/") + nome,
                                        QStringLiteral("-o"), QStringLiteral("printer-error-policy=") + politica,
                                        QStringLiteral("-E")});
}

void TCupsTeste::CriarFilaLenta(const QString& nome)
{
    // The empty marker exists before the queue does, so even the first job waits; QFile closes it
    // on destruction.
    QFile marca(Saida(nome) + QStringLiteral(".esperar"));
    EXPECT_TRUE(marca.open(QIODevice::WriteOnly)) << qPrintable(marca.fileName());
    CriarFila(nome);
}

void TCupsTeste::Liberar(const QString& nome)
{
    // The backend checks for this file every 0.1 s, so the held job finishes shortly after.
    QFile f(Saida(nome) + QStringLiteral(".liberar"));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(f.fileName());
}

void TCupsTeste::Pausar(const QString& nome, const QString& motivo)
{
    Comando(QStringLiteral("cupsdisable"), {QStringLiteral("-r"), motivo, nome});
}

void TCupsTeste::Parar()
{
    // Waiting again after kill lets the killed process be reaped before Parar returns.
    FCupsd.terminate();
    if (!FCupsd.waitForFinished(30000))
        FCupsd.kill();
    FCupsd.waitForFinished(30000);
}

void TCupsTeste::Rejeitar(const QString& nome, const QString& motivo)
{
    Comando(QStringLiteral("cupsreject"), {QStringLiteral("-r"), motivo, nome});
}

void TCupsTeste::Remover(const QString& nome) { Comando(QStringLiteral("lpadmin"), {QStringLiteral("-x"), nome}); }

// This is the same path CriarFila puts in the device URI; the ".pdf" suffix is added whatever the
// job holds.
QString TCupsTeste::Saida(const QString& nome) const { return FPasta.path() + QStringLiteral("/saida/") + nome + QStringLiteral(".pdf"); }

bool TCupsTeste::AguardarTrabalhos(int ms) const
{
    const QDeadlineTimer prazo(ms);
    while (!prazo.hasExpired()) {
        // lpstat -o lists only unfinished jobs, so empty output means none is pending or printing.
        // Each poll goes through Comando, so a failing lpstat also records a test failure.
        if (Comando(QStringLiteral("lpstat"), {QStringLiteral("-o")}).trimmed().isEmpty())
            return true;
        QThread::msleep(200);
    }
    return false;
}

QStringList TCupsTeste::Trabalhos() const
{
    QStringList r;
    // -W all adds completed jobs, and the first space-separated field of each line is the job id,
    // such as "fila-3".
    for (const QString& l : Comando(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o")})
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        r << l.section(QLatin1Char(' '), 0, 0);
    return r;
}
