// Sessions against the test server: a session the server dropped comes back, with the same
// settings, at every entry point outside a transaction; and every wait has a limit. Through
// a relay that can hold the path, a timed refresh gives up at its deadline (the windows going
// on meanwhile), a re-established session waits only the short connect time-out, the first
// connection the configured one, and a plain statement the statement time-out plus a margin.
#include "foundation/data/EBancoDados.h"
#include "foundation/data/TConexao.h"
#include "foundation/data/TEntradaRetida.h"
#include "foundation/data/TFolgaProcessador.h"
#include "foundation/data/TPrazoAtualizacao.h"
#include "support/TAmbienteTeste.h"
#include "support/TContadorEsc.h"
#include "support/TEscNaRetencao.h"
#include "support/TReleTcp.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <functional>

namespace {

class TConexaoTest : public TAmbienteTeste {
protected:
    void SetUp() override
    {
        TAmbienteTeste::SetUp();
        CriarBanco();
    }
    void TearDown() override
    {
        Conexao.Fechar();
        if (!BancoLatin1.isEmpty())
            ExecutarNoServidor(QStringLiteral("postgres"),
                               QStringLiteral("drop database if exists %1 with (force)").arg(BancoLatin1));
        TAmbienteTeste::TearDown();
    }

    TParametrosConexao Parametros(int porta = 0) const
    {
        TParametrosConexao p;
        p.Host = porta ? QStringLiteral("127.0.0.1") : Servidor.Host;
        p.Porta = porta ? porta : Servidor.Porta;
        p.Banco = NomeBanco;
        p.Usuario = Servidor.Usuario;
        p.Senha = Servidor.Senha;
        return p;
    }

    QVariant Valor(const QString& sql)
    {
        const DataPacket d = Conexao.Consultar(TComandoSql::Posicional(sql, {}));
        return d.RecordCount() ? d.Valor(0, 0) : QVariant();
    }
    qint64 Pid() { return Valor(QStringLiteral("select pg_backend_pid()")).toLongLong(); }

    // Runs f and returns how long it took, in milliseconds; the error it raised goes to *erro.
    static qint64 Cronometrar(const std::function<void()>& f, QString* erro = nullptr, bool* sessaoPerdida = nullptr)
    {
        QElapsedTimer t;
        t.start();
        try {
            f();
        } catch (const EBancoDados& e) {
            if (erro)
                *erro = e.Mensagem();
            if (sessaoPerdida)
                *sessaoPerdida = e.SessaoPerdida();
        }
        return t.elapsed();
    }

    // The window the person works in (input goes to it through the window system).
    static void MostrarAtiva(QWidget& janela)
    {
        janela.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
        QApplication::setActiveWindow(&janela);
    }

    // Shows the window, makes it the active one and gives the control the keyboard focus.
    static void MostrarComFoco(QWidget& janela, QWidget* controle)
    {
        MostrarAtiva(janela);
        controle->setFocus();
    }

    TConexao Conexao{QStringLiteral("teste")};
    QString BancoLatin1;
};

TEST_F(TConexaoTest, EveryEntryPointReestablishesASessionTheServerDropped)
{
    const QString inserir = QStringLiteral("insert into TbModulo (CdModulo, NmModulo) values (:c, 'M')");
    int codigo = 0;
    const std::pair<const char*, std::function<void()>> entradas[] = {
        {"query", [&] { EXPECT_EQ(Valor(QStringLiteral("select 7")).toInt(), 7); }},
        {"statement",
         [&] { EXPECT_EQ(Conexao.Executar(TComandoSql::Posicional(inserir, {++codigo})), 1); }},
        {"transaction",
         [&] {
             Conexao.IniciarTransacao();
             Conexao.Executar(TComandoSql::Posicional(inserir, {++codigo}));
             Conexao.Commit();
         }},
    };
    Conexao.Abrir(Parametros());
    for (const auto& [nome, entrada] : entradas) {
        SCOPED_TRACE(nome);
        for (int vez = 0; vez < 2; ++vez) { // the first save after the drop, and the next one
            const qint64 antes = Pid();
            DerrubarSessoes();
            EXPECT_NO_THROW(entrada());
            EXPECT_NE(Pid(), antes);
            EXPECT_FALSE(Conexao.EmTransacao());
        }
    }
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from TbModulo")).toInt(), codigo);
}

TEST_F(TConexaoTest, ANewSessionHasTheSameSettingsAsTheFirst)
{
    // a LATIN1 database: a session left in the database's encoding stores UTF-8 bytes as
    // Latin-1 characters ("SeparaÃ§Ã£o")
    qunsetenv("PGCLIENTENCODING");
    BancoLatin1 = NomeBanco + QStringLiteral("_l1");
    ExecutarNoServidor(QStringLiteral("postgres"),
                       QStringLiteral("create database %1 template template0 encoding 'LATIN1' lc_collate 'C' lc_ctype 'C'")
                           .arg(BancoLatin1));
    TParametrosConexao p = Parametros();
    p.Banco = BancoLatin1;
    p.TempoComando = 120;
    Conexao.Abrir(p);
    Conexao.Executar(TComandoSql::Posicional(QStringLiteral("create table t (nome varchar(20), dia date)"), {}));
    auto ajustes = [this] {
        const DataPacket d = Conexao.Consultar(TComandoSql::Posicional(
            QStringLiteral("select current_setting('client_encoding'), current_setting('DateStyle'), "
                           "current_setting('statement_timeout'), current_setting('jit')"),
            {}));
        return QStringList{d.Texto(0, 0), d.Texto(0, 1), d.Texto(0, 2), d.Texto(0, 3)};
    };
    auto gravar = [this] {
        Conexao.Executar(TComandoSql::Posicional(QStringLiteral("insert into t values (:n, :d)"),
                                                 {QStringLiteral("Separação"), QDate(2024, 3, 4)}));
    };
    gravar();
    const QStringList primeira = ajustes();
    EXPECT_EQ(primeira, (QStringList{"UTF8", "ISO, YMD", "2min", "off"}));

    DerrubarSessoes(BancoLatin1);
    gravar();
    EXPECT_EQ(ajustes(), primeira);
    // both rows hold the nine Latin-1 characters, checked by the server itself
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from t where nome = 'Separa' || chr(231) || chr(227) || 'o' "
                                   "and octet_length(nome) = 9 and dia = date '2024-03-04'"))
                  .toInt(),
              2);
    EXPECT_EQ(Valor(QStringLiteral("select min(nome) from t")).toString(), QStringLiteral("Separação"));
}

