/*
 * Checks the static TLogWMS wrappers against a freshly created database: each call adds one row to
 * tbLogWMSEntrada with its description and station data, database failures stay inside the
 * wrapper, the row follows the caller's transaction without spoiling it, and rows older than two
 * months are removed. SetUp builds the database and the main data module and then calls
 * TLogWMS::LimparNomes. Descricoes reads the rows back in id order, so comparisons see the rows in
 * the order the calls were made.
 */
#include "foundation/data/TDataModules.h"
#include "foundation/data/TLogWMS.h"
#include "foundation/data/TTransacao.h"
#include "foundation/data/TdmPrincipal.h"
#include "support/TAmbienteTeste.h"

#include <QSysInfo>

class TLogWMSTest : public TAmbienteTeste {
protected:
    void SetUp() override
    {
        TAmbienteTeste::SetUp();
        CriarBanco();
        CriarDmPrincipal();
        TLogWMS::LimparNomes();
    }
    QStringList Descricoes()
    {
        auto q = dmPrincipal->GetDataSet("select descricao from tbLogWMSEntrada order by id");
        QStringList r;
        for (; !q->Eof(); q->Next())
            r << q->Fields(0).AsString();
        return r;
    }
    int Modulos() { return dmPrincipal->ExecuteScalar("select count(*) from TbModulo", 0).toInt(); }
};

TEST_F(TLogWMSTest, EachWrapperStoresOneRowWithItsPrefixAndTheStationNames)
{
    TLogWMS::RegistrarLog("Salvar", "nota 10", 7);
    TLogWMS::RegistrarLogInicioMetodo("Salvar", "", 7);
    TLogWMS::RegistrarLogFimMetodo("Salvar", "", 7);
    TLogWMS::RegistrarLogExcecao("Salvar", "chave duplicada", 7);
    // RegistrarLog stores the method name as given, while the other three wrappers prefix it with
    // "Inicio - ", "Fim - " and "Exception - ".
    EXPECT_EQ(Descricoes(), (QStringList{"Salvar", "Inicio - Salvar", "Fim - Salvar", "Exception - Salvar"}));

    // The lowest id is the plain RegistrarLog row, and atraso is the absolute gap in seconds
    // between its stored time and the server's local time.
    auto q = dmPrincipal->GetDataSet("select dados_adicionais, nome_aplicativo, nome_computador, usuario_id, "
                                     "abs(extract(epoch from data_hora - localtimestamp)) as atraso "
                                     "from tbLogWMSEntrada order by id limit 1");
    EXPECT_EQ(q->FieldByName("dados_adicionais").AsString(), "nota 10");
    EXPECT_EQ(q->FieldByName("nome_aplicativo").AsString(), "tst_foundation");
    EXPECT_EQ(q->FieldByName("nome_computador").AsString(), QSysInfo::machineHostName());
    EXPECT_EQ(q->FieldByName("usuario_id").AsInteger(), 7);
    // A gap under a minute shows the row is stamped with the current local time.
    EXPECT_LT(q->FieldByName("atraso").AsFloat(), 60.0);
}

TEST_F(TLogWMSTest, WithTheDatabaseUnreachableTheWrappersReturnNormally)
{
    // With the session closed the insert cannot reach the server, yet both calls must return
    // without throwing.
    dmPrincipal->cntPrincipal.Fechar();
    EXPECT_NO_THROW(TLogWMS::RegistrarLogInicioMetodo("Salvar", "", 1));
    EXPECT_NO_THROW(TLogWMS::RemoverLogsComMaisDe2Meses());
    // The last call then runs with no main data module at all.
    TDataModules::DestruirTodos(); // no main data module at all
    EXPECT_NO_THROW(TLogWMS::RegistrarLogFimMetodo("Salvar", "", 1));
}

TEST_F(TLogWMSTest, InsideATransactionTheRowFollowsItAndAFailedInsertLeavesItUsable)
{
    {
        TTransacao t;
        TLogWMS::RegistrarLog("desfeito", "", 1);
        t.Rollback();
    }
    {
        TTransacao t;
        TLogWMS::RegistrarLog("gravado", "", 1);
        t.Commit();
    }
    EXPECT_EQ(Descricoes(), QStringList{"gravado"});

    // Renaming the table makes the log insert fail inside an open transaction.
    ExecutarNoServidor(NomeBanco, "alter table tbLogWMSEntrada rename to tbLogWMSEntradaFora");
    {
        TTransacao t;
        dmPrincipal->ExecuteSql("insert into TbModulo (CdModulo, NmModulo) values (1, 'A')");
        TLogWMS::RegistrarLogExcecao("sem tabela", "", 1);
        dmPrincipal->ExecuteSql("insert into TbModulo (CdModulo, NmModulo) values (2, 'B')");
        t.Commit();
    }
    // Both module rows commit, so the failed log insert did not leave the caller's transaction
    // unusable.
    EXPECT_EQ(Modulos(), 2);
}

TEST_F(TLogWMSTest, OldRowsAreRemovedAfterTwoMonths)
{
    // One row lies an hour past the two-month cutoff and one lies an hour short of it, so only
    // 'velho' qualifies for removal.
    ExecutarNoServidor(NomeBanco, "insert into tbLogWMSEntrada (data_hora, descricao) values "
                                  "(localtimestamp - interval '2 months' - interval '1 hour', 'velho'), "
                                  "(localtimestamp - interval '2 months' + interval '1 hour', 'recente')");
    TLogWMS::RemoverLogsComMaisDe2Meses();
    EXPECT_EQ(Descricoes(), QStringList{"recente"});
}
