// Storage sectors, address types and addresses: the legacy tables mirrored by the database,
// saves with bound values and codes taken by the insert itself, deletes guarded by their links,
// and the listings whose filters are bound, never spliced.
#include "TEstoqueTeste.h"

#include "foundation/data/TClientDataSet.h"
#include "foundation/data/TdmPrincipal.h"
#include "foundation/text/uFuncoes.h"
#include "model/receiving/TDmCadastroGeral.h"
#include "model/receiving/TEndereco.h"
#include "model/receiving/TEnderecoSetor.h"
#include "model/receiving/TEnderecoTipo.h"

#include <QDir>
#include <QFile>

// Adds to TEstoqueTeste one helper that counts audit rows. The seeded layout has legacy sectors 1
// and 2 in Tipo, legacy addresses in Endereco, and their mirrors in tbEnderecoSetor and
// tbEndereco.
class TEnderecoTest : public TEstoqueTeste {
protected:
    // Counts tbHistorico rows for one record code and one observation. The observation is placed
    // between quotes in the statement, so every caller passes a fixed text that contains no quote.
    int Historicos(qint64 registro, const QString& observacao)
    {
        return static_cast<int>(Numero(QStringLiteral("select count(*) from tbHistorico where cdRegistro = %1 and Observacao = '%2'")
                                           .arg(registro)
                                           .arg(observacao)));
    }
};

TEST_F(TEnderecoTest, LegacyRowsAreMirroredIntoTheCurrentTables)
{
    // the fixture's own legacy rows: codes from the insert, type from the legacy sector
    EXPECT_EQ(Valor("select string_agg(cdEndereco || ':' || nmEndereco || ':' || cdEnderecoSetor || ':' || cdEnderecoTipo "
                    "|| ':' || coalesce(cdEnderecoRua, 0), ' ' order by cdEndereco) from tbEndereco where cdEndereco < 1000"),
              "1:01010101:1:1:1 2:01010102:1:1:1 3:11010101:2:2:2");
    // Each legacy sector row in Tipo has a mirror in tbEnderecoSetor with the same code and name,
    // with product control 1.
    EXPECT_EQ(Valor("select string_agg(cdEnderecoSetor || ':' || nmEnderecoSetor || ':' || cdProdutoControle, ' ' "
                    "order by cdEnderecoSetor) from tbEnderecoSetor"),
              "1:Medicamentos:1 2:Pulmão:1");

    // a street that does not exist becomes none; the type's default volume is taken
    Sql("update tbEnderecoTipo set VolumePadrao = 777 where cdEnderecoTipo = 2;"
        "insert into Endereco (Localizacao, Cod_Tipo, OrdemP, Rua, Nivel, Lado) values ('12010101', 2, 1, 42, '00', '00')");
    // Legacy street 42 has no match, so cdEnderecoRua is null, printed as 0. Volume is type 2's
    // VolumePadrao, set to 777 just before. The code 1000000 is the first one after the fixed
    // areas' 999999.
    EXPECT_EQ(Valor("select cdEndereco || ':' || cdEnderecoTipo || ':' || coalesce(cdEnderecoRua, 0) || ':' || Volume "
                    "from tbEndereco where nmEndereco = '12010101'"),
              "1000000:2:0:777");

    // an address already in the current table keeps its code and type and takes the sector
    Sql("insert into Endereco (Localizacao, Cod_Tipo, OrdemP, Rua) values ('99999999', 1, 1, 1)");
    // 99999999 already exists as 999999 with type 2. The legacy insert with Cod_Tipo 1 changes
    // only its sector to 1; the code and type stay.
    EXPECT_EQ(Valor("select cdEndereco || ':' || cdEnderecoTipo || ':' || cdEnderecoSetor from tbEndereco "
                    "where nmEndereco = '99999999'"),
              "999999:2:1");

    // deleting the legacy rows deletes their mirrors
    Sql("delete from Endereco where Localizacao in ('12010101', '99999999')");
    EXPECT_EQ(Numero("select count(*) from tbEndereco where nmEndereco in ('12010101', '99999999')"), 0);
    // A legacy sector inserted and deleted in one statement leaves no mirror, so both the insert
    // and the delete reach tbEnderecoSetor.
    Sql("insert into Tipo values (9, 'Sem Uso', 'S'); delete from Tipo where Cod_Tipo = 9");
    EXPECT_EQ(Numero("select count(*) from tbEnderecoSetor where cdEnderecoSetor = 9"), 0);

    // a legacy sector that still has addresses cannot go: its mirror is referenced
    EXPECT_THROW(Sql("delete from Tipo where Cod_Tipo = 1"), std::runtime_error);
}

