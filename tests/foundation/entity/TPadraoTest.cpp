// The save, delete and query steps every entity shares, through a small entity of the tests.
#include "TEntidadeTeste.h"
#include "TdmEntidadeTeste.h"

#include "foundation/data/EBancoDados.h"
#include "foundation/entity/THistorico.h"
#include "foundation/log/TLoggerSingleton.h"
#include "foundation/data/TTransacao.h"
#include "foundation/data/TdmPrincipal.h"
#include "support/TAmbienteTeste.h"

#include <QFile>
#include <QThread>

#include <memory>
#include <thread>

class TPadraoTest : public TAmbienteTeste {
protected:
    void SetUp() override
    {
        TAmbienteTeste::SetUp();
        // Logging at DEBUG is set before anything starts. The period test reads the log to show
        // that no query text was written.
        EscreverIni("[Log]\nLevel=DEBUG\n");
        CriarBanco();
        // The entity's tables are created on the server before dmPrincipal and the entity data
        // module are made.
        ExecutarNoServidor(NomeBanco, TdmEntidadeTeste::Tabelas);
        CriarDmPrincipal();
        dm = std::make_unique<TdmEntidadeTeste>();
        // User 3 and function 29 are the values Historicos filters on.
        historico.SetCodigoUsuario(3);
        historico.SetCodigoFuncao(29);
        historico.SetEstacao("EST01");
        historico.SetModulo("Indicadores");
        historico.SetVersao("1.0.0.0");
    }
    void TearDown() override
    {
        // The entity data module is released before the base teardown runs.
        dm.reset();
        TAmbienteTeste::TearDown();
    }
    int Contar(const QString& sql) { return dmPrincipal->ExecuteScalar(sql, 0).toInt(); }
    // Joins the observations of one record with '|' in insertion order. A record with no history
    // gives "".
    QString Historicos(qint64 registro)
    {
        return dmPrincipal
            ->ExecuteScalar("select string_agg(Observacao, '|' order by cdHistorico) from tbHistorico "
                            "where cdRegistro = :r and cdFuncao = 29 and cdUsuario = 3",
                            "", {registro})
            .toString();
    }

    std::unique_ptr<TdmEntidadeTeste> dm;
    THistorico historico;
};

TEST_F(TPadraoTest, ANewEntityGetsTheGreatestCodePlusOneAndItsSecondSaveUpdatesTheSameRow)
{
    // An existing code 7 makes the next new code 8, the greatest plus one.
    ExecutarNoServidor(NomeBanco, "insert into tbEntidadeTeste (cdEntidade, nmEntidade) values (7, 'Antiga')");
    TEntidadeTeste e;
    e.SetNome("Primeira");
    e.Salvar(historico);
    EXPECT_EQ(e.Codigo(), 8);
    e.SetNome("Renomeada");
    // The second save keeps code 8 and updates that row; the count of 2 rows confirms that no new
    // row was added.
    e.Salvar(historico);
    EXPECT_EQ(e.Codigo(), 8);

    EXPECT_EQ(Contar("select count(*) from tbEntidadeTeste"), 2);
    EXPECT_EQ(dmPrincipal->ExecuteScalar("select nmEntidade from tbEntidadeTeste where cdEntidade = 8", "").toString(),
              "Renomeada");
    EXPECT_EQ(Historicos(8), "Cadastro de nova Entidade: Primeira|Alteração do Cadastro da Entidade: Renomeada");
    // After the save, the history object holds the saved code as its record code.
    EXPECT_EQ(historico.CodigoRegistro(), 8);
    EXPECT_FALSE(dmPrincipal->cntPrincipal.EmTransacao());
}

