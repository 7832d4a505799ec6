/*
 * Supplies the fixture behind the database tests: the server comes from the libpq environment
 * variables, each test that needs data gets a database cloned from a template under its own name,
 * and a connection file in a temporary folder points the program at it. SetUp installs recorders
 * for message boxes and clock changes; TearDown destroys the data modules, drops the database and
 * undoes every hook, so no state passes to the next test.
 */
#include "support/TAmbienteTeste.h"

#include "foundation/config/TAmbiente.h"
#include "foundation/core/EEncerrarPrograma.h"
#include "foundation/core/TCaixaMensagem.h"
#include "foundation/data/TConexao.h"
#include "foundation/data/TDataModules.h"
#include "foundation/log/TLoggerSingleton.h"
#include "foundation/text/TRelogio.h"
#include "foundation/data/TdmPrincipal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringEncoder>
#include <QThread>

#include <libpq-fe.h>

#include <atomic>
#include <cstdio>
#include <unistd.h>

TServidorTeste TServidorTeste::DoAmbiente()
{
    TServidorTeste s;
    s.Host = qEnvironmentVariable("PGHOST", QStringLiteral("localhost"));
    // A host starting with a slash names a Unix socket directory, while the connection file takes
    // a host and port, so TCP on localhost is used instead.
    if (s.Host.startsWith(QLatin1Char('/')))
        s.Host = QStringLiteral("localhost");
    s.Porta = qEnvironmentVariableIntValue("PGPORT");
    // qEnvironmentVariableIntValue gives 0 both when PGPORT is unset and when it isn't a number,
    // and either case falls back to 5432.
    if (s.Porta == 0)
        s.Porta = 5432;
    s.Usuario = qEnvironmentVariable("PGUSER", QStringLiteral("postgres"));
    s.Senha = qEnvironmentVariable("PGPASSWORD");
    return s;
}

QByteArray TServidorTeste::ParametrosLibpq(const QString& pBanco) const
{
    return QStringLiteral("host=%1 port=%2 user=%3 password=%4 dbname=%5")
        .arg(Host)
        .arg(Porta)
        .arg(Usuario, Senha, pBanco)
        .toUtf8();
}

TParametrosConexao TServidorTeste::ParametrosConexao(const QString& pBanco) const
{
    TParametrosConexao p;
    p.Host = Host;
    p.Porta = Porta;
    p.Banco = pBanco;
    p.Usuario = Usuario;
    p.Senha = Senha;
    return p;
}

void ExecutarNoServidor(const QString& banco, const QString& sql)
{
    PGconn* c = PQconnectdb(TServidorTeste::DoAmbiente().ParametrosLibpq(banco).constData());
    // A failed connection still needs PQfinish, so the handle is finished before the exception.
    if (PQstatus(c) != CONNECTION_OK) {
        const QString erro = QString::fromUtf8(PQerrorMessage(c));
        PQfinish(c);
        throw std::runtime_error(("sem servidor de teste: " + erro).toStdString());
    }
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    // The error text is copied before PQclear frees the memory it points into; a statement
    // returning rows counts as success as well as one returning none.
    const QString erro = QString::fromUtf8(PQresultErrorMessage(r));
    PQclear(r);
    PQfinish(c);
    if (!ok)
        throw std::runtime_error((sql + ": " + erro).toStdString());
}

void TAmbienteTeste::SetUp()
{
    ASSERT_TRUE(FPasta.isValid());
    TAmbiente::DefinirPastaExecutavel(FPasta.path());
    TLoggerSingleton::DescartarInstancia();
    TCaixaMensagem::DefinirManipulador([this](QMessageBox::Icon i, const QString& t, const QString& x,
                                              QMessageBox::StandardButtons) {
        Caixas.append({i, t, x});
        return RespostaPergunta;
    });
    TRelogio::DefinirAjuste([this](const QDateTime& m) {
        AjustesRelogio.append(m);
        return true;
    });
    Servidor = TServidorTeste::DoAmbiente();
}

void TAmbienteTeste::TearDown()
{
    if (HasFailure()) {
        // the program's own log usually says why
        const QString log = LerLog();
        if (!log.isEmpty())
            std::printf("---- log do programa ----\n%s\n-------------------------\n", qPrintable(log));
    }
    // The data modules go before the database is dropped; with (force) ends any sessions still on
    // it, and a failed drop is ignored so the hooks below are still reset.
    TDataModules::DestruirTodos();
    if (!NomeBanco.isEmpty()) {
        try {
            ExecutarNoServidor(QStringLiteral("postgres"),
                               QStringLiteral("drop database if exists %1 with (force)").arg(NomeBanco));
        } catch (const std::exception&) {
        }
    }
    // Empty handlers undo the recorders installed in SetUp, along with any clock source a test
    // set.
    TCaixaMensagem::DefinirManipulador({});
    TRelogio::DefinirAjuste({});
    TRelogio::DefinirFonte({});
    TLoggerSingleton::DescartarInstancia();
    TAmbiente::DefinirPastaExecutavel(QString());
}

