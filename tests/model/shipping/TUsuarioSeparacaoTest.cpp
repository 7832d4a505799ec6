// The users' picking lists: the volumes one user processed at one moment, closed boxes per
// batch line and returnable boxes per volume.
#include "TSaidaTeste.h"

#include "foundation/users/TUsuario.h"
#include "foundation/text/uDataHora.h"

class TUsuarioSeparacaoTest : public TSaidaTeste {
protected:
    // Order 1: closed box 11 (batches from address 3 and the waiting area) and returnable
    // box 12 (products 200 and 300), both processed by user 3 at 10:15:00; volume 13
    // processed by user 3 a second later; volume 14 by user 4 at the same moment; volume 15
    // already printed. Order 2 (client 57): returnable box 21 by user 3 at 10:15:00.
    void SetUp() override
    {
        TSaidaTeste::SetUp();
        Saida(1);
        Sql("insert into tbSaida (cdSaida, dtSaida, nrDocumento, cdSaidaTipo, cdSaidaStatus, cdCliente) "
            "values (2, '2026-03-02', 'PV2', 1, 1, 57)");
        Volume(11, 1, 1, 1);
        Volume(12, 1, 2, 1, 1);
        Volume(13, 1, 3, 1);
        Volume(14, 1, 4, 1);
        Volume(15, 1, 5, 2);
        Volume(21, 2, 1, 1, 1);
        Sql(R"(
insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada, qtAtendida, qtEmbalagem) values
  (11, 100, 20, 20, 10), (12, 200, 3, 3, 1), (12, 300, 2, 2, 1), (13, 100, 10, 10, 10), (14, 100, 10, 10, 10),
  (15, 100, 10, 10, 10), (21, 300, 1, 1, 1);
insert into tbSaidaVolumeLote (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtAtendida) values
  (11, 1, 4, 3, 10, 10), (11, 2, 1, null, 10, 10), (13, 1, 4, 1, 10, 10), (14, 1, 4, 1, 10, 10), (15, 1, 4, 1, 10, 10);
insert into tbSaidaVolumeHistorico values
  (11, 1, 3, '2026-03-02 10:15:00'), (12, 1, 3, '2026-03-02 10:15:00'), (13, 1, 3, '2026-03-02 10:15:01'),
  (14, 1, 4, '2026-03-02 10:15:00'), (15, 1, 3, '2026-03-02 10:15:00'), (21, 1, 3, '2026-03-02 10:15:00');)");
    }
    const QDateTime Momento = DataHoraParede(QDate(2026, 3, 2), QTime(10, 15));
};

TEST_F(TUsuarioSeparacaoTest, ClosedBoxesListEveryBatchLineOfTheUsersVolumesAtThatMoment)
{
    auto u = TUsuario::PegarUsuario(3);
    const DataPacket p = u->RelatorioCaixasFechadas(Momento);
    // the waiting area first (stock type 1), then the addresses
    EXPECT_EQ(Coluna(p, "cdVolume"), "11|11");
    EXPECT_EQ(Coluna(p, "nmLote"), "L2|L1");
    EXPECT_EQ(Coluna(p, "cdEstoqueTipo"), "1|4");
    EXPECT_EQ(Coluna(p, "nmEnderecoEstoque"), "Área de Espera|11010101");
    EXPECT_EQ(Coluna(p, "nmEnderecoProduto"), "01010101|01010101");
    EXPECT_EQ(Coluna(p, "cdCliente"), "005|005");
    EXPECT_EQ(Coluna(p, "cdRota"), "1|1");
    EXPECT_EQ(Coluna(p, "qtSolicitada"), "10|10");
    EXPECT_EQ(Coluna(p, "dtVencimento"), "2027-06-30T00:00:00.000|2027-01-31T00:00:00.000");

    EXPECT_EQ(Coluna(u->RelatorioCaixasFechadas(Momento.addSecs(1)), "cdVolume"), "13");
    EXPECT_EQ(u->RelatorioCaixasFechadas(Momento.addSecs(60)).RecordCount(), 0);
    EXPECT_EQ(Coluna(TUsuario::PegarUsuario(4)->RelatorioCaixasFechadas(Momento), "cdVolume"), "14");
}

TEST_F(TUsuarioSeparacaoTest, ReturnableBoxesListOneRowPerVolumeAndHideClientsWhenAsked)
{
    auto u = TUsuario::PegarUsuario(3);
    DataPacket p = u->RelatorioCaixasFracionadas(Momento);
    EXPECT_EQ(Coluna(p, "cdVolume"), "12|21");
    // the smallest address of the volume's products; a product without address counts "ZZZ999"
    EXPECT_EQ(Coluna(p, "nmEndereco"), "01010102|ZZZ999");
    EXPECT_EQ(Coluna(p, "nmCliente"), "Drogaria São José|Farmácia Vida");
    EXPECT_EQ(Coluna(p, "cdCliente"), "5|57");
    EXPECT_EQ(Coluna(p, "nmCaixaTipo"), "Caixa Pequena|Caixa Pequena");
    EXPECT_EQ(Coluna(p, "nrDocumento"), "PV1|PV2");

    Sql("update tbParametro set vlParametro = '0' where nmParametro = 'saiExibirDadosCliente'");
    p = u->RelatorioCaixasFracionadas(Momento);
    EXPECT_EQ(Coluna(p, "nmCliente"), "DADOS DO CLIENTE OCULTOS|DADOS DO CLIENTE OCULTOS");
    EXPECT_EQ(Coluna(p, "cdCliente"), "0|0");
}