TEST_F(TConexaoTest, ADroppedSessionIsNotReplacedInsideATransaction)
{
    Conexao.Abrir(Parametros());
    Conexao.IniciarTransacao();
    Conexao.Executar(TComandoSql::Posicional(QStringLiteral("insert into TbModulo (CdModulo, NmModulo) values (1, 'M')"), {}));
    DerrubarSessoes();
    // a new session would run this outside the transaction and keep it
    EXPECT_THROW(Conexao.Executar(TComandoSql::Posicional(
                     QStringLiteral("insert into TbModulo (CdModulo, NmModulo) values (2, 'M')"), {})),
                 EBancoDados);
    EXPECT_TRUE(Conexao.EmTransacao());
    EXPECT_THROW(Conexao.Commit(), EBancoDados);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from TbModulo")).toInt(), 0);
}

TEST_F(TConexaoTest, ATimedRefreshGivesUpAtItsDeadlineWhileTheEventsGoOn)
{
    TReleTcp rele(Servidor.Host, Servidor.Porta);
    TParametrosConexao p = Parametros(rele.Porta());
    p.TempoReconexao = 2;
    Conexao.Abrir(p);
    ASSERT_EQ(Valor(QStringLiteral("select 1")).toInt(), 1);

    int tiques = 0; // the status bar's clock, say
    QTimer relogio;
    QObject::connect(&relogio, &QTimer::timeout, [&] { ++tiques; });
    relogio.start(10);
    QWidget janela;
    rele.Segurar();
    {
        const TPrazoAtualizacao prazo(&janela, 1000);
        QString erro;
        bool perdida = false;
        const qint64 ms = Cronometrar([&] { Valor(QStringLiteral("select 2")); }, &erro, &perdida);
        EXPECT_GE(ms, 950);
        EXPECT_LT(ms, 2500);
        EXPECT_TRUE(perdida) << erro.toStdString();
        EXPECT_TRUE(erro.contains(QStringLiteral("não respondeu em 1 s"))) << erro.toStdString();
        EXPECT_GE(tiques, 20) << "the events stopped while the statement waited";
        // the rest of the refresh fails at once, with the same error
        QString outro;
        EXPECT_LT(Cronometrar([&] { Valor(QStringLiteral("select 3")); }, &outro), 200);
        EXPECT_EQ(outro, erro);
    }
    // the next refresh tries a new session, within its deadline
    {
        const TPrazoAtualizacao prazo(&janela, 1000);
        bool perdida = false;
        const qint64 ms = Cronometrar([&] { Valor(QStringLiteral("select 4")); }, nullptr, &perdida);
        EXPECT_LT(ms, 2500);
        EXPECT_TRUE(perdida);
    }
    // outside a timed refresh, the short connect time-out (2 s), not the configured 1500 s
    {
        QString erro;
        const qint64 ms = Cronometrar([&] { Valor(QStringLiteral("select 5")); }, &erro);
        EXPECT_GE(ms, 1900);
        EXPECT_LT(ms, 4500) << erro.toStdString();
        EXPECT_FALSE(erro.isEmpty());
    }
    rele.Soltar();
    {
        const TPrazoAtualizacao prazo(&janela, 5000);
        EXPECT_EQ(Valor(QStringLiteral("select 6")).toInt(), 6);
    }
    EXPECT_EQ(Valor(QStringLiteral("select 7")).toInt(), 7);
}