TEST_F(TPadraoTest, AFailedAuditRecordLeavesNoRowRestoresTheCodeAndRaisesInTheEntitysStyle)
{
    // a user code the history refuses
    ExecutarNoServidor(NomeBanco, "alter table tbHistorico add constraint ckUsuarioTeste check (cdUsuario <> 666)");
    // User 666 breaks the check just added, so the history insert fails after the entity row.
    historico.SetCodigoUsuario(666);
    const QString recusa = "Valor inválido!\rO valor informado não é aceito pelo banco de dados.";
    // With LogarComPrefixo the error comes as an EVexaErro with the "[TEntidadeTeste] " prefix and
    // an ERROR log line. With RelancarSemLog it comes as an EBancoDados with the bare message and
    // no ERROR line. Both keep SQLSTATE 23514 and the constraint's name.
    for (const TFalhaSalvar falha : {TFalhaSalvar::LogarComPrefixo, TFalhaSalvar::RelancarSemLog}) {
        SCOPED_TRACE(static_cast<int>(falha));
        // The logger is dropped and its file removed, so each mode's log checks see only that
        // mode's lines.
        TLoggerSingleton::DescartarInstancia();
        QFile::remove(TLoggerSingleton::ObterInstancia()->LogFilePath());
        TEntidadeTeste e;
        e.SetNome("Nova");
        try {
            e.Salvar(historico, falha);
            ADD_FAILURE() << "saved";
        } catch (const EBancoDados& erro) {
            // the refusal in Portuguese; the constraint the server named, for the log
            EXPECT_EQ(falha, TFalhaSalvar::RelancarSemLog);
            EXPECT_EQ(erro.Mensagem(), recusa);
            EXPECT_EQ(erro.SqlState(), "23514");
            EXPECT_TRUE(erro.Detalhe().contains("ckusuarioteste")) << erro.Detalhe().toStdString();
            EXPECT_FALSE(LerLog().contains("[ERROR]"));
        } catch (const EVexaErro& erro) {
            EXPECT_EQ(falha, TFalhaSalvar::LogarComPrefixo);
            EXPECT_EQ(erro.Mensagem(), "[TEntidadeTeste] " + recusa);
            EXPECT_EQ(erro.SqlState(), "23514");
            EXPECT_TRUE(erro.Detalhe().contains("ckusuarioteste")) << erro.Detalhe().toStdString();
            EXPECT_TRUE(LerLog().contains("[ERROR] [TEntidadeTeste] Valor inválido! O valor informado não é aceito pelo "
                                          "banco de dados. | Detalhe: SQLSTATE 23514: "));
            EXPECT_TRUE(LerLog().contains("ckusuarioteste"));
        }
        // The failed save restores code 0 and leaves neither the entity row nor a history row.
        EXPECT_EQ(e.Codigo(), 0);
        EXPECT_EQ(Contar("select count(*) from tbEntidadeTeste"), 0);
        EXPECT_EQ(Contar("select count(*) from tbHistorico"), 0);
        EXPECT_FALSE(dmPrincipal->cntPrincipal.EmTransacao());
    }
}

TEST_F(TPadraoTest, ASaveInsideTheCallersTransactionGoesWithItsRollback)
{
    TEntidadeTeste e;
    e.SetNome("Dentro");
    {
        TTransacao externa;
        e.Salvar(historico);
        // The save joined the caller's transaction and did not commit it, so the block's rollback
        // takes both rows.
        EXPECT_TRUE(dmPrincipal->cntPrincipal.EmTransacao()); // the save joined and did not commit
        EXPECT_EQ(Contar("select count(*) from tbHistorico"), 1);
    } // rolled back
    EXPECT_EQ(Contar("select count(*) from tbEntidadeTeste"), 0);
    EXPECT_EQ(Contar("select count(*) from tbHistorico"), 0);
}

TEST_F(TPadraoTest, DeleteWritesItsAuditRecordOrGivesTheLinkMessageAndDeletesNothing)
{
    ExecutarNoServidor(NomeBanco, "insert into tbEntidadeTeste (cdEntidade, nmEntidade) values (1, 'Livre'), (2, 'Presa');"
                                  "insert into tbEntidadeVinculo values (1, 2)");
    // Entity 1 has no links and is deleted with its history. Entity 2 is referenced in
    // tbEntidadeVinculo.
    TEntidadeTeste::Excluir(1, historico);
    EXPECT_EQ(Contar("select count(*) from tbEntidadeTeste where cdEntidade = 1"), 0);
    EXPECT_EQ(Historicos(1), "Exclusão do Cadastro da Entidade");

    try {
        TEntidadeTeste::Excluir(2, historico);
        ADD_FAILURE() << "deleted";
    } catch (const EVexaErro& e) {
        EXPECT_EQ(e.Mensagem(), "Operação inválida!\rExistem vínculos que impedem a exclusão desta Entidade.");
    }
    // In the log the message's \r becomes a space, and the line ends with \r\n.
    EXPECT_TRUE(LerLog().contains(
        "[ERROR] [TEntidadeTeste] Operação inválida! Existem vínculos que impedem a exclusão desta Entidade.\r\n"));
    // the cause the link message replaces is in the log too, once
    EXPECT_EQ(LerLog().count("[WARN] [TEntidadeTeste] Exclusão do registro 2 desfeita: "), 1) << LerLog().toStdString();
    // The blocked delete keeps the row and writes no history.
    EXPECT_EQ(Contar("select count(*) from tbEntidadeTeste where cdEntidade = 2"), 1);
    EXPECT_EQ(Historicos(2), "");
    EXPECT_FALSE(dmPrincipal->cntPrincipal.EmTransacao());
}

