// Clients: searches, the hidden-client rule of negative codes, lookups by name and the save of
// the client's route.
#include "TExpedicaoTeste.h"

#include "foundation/data/TdmPrincipal.h"
#include "model/shipping/TCliente.h"

class TClienteTest : public TExpedicaoTeste {};

TEST_F(TClienteTest, SearchFiltersBlankMatchEverythingNamesContainAndCodesArePatterns)
{
    struct Caso {
        const char* codigo;
        const char* nome;
        const char* esperado; // codes, sorted
    };
    // The codes in Cadastros are 3, 5, 10 and 57. A blank filter matches every row. A code with no
    // % must match exactly, and % works as a wildcard. The name filter matches anywhere in the
    // name, ignoring case, accented letters included.
    const Caso casos[] = {
        {"", "", "3|5|10|57"},
        {"5", "", "5"},       // not 57
        {"5%", "", "5|57"},
        {"%0", "", "10"},
        {"", "DROGARIA", "5|10"},
        {"", "10 de", "3"},   // digits in a name are text
        {"", "são", "5"},
        {"", "inexistente", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + "/" + c.nome);
        const DataPacket p = TCliente::Pesquisar(c.codigo, c.nome);
        QList<int> codigos;
        // Rows come in whatever order the search returns, so the codes are sorted before joining
        // to match the sorted expectation.
        for (int l = 0; l < p.RecordCount(); ++l)
            codigos.append(static_cast<int>(p.Inteiro(l, p.IndiceCampoObrigatorio("cdCliente"))));
        std::sort(codigos.begin(), codigos.end());
        QStringList t;
        for (int x : codigos)
            t.append(QString::number(x));
        EXPECT_EQ(t.join('|'), c.esperado);
    }
    // a client without a route reads route 0
    const DataPacket semRota = TCliente::Pesquisar("3", "");
    EXPECT_EQ(semRota.Inteiro(0, semRota.IndiceCampoObrigatorio("cdRota")), 0);
    EXPECT_FALSE(semRota.Nulo(0, semRota.IndiceCampoObrigatorio("cdRota")));
}

TEST_F(TClienteTest, ANegativeCodeLoadsTheClientWithItsDataHidden)
{
    // A negative code loads the row of its absolute value, here 57, but with code 0 and a fixed
    // placeholder name. The stored route 1 still comes through.
    auto oculto = TCliente::PegarCliente(-57);
    EXPECT_EQ(oculto->Codigo(), 0);
    EXPECT_EQ(oculto->Nome(), "DADOS DO CLIENTE OCULTOS");
    EXPECT_EQ(oculto->CodigoRota(), 1);
    EXPECT_EQ(oculto->Rota()->Nome(), "Rota Centro");

    auto visivel = TCliente::PegarCliente(57);
    EXPECT_EQ(visivel->Codigo(), 57);
    EXPECT_EQ(visivel->Nome(), "Farmácia Vida");

    // -99 has no client 99 behind it, and the minimum int has no positive int to match. Both fail
    // with the same message as an unknown positive code.
    for (int codigo : {99, -99, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(codigo);
        EXPECT_EQ(Erro([codigo] { TCliente::PegarCliente(codigo); }), "Código do Cliente não encontrado!");
    }
    EXPECT_TRUE(LerLog().contains("[ERROR] [TCliente] Código do Cliente não encontrado!\r\n"));
}

TEST_F(TClienteTest, LookupByExactNameAndNames)
{
    // Name lookup is exact: a prefix fails and a blank-only name is refused as invalid. GetNome
    // returns an empty string for a missing code instead of raising.
    EXPECT_EQ(TCliente::PegarNomeCliente("Drogaria Central")->Codigo(), 10);
    EXPECT_EQ(Erro([] { TCliente::PegarNomeCliente("Drogaria"); }), "Nome do Cliente não encontrado!");
    EXPECT_EQ(Erro([] { TCliente::PegarNomeCliente("  "); }), "Nome inválido para pesquisa no Banco de Dados!");
    EXPECT_EQ(TCliente::GetNome(5), "Drogaria São José");
    EXPECT_EQ(TCliente::GetNome(6), "");
}

TEST_F(TClienteTest, SavingStoresOnlyTheRouteAndRefusesARouteThatDoesNotExist)
{
    // Salvar stores only the route, so the name change never reaches the table. Each successful
    // save adds one history remark: two saves here make the count 2. Route 0 is accepted, and the
    // refused route 44 leaves the route at 0 and adds no third remark.
    auto c = TCliente::PegarCliente(3);
    c->SetNome("Outro nome");
    c->SetCodigoRota(10);
    c->Salvar(historico);
    EXPECT_EQ(Contar("select cdRota from tbCliente where cdCliente = 3"), 10);
    EXPECT_EQ(Texto("select nmCliente from tbCliente where cdCliente = 3"), "Farmácia 10 de Maio");
    EXPECT_EQ(Historicos(3), "Alteração do Cadastro de Cliente");

    c->SetCodigoRota(0);
    c->Salvar(historico);
    EXPECT_EQ(Contar("select cdRota from tbCliente where cdCliente = 3"), 0);

    c->SetCodigoRota(44);
    EXPECT_EQ(Erro([&] { c->Salvar(historico); }), "[TCliente] Código da Rota não encontrado!");
    EXPECT_EQ(Contar("select cdRota from tbCliente where cdCliente = 3"), 0);
    EXPECT_EQ(Contar("select count(*) from tbHistorico where cdRegistro = 3"), 2);
}
