/*
 * Checks the main data module. Start-up opens two separate sessions, sets the workstation clock
 * once from the server's instant and sets a statement timeout. The tests also cover
 * ExecuteScalar's default value, the debug log of statements and their parameters with passwords
 * masked, the version query, getdate inside a transaction, the clock across time zones, and
 * start-up through a TCP path that never answers. AjustesRelogio and Caixas, from the test
 * environment, record the clock adjustments and the message boxes shown, and LerLog reads the log
 * file.
 */
#include "foundation/data/EBancoDados.h"
#include "foundation/log/TLoggerSingleton.h"
#include "foundation/text/TRelogio.h"
#include "foundation/data/TdmPrincipal.h"
#include "support/TAmbienteTeste.h"
#include "support/TFusoTeste.h"
#include "support/TReleTcp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

#include "foundation/data/TDataModules.h"
#include "foundation/text/uDataHora.h"

#include <QTimeZone>

class TdmPrincipalTest : public TAmbienteTeste {
protected:
    void SetUp() override
    {
        TAmbienteTeste::SetUp();
        // The DEBUG log level is needed for statements to reach the log that the tests read.
        EscreverIni("[Log]\nLevel=DEBUG\n");
        CriarBanco();
        CriarDmPrincipal();
    }
    // Counts how many times a text occurs in the log, so a test can tell one entry from two.
    int Ocorrencias(const QString& trecho) const { return static_cast<int>(LerLog().count(trecho)); }
};

TEST_F(TdmPrincipalTest, StartUpOpensBothSessionsAndSetsTheClockFromTheServer)
{
    EXPECT_TRUE(dmPrincipal->cntPrincipal.Aberta());
    EXPECT_TRUE(dmPrincipal->FDConnection1.Aberta());
    ASSERT_EQ(AjustesRelogio.size(), 1);
    // the server's instant against the workstation's
    EXPECT_LT(qAbs(AjustesRelogio[0].secsTo(QDateTime::currentDateTimeUtc())), 120);
    EXPECT_TRUE(Caixas.isEmpty());
    // two independent sessions
    const qint64 a = dmPrincipal->ExecuteScalar("select pg_backend_pid()", 0).toLongLong();
    const DataPacket b = dmPrincipal->FDConnection1.Consultar(TComandoSql::Posicional("select pg_backend_pid() as p", {}));
    EXPECT_NE(a, b.Inteiro(0, 0));
    EXPECT_EQ(dmPrincipal->ExecuteScalar("show statement_timeout", "").toString(), "5min");
}

TEST_F(TdmPrincipalTest, ExecuteScalarReturnsTheDefaultOnlyForNoRowOrNull)
{
    // The default comes back both when there is no row and when the value is NULL.
    EXPECT_EQ(dmPrincipal->ExecuteScalar("select 1 where false", -1).toInt(), -1);
    EXPECT_EQ(dmPrincipal->ExecuteScalar("select null::int", -1).toInt(), -1);
    // A real 0 is returned as a valid value and not replaced by the default -1.
    const QVariant zero = dmPrincipal->ExecuteScalar("select 0", -1);
    EXPECT_TRUE(zero.isValid());
    EXPECT_EQ(zero.toInt(), 0);
    // Positional values bind in order: :a=2 and :b=3 give 5.
    EXPECT_EQ(dmPrincipal->ExecuteScalar("select :a::int + :b::int", 0, {2, 3}).toInt(), 5);
}

TEST_F(TdmPrincipalTest, LogADOQueryListsValuesAndNullForUnassigned)
{
    TQuery q("q", "cntPrincipal", false);
    q.SQL = QStringList{"select :a::int as x,", "  :b::int as y  "};
    q.ParamByName("a").Value = 5;
    dmPrincipal->LogADOQuery(q);
    // The SQL lines are joined with \n and the trailing blanks of the last line are cut. The
    // values follow after " | ", and b, never assigned, shows as NULL.
    EXPECT_EQ(Ocorrencias("[DEBUG] select :a::int as x,\n  :b::int as y | [a=5, b=NULL]\r\n"), 1) << LerLog().toStdString();
}

