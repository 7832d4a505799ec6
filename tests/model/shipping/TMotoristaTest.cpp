// Drivers: the CPF checks, inactivation, phones and deletes.
#include "TExpedicaoTeste.h"

#include "foundation/data/TdmPrincipal.h"
#include "model/shipping/TMotorista.h"

namespace {
// Builds the phone packet that Salvar takes: text columns Telefone and Observacao, one row per
// pair in the given order. An empty list gives a packet with no rows.
DataPacket Telefones(std::initializer_list<std::pair<const char*, const char*>> linhas)
{
    DataPacket::Construtor c({TCampoDef{QStringLiteral("Telefone"), TTipoCampo::ftString},
                              TCampoDef{QStringLiteral("Observacao"), TTipoCampo::ftString}});
    for (const auto& [telefone, obs] : linhas)
        c.AdicionarLinha({QString::fromUtf8(telefone), QString::fromUtf8(obs)});
    return c.Concluir();
}
} // namespace

class TMotoristaTest : public TExpedicaoTeste {
protected:
    // A driver not saved yet, whose code is 0 until Salvar assigns one. It is active and on
    // carrier 1, and only the CPF varies between cases.
    std::unique_ptr<TMotorista> Novo(const QString& cpf)
    {
        auto m = std::make_unique<TMotorista>();
        m->SetNome("Pedro Lima");
        m->SetCPF(cpf);
        m->SetStatus(std::make_unique<TMotoristaStatus>(1, "Ativo"));
        m->SetCodigoTransportadora(1);
        return m;
    }
};

TEST_F(TMotoristaTest, TheCpfIsCheckedUnlessItIsElevenZerosAndMayNotRepeatAnotherDriversCpf)
{
    struct Caso {
        const char* cpf;
        const char* erro; // "" = saved
    };
    // Eleven zeros pass with or without the mask. Both zero cases save, so eleven zeros may
    // repeat. A wrong check digit, ten digits or an empty CPF fail. Driver 1's CPF is refused with
    // that driver's code, name and carrier.
    const Caso casos[] = {
        {"000.000.000-00", ""},
        {"00000000000", ""},
        {"529.982.247-24", "[TMotorista] O CPF digitado é inválido!"},
        {"5299822472", "[TMotorista] O CPF digitado é inválido!"},
        {"", "[TMotorista] O CPF digitado é inválido!"},
        {"529.982.247-25", "[TMotorista] Operação não permitida!\rO CPF informado já está cadastrado para outro "
                           "Motorista.\r\rCódigo: 1\rNome: José da Silva\rTransportadora: Alfa Transportes"},
        {"153.509.460-56", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cpf);
        auto m = Novo(c.cpf);
        EXPECT_EQ(Erro([&] { m->Salvar(Telefones({}), historico); }), c.erro);
        // A refusal leaves the code at 0, and a successful save assigns a nonzero one.
        EXPECT_EQ(m->Codigo() != 0, QString(c.erro).isEmpty());
    }
    // the driver itself keeps its own CPF
    auto jose = TMotorista::PegarMotorista(1);
    jose->SetNome("José da Silva Filho");
    jose->Salvar(Telefones({}), historico);
    EXPECT_EQ(Texto("select nmMotorista from tbTransportadoraMotorista where cdMotorista = 1"), "José da Silva Filho");
}

TEST_F(TMotoristaTest, PhonesAreReplacedInPacketOrderWithTheDriver)
{
    auto m = Novo("000.000.000-00");
    m->Salvar(Telefones({{"(31) 99999-0001", "Celular"}, {"(31) 3333-0002", "Recado"}}), historico);
    // Cadastros holds drivers 1 and 2, so the first new driver here gets code 3, and its first
    // remark names it.
    EXPECT_EQ(m->Codigo(), 3);
    EXPECT_EQ(Coluna(m->ListarTelefones(), "Telefone"), "(31) 99999-0001|(31) 3333-0002");
    EXPECT_EQ(Historicos(3), "Cadastro de novo Motorista: Pedro Lima");

    // A second save replaces the phone list instead of adding to it, and an empty remark is
    // accepted.
    m->Salvar(Telefones({{"(31) 98888-0003", ""}}), historico);
    EXPECT_EQ(Coluna(m->ListarTelefones(), "Telefone"), "(31) 98888-0003");
    EXPECT_EQ(m->Transportadora()->Nome(), "Alfa Transportes");
}

