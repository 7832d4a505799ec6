// The product catalogue: lookups by code and EAN (leading zeros), the searches, the
// address display masks, the listings and the checked save of the warehouse attributes.
#include "TEstoqueTeste.h"

#include "foundation/data/DataPacket.h"
#include "foundation/data/TdmPrincipal.h"
#include "foundation/text/uFuncoes.h"
#include "model/receiving/TFabricante.h"
#include "model/receiving/TProduto.h"
#include "model/receiving/TProdutoControle.h"

namespace {
// Re-declares ListarProdutoSemMovimentacao in a struct, whose members are public by default, so
// the listing test can call it through this subclass rather than through TProduto.
struct TProdutoTeste : TProduto {
    using TProduto::ListarProdutoSemMovimentacao;
};

// A filter packet of PesquisarCadastro.
DataPacket Filtros(const QList<QStringList>& linhas)
{
    // All three columns are strings of width 50, so range bounds travel as text. The search must
    // check that numeric filters really are numbers.
    DataPacket::Construtor c({{"nmCampo", TTipoCampo::ftString, 50}, {"vlCampo1", TTipoCampo::ftString, 50},
                              {"vlCampo2", TTipoCampo::ftString, 50}});
    // QStringList::value returns an empty string past the end. So {"nmProduto", "pirona"} yields
    // an empty vlCampo2, and {} yields a packet with no rows.
    for (const QStringList& l : linhas)
        c.AdicionarLinha({l.value(0), l.value(1), l.value(2)});
    return c.Concluir();
}
} // namespace

// The products 100, 200 and 300, their EANs, addresses and stock tables come from the
// TEstoqueTeste fixture. Each test inserts only the extra rows it needs.
class TProdutoTest : public TEstoqueTeste {};

TEST_F(TProdutoTest, LookupsByCodeAndEanWithAndWithoutLeadingZeros)
{
    // Each text goes through four lookups at once, so the table shows where they agree and where
    // the exact-EAN lookup differs.
    struct Caso {
        QString Texto;
        qint64 Produto;     // PegarProduto, PegarCadastro, ProductFound (0: not found)
        qint64 Conferencia; // PegarProdutoConferencia: exact EAN only
        // The package quantity tied to the matched EAN: 12 for the box EAN 17891000100012, and 1
        // otherwise.
        int QtdEAN;
    };
    const Caso casos[] = {
        {"100", 100, 100, 1},
        {" 1 00 ", 100, 100, 1},
        {"7891000100015", 100, 100, 1},       // above 32 bits as a code: only the EAN matches
        {"0007891000100015", 100, 0, 1},      // extra leading zeros
        {"17891000100012", 100, 100, 12},     // the box EAN and its quantity
        {"7896000200", 200, 0, 1},            // stored with leading zeros
        {"0007896000200", 200, 200, 1},
        {"300", 300, 300, 1},                 // no EAN at all
        {"0000", 0, 0, 0},
        {"12345", 0, 0, 0},
    };
    // Every case runs all four lookups. A mismatch in one does not hide the others, because
    // EXPECT_EQ keeps going.
    for (const Caso& c : casos) {
        // Labels any failure inside the loop with the input text, since the same assertions run
        // for ten inputs.
        SCOPED_TRACE(c.Texto.toStdString());
        EXPECT_EQ(TProduto::ProductFound(c.Texto), c.Produto);
        // A zero in the table means ProductFound returns 0 and both loading calls throw the same
        // not-found text, rather than returning an empty object.
        if (c.Produto == 0) {
            EXPECT_EQ(Erro([&] { TProduto::PegarProduto(c.Texto); }), "Produto não encontrado!");
            EXPECT_EQ(Erro([&] { TProduto::PegarCadastro(c.Texto); }), "Produto não encontrado!");
        } else {
            auto p = TProduto::PegarProduto(c.Texto);
            EXPECT_EQ(p->Codigo(), c.Produto);
            EXPECT_EQ(p->QtdEAN(), c.QtdEAN);
            EXPECT_EQ(TProduto::PegarCadastro(c.Texto)->Codigo(), c.Produto);
        }
        // PegarProdutoConferencia matches only the EAN as stored. "0007891000100015" fails because
        // of the extra zeros, and "7896000200" fails because the stored EAN keeps its zeros. Both
        // are still found by the other lookups.
        if (c.Conferencia == 0) {
            EXPECT_EQ(Erro([&] { TProduto::PegarProdutoConferencia(c.Texto); }),
                      "Informe esse Código: Vexa_789/112 Produto não encontrado!");
        } else {
            EXPECT_EQ(TProduto::PegarProdutoConferencia(c.Texto)->Codigo(), c.Conferencia);
        }
    }
    // The not-found failures are also written to the log, tagged with the class name, besides
    // being raised.
    EXPECT_TRUE(LerLog().contains("[TProduto] Produto não encontrado!"));

    auto p = TProduto::PegarProduto("100");
    EXPECT_EQ(p->Nome(), "Dipirona 500mg");
    EXPECT_EQ(p->EAN(), "7891000100015");
    EXPECT_EQ(p->Fabricante()->Nome(), "EMS");
    EXPECT_EQ(p->Controle()->Nome(), "Controle por Lote");
    // ASSERT stops the test here, so the next line never dereferences a null address.
    ASSERT_NE(p->Endereco(), nullptr);
    EXPECT_EQ(p->Endereco()->Endereco(), "01010101");
    // Only the presence of the minimum entry validity date is checked, not its value.
    EXPECT_FALSE(p->DataValidadeMinimaEntrada().isNull());
}