TEST_F(TEnderecoTest, SectorSaveBindsItsTextsAndTakesItsCodeFromTheInsert)
{
    // a sector only the current table knows holds a higher code than the legacy one
    Sql("insert into tbEnderecoSetor (cdEnderecoSetor, nmEnderecoSetor, cdProdutoControle) values (50, 'Só Atual', 2)");

    // Because sector 50 exists only in tbEnderecoSetor, the new sector's code 51 must come from
    // the insert into the current table, not from the legacy numbering.
    TEnderecoSetor setor;
    // The name holds quotes and a statement-like tail. It is stored character for character, and
    // tbEndereco still has 5 rows below, so the text is sent as a bound value.
    setor.SetNome("Setor D'Ávila'); drop table tbEndereco; --");
    setor.SetProdutoControle(2);
    setor.SetExigirLote(true);
    setor.SetSNGPC(true);
    setor.Salvar(historico);
    EXPECT_EQ(setor.Codigo(), 51);
    // The legacy Tipo row is written with the same code; Tipo_Rep reads 'S'.
    EXPECT_EQ(Valor("select Descricao || '|' || Tipo_Rep from Tipo where Cod_Tipo = 51"),
              "Setor D'Ávila'); drop table tbEndereco; --|S");
    // The flags are concatenated as product control 2, ExigirLote 1, SeparacaoConf 0, ControlSNGPC
    // 1 and BeepLoteSNGPC 0, giving "21010".
    EXPECT_EQ(Valor("select nmEnderecoSetor || '|' || cdProdutoControle || ExigirLote || SeparacaoConf || ControlSNGPC "
                    "|| BeepLoteSNGPC from tbEnderecoSetor where cdEnderecoSetor = 51"),
              "Setor D'Ávila'); drop table tbEndereco; --|21010");
    // The audit row is written under 51 and none under 0, so the code is known before the history
    // is written.
    EXPECT_EQ(Historicos(51, "Inclusão de Novo Setor de Endereço"), 1);
    EXPECT_EQ(Historicos(0, "Inclusão de Novo Setor de Endereço"), 0);
    EXPECT_EQ(Numero("select count(*) from tbEndereco"), 5);

    // the same object again: an update of both rows
    setor.SetNome("Controlados");
    setor.SetConfAuto(true);
    // The object already holds 51, so this save updates both the Tipo row and the tbEnderecoSetor
    // row. SetConfAuto is the flag stored as SeparacaoConf.
    setor.Salvar(historico);
    EXPECT_EQ(setor.Codigo(), 51);
    EXPECT_EQ(Valor("select T.Descricao || '|' || S.nmEnderecoSetor || '|' || S.SeparacaoConf from Tipo T "
                    "join tbEnderecoSetor S on S.cdEnderecoSetor = T.Cod_Tipo where T.Cod_Tipo = 51"),
              "Controlados|Controlados|1");
    EXPECT_EQ(Historicos(51, "Alteração do Cadastro de Setor de Endereços"), 1);

    auto lido = TEnderecoSetor::PegarSetor(51);
    EXPECT_EQ(lido->Nome(), "Controlados");
    // BeepLoteSNGPC was never set, so it reads back as false.
    EXPECT_TRUE(lido->ConfAuto() && lido->ExigirLote() && lido->SNGPC() && !lido->BeepLoteSNGPC());
    ASSERT_NE(lido->Controle(), nullptr);
    // Controle() is loaded from product control 2.
    EXPECT_EQ(lido->Controle()->Nome(), "Sem Controle de Lote");
    EXPECT_EQ(Erro([] { TEnderecoSetor::PegarSetor(77); }), "Código de Setor de Endereço inválido!");
}

TEST_F(TEnderecoTest, SectorSearchListsEachSectorOnceAndCountsItsAddresses)
{
    // Sector 7 exists only in the current table and has no addresses. The new address 01010201
    // falls in sector 2, then gets type 1, so sector 2 now has addresses of two types.
    Sql("insert into tbEnderecoSetor (cdEnderecoSetor, nmEnderecoSetor, cdProdutoControle) values (7, 'Vazio', 1);"
        "insert into Endereco (Localizacao, Cod_Tipo, OrdemP, Rua) values ('01010201', 2, 1, 1);"
        "update tbEndereco set cdEnderecoTipo = 1 where nmEndereco = '01010201'"); // sector 2: both types
    // Even with two address types, sector 2 appears only once: three rows in all. A name filter of
    // only blanks is no filter.
    EXPECT_EQ(Coluna(TEnderecoSetor::Pesquisar("", " ", ""), "cdEnderecoSetor").split('|').size(), 3);
    // The third argument filters by sector code.
    EXPECT_EQ(Coluna(TEnderecoSetor::Pesquisar("", "", "2"), "nmEnderecoSetor"), "Pulmão");
    // "pul%" finds "Pulmão": the name filter is a pattern that ignores case.
    EXPECT_EQ(Coluna(TEnderecoSetor::Pesquisar("", "pul%", ""), "cdEnderecoSetor"), "2");
    const DataPacket lista = TEnderecoSetor::ListarEnderecoSetor();
    EXPECT_EQ(Coluna(lista, "CdEnderecoSetor"), "1|2|7");
    // TotEnd counts a sector's addresses. Sector 1 has 01010101 and 01010102, sector 2 has
    // 11010101 and 01010201, and sector 7 has none.
    EXPECT_EQ(Coluna(lista, "TotEnd"), "2|2|0");
}

