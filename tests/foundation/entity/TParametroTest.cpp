/*
 * Checks TParametro against a database the fixture rebuilds for each test: reading one parameter,
 * saving the editor's packet with its audit records, carrying new default shelf lives over to
 * suppliers and products, masking the mail password, and replacing the recipient list. SetUp seeds
 * six parameters and the shelf-life rows, then creates dmPrincipal, which must exist before the
 * password can be rewritten through it. Each test edits the packet that AtualizarParametros
 * returns with Editado and then checks the database through Valor and Historicos.
 */
#include "foundation/core/EVexaErro.h"
#include "foundation/entity/THistorico.h"
#include "foundation/log/TLoggerSingleton.h"
#include "foundation/entity/TParametro.h"
#include "foundation/data/TdmPrincipal.h"
#include "foundation/text/uFuncoes.h"
#include "support/TAmbienteTeste.h"

#include <QMap>

class TParametroTest : public TAmbienteTeste {
protected:
    void SetUp() override
    {
        TAmbienteTeste::SetUp();
        // DEBUG makes the statement log appear, which the password test needs in order to show
        // that the update is logged while no secret is.
        EscreverIni("[Log]\nLevel=DEBUG\n");
        CriarBanco();
        // Codes 1 to 6 fix the packet's row order, so the password (code 3) is row 2. Supplier 1
        // and product 1 hold the old defaults (30 and 60), row 2 holds nulls, and row 3 holds
        // other values. This lets the shelf-life test tell which rows follow a new default.
        ExecutarNoServidor(NomeBanco, R"(
            delete from tbParametro;
            insert into tbParametro values
              (1, 'endMascaraPicking', 'L.00.00.000;0;_'), (2, 'saiExibirDadosCliente', ''),
              (3, 'intSMTPSenha', 'x'), (4, 'entValidadeMinimaPadrao', '30'),
              (5, 'saiValidadeMinimaPadrao', '60'), (6, 'saiEficienciaMinima', '80');
            -- the shelf-life columns of suppliers and products (their tables come with the catalogue)
            create table if not exists tbFornecedor (cdFornecedor integer primary key, ValidadeMinima integer);
            create table if not exists tbProduto (cdProduto bigint primary key, ValidadeMinimaEntrada integer,
                                                  ValidadeMinimaSaida integer);
            insert into tbFornecedor (cdFornecedor, nmFornecedor, ValidadeMinima) values (1, 'F1', 30), (2, 'F2', null), (3, 'F3', 31);
            insert into tbProduto (cdProduto, ValidadeMinimaEntrada, ValidadeMinimaSaida)
              values (1, 30, 60), (2, null, null), (3, 29, 61);
        )");
        CriarDmPrincipal();
        // the stored password is kept scrambled
        dmPrincipal->ExecuteSql("update tbParametro set vlParametro = :v where cdParametro = 3",
                                {EmbaralharTexto("antiga#1")});
        // The audit rows checked later read cdRegistro 0 and cdUsuario 4, so the record code 55
        // set here does not reach them.
        historico.SetCodigoUsuario(4);
        historico.SetCodigoFuncao(0);
        historico.SetCodigoRegistro(55);
    }
    // The editor's packet with some values changed by name.
    static DataPacket Editado(const DataPacket& p, const QMap<QString, QString>& novos, bool invertido = false)
    {
        // Copies every field and row. Only the vlParametro column of the rows named in novos takes
        // the new text, so vlAntigo keeps the value that was read and the save can tell what
        // changed.
        DataPacket::Construtor c(p.Campos());
        const int cNome = p.IndiceCampo("nmParametro");
        const int cValor = p.IndiceCampo("vlParametro");
        for (int k = 0; k < p.RecordCount(); ++k) {
            // With invertido the rows come out last first: with 6 rows, output row 0 is source row
            // 5. This shows that the save order follows the codes, not the packet.
            const int l = invertido ? p.RecordCount() - 1 - k : k;
            for (int col = 0; col < p.FieldCount(); ++col) {
                const QString nome = p.Texto(l, cNome);
                c.Adicionar(col, col == cValor && novos.contains(nome) ? QVariant(novos[nome]) : p.Valor(l, col));
            }
        }
        return c.Concluir();
    }
    QString Valor(const QString& sql) { return dmPrincipal->ExecuteScalar(sql, "").toString(); }
    QString Historicos()
    {
        // Each audit row becomes Observacao/cdRegistro/cdUsuario, joined with '|' in cdHistorico
        // order, so the string also shows the order of the writes.
        return Valor("select string_agg(Observacao || '/' || cdRegistro || '/' || cdUsuario, '|' order by cdHistorico) "
                     "from tbHistorico");
    }