TEST_F(TdmPrincipalTest, StatementsAreLoggedBeforeTheyRunTwiceForTheAdHocOperations)
{
    auto ds = dmPrincipal->GetDataSet("select :pA::int as \"Um\" ", {7});
    // The column is quoted as "Um" but found as "um", so FieldByName ignores case here.
    EXPECT_EQ(ds->FieldByName("um").AsInteger(), 7);
    // GetDataSet writes two entries, one with the parameter values and one with the bare text.
    EXPECT_EQ(Ocorrencias("[DEBUG] select :pA::int as \"Um\" | [pA=7]\r\n"), 1);
    EXPECT_EQ(Ocorrencias("[DEBUG] select :pA::int as \"Um\"\r\n"), 1);

    dmPrincipal->ExecuteSql("update TbModulo set Versao = :v where CdModulo = :c", {"x", 99});
    // ExecuteSql writes the bare text twice.
    EXPECT_EQ(Ocorrencias("[DEBUG] update TbModulo set Versao = :v where CdModulo = :c\r\n"), 2);

    // a failing statement is logged before it runs, and its error reaches the caller unchanged
    EXPECT_THROW(dmPrincipal->ExecuteSql("insert into TabelaQueNaoExiste values (1)"), EBancoDados);
    // Two entries for the failing statement show that both are written before it runs.
    EXPECT_EQ(Ocorrencias("insert into TabelaQueNaoExiste values (1)"), 2);
}

TEST_F(TdmPrincipalTest, PasswordsNeverReachTheLog)
{
    TQuery q("q", "cntPrincipal", false);
    q.SQL = QStringList{"select :pSenha::text, :pUsuario::text"};
    q.ParamByName("pSenha").Value = "segredo123";
    q.ParamByName("pUsuario").Value = "ana";
    dmPrincipal->LogADOQuery(q);
    EXPECT_FALSE(LerLog().contains("segredo123"));
    // The value of pSenha is masked as *** while other parameters show their values.
    EXPECT_TRUE(LerLog().contains("pSenha=***, pUsuario=ana"));
    // the connection file's password is not logged either
    EXPECT_FALSE(LerLog().contains("Password=" + Servidor.Senha + ";"));
}

TEST_F(TdmPrincipalTest, VersionQueryStoresAndReturnsTheVersion)
{
    dmPrincipal->ExecuteSql("insert into TbModulo (CdModulo, NmModulo) values (2, 'Indicadores')");
    TQuery* q = dmPrincipal->QryAutorizhedNewVersion;
    // The version query is expected to have five SQL lines, and its result is checked against the
    // table afterwards.
    ASSERT_EQ(q->SQL.size(), 5);
    q->Close();
    q->ParamByName("pCdModulo").Value = 2;
    q->ParamByName("pVersao").Value = "1.2.3.4";
    q->Open();
    EXPECT_EQ(q->FieldByName("Versao").AsString(), "1.2.3.4");
    q->Close();
    // Opening the query stored the version in TbModulo as well as returning it.
    EXPECT_EQ(dmPrincipal->ExecuteScalar("select Versao from TbModulo where CdModulo = 2", "").toString(), "1.2.3.4");
}

TEST_F(TdmPrincipalTest, ServerTimeComesFromGetdateAtTheStatementsStart)
{
    TConexao& c = dmPrincipal->cntPrincipal;
    c.IniciarTransacao();
    const QDateTime t1 = dmPrincipal->ExecuteScalar("select getdate()", QVariant()).toDateTime();
    dmPrincipal->ExecuteSql("select pg_sleep(0.05)");
    const QDateTime t2 = dmPrincipal->ExecuteScalar("select getdate()", QVariant()).toDateTime();
    c.Rollback();
    // Inside one transaction, getdate still moves on by the 50 ms sleep, which is more than the 40
    // ms checked.
    EXPECT_GT(t1.msecsTo(t2), 40); // now() would give the same time twice inside a transaction
}

// The workstation's clock is set to the server's instant, whatever zone each side is in: a
// workstation in São Paulo against a server in UTC is not moved three hours forward.
class TdmPrincipalRelogioTest : public TAmbienteTeste {};