TEST_F(TProdutoTest, RegisterLookupCarriesTheStockFigures)
{
    // The expected figures match these rows. 22 is 10 + 5 + 7 of production and waiting stock. 26
    // adds the 4 of cross-docking, while the 100 row stays out. 15 matches the two production rows
    // alone. SNGPC turns on through sector 1.
    Sql("insert into tbEstoqueProducao values (1, 1, 10, localtimestamp), (3, 2, 5, localtimestamp);"
        "insert into tbEstoqueEspera values (1, 7, localtimestamp); insert into tbEstoqueCrossDocking values (2, 4), (3, 100);"
        "update tbEnderecoSetor set ControlSNGPC = 1 where cdEnderecoSetor = 1");
    auto p = TProduto::PegarCadastro("100");
    EXPECT_EQ(p->QtdEstoque(), 22);
    EXPECT_EQ(p->QtdCrosDocking(), 4);
    EXPECT_EQ(p->QtdEstoqueGeral(), 26);
    EXPECT_TRUE(p->SNGPC());
    EXPECT_EQ(p->EstoqueDisponivel(), 15);
}

TEST_F(TProdutoTest, AddressDisplayUsesTheParameterMasksAndTheFixedAreas)
{
    // Masks in the QInputMask-like form text;0;_. The expected strings are built with the same
    // helper, so the test checks which mask is chosen, not how a mask is applied.
    const QString picking = QStringLiteral("L.00.00.000;0;_");
    const QString pallet = QStringLiteral("L.00.00.00.00;0;_");
    struct Caso {
        QString Codigo, Tipo, Esperado;
    };
    // The kind is matched without regard to case. The 99 area reads "Área de Espera" only as
    // pallet. 88 and 77 give fixed texts whatever the other digits. An unknown kind, or a blank
    // code, comes back unchanged. An empty or blank kind is resolved from the legacy sector
    // tables.
    const Caso casos[] = {
        {"01020304", "flowrack", AplicarMascaraEndereco("01020304", picking)},
        {"01020304", "FlowRack", AplicarMascaraEndereco("01020304", picking)},
        {"11010101", "pallet", AplicarMascaraEndereco("11010101", pallet)},
        {"99000000", "pallet", "Área de Espera"},
        {"88888888", "pallet", "88.888.888"},
        {"77123456", "pallet", "77.777.777"},
        {"99000000", "flowrack", AplicarMascaraEndereco("99000000", picking)},
        {"55000000", "outro", "55000000"},
        {"  ", "pallet", "  "},
        // kind read from the legacy tables: a pallet sector ('N'), a picking one, none
        {"11010101", "", AplicarMascaraEndereco("11010101", pallet)},
        {"01010101", "", AplicarMascaraEndereco("01010101", picking)},
        {"45000000", " ", AplicarMascaraEndereco("45000000", picking)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1 / %2").arg(c.Codigo, c.Tipo).toStdString());
        EXPECT_EQ(TProduto::FormatarEndereco(c.Codigo, c.Tipo), c.Esperado);
    }
    // Guards against the masks being no-ops, which would let every masked expectation above pass
    // trivially.
    EXPECT_NE(AplicarMascaraEndereco("01020304", picking), "01020304"); // the masks do change the code

    // where the product lies, with each location's display text
    Sql("insert into tbEstoqueProducao values (1, 1, 10, '2025-05-01'), (3, 2, 5, '2025-05-01');"
        "insert into tbEstoqueEspera values (1, 7, '2025-04-01');"
        "insert into tbEstoqueReserva (cdEstoqueTipo, cdEndereco, cdLote, cdReservaMotivo, cdRegistro, qtReservada) values"
        "  (4, 1, 1, 1, 1, 3), (4, null, 2, 1, 2, 2)");
    // Reading the rows, 01010101 shows 7, which is 10 less the reservation of 3. The waiting stock
    // shows 7 under 99999999. The reservation with a null address appears as its own waiting-area
    // row with -2.
    const DataPacket onde = TProduto::ListarEnderecos(100);
    EXPECT_EQ(Coluna(onde, "Localizacao"), "01010101|99999999|11010101|99999999");
    EXPECT_EQ(Coluna(onde, "Saldo"), "7|7|5|-2");
    EXPECT_EQ(Coluna(onde, "Endereco"), AplicarMascaraEndereco("01010101", picking) + "|Área de Espera|"
                                            + AplicarMascaraEndereco("11010101", pallet) + "|Área de Espera");
    // Localizacao stays in the packet for the code, but is hidden from display. Columns also carry
    // display labels such as "Vencimento".
    EXPECT_FALSE(onde.Campo(onde.IndiceCampo("Localizacao")).Visivel);
    EXPECT_EQ(onde.Campo(onde.IndiceCampo("dtVencimento")).Rotulo, "Vencimento");
}

TEST_F(TProdutoTest, SearchesMatchCodeEanNameAndAddress)
{
    // only products with a picking address and, with a blank code, a main EAN
    EXPECT_EQ(Coluna(TProduto::Pesquisar("", "", ""), "cdProduto"), "100|200");
    // Name matching ignores case and matches inside the name: "soro" finds Soro Fisiológico.
    EXPECT_EQ(Coluna(TProduto::Pesquisar("", "soro", ""), "cdProduto"), "200");
    // Product 300 has no picking address, so even its exact code returns nothing.
    EXPECT_EQ(Coluna(TProduto::Pesquisar("300", "", ""), "cdProduto"), "");
    // The address filter is tried against the address text. The letter-prefixed mask finds
    // nothing, while the dotted digits find product 200.
    EXPECT_EQ(Coluna(TProduto::Pesquisar("", "", "A.01.01.02"), "cdProduto"), "");
    EXPECT_EQ(Coluna(TProduto::Pesquisar("", "", "01.01.01.02"), "cdProduto"), "200");
    // A box EAN returns the product together with the EAN's quantity, as in the lookups above.
    const DataPacket caixa = TProduto::Pesquisar("17891000100012", "", "");
    EXPECT_EQ(Coluna(caixa, "cdProduto") + " " + Coluna(caixa, "qtEAN"), "100 12");

    // the many-filter search: defaults, a range as numbers, the address end covering its prefix
    EXPECT_EQ(Coluna(TProduto::PesquisarCadastro(Filtros({})), "cdProduto"), "100|200");
    // The range is compared as numbers. Only product 200 weighs between 100 and 1000.
    EXPECT_EQ(Coluna(TProduto::PesquisarCadastro(Filtros({{"Peso", "100", "1000"}})), "cdProduto"), "200");
    // An empty start leaves the range open below. An end of "0101010" still covers 01010101 and
    // 01010102, because the end takes in every code it prefixes.
    EXPECT_EQ(Coluna(TProduto::PesquisarCadastro(Filtros({{"nmEndereco", "", "0101010"}})), "cdProduto"), "100|200");
    EXPECT_EQ(Coluna(TProduto::PesquisarCadastro(Filtros({{"nmEndereco", "01010102", "01010102"}})), "cdProduto"), "200");
    // The boolean filter takes 0 or 1 and comes back as the text "NÃO".
    EXPECT_EQ(Coluna(TProduto::PesquisarCadastro(Filtros({{"nmProduto", "pirona"}, {"Liquido", "0"}})), "Liquido"), "NÃO");
    // Filter names are matched exactly. "PESO" is ignored, and both products are returned.
    EXPECT_EQ(Coluna(TProduto::PesquisarCadastro(Filtros({{"PESO", "1", "2"}})), "cdProduto"), "100|200"); // names are exact
    // A value that is not a number is refused before any query runs. The following count shows all
    // three products still there.
    EXPECT_EQ(Erro([] { TProduto::PesquisarCadastro(Filtros({{"Altura", "1'; delete from tbProduto; --", "9"}})); }),
              "Filtro inválido: Altura deve ser numérico.");
    EXPECT_EQ(Numero("select count(*) from tbProduto"), 3);

    // The maker search trims the blanks around the text and matches inside the name.
    EXPECT_EQ(Coluna(TFabricante::Pesquisar(" m "), "nmFabricante"), "EMS");
    EXPECT_EQ(TFabricante::PegarFabricante("1")->Nome(), "EMS");
    EXPECT_EQ(Erro([] { TFabricante::PegarFabricante("x"); }), "Código do Fabricante inválido!");
    EXPECT_EQ(Erro([] { TFabricante::PegarFabricante("9"); }), "Fabricante não encontrado!");
    EXPECT_EQ(TProdutoControle::PegarProdutoControle(2)->Nome(), "Sem Controle de Lote");
    // Unlike PegarFabricante, a missing control code gives an empty object with code 0 instead of
    // throwing.
    auto nenhum = TProdutoControle::PegarProdutoControle(9);
    EXPECT_EQ(nenhum->Codigo(), 0);
    EXPECT_EQ(nenhum->Nome(), "");
}

TEST_F(TProdutoTest, EanListKeepsTheTenHighestCodesAndBindsItsFilters)
{
    QStringList valores;
    // Formats i with two digits padded with '0', giving EANs 3000001 to 3000011 for product 300.
    for (int i = 1; i <= 11; ++i)
        valores.append(QString("(300, '30000%1', 1, 0)").arg(i, 2, 10, QChar('0')));
    Sql("insert into tbProdutoEAN (cdProduto, nmEAN, qtEAN, Principal) values " + valores.join(','));
    const DataPacket p = TProduto::ListarEan(300, 0, {}, 0);
    ASSERT_EQ(p.RecordCount(), 1);
    // Only ten EAN columns exist. The highest code, 3000011, goes to EAN01 and 3000002 to EAN10,
    // so 3000001 is left out.
    EXPECT_EQ(p.Texto(0, p.IndiceCampo("EAN01")), "3000011");
    EXPECT_EQ(p.Texto(0, p.IndiceCampo("EAN10")), "3000002");
    // With the last argument 1 the rows come ordered by name, with column names in a different
    // case from the lowercase-prefixed fields elsewhere.
    EXPECT_EQ(Coluna(TProduto::ListarEan(0, 0, {}, 1), "NmProduto"), "Dipirona 500mg|Fralda G|Soro Fisiológico");
    EXPECT_EQ(Coluna(TProduto::ListarEan(0, 0, {}, 0), "CdProduto"), "100|200|300");
    // The second argument and the list argument each cut the rows to products 100 and 200, and the
    // list value 2 to none. These are checked only by their results here.
    EXPECT_EQ(Coluna(TProduto::ListarEan(0, 1, {}, 0), "CdProduto"), "100|200");
    EXPECT_EQ(Coluna(TProduto::ListarEan(0, 0, {1}, 0), "CdProduto"), "100|200");
    EXPECT_EQ(Coluna(TProduto::ListarEan(0, 0, {2}, 0), "CdProduto"), "");
}

TEST_F(TProdutoTest, SaveChecksTheAttributesAndThePickingAddressBeforeWriting)
{
    // Every case reloads product 100 from the database, so each starts from the saved state with
    // one change.
    auto carregar = [] { return TProduto::PegarProduto("100"); };
    struct Caso {
        std::function<void(TProduto&)> Mudar;
        QString Erro;
    };
    // Two errors can be joined with CRLF, as the minimum-over-maximum case shows. An address
    // failure names the product that already holds the address.
    const Caso casos[] = {
        {[](TProduto& p) { p.SetEmbalagem(0); }, "[TProduto] Quantidade da Embalagem inválida!"},
        {[](TProduto& p) { p.SetPeso(0); }, "[TProduto] Peso do Produto inválido!"},
        {[](TProduto& p) { p.SetEstoqueMinimo(-1); }, "[TProduto] Estoque de Reposição Mínimo inválido!"},
        {[](TProduto& p) { p.SetEstoqueMinimo(5); p.SetEstoqueMaximo(4); },
         "[TProduto] Estoque de Reposição Mínimo inválido!\r\nO Estoque de Reposição Mínimo não pode ser maior que o "
         "Estoque de Reposição Máximo."},
        {[](TProduto& p) { p.SetValidadeMinimaSaida(-2); }, "[TProduto] Validade Mínima para Saída inválida!"},
        {[](TProduto& p) { p.SetCodigoEndereco(3); }, "[TProduto] O endereço informado não é um endereço de Picking!"},
        {[](TProduto& p) { p.SetCodigoEndereco(2); },
         "[TProduto] O endereço informado já está vinculado a outro produto!\r\n\r\nCódigo: 200\r\nProduto: Soro Fisiológico"},
        {[](TProduto& p) { p.SetAltura(2000); p.SetLargura(2000); p.SetComprimento(2000); },
         "[TProduto] Volume do Produto inválido!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.Erro.toStdString());
        auto p = carregar();
        c.Mudar(*p);
        EXPECT_EQ(Erro([&] { p->Salvar(historico); }), c.Erro);
    }
    // None of the refused saves wrote anything: the row keeps its fixture values and address 1.
    EXPECT_EQ(Valor("select Embalagem || ':' || Peso || ':' || EstoqueMinimo || ':' || EstoqueMaximo || ':' || cdEndereco"
                    " from tbProduto where cdProduto = 100"),
              "10:30:0:0:1");
    // No history is written for a refused save.
    EXPECT_EQ(Numero("select count(*) from tbHistorico"), 0);

    // an occupied address is put back to the one the product had
    auto p = carregar();
    p->SetCodigoEndereco(2);
    Erro([&] { p->Salvar(historico); });
    // The refused save puts the object's address back to the saved one, 1, so the object can be
    // saved again.
    EXPECT_EQ(p->CodigoEndereco(), 1);

    // minimum equal to maximum passes; the volume is the product of the dimensions
    p->SetEstoqueMinimo(50);
    p->SetEstoqueMaximo(50);
    p->SetAltura(3);
    p->SetLiquido(true);
    // Equal minimum and maximum are accepted. A volume of 96 with height 3 shows that the stored
    // dimensions multiply together.
    p->Salvar(historico);
    EXPECT_EQ(Valor("select EstoqueMinimo || ':' || EstoqueMaximo || ':' || Volume || ':' || Liquido from tbProduto "
                    "where cdProduto = 100"),
              "50:50:96:1");
    // One history row for the successful save, keyed by the product code.
    EXPECT_EQ(Numero("select count(*) from tbHistorico where cdRegistro = 100 and Observacao = 'Alteração do Cadastro do "
                     "Produto'"),
              1);

    // leaving a picking address that still holds the product's stock is refused
    Sql("insert into tbEstoqueProducao values (1, 2, 6, localtimestamp);"
        "insert into Endereco (Localizacao, Cod_Tipo, OrdemP, Rua) values ('01010103', 1, 1, 1)");
    // The address inserted through the legacy Endereco table is read back from tbEndereco by its
    // name to get its code.
    p->SetCodigoEndereco(static_cast<int>(Numero("select cdEndereco from tbEndereco where nmEndereco = '01010103'")));
    EXPECT_EQ(Erro([&] { p->Salvar(historico); }),
              "[TProduto] O Endereço original do produto ainda possui estoque!\r\nRemova o estoque do endereço anterior "
              "antes de fazer esta alteração.");
    // Once the stock row is removed, the same change of picking address saves.
    Sql("delete from tbEstoqueProducao");
    p->Salvar(historico);
    EXPECT_EQ(Valor("select E.nmEndereco from tbProduto P join tbEndereco E on E.cdEndereco = P.cdEndereco "
                    "where P.cdProduto = 100"),
              "01010103");

    // Unlinking returns true and leaves the product with a null address.
    EXPECT_TRUE(TProduto::DesvincularPicking(100));
    EXPECT_EQ(Valor("select coalesce(cdEndereco, 0) from tbProduto where cdProduto = 100"), "0");
}

TEST_F(TProdutoTest, BatchAndStockListingsPerProduct)
{
    Sql("insert into tbEstoqueProducao values (1, 1, 10, localtimestamp); insert into tbEstoqueEspera values (2, 7, localtimestamp);"
        "insert into tbEstoqueSegregado values (1, 2, 3); insert into tbEstoqueCrossDocking values (3, 4);"
        "insert into tbEstoqueExpedicao values (1, 100);"
        "insert into tbEstoqueReserva (cdEstoqueTipo, cdEndereco, cdLote, cdReservaMotivo, cdRegistro, qtReservada) values"
        "  (4, 1, 1, 1, 1, 2), (1, null, 2, 1, 2, 5)");
    // Both lots of product 100 are listed with a total of 10 each.
    const DataPacket lotes = TProduto::ListarLotes(100);
    EXPECT_EQ(Coluna(lotes, "nmLote"), "L1|L2");
    EXPECT_EQ(Coluna(lotes, "qtTotal"), "10|10");
    const DataPacket comEstoque = TProduto::ListarLotesEstoque(100);
    // Lots with stock come ordered by the Ordem column, L2 first, with 10 each.
    EXPECT_EQ(Coluna(comEstoque, "NmLote") + " " + Coluna(comEstoque, "Ordem") + " " + Coluna(comEstoque, "QtLote"),
              "L2|L1 1|2 10|10");
    EXPECT_EQ(TProduto::ListarLotesEstoque(300).RecordCount(), 0);

    // An empty filter lists every product with stock. Product 100 carries the 100 in shipping, the
    // 2 reserved and the 7 waiting; product 200 carries zeros.
    const DataPacket geral = TProduto::RelatorioEstoqueGeral("");
    EXPECT_EQ(Coluna(geral, "cdProduto"), "100|200");
    EXPECT_EQ(Coluna(geral, "qtExpedicao") + " " + Coluna(geral, "qtReservada") + " " + Coluna(geral, "qtEspera"),
              "100|0 2|0 7|0");

    const DataPacket vencendo = TProduto::ListarVincendos("", "01/01/2027", "31/01/2027");
    EXPECT_EQ(Coluna(vencendo, "nmEndereco") + " " + Coluna(vencendo, "qtLote"), "01010101 10");
    // A day past 31 is refused with a message before any query runs.
    EXPECT_EQ(Erro([] { TProduto::ListarVincendos("", "32/01/2027", "31/01/2027"); }), "Data Inicial inválida!");

    // no receipt and no order in the period: the legacy stock of the products
    Sql("insert into Estoque (Localizacao, Cod_Prod, Lote, Quantidade) values ('01010101', 100, 'L1', 10), ('01010102', 200, 'L3', 4)");
    const DataPacket parados = TProdutoTeste::ListarProdutoSemMovimentacao("", "01/01/2025", "31/12/2025");
    EXPECT_EQ(Coluna(parados, "CdProduto"), "100|200");
}

TEST_F(TProdutoTest, CrossDockingVolumesOfTheStationsClients)
{
    // Only clients 1 and 2 belong to station 7. Order 3 has another type, order 4 is for a client
    // of station 8, and volume 12 is left out by the listing.
    Sql("insert into tbCliente (cdCliente, nmCliente) values (1, 'Drogaria A'), (2, 'Drogaria B'), (3, 'Outra Estação');"
        "insert into tbEstacaoCliente values (7, 1, 'Azul'), (7, 2, 'Verde'), (8, 3, 'Rosa');"
        "insert into tbSaida (cdSaida, dtSaida, cdSaidaTipo, cdSaidaStatus, cdCliente) values"
        "  (1, '2026-01-05', 2, 3, 1), (2, '2026-01-05', 2, 3, 2), (3, '2026-01-05', 1, 3, 1), (4, '2026-01-05', 2, 3, 3);"
        "insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) values"
        "  (11, 1, 1, 0, 2), (12, 1, 2, 0, 6), (21, 2, 1, 0, 1), (31, 3, 1, 0, 1), (41, 4, 1, 0, 1);"
        "insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada, qtEmbalagem) values"
        "  (11, 100, 24, 12), (12, 100, 5, 1), (21, 100, 10, 1), (21, 200, 3, 1), (31, 100, 1, 1), (41, 100, 1, 1);"
        "insert into tbSaidaVolumeConferencia (cdVolume, cdLote, cdEstoqueTipo, qtConferida) values"
        "  (11, 1, 2, 10), (11, 2, 2, 4), (11, 3, 2, 99)");
    auto p = TProduto::PegarProduto("100");
    // Volume 11 matches 14, which is 10 + 4 of its conference rows; the 99 row does not count.
    // Volume 21 has no conference rows and shows 0.
    const DataPacket saidas = p->ListarSaidas(7);
    EXPECT_EQ(Coluna(saidas, "cdVolume") + " " + Coluna(saidas, "Cor") + " " + Coluna(saidas, "qtAtendida"),
              "11|21 Azul|Verde 14|0");
}