// Two workstations saving a new entity at the same moment: the second waits for the first
// one's transaction and then takes the next code.
TEST_F(TPadraoTest, TwoSessionsSavingAtOnceTakeDistinctCodes)
{
    TEntidadeTeste primeira;
    primeira.SetNome("Estação 1");
    // The transaction stays open so that the first save's lock on its code is held while the other
    // session runs.
    TTransacao transacao;
    primeira.Salvar(historico); // joins the open transaction: its code's lock is held
    ASSERT_EQ(primeira.Codigo(), 1);

    // the same save statement on another session
    TQuery* q = dm->qrySalvar;
    q->ParamByName("pCdEntidade").Value = 0;
    q->ParamByName("pNmEntidade").Value = "Estação 2";
    // The statement is taken with its bound values, so the thread can run the same save on its own
    // connection.
    const TComandoSql comando = q->Comando();
    const TParametrosConexao p = Servidor.ParametrosConexao(NomeBanco);
    qint64 codigoSegunda = -1;
    QString erroSegunda;
    // The thread opens its own connection and transaction. Any exception text is kept for the
    // check after join instead of escaping the thread.
    std::thread outra([&] {
        try {
            TConexao conexao("Estacao2");
            conexao.Abrir(p);
            conexao.IniciarTransacao();
            codigoSegunda = conexao.Consultar(comando).Inteiro(0, 0);
            conexao.Commit();
        } catch (const std::exception& e) {
            erroSegunda = QString::fromUtf8(e.what());
        }
    });

    // wait until the other session is blocked on the code lock (not a time limit of the test)
    bool esperando = false;
    // The loop polls up to 1500 times, 20 ms apart, about 30 s. It stops as soon as exactly one
    // session waits on an advisory lock.
    for (int i = 0; i < 1500 && !esperando; ++i) {
        // asked on the second connection: inside a transaction the activity view does not change
        esperando = dmPrincipal->FDConnection1
                        .Consultar(TComandoSql::Posicional(
                            "select count(*) from pg_stat_activity where datname = current_database() "
                            "and wait_event_type = 'Lock' and wait_event = 'advisory'",
                            {}))
                        .Inteiro(0, 0)
                    == 1;
        if (!esperando)
            QThread::msleep(20);
    }
    EXPECT_TRUE(esperando);
    // Still -1 means the other session has not finished its save while the first transaction is
    // open.
    EXPECT_EQ(codigoSegunda, -1);
    // The commit releases the lock. The join comes before reading the thread's results.
    transacao.Commit();
    outra.join();

    EXPECT_EQ(erroSegunda.toStdString(), "");
    // Once the first commit is seen, the second session takes code 2.
    EXPECT_EQ(codigoSegunda, 2);
    EXPECT_EQ(Contar("select count(distinct cdEntidade) from tbEntidadeTeste"), 2);
}

TEST_F(TPadraoTest, QueryFiltersEmptyMeansAllNamesContainAndCodesMatchExactly)
{
    ExecutarNoServidor(NomeBanco, "insert into tbEntidadeTeste (cdEntidade, nmEntidade) values "
                                  "(1, 'Abacate'), (2, 'Cabra'), (10, 'Uva'), (11, 'Pera')");
    struct TCaso {
        const char* codigo;
        const char* nome;
        QList<int> esperados;
    };
    // Blank or all-space filters list everything. A code like "1" matches only 1, not 10 or 11.
    const TCaso casos[] = {
        {"", "", {1, 2, 10, 11}},
        {"   ", "  ", {1, 2, 10, 11}},
        {"", "ab", {1, 2}},     // anywhere in the name, ignoring case
        {"", " uva ", {10}},
        {"1", "", {1}},         // no wildcard is added to codes
        {" 10 ", "", {10}},
        {"1", "uva", {}},
        {"", "a'b", {}},        // values are bound, never spliced
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + "/" + c.nome);
        const DataPacket r = TEntidadeTeste::Pesquisar(c.codigo, c.nome);
        QList<int> codigos;
        for (int i = 0; i < r.RecordCount(); ++i)
            codigos.append(static_cast<int>(r.Inteiro(i, r.IndiceCampo("cdEntidade"))));
        EXPECT_EQ(codigos, c.esperados);
    }
}