TEST_F(TdmPrincipalRelogioTest, TheClockTakesTheServersInstantAcrossZones)
{
    // This fixture does not create the data module in SetUp, so each case builds its own under the
    // zones it sets.
    CriarBanco();
    const struct {
        const char* estacao;
        const char* servidor;
    } casos[] = {{"America/Sao_Paulo", "UTC"}, {"UTC", "America/Sao_Paulo"}, {"Asia/Tokyo", "America/Sao_Paulo"},
                 {"America/Sao_Paulo", "America/Sao_Paulo"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.estacao) + " / " + c.servidor);
        const TFusoTeste fuso(c.estacao);
        // PGTZ sets the zone of the new sessions to the server zone of the case.
        qputenv("PGTZ", c.servidor); // the sessions' zone (restored with the workstation's)
        AjustesRelogio.clear();
        CriarDmPrincipal();
        ASSERT_EQ(AjustesRelogio.size(), 1);
        const QDateTime agora = QDateTime::currentDateTimeUtc();
        EXPECT_LT(qAbs(AjustesRelogio[0].secsTo(agora)), 60) << AjustesRelogio[0].toString(Qt::ISODate).toStdString();
        // the fixture is what it says: the server reads its own zone's clock
        const QDateTime leitura = dmPrincipal->ExecuteScalar("select getdate()", QVariant()).toDateTime();
        const QDateTime esperada = agora.toTimeZone(QTimeZone(c.servidor));
        // The current instant, read as wall time in the server's zone, must match within a minute
        // what getdate returned.
        EXPECT_LT(qAbs(DataHoraParede(esperada.date(), esperada.time()).secsTo(leitura)), 60);
        // Destroying the modules lets the next case start up again under its own zones.
        TDataModules::DestruirTodos();
    }
}

// Start-up through a path that answers nothing: the attempt is in the log, a window says to
// which server it is connecting while the events go on, and the connect time-out ends it with
// the one error box.
TEST_F(TdmPrincipalRelogioTest, StartUpThroughASilentPathSaysWhereItIsConnecting)
{
    CriarBanco();
    // The relay sits between the workstation and the real server. The UDL points at the relay's
    // local port with a 4-second connect time-out.
    TReleTcp rele(Servidor.Host, Servidor.Porta);
    EscreverUdl(QStringLiteral("PostgreSQL.1;Password=%1;Persist Security Info=True;User ID=%2;Initial Catalog=%3;"
                               "Data Source=127.0.0.1,%4;Connect Timeout=4")
                    .arg(Servidor.Senha, Servidor.Usuario, NomeBanco)
                    .arg(rele.Porta()));
    // After Segurar the relay answers nothing, so the connect can only end by its time-out.
    rele.Segurar();
    QString aviso;
    int tiques = 0;
    QTimer relogio;
    // Every 50 ms the timer counts a tick and captures the label of the visible frmConectando
    // window. The tick count proves events kept running while the connect waited.
    QObject::connect(&relogio, &QTimer::timeout, [&] {
        ++tiques;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmConectando") && w->isVisible())
                aviso = w->findChild<QLabel*>()->text();
    });
    relogio.start(50);
    QElapsedTimer t;
    t.start();
    const QString mensagem = MensagemDoInicio();
    EXPECT_LT(t.elapsed(), 9000);
    // 40 ticks of 50 ms mean at least about two seconds of event processing during the connect.
    EXPECT_GE(tiques, 40) << "the events stopped while it connected";
    EXPECT_EQ(aviso, QStringLiteral("Conectando ao servidor 127.0.0.1, porta %1, banco de dados %2...")
                         .arg(rele.Porta())
                         .arg(NomeBanco));
    EXPECT_TRUE(LerLog().contains(QStringLiteral("[INFO] [TdmPrincipal] Conectando ao servidor 127.0.0.1")));
    EXPECT_EQ(mensagem, QStringLiteral("Erro de conexão com Banco de Dados."));
    // The error reaches the start-up code as its message, and the data module itself shows no box.
    EXPECT_TRUE(Caixas.isEmpty()) << "the start-up shows the box, not the data module";
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_NE(w->objectName(), QLatin1String("frmConectando")) << "the window stayed";
    TDataModules::DestruirTodos();
    // The relay is released only after the modules are destroyed.
    rele.Soltar();
}