void TAmbienteTeste::CriarBanco()
{
    static std::atomic<int> contador{0};
    // The process id keeps parallel test processes apart and the counter keeps databases of one
    // process apart: process 4321's third call gives vexa_t_4321_3.
    NomeBanco = QStringLiteral("vexa_t_%1_%2").arg(getpid()).arg(++contador);
    const QString modelo = qEnvironmentVariable("VEXA_TEST_TEMPLATE", QStringLiteral("vexa_modelo"));
    // Up to 51 attempts 100 ms apart, about five seconds, before the last error is rethrown.
    for (int tentativa = 0;; ++tentativa) {
        try {
            ExecutarNoServidor(QStringLiteral("postgres"),
                               QStringLiteral("create database %1 template %2").arg(NomeBanco, modelo));
            break;
        } catch (const std::exception& e) {
            // another test may be creating from the same template at this moment
            if (tentativa >= 50)
                throw;
            QThread::msleep(100);
        }
    }
    EscreverUdlBanco(Servidor.Host, Servidor.Porta);
}

void TAmbienteTeste::EscreverUdlBanco(const QString& host, int porta)
{
    EscreverUdl(QStringLiteral("PostgreSQL.1;Password=%1;Persist Security Info=True;User ID=%2;Initial Catalog=%3;Data Source=%4,%5")
                    .arg(Servidor.Senha, Servidor.Usuario, NomeBanco, host)
                    .arg(porta));
}

void TAmbienteTeste::DerrubarSessoes(const QString& banco)
{
    // pg_terminate_backend waits up to 10000 ms for each session to end; the caller's own session
    // is left out since it runs this statement.
    ExecutarNoServidor(QStringLiteral("postgres"),
                       QStringLiteral("select pg_terminate_backend(pid, 10000) from pg_stat_activity "
                                      "where datname = '%1' and pid <> pg_backend_pid()")
                           .arg(banco.isEmpty() ? NomeBanco : banco));
}

void TAmbienteTeste::CriarDmPrincipal()
{
    TDataModules::CriarTodos();
    // A fatal assertion in a helper only returns from the helper, so callers go on after a failure
    // here.
    ASSERT_NE(dmPrincipal, nullptr);
}

void TAmbienteTeste::CriarBancoComDados(const QString& sql)
{
    CriarBanco();
    ExecutarNoServidor(NomeBanco, sql);
    CriarDmPrincipal();
}

void TAmbienteTeste::CarregarDemonstracao(const QString& raiz)
{
    QProcess demo;
    // Root and database name go in as $1 and $2, with "_" filling $0, so the script text never
    // contains them.
    demo.start(QStringLiteral("bash"),
               {QStringLiteral("-c"), QStringLiteral("source \"$1/scripts/lib/pg.sh\" && gerar_demo \"$2\" 1"),
                QStringLiteral("_"), raiz, NomeBanco});
    // 600000 ms is the ten-minute wait; a timeout, a crash or a non-zero exit all fail the test
    // with the generator's error output.
    ASSERT_TRUE(demo.waitForFinished(600000) && demo.exitStatus() == QProcess::NormalExit && demo.exitCode() == 0)
        << "gerar_demo: " << demo.readAllStandardError().toStdString();
}

void TAmbienteTeste::DefinirParametro(const QString& nome, const QString& valor)
{
    // names and values of the tests' own tables of cases, never outside input
    ExecutarNoServidor(NomeBanco,
                       QStringLiteral("update tbParametro set vlParametro = '%1' where lower(nmParametro) = lower('%2')")
                           .arg(valor, nome));
}

void TAmbienteTeste::EscreverUdl(const QString& providerValor, bool utf16)
{
    const QString texto = QStringLiteral("[oledb]\r\n; Everything after this line is an OLE DB initstring\r\nProvider=")
                          + providerValor + QStringLiteral("\r\n");
    QFile f(Pasta() + QStringLiteral("cntPrincipal.udl"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // UTF-16 little-endian text starts with the bytes FF FE as its byte order mark; the other
    // branch writes UTF-8 without one.
    if (utf16) {
        QStringEncoder enc(QStringEncoder::Utf16LE);
        f.write(QByteArray("\xFF\xFE") + QByteArray(enc(texto)));
    } else {
        f.write(texto.toUtf8());
    }
}

void TAmbienteTeste::EscreverIni(const QString& texto)
{
    QFile f(Pasta() + QStringLiteral("VexaWMS.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto.toUtf8());
}

QString TAmbienteTeste::MensagemDoInicio()
{
    try {
        // Success is itself a failure here: the test expects start-up to end with an
        // EEncerrarPrograma and its message.
        TDataModules::CriarTodos();
    } catch (const EEncerrarPrograma& e) {
        return e.Mensagem();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "start-up raised something else: " << e.what();
        return {};
    }
    ADD_FAILURE() << "start-up did not fail";
    return {};
}

QString TAmbienteTeste::LerLog() const
{
    QFile f(TLoggerSingleton::ObterInstancia()->LogFilePath());
    // An absent or unreadable log gives an empty string, which TearDown treats as nothing to
    // print.
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

QString PastaTelas()
{
    const QString pasta = qEnvironmentVariableIsSet("VEXA_SCREENS_DIR")
                              ? qEnvironmentVariable("VEXA_SCREENS_DIR")
                              : QCoreApplication::applicationDirPath() + QStringLiteral("/../screens");
    QDir().mkpath(pasta);
    return pasta + QLatin1Char('/');
}