TEST_F(TMotoristaTest, InactivationIsRefusedWhileOnAnActiveRouteOrALoadNotDelivered)
{
    const QString vinculos = "[TMotorista] Operação não permitida!\rEste Motorista possui vínculos com Rotas ou "
                             "Cargas que estão ativas.";
    auto inativar = [&] {
        // Each attempt reloads driver 2 and tries to save it inactive, returning the error
        // message, or "" when the save goes through.
        auto m = TMotorista::PegarMotorista(2);
        m->SetStatus(std::make_unique<TMotoristaStatus>(2, "Inativo"));
        return Erro([&] { m->Salvar(Telefones({}), historico); });
    };
    EXPECT_EQ(inativar(), ""); // only on inactive route 12
    // Load 700, status 5, on inactive route 12 with driver 2, now blocks the inactivation.
    ExecutarNoServidor(NomeBanco, "insert into tbCarga (cdCarga, cdCargaStatus, cdRota, cdMotorista, cdCaminhao) "
                                  "values (700, 5, 12, 2, 1)");
    EXPECT_EQ(inativar(), vinculos);
    // With every load at status 7 and route 12 active again, the refusal stays.
    ExecutarNoServidor(NomeBanco, "update tbCarga set cdCargaStatus = 7; update tbRota set cdRotaStatus = 1 where cdRota = 12");
    EXPECT_EQ(inativar(), vinculos);
}

TEST_F(TMotoristaTest, DeleteTakesThePhonesOrGivesTheLinkMessage)
{
    auto m = Novo("000.000.000-00");
    m->Salvar(Telefones({{"(31) 99999-0001", "Celular"}}), historico);
    // Deleting the new driver also removes its phone. The phone table ends empty, since no other
    // driver had phones.
    TMotorista::Excluir(m->Codigo(), historico);
    EXPECT_EQ(Contar("select count(*) from tbTransportadoraMotorista where cdMotorista = 3"), 0);
    EXPECT_EQ(Contar("select count(*) from tbTransportadoraMotoristaTelefone"), 0);

    // Driver 1 has links that block the delete, and its row stays. The message separates the
    // sentences with \r, while the log line joins them with a space.
    EXPECT_EQ(Erro([&] { TMotorista::Excluir(1, historico); }),
              "Operação inválida!\rExistem vínculos que impedem a exclusão deste motorista.");
    EXPECT_TRUE(LerLog().contains("[ERROR] [TMotorista] Operação inválida! Existem vínculos que impedem a exclusão "
                                  "deste motorista.\r\n"));
    EXPECT_EQ(Contar("select count(*) from tbTransportadoraMotorista where cdMotorista = 1"), 1);
    EXPECT_EQ(Erro([] { TMotorista::PegarMotorista(44); }), "Código do Motorista não encontrado!");
}

TEST_F(TMotoristaTest, SearchByCarrierCpfAndNameLeavesOutDriversOfAMissingCarrier)
{
    // An empty filter is open, so all-empty lists drivers 1 and 2 in code order. A lowercase name
    // part finds Maria, a % pattern matches the CPF, and "3" in the last filter finds no driver.
    EXPECT_EQ(Coluna(TMotorista::Pesquisar("", "", "", "", ""), "cdMotorista"), "1|2");
    EXPECT_EQ(Coluna(TMotorista::Pesquisar("", "maria", "", "", ""), "cdMotorista"), "2");
    EXPECT_EQ(Coluna(TMotorista::Pesquisar("", "", "529%", "", ""), "cdMotorista"), "1");
    EXPECT_EQ(Coluna(TMotorista::Pesquisar("", "", "", "2", "1"), "cdMotorista"), "2");
    EXPECT_EQ(TMotorista::Pesquisar("", "", "", "", "3").RecordCount(), 0);
}