    THistorico historico;
};

TEST_F(TParametroTest, ReadingAParameterGivesItsValueOrTheMissingMessage)
{
    EXPECT_EQ(TParametro::PegarParametro("endMascaraPicking"), "L.00.00.000;0;_");
    EXPECT_EQ(TParametro::PegarParametro("saiExibirDadosCliente"), "");
    try {
        TParametro::PegarParametro("naoExiste");
        ADD_FAILURE() << "found";
    } catch (const EVexaErro& e) {
        EXPECT_EQ(e.Mensagem(), "Parâmetro \"naoExiste\" não encontrado!");
    }
    // Only the missing name is logged as an error; the two found values add none.
    EXPECT_EQ(LerLog().count("[ERROR]"), 1);
    EXPECT_TRUE(LerLog().contains("[ERROR] [TParametro] Parâmetro \"naoExiste\" não encontrado!\r\n"));
    // read from the database on every call
    dmPrincipal->ExecuteSql("update tbParametro set vlParametro = 'L.00.00.00;0;_' where cdParametro = 1");
    // The new value shows at once, so nothing is cached between calls.
    EXPECT_EQ(TParametro::PegarParametro("endMascaraPicking"), "L.00.00.00;0;_");
}

TEST_F(TParametroTest, OnlyChangedValuesAreSavedInCodeOrderEachWithItsAuditRecord)
{
    const DataPacket lido = TParametro::AtualizarParametros();
    ASSERT_EQ(lido.RecordCount(), 6);
    // The packet is reversed, yet the audit rows below come in code order: code 2 before code 6.
    const DataPacket editado =
        Editado(lido, {{"saiEficienciaMinima", "75"}, {"saiExibirDadosCliente", "0"}}, /*invertido=*/true);
    TParametro::SalvarParametros(editado, historico);

    EXPECT_EQ(TParametro::PegarParametro("saiEficienciaMinima"), "75");
    EXPECT_EQ(TParametro::PegarParametro("saiExibirDadosCliente"), "0");
    EXPECT_EQ(TParametro::PegarParametro("endMascaraPicking"), "L.00.00.000;0;_");
    EXPECT_EQ(Historicos(), "Alterado o valor do parâmetro \"saiExibirDadosCliente\"/0/4|"
                            "Alterado o valor do parâmetro \"saiEficienciaMinima\"/0/4");

    // nothing changed: no write and no audit record
    TParametro::SalvarParametros(TParametro::AtualizarParametros(), historico);
    // Saving the unchanged packet adds no audit row and leaves no transaction open.
    EXPECT_EQ(Valor("select count(*) from tbHistorico"), "2");
    EXPECT_FALSE(dmPrincipal->cntPrincipal.EmTransacao());
}

TEST_F(TParametroTest, ANewDefaultShelfLifeReachesOnlyThoseThatHadTheOldOneOrNone)
{
    TParametro::SalvarParametros(
        Editado(TParametro::AtualizarParametros(),
                {{"entValidadeMinimaPadrao", "45"}, {"saiValidadeMinimaPadrao", "90"}}),
        historico);
    // The old entry default was 30. Supplier 1 (30) and supplier 2 (null) take 45, while supplier
    // 3 (31) keeps its own value; products follow the same rule for both columns.
    EXPECT_EQ(Valor("select string_agg(cdFornecedor || '=' || ValidadeMinima, ',' order by cdFornecedor) from tbFornecedor"),
              "1=45,2=45,3=31");
    EXPECT_EQ(Valor("select string_agg(cdProduto || '=' || ValidadeMinimaEntrada || '/' || ValidadeMinimaSaida, ',' "
                    "order by cdProduto) from tbProduto"),
              "1=45/90,2=45/90,3=29/61");
    EXPECT_EQ(TParametro::PegarParametro("entValidadeMinimaPadrao"), "45");
}