TEST_F(TConexaoTest, WithoutATimedRefreshEveryWaitStillHasItsLimit)
{
    TReleTcp rele(Servidor.Host, Servidor.Porta);
    TParametrosConexao p = Parametros(rele.Porta());
    p.TempoConexao = 3;
    p.TempoReconexao = 1;
    p.TempoComando = 1; // the server's own time-out; the client gives up a margin later
    rele.Segurar();
    // a person's first connection waits the configured time-out
    QString erro;
    qint64 ms = Cronometrar([&] { Conexao.Abrir(p); }, &erro);
    EXPECT_GE(ms, 2900);
    EXPECT_LT(ms, 5500);
    EXPECT_FALSE(Conexao.Aberta());
    EXPECT_FALSE(erro.isEmpty());

    rele.Soltar();
    Conexao.Abrir(p);
    rele.Segurar();
    erro.clear();
    ms = Cronometrar([&] { Valor(QStringLiteral("select 1")); }, &erro);
    EXPECT_GE(ms, 1900);
    EXPECT_LT(ms, 4500);
    EXPECT_TRUE(erro.contains(QStringLiteral("não respondeu"))) << erro.toStdString();
    rele.Soltar();
    EXPECT_EQ(Valor(QStringLiteral("select 2")).toInt(), 2);
}

TEST_F(TConexaoTest, AWindowClosedWhileItsRefreshWaitsIsDeletedOnlyAfterTheRefresh)
{
    TReleTcp rele(Servidor.Host, Servidor.Porta);
    Conexao.Abrir(Parametros(rele.Porta()));
    for (bool pelaMoldura : {false, true}) {
        SCOPED_TRACE(pelaMoldura ? "frame" : "window");
        auto* moldura = new QWidget;
        auto* janela = new QWidget(moldura);
        QPointer<QWidget> pm(moldura), pj(janela);
        rele.Segurar();
        {
            const TPrazoAtualizacao prazo(janela, 500);
            QTimer::singleShot(50, [=] { (pelaMoldura ? static_cast<QWidget*>(pm) : static_cast<QWidget*>(pj))->deleteLater(); });
            EXPECT_THROW(Valor(QStringLiteral("select 1")), EBancoDados);
            EXPECT_FALSE(pj.isNull()) << "deleted under the running refresh";
            QCoreApplication::processEvents();
            EXPECT_FALSE(pj.isNull());
        }
        for (int i = 0; i < 20 && (pelaMoldura ? !pm.isNull() : !pj.isNull()); ++i)
            QCoreApplication::processEvents();
        EXPECT_TRUE(pj.isNull());
        EXPECT_EQ(pm.isNull(), pelaMoldura);
        delete pm.data();
        rele.Soltar();
    }
}

TEST_F(TConexaoTest, AStatementRunWhileAnotherWaitsGetsItsOwnAnswer)
{
    Conexao.Abrir(Parametros());
    QWidget painel, monitor;
    QVariant interno;
    bool internoAntes = false;
    QVariant externo;
    QTimer::singleShot(100, [&] {
        const TPrazoAtualizacao prazo(&monitor, 5000);
        interno = Valor(QStringLiteral("select 'interno'"));
        internoAntes = externo.isNull();
    });
    {
        const TPrazoAtualizacao prazo(&painel, 5000);
        EXPECT_NO_THROW(externo = Valor(QStringLiteral("select 'externo' from pg_sleep(0.5)")));
    }
    EXPECT_EQ(externo.toString(), QStringLiteral("externo"));
    EXPECT_EQ(interno.toString(), QStringLiteral("interno"));
    EXPECT_TRUE(internoAntes) << "the other statement waited for this one to end";
}

// The rows of a large statement are read as they arrive. When another statement is run from its
// wait (a wall panel's refresh), the rows still to come are read into the first statement's
// packet, in order, before the other is sent.
TEST_F(TConexaoTest, AStatementRunWhileAnotherIsArrivingLeavesItEveryRow)
{
    const TFolgaProcessador::TFixada aoChegar(true);
    Conexao.Abrir(Parametros());
    QWidget painel, monitor;
    QVariant interno;
    bool internoAntes = false;
    DataPacket externo;
    QTimer::singleShot(200, [&] {
        const TPrazoAtualizacao prazo(&monitor, 5000);
        interno = Valor(QStringLiteral("select 'interno'"));
        internoAntes = externo.RecordCount() == 0;
    });
    {
        const TPrazoAtualizacao prazo(&painel, 5000);
        // the first rows come at once, the rest after the pause
        EXPECT_NO_THROW(externo = Conexao.Consultar(TComandoSql::Posicional(
                            QStringLiteral("select g, 'linha ' || g as nome, (case when g = 4000 then pg_sleep(0.8) end) "
                                           "is null as pausa from generate_series(1, 8000) g"),
                            {})));
    }
    EXPECT_EQ(interno.toString(), QStringLiteral("interno"));
    EXPECT_TRUE(internoAntes) << "the other statement waited for this one to end";
    ASSERT_EQ(externo.RecordCount(), 8000);
    int fora = 0;
    for (int l = 0; l < externo.RecordCount() && fora < 5; ++l)
        if (externo.Inteiro(l, 0) != l + 1 || externo.Texto(l, 1) != QStringLiteral("linha %1").arg(l + 1)) {
            ++fora;
            ADD_FAILURE() << "linha " << l << ": " << externo.Inteiro(l, 0) << " " << externo.Texto(l, 1).toStdString();
        }
}