TEST_F(TEnderecoTest, AddressTypeSaveTakesTheInsertedCodeAndDeleteNeedsNoAddresses)
{
    TEnderecoTipo tipo;
    tipo.SetNome("Blocado O'Neil");
    tipo.SetVolumePadrao(900);
    tipo.Salvar(historico);
    // Types 1 and 2 are seeded, so the inserted row returns 3.
    EXPECT_EQ(tipo.Codigo(), 3);
    EXPECT_EQ(Historicos(3, "Inclusão de Novo Tipo de Endereço"), 1);
    auto lido = TEnderecoTipo::PegarEnderecoTipo(3);
    EXPECT_EQ(lido->Nome(), "Blocado O'Neil");
    EXPECT_EQ(lido->VolumePadrao(), 900);
    // The list order is not asserted, so the volumes are sorted first. The two seeded types hold
    // 0.
    QStringList volumes = Coluna(TEnderecoTipo::ListarEnderecoTipo(), "VolumePadrao").split('|');
    volumes.sort();
    EXPECT_EQ(volumes.join('|'), "0|0|900");

    const QString vinculo = "Operação inválida!\rExistem vínculos que impedem a exclusão deste Tipo de Endereço.";
    // Type 1 has addresses, so the delete is refused.
    EXPECT_EQ(Erro([this] { TEnderecoTipo::Excluir(1, historico); }), vinculo);
    // Type 44 has no row, but the refusal is identical to the linked case.
    EXPECT_EQ(Erro([this] { TEnderecoTipo::Excluir(44, historico); }), vinculo); // nothing to delete
    EXPECT_EQ(Numero("select count(*) from tbEnderecoTipo"), 3);
    // Neither refusal writes an audit row.
    EXPECT_EQ(Numero("select count(*) from tbHistorico where Observacao = 'Exclusão de Tipo de Endereços'"), 0);
    TEnderecoTipo::Excluir(3, historico);
    EXPECT_EQ(Numero("select count(*) from tbEnderecoTipo"), 2);
    EXPECT_EQ(Historicos(3, "Exclusão de Tipo de Endereços"), 1);
    // Once deleted, the type can no longer be loaded.
    EXPECT_EQ(Erro([] { TEnderecoTipo::PegarEnderecoTipo(3); }), "Código do Tipo de Endereço inválido!");
}

