// Carriers: saves that raise unchanged, the inactivation check over drivers and trucks, and
// deletes.
#include "TExpedicaoTeste.h"

#include "foundation/data/TdmPrincipal.h"
#include "model/shipping/TTransportadora.h"

class TTransportadoraTest : public TExpedicaoTeste {
protected:
    // Inativar loads the carrier, replaces its status with code 2 "Inativa" and saves it. It
    // returns the text Erro catches from the save; the tests expect an empty string when the save
    // goes through.
    QString Inativar(int codigo)
    {
        auto t = TTransportadora::PegarTransportadora(codigo);
        t->SetStatus(std::make_unique<TTransportadoraStatus>(2, "Inativa"));
        return Erro([&] { t->Salvar(historico); });
    }
    // The one refusal every blocked inactivation must give. The \r separates the heading from the
    // reason.
    const QString vinculos = "Operação não permitida!\rEsta Transportadora possui vínculos com Rotas ou Cargas que "
                             "estão ativas.";
};

TEST_F(TTransportadoraTest, InactivationLooksAtTheDriversAndTheTrucksEachOnItsOwn)
{
    // Carrier 1 is refused by the fixture's own data. Carrier 4, whose only link is a driver put
    // on route 10, is refused too. Carrier 5, whose only link is a truck on load 700, is refused
    // as well. So one link of either kind is enough.
    EXPECT_EQ(Inativar(1), vinculos); // both on active routes
    // a carrier whose only link is a driver (it has no truck) is refused too
    ExecutarNoServidor(NomeBanco, "insert into tbTransportadora values (4, 'Delta', 1);"
                                  "insert into tbTransportadoraMotorista values (4, 'Rui Costa', '000.000.000-00', 1, 4);"
                                  "update tbRota set cdMotorista = 4 where cdRota = 10");
    EXPECT_EQ(Inativar(4), vinculos);
    // a truck on a load not yet delivered, the route inactive
    ExecutarNoServidor(NomeBanco, "insert into tbTransportadora values (5, 'Épsilon', 1);"
                                  "insert into tbTransportadoraCaminhao (cdCaminhao, nmCaminhao, cdCaminhaoStatus, cdTransportadora) "
                                  "  values (5, 'Baú', 1, 5);"
                                  "insert into tbCarga (cdCarga, cdCargaStatus, cdRota, cdMotorista, cdCaminhao) values (700, 6, 12, 2, 5)");
    EXPECT_EQ(Inativar(5), vinculos);
    // Moving every load from status 6 to 7 leaves the truck on no blocking load, so the same
    // inactivation now succeeds.
    ExecutarNoServidor(NomeBanco, "update tbCarga set cdCargaStatus = 7");
    EXPECT_EQ(Inativar(5), "");
    // The status stored for carrier 5 is the code 2 that Inativar set.
    EXPECT_EQ(Contar("select cdTransportadoraStatus from tbTransportadora where cdTransportadora = 5"), 2);
    EXPECT_EQ(Historicos(5), "Alteração do Cadastro da Transportadora: Épsilon");
}

// The fixture's highest code is 3 (found below by the status search), so the new carrier saved
// without a code is given 4.
TEST_F(TTransportadoraTest, ANewCarrierGetsTheNextCodeAndAMissingOneRaisesWithoutLogging)
{
    TTransportadora t;
    t.SetNome("Nova Transportes");
    t.SetStatus(std::make_unique<TTransportadoraStatus>(1, "Ativa"));
    t.Salvar(historico);
    EXPECT_EQ(t.Codigo(), 4);
    // The name filter matches regardless of case: "nova" finds "Nova Transportes".
    EXPECT_EQ(Coluna(TTransportadora::Pesquisar("", "nova", ""), "cdTransportadora"), "4");
    EXPECT_EQ(Coluna(TTransportadora::Pesquisar("", "", "2"), "cdTransportadora"), "3");
    // An unknown code raises the validation text. The next check shows this expected refusal
    // writes no ERROR line to the log.
    EXPECT_EQ(Erro([] { TTransportadora::PegarTransportadora(44); }), "Código da Transportadora inválido!");
    EXPECT_FALSE(LerLog().contains("[ERROR]"));
}

TEST_F(TTransportadoraTest, DeleteGivesTheLinkMessageWithoutLogging)
{
    // Carrier 1 has links, so Excluir raises the link message instead of deleting, and nothing is
    // logged as an error.
    EXPECT_EQ(Erro([&] { TTransportadora::Excluir(1, historico); }),
              "Operação inválida!\rExistem vínculos que impedem a exclusão desta Transportadora.");
    EXPECT_FALSE(LerLog().contains("[ERROR]"));
    // Carrier 3 has no links. After it is deleted, one carrier row is left and the deletion is
    // recorded in its history.
    TTransportadora::Excluir(3, historico);
    EXPECT_EQ(Contar("select count(*) from tbTransportadora"), 1);
    EXPECT_EQ(Historicos(3), "Exclusão do Cadastro da Transportadora");
}