// A statement a person starts (a search, F5) on a path that stops answering: the windows keep
// painting and the timers running while it waits; the click and the key pressed meanwhile are
// acted on once, when the wait is over, never during it (and never lost).
TEST_F(TConexaoTest, APersonsStatementOnAHungPathKeepsPaintingAndHoldsTheInputUntilItEnds)
{
    TReleTcp rele(Servidor.Host, Servidor.Porta);
    TParametrosConexao p = Parametros(rele.Porta());
    p.TempoComando = 1; // the server cannot answer; the client gives up a margin later
    Conexao.Abrir(p);
    ASSERT_EQ(Valor(QStringLiteral("select 1")).toInt(), 1);

    QWidget janela;
    auto* botao = new QPushButton(QStringLiteral("Pesquisar"), &janela);
    auto* campo = new QLineEdit(&janela);
    campo->move(0, 40);
    janela.show();
    campo->setFocus();
    int cliques = 0;
    QObject::connect(botao, &QPushButton::clicked, [&] { ++cliques; });
    int tiques = 0;
    QTimer relogio;
    QObject::connect(&relogio, &QTimer::timeout, [&] { ++tiques; });
    relogio.start(10);
    int cliquesNaEspera = -1;
    QString textoNaEspera = QStringLiteral("-");
    QTimer::singleShot(300, [&] {
        QTest::mouseClick(botao, Qt::LeftButton);
        QTest::keyClick(campo, Qt::Key_A);
        QCoreApplication::processEvents();
        cliquesNaEspera = cliques;
        textoNaEspera = campo->text();
    });
    rele.Segurar();
    QString erro;
    bool perdida = false;
    const qint64 ms = Cronometrar([&] { Valor(QStringLiteral("select 2")); }, &erro, &perdida);
    EXPECT_LT(ms, 4500) << erro.toStdString();
    EXPECT_TRUE(perdida) << erro.toStdString();
    EXPECT_GE(tiques, static_cast<int>(ms / 10) / 3) << "the timers stopped while the statement waited";
    EXPECT_EQ(cliquesNaEspera, 0) << "the click was acted on during the wait";
    EXPECT_EQ(textoNaEspera, QString());
    EXPECT_EQ(cliques, 0);
    for (int i = 0; i < 20 && cliques == 0; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(cliques, 1) << "the click held during the wait was lost";
    EXPECT_EQ(campo->text(), QStringLiteral("a"));
    EXPECT_EQ(TEntradaRetida::Pendentes(), 0);
    rele.Soltar();
    EXPECT_EQ(Valor(QStringLiteral("select 3")).toInt(), 3);
}

// The same inside a timed refresh: the wall panel's statement gives up at its deadline and
// the click queued meanwhile reaches its button afterwards, once.
TEST_F(TConexaoTest, AClickQueuedDuringAHeldTimedRefreshReachesItsButton)
{
    TReleTcp rele(Servidor.Host, Servidor.Porta);
    Conexao.Abrir(Parametros(rele.Porta()));
    QWidget janela;
    auto* botao = new QPushButton(QStringLiteral("Exportar"), &janela);
    janela.show();
    int cliques = 0;
    QObject::connect(botao, &QPushButton::clicked, [&] { ++cliques; });
    int cliquesNaEspera = -1;
    for (int i = 0; i < 3; ++i)
        QTimer::singleShot(100 + 150 * i, [&] {
            QTest::mouseClick(botao, Qt::LeftButton);
            cliquesNaEspera = cliques;
        });
    rele.Segurar();
    {
        const TPrazoAtualizacao prazo(&janela, 800);
        EXPECT_THROW(Valor(QStringLiteral("select 1")), EBancoDados);
    }
    EXPECT_EQ(cliquesNaEspera, 0);
    for (int i = 0; i < 20 && cliques < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(cliques, 3) << "clicks made during the wait were lost";
    rele.Soltar();
}

// A person's statement on a path that stays up but answers nothing (it would wait its 300 s
// and the margin): Esc through the window system, or the wait window's Cancelar, ends it at
// once; the statement says it was cancelled, the Esc reaches nothing else, and the next
// statement gets a new session.
TEST_F(TConexaoTest, APersonsStatementOnAHungPathIsCancelledAtOnce)
{
    TReleTcp rele(Servidor.Host, Servidor.Porta);
    Conexao.Abrir(Parametros(rele.Porta()));
    const qint64 pid = Pid();
    QWidget janela;
    auto* campo = new QLineEdit(&janela);
    MostrarComFoco(janela, campo);
    const TContadorEsc escs(campo);

    const std::pair<const char*, std::function<void()>> modos[] = {
        {"Esc", [&] { QTest::keyClick(janela.windowHandle(), Qt::Key_Escape); }},
        {"Cancelar", [] { EXPECT_TRUE(TEntradaRetida::Cancelar()); }},
    };
    for (const auto& [nome, cancelar] : modos) {
        SCOPED_TRACE(nome);
        rele.Segurar();
        QTimer::singleShot(300, cancelar);
        QString erro;
        QString estado;
        bool perdida = true;
        QElapsedTimer t;
        t.start();
        try {
            Valor(QStringLiteral("select 2"));
        } catch (const EBancoDados& e) {
            erro = e.Mensagem();
            estado = e.SqlState();
            perdida = e.SessaoPerdida();
        }
        EXPECT_LT(t.elapsed(), 5000) << "the cancel did not return control at once";
        EXPECT_EQ(erro, QStringLiteral("Consulta cancelada pelo usuário."));
        EXPECT_EQ(estado, QStringLiteral("57014"));
        EXPECT_FALSE(perdida);
        EXPECT_FALSE(TEntradaRetida::Cancelavel());
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(escs.Escs(), 0) << "the Esc went on to the screen";
        rele.Soltar();
        EXPECT_EQ(Valor(QStringLiteral("select 3")).toInt(), 3);
        EXPECT_NE(Pid(), pid);
    }
}

// A timed refresh that runs while a person's statement waits on a hung path (the wall panel's
// tick during the report's F5) gives up at its own deadline, and so does the rest of that
// refresh, while the person's statement goes on waiting until the person cancels it.
TEST_F(TConexaoTest, ATimedRefreshGivesUpAtItsDeadlineBehindAPersonsStatement)
{
    TReleTcp rele(Servidor.Host, Servidor.Porta);
    TParametrosConexao p = Parametros(rele.Porta());
    p.TempoComando = 20; // the person's statement would wait 35 s
    Conexao.Abrir(p);
    QWidget painel;
    qint64 espera = -1, resto = -1;
    QString erro;
    bool pessoaEsperava = false, perdida = true;
    QTimer::singleShot(200, [&] {
        const TPrazoAtualizacao prazo(&painel, 1000);
        espera = Cronometrar([&] { Valor(QStringLiteral("select 'painel'")); }, &erro, &perdida);
        resto = Cronometrar([&] { Valor(QStringLiteral("select 'painel 2'")); });
        pessoaEsperava = TEntradaRetida::Cancelavel();
    });
    QTimer::singleShot(3000, [] { TEntradaRetida::Cancelar(); });
    rele.Segurar();
    QString daPessoa;
    const qint64 ms = Cronometrar([&] { Valor(QStringLiteral("select 'relatorio'")); }, &daPessoa);
    EXPECT_GE(espera, 950);
    EXPECT_LT(espera, 2500) << "the timed refresh waited for the person's statement";
    EXPECT_LT(resto, 200);
    EXPECT_TRUE(erro.contains(QStringLiteral("ocupada com outra consulta"))) << erro.toStdString();
    EXPECT_FALSE(perdida) << "a busy session is no lost one";
    EXPECT_TRUE(pessoaEsperava);
    EXPECT_GT(ms, espera + 1000) << "the person's statement went on waiting after the refresh gave up";
    EXPECT_EQ(daPessoa, QStringLiteral("Consulta cancelada pelo usuário."));
    rele.Soltar();
    const TPrazoAtualizacao prazo(&painel, 5000);
    EXPECT_EQ(Valor(QStringLiteral("select 4")).toInt(), 4);
}

// Esc pressed (through the window system) while a person's statement waits and another
// screen's timed refresh runs inside that wait: control comes back at once, whatever the
// refresh was doing. On a hung path the refresh was waiting behind the person's statement (and
// would then make a new session there, its 5 s); on a live path, the person's answer has come
// and the refresh runs a slow statement of its own. Either way the refresh gives up at once,
// the rest of it fails at once, its screen keeps its figures; the person's statement says it
// was cancelled only when it was, and the Esc reaches nothing else.
TEST_F(TConexaoTest, EscInAPersonsWaitEndsATimedRefreshRunningInsideItAtOnce)
{
    const struct {
        const char* caso;
        bool caminhoParado;
        QString daPessoa;  // the person's statement
        QString doPainel;  // the timed refresh's
    } casos[] = {
        {"hung path, the refresh waits behind the person's statement", true, QStringLiteral("select 'pessoa'"),
         QStringLiteral("select 'painel'")},
        {"the person's answer came, the refresh runs a slow statement", false,
         QStringLiteral("select 'pessoa' from pg_sleep(0.5)"), QStringLiteral("select 'painel' from pg_sleep(6)")},
    };
    TReleTcp rele(Servidor.Host, Servidor.Porta);
    Conexao.Abrir(Parametros(rele.Porta()));
    QWidget janela, painel;
    auto* campo = new QLineEdit(&janela);
    MostrarComFoco(janela, campo);
    const TContadorEsc escs(campo);

    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QElapsedTimer t;
        qint64 esc = -1, painelVoltou = -1, resto = -1;
        QString erroPainel, daPessoa, erroPessoa;
        // the refresh's tick comes first thing in the person's wait, the Esc well after the
        // person's answer (on the live path)
        QTimer::singleShot(0, [&] {
            const TPrazoAtualizacao prazo(&painel, 8000);
            Cronometrar([&] { Valor(c.doPainel); }, &erroPainel);
            painelVoltou = t.elapsed();
            resto = Cronometrar([&] { Valor(QStringLiteral("select 'painel 2'")); });
        });
        QTimer::singleShot(2000, [&] {
            esc = t.elapsed();
            QTest::keyClick(janela.windowHandle(), Qt::Key_Escape);
        });
        if (c.caminhoParado)
            rele.Segurar();
        t.start();
        const qint64 ms = Cronometrar([&] { daPessoa = Valor(c.daPessoa).toString(); }, &erroPessoa);
        ASSERT_GE(esc, 0) << "the Esc came after the statement";
        EXPECT_LT(ms - esc, 1000) << "control came back " << ms - esc << " ms after the Esc";
        EXPECT_LT(painelVoltou - esc, 1000) << "the refresh went on " << painelVoltou - esc << " ms after the Esc";
        EXPECT_TRUE(erroPainel.contains(QStringLiteral("o usuário cancelou"))) << erroPainel.toStdString();
        EXPECT_LT(resto, 200) << "the rest of the refresh went on";
        if (c.caminhoParado) {
            EXPECT_EQ(erroPessoa, QStringLiteral("Consulta cancelada pelo usuário."));
        } else {
            EXPECT_EQ(erroPessoa, QString()) << "an answer that came is no cancelled statement";
            EXPECT_EQ(daPessoa, QStringLiteral("pessoa"));
        }
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(escs.Escs(), 0) << "the Esc went on to the screen";
        rele.Soltar();
        {
            const TPrazoAtualizacao prazo(&painel, 5000);
            EXPECT_EQ(Valor(QStringLiteral("select 3")).toInt(), 3) << "the next refresh recovers";
        }
    }
}

// A session the server refuses is told for what it is (a refused login, a missing database),
// a server that cannot be reached as no connection; and only this last is a lost session.
TEST_F(TConexaoTest, ARefusedConnectionIsToldForWhatItIs)
{
    const QString semConexao = QStringLiteral("Sem conexão com o banco de dados.\rVerifique a rede e o servidor e tente novamente.");
    const struct {
        const char* caso;
        std::function<void(TParametrosConexao&)> mudar;
        const char* estado;
        QString mensagem;
        bool perdida;
    } casos[] = {
        {"wrong password", [](TParametrosConexao& p) { p.Senha += QStringLiteral("x"); }, "28P01",
         QStringLiteral("Acesso ao banco de dados recusado!\rVerifique o usuário e a senha do arquivo de conexão."), false},
        {"unknown user", [](TParametrosConexao& p) { p.Usuario = QStringLiteral("ninguem_vexa"); }, "28",
         QStringLiteral("Acesso ao banco de dados recusado!\rVerifique o usuário e a senha do arquivo de conexão."), false},
        {"unknown database", [](TParametrosConexao& p) { p.Banco += QStringLiteral("_nao_existe"); }, "3D000",
         QStringLiteral("Banco de dados não encontrado!\rVerifique o arquivo de conexão."), false},
        {"nothing listening", [](TParametrosConexao& p) { p.Host = QStringLiteral("127.0.0.1"); p.Porta = 1; }, "08001",
         semConexao, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TParametrosConexao p = Parametros();
        p.Host = QStringLiteral("127.0.0.1"); // by TCP, where the server asks for the password
        c.mudar(p);
        try {
            Conexao.Abrir(p);
            ADD_FAILURE() << "connected";
        } catch (const EBancoDados& e) {
            EXPECT_TRUE(e.SqlState().startsWith(QLatin1String(c.estado))) << e.SqlState().toStdString();
            EXPECT_EQ(e.Mensagem(), c.mensagem);
            EXPECT_EQ(e.SessaoPerdida(), c.perdida);
            EXPECT_FALSE(p.Senha.size() >= 3 && e.Detalhe().contains(p.Senha)) << "the password in the detail";
        }
    }
}

// A protocol error the server answers with a plain error (a statement bound with fewer values
// than it asks) leaves the session as it was: it is no lost session, the message says nothing
// of the network, and a timed refresh goes on with its next statement.
TEST_F(TConexaoTest, AProtocolErrorOnALiveSessionIsNoLostSession)
{
    Conexao.Abrir(Parametros());
    const qint64 pid = Pid();
    TComandoSql faltando;
    faltando.TextoOriginal = faltando.TextoServidor = QStringLiteral("select $1::int + $2::int");
    faltando.Valores = {1};
    QWidget painel;
    const TPrazoAtualizacao prazo(&painel, 5000);
    try {
        Conexao.Consultar(faltando);
        ADD_FAILURE() << "ran";
    } catch (const EBancoDados& e) {
        EXPECT_EQ(e.SqlState(), QStringLiteral("08P01"));
        EXPECT_FALSE(e.SessaoPerdida());
        EXPECT_FALSE(e.Mensagem().contains(QStringLiteral("Sem conexão"))) << e.Mensagem().toStdString();
    }
    EXPECT_EQ(prazo.Falha(), nullptr);
    EXPECT_EQ(Valor(QStringLiteral("select 5")).toInt(), 5);
    EXPECT_EQ(Pid(), pid);
}

// A text with a NUL character is refused before it is sent (libpq would send only what
// precedes it, and the save or the search would go on with a cut text): nothing is written.
TEST_F(TConexaoTest, TextWithANulIsRefusedBeforeItIsSent)
{
    Conexao.Abrir(Parametros());
    Conexao.Executar(TComandoSql::Posicional(QStringLiteral("insert into TbModulo (CdModulo, NmModulo) values (1, 'L 1')"), {}));
    const QString nulo = QStringLiteral("L") + QChar(0) + QStringLiteral(" 2");
    const std::pair<const char*, TComandoSql> comandos[] = {
        {"rename", TComandoSql::Posicional(QStringLiteral("update TbModulo set NmModulo = :n where CdModulo = 1"), {nulo})},
        {"insert", TComandoSql::Posicional(QStringLiteral("insert into TbModulo (CdModulo, NmModulo) values (2, :n)"), {nulo})},
        {"search", TComandoSql::Posicional(QStringLiteral("select count(*) from TbModulo where NmModulo like :n"), {nulo})},
    };
    for (const auto& [nome, comando] : comandos) {
        SCOPED_TRACE(nome);
        try {
            Conexao.Consultar(comando);
            ADD_FAILURE() << "sent";
        } catch (const EBancoDados& e) {
            EXPECT_EQ(e.SqlState(), QStringLiteral("22021"));
            EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("Texto inválido!\r"))) << e.Mensagem().toStdString();
            EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("caractere nulo")));
            EXPECT_FALSE(e.SessaoPerdida());
        }
    }
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(NmModulo, '|') from TbModulo")).toString(), QStringLiteral("L 1"));
}