TEST_F(TPadraoTest, NameFiltersFindPercentUnderscoreAndBackslashAsTypedWhileCodesKeepTheirWildcards)
{
    ExecutarNoServidor(NomeBanco, "insert into tbEntidadeTeste (cdEntidade, nmEntidade) values "
                                  "(1, 'A_B'), (2, 'AXB'), (3, 'Desconto 10%'), (4, 'Desconto 100'), "
                                  "(5, 'C:\\Pasta'), (6, 'C:Pasta'), (10, 'ab')");
    struct TCaso {
        const char* codigo;
        const char* nome;
        QList<int> esperados;
    };
    // "%_" finds nothing because no name holds those two characters literally. As a code, "_"
    // matches every single-character code (1 to 6) but not 10. "1%" matches 1 and 10.
    const TCaso casos[] = {
        {"", "A_B", {1}},
        {"", "_", {1}},
        {"", "10%", {3}},
        {"", "%", {3}},
        {"", "%_", {}},
        {"", "C:\\P", {5}},
        {"", "\\", {5}},
        {"", " a_b ", {1}},      // trimmed, still literal
        {"1%", "", {1, 10}},     // a code keeps the wildcard the user types
        {"_", "", {1, 2, 3, 4, 5, 6}},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + "/" + c.nome);
        const DataPacket r = TEntidadeTeste::Pesquisar(c.codigo, c.nome);
        QList<int> codigos;
        for (int i = 0; i < r.RecordCount(); ++i)
            codigos.append(static_cast<int>(r.Inteiro(i, r.IndiceCampo("cdEntidade"))));
        EXPECT_EQ(codigos, c.esperados);
    }
}

TEST_F(TPadraoTest, PeriodChecksRaiseTheirMessagesBeforeAnyQueryAndAPeriodCoversWholeDays)
{
    ExecutarNoServidor(NomeBanco, "insert into tbEntidadeTeste values (1, 'a', '2024-02-29 23:59:00'),"
                                  "(2, 'b', '2024-03-01 00:00:00'), (3, 'c', '2024-03-31 23:59:59'),"
                                  "(4, 'd', '2024-04-01 00:00:00')");
    struct TCaso {
        const char* inicial;
        const char* final_;
        const char* mensagem;
        const char* linhaLog;
    };
    // The cases are an empty start, an impossible date (30/02), an ISO-formatted date, a blank
    // date mask, and a start after the end. Each one raises its own message.
    const TCaso casos[] = {
        {"", "31/03/2024", "Data Inicial inválida!", "[TEntidadeTeste] Data Inicial inválida!"},
        {"30/02/2024", "31/03/2024", "Data Inicial inválida!", "[TEntidadeTeste] Data Inicial inválida!"},
        {"2024-03-01", "31/03/2024", "Data Inicial inválida!", "[TEntidadeTeste] Data Inicial inválida!"},
        {"01/03/2024", "  /  /    ", "Data Final inválida!", "[TEntidadeTeste] Data Final inválida!"},
        {"01/04/2024", "31/03/2024", "Datas inválidas!\rA Data Inicial não pode ser maior que a Data Final",
         "[TEntidadeTeste] Datas inválidas! A Data Inicial não pode ser maior que a Data Final"},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(std::string(c.inicial) + " - " + c.final_);
        try {
            TEntidadeTeste::ListarPeriodo(c.inicial, c.final_);
            ADD_FAILURE() << "accepted";
        } catch (const EVexaErro& e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(c.mensagem));
        }
        // The log line carries the class prefix, and \r in the message appears as a space.
        EXPECT_TRUE(LerLog().contains("[ERROR] " + QString::fromUtf8(c.linhaLog) + "\r\n"));
    }
    EXPECT_FALSE(LerLog().contains("dtCadastro between")); // no query ran

    // "1/3/2024" is accepted without leading zeros. Rows 1 (29 Feb 23:59) and 4 (1 Apr 00:00) fall
    // outside. Row 3 at 31 Mar 23:59:59 is inside, so the final day counts whole.
    const DataPacket r = TEntidadeTeste::ListarPeriodo("1/3/2024", "31/03/2024");
    ASSERT_EQ(r.RecordCount(), 2);
    EXPECT_EQ(r.Inteiro(0, 0), 2);
    EXPECT_EQ(r.Inteiro(1, 0), 3);
    // A one-day period spans 00:00:00 to 23:59:59 of that day.
    const TPeriodo p = TPadrao::ValidarPeriodo("X", "05/03/2024", "05/03/2024");
    EXPECT_EQ(p.InicialSql(), "2024-03-05 00:00:00");
    EXPECT_EQ(p.FinalSql(), "2024-03-05 23:59:59");
}