TEST_F(TEnderecoTest, SectorAndTypeDeletesFollowOneLinkRule)
{
    // Sector 9 is created through the legacy Tipo table, so it gets a mirror. Type 9 exists only
    // in tbEnderecoTipo. No address uses either.
    Sql("insert into Tipo (Cod_Tipo, Descricao, Tipo_Rep) values (9, 'Sem Uso', 'S');"
        "insert into tbEnderecoTipo (cdEnderecoTipo, nmEnderecoTipo) values (9, 'Blocado')");
    // One case per class. Excluir points to each class's static delete, so the same steps check
    // both.
    struct TCaso {
        QString Classe;
        void (*Excluir)(int, THistorico&);
        QString Linhas; // the rows of a code: "... where code = "
        QString LogVinculo;
        QString NadaExcluido;
        QString Mensagem;
        QString Observacao;
    };
    const TCaso casos[] = {
        {"TEnderecoSetor", TEnderecoSetor::Excluir, "select count(*) from tbEnderecoSetor where cdEnderecoSetor = ",
         "Procedimento não autorizado. Existem endereço(s) vinculado(s) a este Endereço.",
         "Nenhum Setor de Endereço foi excluído.",
         "Operação inválida!\rExistem vínculos que impedem a exclusão deste Setor.", "Exclusão de Setor de Endereços"},
        {"TEnderecoTipo", TEnderecoTipo::Excluir, "select count(*) from tbEnderecoTipo where cdEnderecoTipo = ",
         "Procedimento não autorizado. Existem endereço(s) vinculado(s) a este Tipo de Endereço.",
         "Nenhum Tipo de Endereço foi excluído.",
         "Operação inválida!\rExistem vínculos que impedem a exclusão deste Tipo de Endereço.",
         "Exclusão de Tipo de Endereços"},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.Classe.toStdString());
        const QString prefixo = "[" + c.Classe + "] ";

        // used by addresses: refused before any delete, both lines logged
        EXPECT_EQ(Erro([&] { c.Excluir(1, historico); }), c.Mensagem);
        // The refused row is still there.
        EXPECT_EQ(Numero(c.Linhas + "1"), 1);
        QString log = LerLog();
        // A linked delete logs two error lines, each with the class tag: first the cause, then the
        // returned message with "\r" turned into a space.
        EXPECT_TRUE(log.contains("[ERROR] " + prefixo + c.LogVinculo)) << log.toStdString();
        EXPECT_TRUE(log.contains("[ERROR] " + prefixo + QString(c.Mensagem).replace('\r', ' '))) << log.toStdString();

        // no such row: the same refusal, the cause kept as a warning
        EXPECT_EQ(Erro([&] { c.Excluir(44, historico); }), c.Mensagem);
        log = LerLog();
        // For a missing code the delete runs, finds nothing removed, and is undone. The cause is
        // logged only as a warning, and the caller gets the same message as for links.
        EXPECT_TRUE(log.contains("[WARN] " + prefixo + "Exclusão do registro 44 desfeita: " + c.NadaExcluido))
            << log.toStdString();

        // unused: gone, with its audit record
        c.Excluir(9, historico);
        // The unused row is gone, with exactly one audit row under its code.
        EXPECT_EQ(Numero(c.Linhas + "9"), 0);
        EXPECT_EQ(Historicos(9, c.Observacao), 1);
    }
    // Deleting sector 9 also removed its legacy Tipo row.
    EXPECT_EQ(Numero("select count(*) from Tipo where Cod_Tipo = 9"), 0);
    // Only the two successful deletes wrote history; the four refusals wrote none.
    EXPECT_EQ(Numero("select count(*) from tbHistorico"), 2);
    // No transaction is left open after the refusals.
    EXPECT_FALSE(dmPrincipal->cntPrincipal.EmTransacao());
}

TEST_F(TEnderecoTest, DeletesWithLinksChangeNothing)
{
    // sector 1 has addresses
    EXPECT_EQ(Erro([this] { TEnderecoSetor::Excluir(1, historico); }),
              "Operação inválida!\rExistem vínculos que impedem a exclusão deste Setor.");
    // a sector only the current table knows: no legacy row was deleted
    Sql("insert into tbEnderecoSetor (cdEnderecoSetor, nmEnderecoSetor, cdProdutoControle) values (8, 'Só Atual', 1)");
    // Sector 8 has no addresses, but with no legacy row to delete, the delete is still refused
    // with the link message.
    EXPECT_EQ(Erro([this] { TEnderecoSetor::Excluir(8, historico); }),
              "Operação inválida!\rExistem vínculos que impedem a exclusão deste Setor.");
    // address 1 is the picking address of a product
    EXPECT_EQ(Erro([this] { TEndereco::Excluir(1, historico); }),
              "Ocorreu um erro:\rProcedimento não autorizado. Existem Produto(s) vinculado(s) a este Endereço.");
    // Blocking is refused for the same product link, and the TEndereco messages start with
    // "Ocorreu um erro:\r".
    EXPECT_EQ(Erro([this] { TEndereco::BlockAddress(1, historico); }),
              "Ocorreu um erro:\rProcedimento não autorizado. Existem Produto(s) vinculado(s) a este Endereço.");
    // address 3 holds legacy stock
    Sql("insert into Estoque (Localizacao, Cod_Prod, Lote, Quantidade) values ('11010101', 100, 'L1', 5)");
    // Legacy stock on 11010101 blocks the delete of address 3 with its own message.
    EXPECT_EQ(Erro([this] { TEndereco::Excluir(3, historico); }),
              "Ocorreu um erro:\rProcedimento não autorizado. O Endereço possui estoque ou não existe.");
    // address 3 holds current stock: its mirror cannot go
    Sql("delete from Estoque; insert into tbEstoqueProducao values (3, 1, 5, localtimestamp)");
    // With the legacy stock gone, current stock on address 3 still blocks the delete, now through
    // the mirror's link.
    EXPECT_EQ(Erro([this] { TEndereco::Excluir(3, historico); }),
              "Ocorreu um erro:\rExistem vínculos que impedem a exclusão deste Endereço.");

    // Every table keeps its earlier count: sectors 1, 2 and 8, three legacy addresses and five
    // current ones.
    EXPECT_EQ(Numero("select count(*) from Tipo"), 2);
    EXPECT_EQ(Numero("select count(*) from tbEnderecoSetor"), 3);
    EXPECT_EQ(Numero("select count(*) from Endereco"), 3);
    EXPECT_EQ(Numero("select count(*) from tbEndereco"), 5);
    // Status 1 marks a blocked address, so the refused BlockAddress left none blocked.
    EXPECT_EQ(Numero("select count(*) from tbEndereco where Status = 1"), 0);
    EXPECT_EQ(Numero("select count(*) from tbHistorico"), 0);
    EXPECT_EQ(dmPrincipal->cntPrincipal.EmTransacao(), false);

    // without links the delete goes through both tables, with its audit record
    Sql("delete from tbEstoqueProducao");
    // With no stock and no product link, address 3 leaves both Endereco and tbEndereco.
    TEndereco::Excluir(3, historico);
    EXPECT_EQ(Numero("select count(*) from tbEndereco where cdEndereco = 3") + Numero("select count(*) from Endereco "
                                                                                    "where Localizacao = '11010101'"),
              0);
    EXPECT_EQ(Historicos(3, "Exclusão de Endereço"), 1);
}