// Every session is opened with TCP keepalives and a user time-out (a path that stops
// acknowledging fails in about 30 s), and the server ends one left idle in a transaction.
TEST_F(TConexaoTest, SessionsDetectADeadPathAndTheServerFreesOneIdleInATransaction)
{
    TParametrosConexao p = Parametros(0);
    p.Host = QStringLiteral("127.0.0.1"); // a TCP session, whatever the test server's address
    Conexao.Abrir(p);
    const int fd = Conexao.Soquete();
    ASSERT_GE(fd, 0);
    const auto opcao = [fd](int nivel, int nome) {
        int v = -1;
        socklen_t t = sizeof v;
        return ::getsockopt(fd, nivel, nome, &v, &t) == 0 ? v : -1;
    };
    EXPECT_EQ(opcao(SOL_SOCKET, SO_KEEPALIVE), 1);
    EXPECT_EQ(opcao(IPPROTO_TCP, TCP_KEEPIDLE), 10);
    EXPECT_EQ(opcao(IPPROTO_TCP, TCP_KEEPINTVL), 5);
    EXPECT_EQ(opcao(IPPROTO_TCP, TCP_KEEPCNT), 3);
    EXPECT_EQ(opcao(IPPROTO_TCP, TCP_USER_TIMEOUT), 30000);
    EXPECT_EQ(Valor(QStringLiteral("show idle_in_transaction_session_timeout")).toString(), QStringLiteral("15s"));
    // the server's side of the session watches the workstation too
    const DataPacket servidor = Conexao.Consultar(TComandoSql::Posicional(
        QStringLiteral("select current_setting('tcp_keepalives_idle'), current_setting('tcp_keepalives_interval'), "
                       "current_setting('tcp_keepalives_count'), current_setting('tcp_user_timeout')"),
        {}));
    // outside a transaction the server waits for its data to be acknowledged as long as the
    // program waits for an answer (300 s and the margin); inside one, 10 s (its locks)
    EXPECT_EQ((QStringList{servidor.Texto(0, 0), servidor.Texto(0, 1), servidor.Texto(0, 2), servidor.Texto(0, 3)}),
              (QStringList{"5", "2", "3", "315000"}));
    Conexao.IniciarTransacao();
    EXPECT_EQ(Valor(QStringLiteral("select current_setting('tcp_user_timeout')")).toString(), QStringLiteral("10000"));
    Conexao.Commit();
    EXPECT_EQ(Valor(QStringLiteral("select current_setting('tcp_user_timeout')")).toString(), QStringLiteral("315000"));

    Conexao.Fechar();
    p.TempoOciosoTransacao = 1;
    Conexao.Abrir(p);
    Conexao.IniciarTransacao();
    Valor(QStringLiteral("select 1"));
    QThread::msleep(2500);
    EXPECT_THROW(Valor(QStringLiteral("select 2")), EBancoDados);
    EXPECT_THROW(Conexao.Commit(), EBancoDados);
    Conexao.Rollback();
    EXPECT_FALSE(Conexao.EmTransacao());
    EXPECT_EQ(Valor(QStringLiteral("select 3")).toInt(), 3);
}

