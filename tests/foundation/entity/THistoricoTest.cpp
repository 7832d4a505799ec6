/*
 * Checks THistorico against a fresh database. The tests cover what Salvar stores, what Pesquisar
 * and ListarFuncoes return, and that a save inside a rolled-back TTransacao leaves nothing. SetUp
 * creates the database and inserts a profile and two users straight on the server before creating
 * dmPrincipal. Each test builds its records through Novo.
 */
#include "foundation/entity/THistorico.h"
#include "foundation/data/TTransacao.h"
#include "foundation/data/TdmPrincipal.h"
#include "foundation/text/uDataHora.h"
#include "support/TAmbienteTeste.h"

class THistoricoTest : public TAmbienteTeste {
protected:
    void SetUp() override
    {
        TAmbienteTeste::SetUp();
        CriarBanco();
        // the history list shows the user's name
        ExecutarNoServidor(NomeBanco, "insert into tbUsuarioPerfil (cdPerfil, nmPerfil) values (1, 'P');"
                                      "insert into tbUsuario (cdUsuario, nmUsuario, Senha, cdPerfil, cdUsuarioStatus) "
                                      "values (1, 'Ana', '-', 1, 1), (2, 'Beto', '-', 1, 1)");
        CriarDmPrincipal();
    }
    // Novo fills every field except DataHora. A test that does not call SetDataHora therefore gets
    // the server's clock.
    THistorico Novo(int usuario, int funcao, qint64 registro, const QString& observacao)
    {
        THistorico h;
        h.SetCodigoUsuario(usuario);
        h.SetCodigoFuncao(funcao);
        h.SetCodigoRegistro(registro);
        h.SetEstacao("EST01");
        h.SetModulo("Indicadores");
        h.SetVersao("4.11.38.3");
        h.SetObservacao(observacao);
        return h;
    }
    QVariant Valor(const QString& sql) { return dmPrincipal->ExecuteScalar(sql, QVariant()); }
};

TEST_F(THistoricoTest, ARecordIsStoredWithItsTextsCutAt255AndASetTimeKeptToTheMinute)
{
    // The 300 'é' characters expect 255 'é' back, so the cut counts characters, not UTF-8 bytes.
    // The record code 5000000000 is beyond 32 bits.
    THistorico h = Novo(2, 30, 5000000000LL, QString(300, QChar(u'é')));
    h.SetEstacao(QString(256, 'E'));
    // 14:35:59.789 is expected back as 14:35:00.000, with seconds and milliseconds dropped.
    h.SetDataHora(QDateTime(QDate(2024, 5, 6), QTime(14, 35, 59, 789)));
    h.Salvar();

    auto r = dmPrincipal->GetDataSet("select cdUsuario, cdFuncao, cdRegistro, DataHora, Observacao, Estacao, Modulo, Versao "
                                     "from tbHistorico");
    ASSERT_EQ(r->RecordCount(), 1);
    EXPECT_EQ(r->FieldByName("cdUsuario").AsInteger(), 2);
    EXPECT_EQ(r->FieldByName("cdFuncao").AsInteger(), 30);
    EXPECT_EQ(r->FieldByName("cdRegistro").AsLargeInt(), 5000000000LL);
    EXPECT_EQ(r->FieldByName("DataHora").AsDateTime(), DataHoraParede(QDate(2024, 5, 6), QTime(14, 35, 0, 0)));
    EXPECT_EQ(r->FieldByName("Observacao").AsString(), QString(255, QChar(u'é')));
    EXPECT_EQ(r->FieldByName("Estacao").AsString(), QString(255, 'E'));
    EXPECT_EQ(r->FieldByName("Modulo").AsString(), "Indicadores");
    EXPECT_EQ(r->FieldByName("Versao").AsString(), "4.11.38.3");
    // the object keeps its values for the next save
    EXPECT_EQ(h.Observacao().size(), 300);
}