TEST_F(TParametroTest, TheMailPasswordIsStoredScrambledAndNeverShownNorLogged)
{
    const DataPacket lido = TParametro::AtualizarParametros();
    const int l = 2;
    ASSERT_EQ(lido.Texto(l, 1), "intSMTPSenha");
    EXPECT_EQ(lido.Texto(l, lido.IndiceCampo("vlParametro")), TParametro::MascaraSenha);
    EXPECT_EQ(lido.Texto(l, lido.IndiceCampo("vlAntigo")), TParametro::MascaraSenha);

    // untouched in the editor: not rewritten
    TParametro::SalvarParametros(Editado(lido, {{"saiEficienciaMinima", "70"}}), historico);
    // Because the masked value comes back unchanged, the save leaves the stored scrambled text as
    // it was.
    EXPECT_EQ(Valor("select vlParametro from tbParametro where cdParametro = 3"), EmbaralharTexto("antiga#1"));

    TParametro::SalvarParametros(Editado(lido, {{"intSMTPSenha", "n0va-Senha"}}), historico);
    const QString gravado = Valor("select vlParametro from tbParametro where cdParametro = 3");
    EXPECT_NE(gravado, "n0va-Senha");
    // Scrambling the stored text again gives back the typed password.
    EXPECT_EQ(EmbaralharTexto(gravado), "n0va-Senha");
    EXPECT_TRUE(Historicos().endsWith("Alterado o valor do parâmetro \"intSMTPSenha\"/0/4"));

    const QString log = LerLog();
    EXPECT_TRUE(log.contains("update tbParametro set vlParametro")); // the statement log was on
    // Neither the plain nor the scrambled form of the old or the new password may reach the log.
    for (const QString& segredo : {QString("n0va-Senha"), gravado, QString("antiga#1"), EmbaralharTexto("antiga#1")})
        EXPECT_FALSE(log.contains(segredo)) << segredo.toStdString();
}

TEST_F(TParametroTest, AFailedSaveKeepsEveryValueAndRaisesTheMessageWithoutPrefix)
{
    // code 1 is saved before code 4 fails
    const DataPacket editado = Editado(TParametro::AtualizarParametros(),
                                       {{"endMascaraPicking", "L.00.00;0;_"}, {"entValidadeMinimaPadrao", "quarenta"}});
    // 'quarenta' is not a number, so the server rejects code 4 with SQLSTATE 22P02 after code 1
    // has already been written. The whole save must roll back.
    try {
        TParametro::SalvarParametros(editado, historico);
        ADD_FAILURE() << "saved";
    } catch (const EVexaErro& e) {
        // in Portuguese, naming the value typed; the server's words in the log, on the error's line
        EXPECT_EQ(e.Mensagem(), "Valor inválido!\rO banco de dados recusou um dos valores informados.\rValor informado: "
                                "quarenta");
        EXPECT_FALSE(e.Mensagem().startsWith("[TParametro]"));
        // The log line holds the message flattened by UmaLinha, followed by the server's detail.
        EXPECT_TRUE(LerLog().contains("[ERROR] " + TLoggerSingleton::UmaLinha(e.Mensagem()) + " | Detalhe: SQLSTATE 22P02: "))
            << LerLog().toStdString();
    }
    EXPECT_EQ(TParametro::PegarParametro("endMascaraPicking"), "L.00.00.000;0;_");
    EXPECT_EQ(TParametro::PegarParametro("entValidadeMinimaPadrao"), "30");
    // No audit row and no change to supplier 1's shelf life survive the failed save.
    EXPECT_EQ(Valor("select count(*) from tbHistorico"), "0");
    EXPECT_EQ(Valor("select ValidadeMinima from tbFornecedor where cdFornecedor = 1"), "30");
    EXPECT_FALSE(dmPrincipal->cntPrincipal.EmTransacao());
}

TEST_F(TParametroTest, RecipientsAreReplacedAsAWholeOrNotAtAll)
{
    // Every row gets code 0, and rows keep the order of the list.
    auto pacote = [](const QStringList& emails) {
        TCampoDef codigo, email;
        codigo.Nome = "cdEmail";
        codigo.Tipo = TTipoCampo::ftInteger;
        email.Nome = "nmEmail";
        DataPacket::Construtor c({codigo, email});
        for (const QString& e : emails)
            c.AdicionarLinha({0, e});
        return c.Concluir();
    };
    auto lista = [] {
        const DataPacket r = TParametro::ListarDestinatarios();
        QStringList l;
        for (int i = 0; i < r.RecordCount(); ++i)
            l.append(r.Texto(i, r.IndiceCampo("nmEmail")));
        return l;
    };
    TParametro::SalvarDestinatarios(pacote({"b@vexa.com.br", "a@vexa.com.br"}));
    EXPECT_EQ(lista(), QStringList({"b@vexa.com.br", "a@vexa.com.br"}));

    // the second address is too long for the table: the old list stays
    EXPECT_THROW(TParametro::SalvarDestinatarios(pacote({"c@vexa.com.br", QString(300, 'x') + "@vexa.com.br"})),
                 EVexaErro);
    EXPECT_EQ(lista(), QStringList({"b@vexa.com.br", "a@vexa.com.br"}));
    EXPECT_FALSE(dmPrincipal->cntPrincipal.EmTransacao());

    // An empty packet empties the list.
    TParametro::SalvarDestinatarios(pacote({}));
    EXPECT_TRUE(lista().isEmpty());
}