// A live workstation that stops reading a large result for a while (its event thread busy
// with something else) keeps its session: the server's short limit for unacknowledged data is
// a transaction's only. The busy spell here (longer than that limit, 2 s for the test) is the
// event thread itself blocked inside the wait, while the server's answer fills both ends'
// buffers and the workstation's window stays shut.
TEST_F(TConexaoTest, ASessionThatStopsReadingALargeResultKeepsIt)
{
    TParametrosConexao p = Parametros(0);
    p.Host = QStringLiteral("127.0.0.1"); // a TCP session, whatever the test server's address
    p.ServidorSemConfirmacaoMs = 2000;
    Conexao.Abrir(p);
    const qint64 pid = Pid();
    bool parado = false;
    QTimer::singleShot(100, [&] {
        parado = true;
        QThread::msleep(5000); // nothing reads the socket meanwhile
    });
    QString erro;
    int linhas = 0;
    Cronometrar(
        [&] {
            // the server sleeps first, so the rows come while nothing reads them
            linhas = Conexao
                         .Consultar(TComandoSql::Posicional(
                             QStringLiteral("with espera as materialized (select pg_sleep(0.5)) "
                                            "select repeat('x', 1000) as t from espera, generate_series(1, 40000)"),
                             {}))
                         .RecordCount();
        },
        &erro);
    EXPECT_TRUE(parado) << "the event thread never stopped reading";
    EXPECT_EQ(erro, QString());
    EXPECT_EQ(linhas, 40000);
    EXPECT_EQ(Pid(), pid) << "the server dropped the session";
}

