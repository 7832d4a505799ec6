// Trucks: units between object and row, the volume's limits, the save's checks in order and
// the duplicate plate.
#include "TExpedicaoTeste.h"

#include "foundation/data/TdmPrincipal.h"
#include "model/shipping/TCaminhao.h"

#include <cmath>
#include <limits>

// Fixture over the shipping base. Its seeded data holds two trucks, and truck 1 is VW Delivery,
// plate ABC-1D23, of Alfa Transportes.
class TCaminhaoTest : public TExpedicaoTeste {
protected:
    // Builds a complete, valid truck with dimensions in metres and carrier 1. Each save case
    // changes only the fields it tests, so the new row would get code 3.
    std::unique_ptr<TCaminhao> Novo()
    {
        auto c = std::make_unique<TCaminhao>();
        c->SetNome("Mercedes Accelo");
        c->SetPlaca("QWE-4R56");
        c->SetAltura(2.5f);
        c->SetLargura(2.4f);
        c->SetComprimento(7.0f);
        c->SetAproveitamento(85);
        c->SetCapacidade(6500);
        c->SetStatus(std::make_unique<TCaminhaoStatus>(1, "Ativo"));
        c->SetCodigoTransportadora(1);
        return c;
    }
};

TEST_F(TCaminhaoTest, DimensionsGoInCentimetresAndTheVolumeIsExactInCubicCentimetres)
{
    auto c = Novo();
    c->Salvar(historico);
    EXPECT_EQ(c->Codigo(), 3);
    // The metres 2.5, 2.4 and 7.0 are stored as 250, 240 and 700 centimetres. The volume is 250 ×
    // 240 × 700 = 42,000,000 cm³, and the capacity 6500 is stored as 6500000.
    EXPECT_EQ(Texto("select Altura || ' ' || Largura || ' ' || Comprimento || ' ' || Volume || ' ' || Capacidade "
                    "from tbTransportadoraCaminhao where cdCaminhao = 3"),
              "250 240 700 42000000 6500000");
    auto lido = TCaminhao::PegarCaminhao(3);
    // Reading the truck back turns the stored figures into 42 m³ and 2.5 m again.
    EXPECT_FLOAT_EQ(lido->Volume(), 42.0f);
    EXPECT_FLOAT_EQ(lido->Altura(), 2.5f);
    EXPECT_EQ(lido->Capacidade(), 6500);
    // the search gives the usable volume
    const DataPacket p = TCaminhao::Pesquisar("3", "", "", "", "");
    // The search reports the usable volume: 42,000,000 × 85 % = 35,700,000 cm³.
    EXPECT_EQ(p.Inteiro(0, p.IndiceCampoObrigatorio("Volume")), 35700000);
    EXPECT_EQ(Historicos(3), "Cadastro de novo Caminhão: Mercedes Accelo");
}

TEST_F(TCaminhaoTest, VolumeRefusesDimensionsNoBodyCanHave)
{
    TCaminhao c;
    EXPECT_FLOAT_EQ(c.CalcularVolume(2.5f, 2.4f, 7.0f), 42.0f);
    // A zero dimension gives a volume of zero and is accepted. Negative, NaN, infinite and
    // enormous dimensions are refused.
    EXPECT_FLOAT_EQ(c.CalcularVolume(0.0f, 2.4f, 7.0f), 0.0f);
    const float refusados[][3] = {{-1.0f, 2.0f, 3.0f},
                                  {std::numeric_limits<float>::quiet_NaN(), 1.0f, 1.0f},
                                  {std::numeric_limits<float>::infinity(), 1.0f, 1.0f},
                                  {1e9f, 1e9f, 1e9f}};
    for (const auto& d : refusados) {
        SCOPED_TRACE(d[0]);
        EXPECT_TRUE(Erro([&] { c.CalcularVolume(d[0], d[1], d[2]); }).startsWith("[TCaminhao] Dimensões do Baú inválidas!"));
    }
}

TEST_F(TCaminhaoTest, SaveChecksComeInOrderBeforeAnyWrite)
{
    struct Caso {
        std::function<void(TCaminhao&)> alterar;
        const char* erro;
    };
    const Caso casos[] = {
        {[](TCaminhao& c) { c.SetCodigoTransportadora(0); c.SetAproveitamento(0); }, "[TCaminhao] Informe a Transportadora!"},
        {[](TCaminhao& c) { c.SetAproveitamento(0); c.SetCapacidade(-1); }, "[TCaminhao] Aproveitamento do Baú inválido!"},
        {[](TCaminhao& c) { c.SetCapacidade(-1); }, "[TCaminhao] Capacidade do Baú inválida!"},
        {[](TCaminhao& c) { c.SetPlaca("abc-1d23"); },
         "[TCaminhao] Operação não permitida!\rA Placa informada já está cadastrada para outro Caminhão.\r\rCódigo: 1\r"
         "Nome: VW Delivery\rTransportadora: Alfa Transportes"},
        {[](TCaminhao& c) { c.SetPlaca("ABC-"); }, ""}, // letters only: no duplicate check
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.erro);
        auto c = Novo();
        k.alterar(*c);
        EXPECT_EQ(Erro([&] { c->Salvar(historico); }), k.erro);
        // Two trucks are seeded. A refused save leaves 2 rows, and only the case with no expected
        // message makes 3.
        EXPECT_EQ(Contar("select count(*) from tbTransportadoraCaminhao"), QString(k.erro).isEmpty() ? 3 : 2);
    }
}

TEST_F(TCaminhaoTest, InactivationAndDeleteFollowTheLinks)
{
    auto c = TCaminhao::PegarCaminhao(1);
    c->SetStatus(std::make_unique<TCaminhaoStatus>(2, "Inativo"));
    // Truck 1 is linked to routes or loads, so both inactivating it and deleting it are refused.
    EXPECT_EQ(Erro([&] { c->Salvar(historico); }),
              "[TCaminhao] Operação não permitida!\rEste Caminhão possui vínculos com Rotas ou Cargas que estão ativas.");
    EXPECT_EQ(Erro([&] { TCaminhao::Excluir(1, historico); }),
              "Operação inválida!\rExistem vínculos que impedem a exclusão deste caminhão.");
    // Route 12 now points to truck 1, which leaves truck 2 free to delete. One truck remains, and
    // the history records the deletion under code 2.
    ExecutarNoServidor(NomeBanco, "update tbRota set cdCaminhao = 1 where cdRota = 12");
    TCaminhao::Excluir(2, historico);
    EXPECT_EQ(Contar("select count(*) from tbTransportadoraCaminhao"), 1);
    EXPECT_EQ(Historicos(2), "Exclusão do Cadastro do Caminhão");
}