TEST_F(TEnderecoTest, AddressSaveWritesTheLegacyRowAndReadsTheCodeBack)
{
    TEndereco e;
    e.SetEndereco("02030405");
    // The address takes ownership of the street and sector passed in. Only their codes are filled
    // here; the names stay empty.
    e.SetRua(std::make_unique<TEnderecoRua>(2, QString()));
    e.SetSetor(std::make_unique<TEnderecoSetor>(2, QString()));
    e.SetVolume(1500);
    e.Salvar(historico);
    EXPECT_EQ(e.Codigo(), 1000000); // after the fixed areas' codes
    // In the legacy row, Cod_Tipo holds the sector. Nivel and Lado default to "00", so together
    // they read "0000".
    EXPECT_EQ(Valor("select Cod_Tipo || ':' || Rua || ':' || Nivel || Lado from Endereco where Localizacao = '02030405'"),
              "2:2:0000");
    // the type is the database's (a pallet sector), the rest the object's
    EXPECT_EQ(Valor("select cdEnderecoTipo || ':' || cdEnderecoSetor || ':' || cdEnderecoRua || ':' || Volume || ':' || Status "
                    "from tbEndereco where cdEndereco = 1000000"),
              "2:2:2:1500:0");
    // The first save records the insert observation under the new code.
    EXPECT_EQ(Historicos(1000000, "Novo Cadastro de Rua de Picking"), 1);

    e.SetSetor(std::make_unique<TEnderecoSetor>(1, QString()));
    e.SetStatus(true);
    // The object already holds 1000000, so this save updates both rows: Cod_Tipo and
    // cdEnderecoSetor become 1, and Status becomes 1.
    e.Salvar(historico);
    EXPECT_EQ(Valor("select E.Cod_Tipo || ':' || T.cdEnderecoSetor || ':' || T.Status from Endereco E "
                    "join tbEndereco T on T.nmEndereco = E.Localizacao where T.cdEndereco = 1000000"),
              "1:1:1");
    // This observation has two spaces after "Alteração"; the count matches on that exact text.
    EXPECT_EQ(Historicos(1000000, "Alteração  Cadastro de Rua de Picking"), 1);

    // the same stored code again as a new address: the legacy key refuses it, nothing changes
    TEndereco outro;
    outro.SetEndereco("02030405");
    outro.SetSetor(std::make_unique<TEnderecoSetor>(2, QString()));
    // The legacy row for 02030405 already exists, so the insert fails, and the error starts with
    // the class tag.
    EXPECT_TRUE(Erro([this, &outro] { outro.Salvar(historico); }).startsWith("[TEndereco] "));
    // The failed save leaves the code at 0, and there is still one current row.
    EXPECT_EQ(outro.Codigo(), 0);
    EXPECT_EQ(Numero("select count(*) from tbEndereco where nmEndereco = '02030405'"), 1);

    // Both current columns of the created address read 1.
    TEndereco::SalvarCreateEnd("02030406", 1, 1);
    EXPECT_EQ(Valor("select cdEnderecoTipo || ':' || cdEnderecoSetor from tbEndereco where nmEndereco = '02030406'"), "1:1");
    // UpdateSetor changes the sector in the legacy row and in the mirror alike.
    TEndereco::UpdateSetor("02030406", 2);
    EXPECT_EQ(Valor("select E.Cod_Tipo || ':' || T.cdEnderecoSetor from Endereco E join tbEndereco T on "
                    "T.nmEndereco = E.Localizacao where E.Localizacao = '02030406'"),
              "2:2");
}