TEST_F(THistoricoTest, WithoutATimeTheServersClockIsStoredWithItsMilliseconds)
{
    THistorico h = Novo(1, 29, 7, "x");
    // The lower bound is truncated to milliseconds. A stored value kept at millisecond precision
    // then cannot fall below it.
    const QDateTime antes = Valor("select date_trunc('milliseconds', getdate())").toDateTime();
    h.Salvar();
    const QDateTime depois = Valor("select getdate()").toDateTime();
    const QDateTime gravado = Valor("select DataHora from tbHistorico").toDateTime();
    // the statement's own moment, not cut to the minute
    EXPECT_LE(antes, gravado);
    EXPECT_LE(gravado, depois);
}

TEST_F(THistoricoTest, SearchListsOneRecordsHistoryNewestFirstWithTheUsersName)
{
    struct TLinha {
        int usuario;
        int funcao;
        qint64 registro;
        QDateTime quando;
        const char* observacao;
    };
    const QDate d(2025, 1, 10);
    // Only function 30 with record 99 is searched. The fifth row matches both, but its user 77 is
    // not in tbUsuario, and the count of 2 expected below shows it is left out.
    const TLinha linhas[] = {
        {1, 30, 99, QDateTime(d, QTime(8, 0)), "primeira"},
        {2, 30, 99, QDateTime(d, QTime(9, 30)), "segunda"},
        {1, 29, 99, QDateTime(d, QTime(10, 0)), "outra função"},
        {1, 30, 98, QDateTime(d, QTime(11, 0)), "outro registro"},
        {77, 30, 99, QDateTime(d, QTime(12, 0)), "usuário que não existe mais"},
    };
    for (const TLinha& l : linhas) {
        THistorico h = Novo(l.usuario, l.funcao, l.registro, l.observacao);
        h.SetDataHora(l.quando);
        h.Salvar();
    }
    const DataPacket r = THistorico::Pesquisar(30, 99);
    ASSERT_EQ(r.FieldCount(), 6);
    const QStringList nomes{"DataHora", "nmUsuario", "Observacao", "Estacao", "Modulo", "Versao"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(r.Campo(i).Nome, nomes[i]);
    ASSERT_EQ(r.RecordCount(), 2);
    // Columns follow the order in nomes (0 DataHora, 1 nmUsuario, 2 Observacao). The 9:30 row
    // comes before the 8:00 row: newest first.
    EXPECT_EQ(r.Texto(0, 2), "segunda");
    EXPECT_EQ(r.Texto(0, 1), "Beto");
    EXPECT_EQ(r.DataHora(0, 0), DataHoraParede(d, QTime(9, 30)));
    EXPECT_EQ(r.Texto(1, 2), "primeira");
    EXPECT_EQ(r.Texto(1, 1), "Ana");

    // A search with no match still returns all six columns.
    const DataPacket vazio = THistorico::Pesquisar(30, 12345);
    EXPECT_EQ(vazio.RecordCount(), 0);
    EXPECT_EQ(vazio.FieldCount(), 6);
}

TEST_F(THistoricoTest, FunctionsWithHistoryAreListedByName)
{
    // No history rows are saved in this test. The two expected rows follow the third column:
    // function 11, with 0 there, is not listed, and "Cargas" comes before "Volumes".
    ExecutarNoServidor(NomeBanco, "insert into tbFuncao values (30, 'Volumes', 1), (29, 'Cargas', 1), "
                                  "(11, 'Configuração da Estação', 0)");
    const DataPacket r = THistorico::ListarFuncoes();
    ASSERT_EQ(r.FieldCount(), 2);
    ASSERT_EQ(r.RecordCount(), 2);
    EXPECT_EQ(r.Inteiro(0, r.IndiceCampo("cdFuncao")), 29);
    EXPECT_EQ(r.Texto(0, r.IndiceCampo("nmFuncao")), "Cargas");
    EXPECT_EQ(r.Inteiro(1, 0), 30);
}

TEST_F(THistoricoTest, ARolledBackTransactionLeavesNoHistory)
{
    {
        // Inside the open transaction the saved row is visible. Leaving the block without Commit
        // undoes it, as the count of 0 afterwards shows.
        TTransacao t;
        Novo(1, 30, 1, "desfeita").Salvar();
        EXPECT_EQ(Valor("select count(*) from tbHistorico").toInt(), 1);
    }
    EXPECT_EQ(Valor("select count(*) from tbHistorico").toInt(), 0);
}