// A person's transaction waits as a person's statement does (the windows painting, Esc
// cancelling it), and nothing else runs on its session meanwhile: a timed refresh run from its
// wait finds the session busy at once instead of landing inside the transaction. A cancel
// ends the whole transaction: nothing of it is kept, and its later statements and its commit
// say so.
TEST_F(TConexaoTest, APersonsTransactionWaitsAloneAndACancelKeepsNothingOfIt)
{
    TReleTcp rele(Servidor.Host, Servidor.Porta);
    Conexao.Abrir(Parametros(rele.Porta()));
    const QString inserir = QStringLiteral("insert into TbModulo (CdModulo, NmModulo) values (:c, 'M')");
    QWidget janela;
    ASSERT_NO_FATAL_FAILURE(MostrarAtiva(janela));

    // a timed refresh during the wait of the transaction's statement
    Conexao.IniciarTransacao();
    Conexao.Executar(TComandoSql::Posicional(inserir, {1}));
    QString doPainel;
    qint64 painel = -1;
    QTimer::singleShot(50, [&] {
        const TPrazoAtualizacao prazo(&janela, 3000);
        painel = Cronometrar([&] { Conexao.Executar(TComandoSql::Posicional(inserir, {99})); }, &doPainel);
    });
    Conexao.Executar(TComandoSql::Posicional(
        QStringLiteral("insert into TbModulo (CdModulo, NmModulo) select 2, 'M' from pg_sleep(0.3)"), {}));
    EXPECT_GE(painel, 0) << "the events stopped while the transaction waited";
    EXPECT_LT(painel, 1000) << "the timed refresh waited for the transaction";
    EXPECT_TRUE(doPainel.contains(QStringLiteral("ocupada"))) << doPainel.toStdString();
    Conexao.Commit();
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(CdModulo::text, ',' order by CdModulo) from TbModulo")).toString(),
              QStringLiteral("1,2"));

    // the person cancels the transaction's statement while its answer is held on the way back
    Conexao.IniciarTransacao();
    Conexao.Executar(TComandoSql::Posicional(inserir, {3}));
    rele.SegurarRespostas();
    const TEscNaRetencao esc(rele, janela);
    QString erro, depois, doCommit;
    Cronometrar([&] { Conexao.Executar(TComandoSql::Posicional(inserir, {4})); }, &erro);
    Cronometrar([&] { Conexao.Executar(TComandoSql::Posicional(inserir, {5})); }, &depois);
    Cronometrar([&] { Conexao.Commit(); }, &doCommit);
    Conexao.Rollback();
    rele.Soltar();
    EXPECT_TRUE(esc.Enviado());
    const QString cancelada = QStringLiteral("Operação cancelada pelo usuário: nada foi gravado.");
    EXPECT_EQ(erro, cancelada);
    EXPECT_EQ(depois, cancelada);
    EXPECT_EQ(doCommit, cancelada);
    EXPECT_FALSE(Conexao.EmTransacao());
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(CdModulo::text, ',' order by CdModulo) from TbModulo")).toString(),
              QStringLiteral("1,2"));
}