TEST_F(TEnderecoTest, LookupsStripQuotesAndFindTheFixedAreas)
{
    // Code 0 means the lookup is by name. The surrounding quote marks are removed before the name
    // is matched. The street, sector and type come back as named objects.
    auto e = TEndereco::PegarEndereco(0, "'01010102\"");
    EXPECT_EQ(e->Codigo(), 2);
    EXPECT_EQ(e->Rua()->Nome(), "Rua A");
    EXPECT_EQ(e->Setor()->Nome(), "Medicamentos");
    EXPECT_EQ(e->Tipo()->Nome(), "Picking");
    // the waiting area has no street and no sector
    EXPECT_EQ(TEndereco::PegarEndereco(0, "99999999")->Codigo(), 999999);
    EXPECT_EQ(TEndereco::PegarEndereco(3)->Tipo()->Codigo(), 2);
    EXPECT_EQ(Erro([] { TEndereco::PegarEndereco(12345); }), "Endereço não encontrado!");
    // A "%" pattern is accepted, and address 1 is returned out of the two that match.
    EXPECT_EQ(TEndereco::PegarEnderecoNome("0101010%")->Codigo(), 1);
    // The error message includes the requested name.
    EXPECT_EQ(Erro([] { TEndereco::PegarEnderecoNome("55"); }), "Endereço(55) não encontrado!");
    EXPECT_FALSE(TEndereco::SearchEndereco(1, ""));
    EXPECT_TRUE(TEndereco::SearchEndereco(12345, "12345678"));
    Sql("update tbEnderecoSetor set ControlSNGPC = 1 where cdEnderecoSetor = 2");
    // ControlSNGPC is now set on sector 2. 11010101 belongs to sector 2, and 01010101 to sector 1.
    EXPECT_TRUE(TEndereco::IsEnderecoControleSNGPC("11010101"));
    EXPECT_FALSE(TEndereco::IsEnderecoControleSNGPC("01010101"));
    // an empty mask is the address type's
    EXPECT_EQ(TEndereco::FormatarEndereco("01010101", ""), AplicarMascaraEndereco("01010101", "L.00.00.000;0;_"));
    EXPECT_EQ(TEndereco::FormatarEndereco("11010101", ""), AplicarMascaraEndereco("11010101", "L.00.00.00.00;0;_"));
    // An explicit mask is used instead of the address type's mask.
    EXPECT_EQ(e->EnderecoFormatado("L.00.00.00.00;0;_"), AplicarMascaraEndereco("01010102", "L.00.00.00.00;0;_"));
}

TEST_F(TEnderecoTest, ListingsBindTheirFiltersAndRefuseGarbageSectorLists)
{
    // 01020101 is added in sector 2, and address 2 is blocked.
    Sql("insert into Endereco (Localizacao, Cod_Tipo, OrdemP, Rua) values ('01020101', 2, 1, 1);"
        "update tbEndereco set Status = 1 where cdEndereco = 2");
    struct Caso {
        QString Inicial, Final;
        int Tipo, Status;
        QString Setores, Uso, Esperado;
    };
    // Tipo 3 and Status 3 apply no filter, as the first case shows. Tipo 1 keeps the two picking
    // addresses. Status 0 leaves out blocked address 2, and Status 1 keeps only it. The sector
    // list accepts blanks, ";" and "," as separators, including a trailing one. The bounds are
    // given in formatted form.
    const Caso casos[] = {
        {"A.01", "Z", 3, 3, "", "T", "01010101|01010102|01020101|11010101"},
        {"A.01", "Z", 1, 3, "", "T", "01010101|01010102"},
        {"A.01", "Z", 2, 3, "", "T", "01020101|11010101"},
        {"A.01", "Z", 2, 3, "2", "T", "01020101|11010101"},
        {"A.01", "Z", 3, 3, " 1 ; 2,", "T", "01010101|01010102|01020101|11010101"},
        {"A.01", "Z", 3, 3, "1", "T", "01010101|01010102"},
        {"A.01", "Z", 3, 0, "", "T", "01010101|01020101|11010101"},
        {"A.01", "Z", 3, 1, "", "O", "01010102"},
        {"A.01", "Z", 3, 3, "", "D", "01020101|11010101"},
        {"A.01.01", "A.01.01.02", 3, 3, "", "T", "01010101|01010102"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1..%2 tipo %3 status %4 setores '%5' uso %6")
                         .arg(c.Inicial, c.Final)
                         .arg(c.Tipo)
                         .arg(c.Status)
                         .arg(c.Setores, c.Uso)
                         .toStdString());
        EXPECT_EQ(Coluna(TEndereco::ListarEnderecos(c.Inicial, c.Final, c.Tipo, c.Status, c.Setores, c.Uso), "nmEndereco"),
                  c.Esperado);
    }
    // text that is not a list of codes never reaches the statement
    for (const QString lixo : {"1) or (1=1", "2;drop table tbEndereco", "1,x", "99999999999"}) {
        // Each text contains something other than codes or a number too large. Both calls refuse
        // it with "Lista de setores inválida: ".
        SCOPED_TRACE(lixo.toStdString());
        EXPECT_TRUE(Erro([&] { TEndereco::ListarEnderecos("A", "Z", 3, 3, lixo, "T"); }).startsWith("Lista de setores inválida: "));
        EXPECT_TRUE(Erro([&] { TEndereco::GetEnderecoOcupacao(lixo, "", "", ""); }).startsWith("Lista de setores inválida: "));
    }
    // After the refused lists, tbEndereco still has its six rows.
    EXPECT_EQ(Numero("select count(*) from tbEndereco"), 6);
}