// A cancel that meets the commit's answer on its way back (the commit sent, the server's answer
// held on a slow path): the server kept the transaction, and the person is told so. A cancel
// while the commit has not reached the server (its process still holds the transaction open)
// ends that process, and nothing is kept.
TEST_F(TConexaoTest, ACancelThatMeetsTheCommitFindsOutWhatTheServerKept)
{
    TReleTcp rele(Servidor.Host, Servidor.Porta);
    Conexao.Abrir(Parametros(rele.Porta()));
    const QString inserir = QStringLiteral("insert into TbModulo (CdModulo, NmModulo) values (:c, 'M')");
    QWidget janela;
    ASSERT_NO_FATAL_FAILURE(MostrarAtiva(janela));

    Conexao.IniciarTransacao();
    Conexao.Executar(TComandoSql::Posicional(inserir, {1}));
    rele.SegurarRespostas("commit");
    TEscNaRetencao esc(rele, janela);
    QString erro;
    Cronometrar([&] { Conexao.Commit(); }, &erro);
    rele.Soltar();
    EXPECT_TRUE(esc.Enviado());
    EXPECT_EQ(erro, QString()) << "stored work was told as not stored";
    EXPECT_FALSE(Conexao.EmTransacao());
    EXPECT_TRUE(LerLog().contains(QStringLiteral("O cancelamento chegou tarde: a operação já estava gravada")));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from TbModulo where CdModulo = 1")).toInt(), 1);

    // the commit held on its way to the server: its server process still holds the transaction
    // when the person cancels; it is ended, and nothing is kept
    Conexao.IniciarTransacao();
    Conexao.Executar(TComandoSql::Posicional(inserir, {2}));
    rele.SegurarPedidos("commit");
    esc.Rearmar();
    erro.clear();
    Cronometrar([&] { Conexao.Commit(); }, &erro);
    rele.Soltar();
    EXPECT_TRUE(esc.Enviado());
    EXPECT_EQ(erro, QStringLiteral("Operação cancelada pelo usuário: nada foi gravado."));
    EXPECT_FALSE(Conexao.EmTransacao());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from TbModulo where CdModulo = 2")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from TbModulo")).toInt(), 1);
}

} // namespace