TEST_F(TEnderecoTest, OccupancyComesFromTheLegacyStockWithBoundLimits)
{
    // 01010101 holds 5 + 7 = 12 across two lots, and 11010101 holds 3.
    Sql("insert into Estoque (Localizacao, Cod_Prod, Lote, Quantidade) values ('01010101', 100, 'L1', 5), "
        "('01010101', 100, 'L2', 7), ('11010101', 200, 'L3', 3)");
    struct Caso {
        QString Setores, Situacao, Inicial, Final, Esperado;
    };
    // "O" keeps addresses with stock and "D" the empty one. The start and end bounds are
    // inclusive. The quoted bounds are treated as values, so they match nothing instead of
    // widening the result.
    const Caso casos[] = {
        {"", "", "", "", "01010101=12|01010102=0|11010101=3"},
        {"2", "", "", "", "11010101=3"},
        {"", "O", "", "", "01010101=12|11010101=3"},
        {"", "D", "", "", "01010102=0"},
        {"", "", "01010102", "", "01010102=0|11010101=3"},
        {"", "", "", "01010102", "01010101=12|01010102=0"},
        {"", "", "0' or '1'='1", "0' or '1'='1", ""},
        {"1, 2", "", "", "", "01010101=12|01010102=0|11010101=3"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1|%2|%3|%4").arg(c.Setores, c.Situacao, c.Inicial, c.Final).toStdString());
        const DataPacket p = TEndereco::GetEnderecoOcupacao(c.Setores, c.Situacao, c.Inicial, c.Final);
        QStringList linhas;
        for (int l = 0; l < p.RecordCount(); ++l)
            linhas.append(p.Texto(l, p.IndiceCampo("NmEndereco")) + "=" + p.Texto(l, p.IndiceCampo("Estoque")));
        EXPECT_EQ(linhas.join('|'), c.Esperado);
    }
}

TEST_F(TEnderecoTest, SearchLeavesItsRowsInTheWorkingFolderWhenItCan)
{
    const QString anterior = QDir::currentPath();
    // Pesquisar writes its file to the current folder, so that folder is switched to the test's
    // own and restored below.
    QDir::setCurrent(Pasta());
    const DataPacket p = TEndereco::Pesquisar(0, 0, "0101010%", "");
    EXPECT_EQ(Coluna(p, "nmEndereco"), "01010101|01010102");
    QFile arquivo(Pasta() + "PesquisarEndereco.Txt");
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(arquivo.readAll());
    EXPECT_TRUE(texto.contains("01010102")) << texto.toStdString();
    arquivo.close();

    // the file cannot be written (a folder has its name): the search still answers
    QFile::remove(Pasta() + "PesquisarEndereco.Txt");
    // A folder now has the file's name, so the file cannot be written.
    QDir(Pasta()).mkdir("PesquisarEndereco.Txt");
    // The search still returns its rows, and the failure is logged.
    EXPECT_EQ(Coluna(TEndereco::Pesquisar(0, 2, "", ""), "nmEndereco"), "11010101");
    EXPECT_TRUE(LerLog().contains("PesquisarEndereco.Txt não gravado")) << LerLog().toStdString();
    QDir::setCurrent(anterior);

    // Blanks and lower case in the formatted address still find address 2.
    EXPECT_EQ(Coluna(TEndereco::Pesquisar(" a.01.01 .02 "), "cdEndereco"), "2");
    EXPECT_EQ(Coluna(TEndereco::PesquisarSetor(0, 1, "A.01.01"), "nmEndereco"), "01010101|01010102");
}

TEST_F(TEnderecoTest, GenericSearchRunsTheCallersStatementIntoANewTable)
{
    // OpenSearch joins the statement pieces and binds the parameter list by name. It returns a
    // table that holds the result.
    auto tabela = DmCadastroGeral->OpenSearch({"select nmEndereco as \"Nome\"", "from tbEndereco",
                                               "where cdEnderecoSetor = :pSetor order by 1"},
                                              {{"pSetor", 1}});
    ASSERT_NE(tabela, nullptr);
    EXPECT_EQ(tabela->RecordCount(), 2);
    EXPECT_EQ(tabela->FieldByName("Nome").AsString(), "01010101");
    auto outra = DmCadastroGeral->OpenSearch({"select count(*) as \"N\" from tbEnderecoSetor"});
    EXPECT_EQ(outra->FieldByName("N").AsInteger(), 2);
    EXPECT_EQ(tabela->RecordCount(), 2); // the first table is the caller's own copy
}

// Address 01010103 is added as a picking address in sector 1, and 11010101 is blocked. Production
// stock is 10 + 5 on address 1, 7 on address 3, and 100 in the waiting area.
TEST_F(TEnderecoTest, AddressReportsCountStockProductsAndIdleness)
{
    Sql("insert into Endereco (Localizacao, Cod_Tipo, OrdemP, Rua) values ('01010103', 1, 1, 1);"
        "update tbEndereco set Status = 1 where nmEndereco = '11010101';"
        "insert into tbEstoqueProducao values (1, 1, 10, localtimestamp), (1, 2, 5, localtimestamp),"
        "  (3, 3, 7, localtimestamp), (999999, 4, 100, localtimestamp)");

    // picking addresses: all, free ones, occupied ones; stock and cubage (160 cm³ x 15 units)
    const DataPacket todos = TEndereco::ListarEnderecamento("", 0);
    EXPECT_EQ(Coluna(todos, "nmEndereco"), "01010101|01010102|01010103");
    EXPECT_EQ(Coluna(todos, "estoque"), "15|0|0");
    // The cubage is 2400 cm³, which divided by 1,000,000 is 0.0024 m³.
    EXPECT_DOUBLE_EQ(todos.Numero(0, todos.IndiceCampo("Volume m3")), 0.0024);
    // The second argument selects free addresses with 1 and occupied ones with 2; occupied ones
    // are listed by product, giving 100 and 200.
    EXPECT_EQ(Coluna(TEndereco::ListarEnderecamento("1", 1), "nmEndereco"), "01010103");
    EXPECT_EQ(Coluna(TEndereco::ListarEnderecamento("1", 2), "cdProduto"), "100|200");
    // Sector 2 has no unblocked picking address.
    EXPECT_EQ(Coluna(TEndereco::ListarEnderecamento("2", 0), "nmEndereco"), "");

    // unblocked addresses with or without stock, by sector and type
    EXPECT_EQ(Coluna(TEndereco::ListarEnderecoResumida({}, 0, false), "NmEndereco"), "01010101|01010102|01010103|88888888|99999999");
    // Estoque is a 1/0 flag, set for address 1 and the waiting area.
    EXPECT_EQ(Coluna(TEndereco::ListarEnderecoResumida({}, 0, false), "Estoque"), "1|0|0|0|1");
    EXPECT_EQ(Coluna(TEndereco::ListarEnderecoResumida({1}, 1, true), "NmEndereco"), "01010102|01010103");
    EXPECT_EQ(Coluna(TEndereco::ListarEnderecoResumida({2}, 0, false), "NmEndereco"), ""); // its one address is blocked

    // per address type, the waiting area left out: unblocked, used, percentage, stock of all
    const DataPacket mapa = TEndereco::MapeamentoCD();
    // Only type 1 appears. It has 3 unblocked addresses, 1 of them used, and 1/3 is shown as 33.
    // Its stock is 15.
    EXPECT_EQ(Coluna(mapa, "cdEnderecoTipo") + " " + Coluna(mapa, "TotEnd") + " " + Coluna(mapa, "Usage") + " "
                  + Coluna(mapa, "PercUsage") + " " + Coluna(mapa, "Estoque"),
              "1 3 1 33 15");

    // idle picking products: a receipt 50 days ago counts within two months of 30 days, not one
    Sql("insert into tbFornecedor (cdFornecedor, nmFornecedor) values (1, 'Alfa');"
        "insert into tbEntradaTipo (cdEntradaTipo, nmEntradaTipo) values (1, 'Compra');"
        "insert into tbEntrada (cdEntrada, dtEntrada, nrNotaFiscal, cdEntradaTipo, cdEntradaStatus, cdFornecedor) values"
        "  (1, localtimestamp - interval '50 days', '1', 1, 2, 1);"
        "insert into tbEntradaProduto (cdEntrada, cdProduto, qtNotaFiscal) values (1, 100, 5);"
        "insert into Estoque (Localizacao, Cod_Prod, Lote, Quantidade) values ('01010102', 200, 'L3', 9)");
    // For one month, 100's receipt 50 days ago is older than 30 days, so 100 counts as idle; 200
    // has no receipt at all.
    EXPECT_EQ(Coluna(TEndereco::AnaliseUsoPicking("", 1), "CdProduto"), "100|200");
    // For two months, 50 days is within 60, so only 200 remains, with the 9 units of its legacy
    // row.
    const DataPacket parados = TEndereco::AnaliseUsoPicking("", 2);
    EXPECT_EQ(Coluna(parados, "CdProduto") + " " + Coluna(parados, "Estoque"), "200 9");
}
