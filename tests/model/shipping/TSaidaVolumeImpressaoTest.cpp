// Pick lists of one volume against a real database: the lines with their batches, the printed
// list summed per place with its quantity texts and masks, the batch breaks, the stock that can
// complete a short checking, the checker's validation and the volume's status and history.
#include "model/shipping/TSaidaVolume.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/data/TdmPrincipal.h"
#include "support/TAmbienteTeste.h"
#include "support/uTesteDados.h"

namespace {

// Addresses: 1 and 3 pallet (type 2), 2 picking (type 1). Products: 100 AGUA (batches, picking
// address 2, weight 500), 200 BOLO (no batch control), 300 CAFE (batches, no address).
// Volume 10 (checking): AGUA served from L1 and L5 at pallet 1 and from L2 in the waiting area,
// BOLO without batch lines, CAFE not served; AGUA's checking is short (30 requested, 24
// counted). Volume 11 (picking) takes L1 at pallets 1 and 3 and L2 in the waiting area;
// volume 12 (dispatch area) takes L1 at pallet 1 but has left the warehouse's hands.
const char* const Dados = R"(
    insert into tbParametro (cdParametro, nmParametro, vlParametro) values
      (9101, 'endMascaraPicking', 'MP'), (9102, 'endMascaraPallet', 'MPL'), (9103, 'saiBuscarAreaEspera', '1');
    insert into tbUsuarioPerfil (cdPerfil, nmPerfil) values (1, 'Separadores') on conflict do nothing;
    insert into tbUsuario (cdUsuario, nmUsuario, Senha, cdPerfil, cdUsuarioStatus) values
      (7, 'ANA', 'x', 1, 1), (8, 'BIA', 'x', 1, 1);
    insert into tbEnderecoSetor (cdEnderecoSetor, nmEnderecoSetor, cdProdutoControle) values (3, 'Frios', 1);
    insert into tbEndereco (cdEndereco, nmEndereco, cdEnderecoSetor, cdEnderecoTipo)
      values (1, '01010001', 3, 2), (2, '02020002', 3, 1), (3, '03030003', 3, 2);
    insert into tbProduto (cdProduto, nmProduto, cdEndereco, Peso, cdProdutoControle)
      values (100, 'AGUA', 2, 500, 1), (200, 'BOLO', 2, null, 2), (300, 'CAFE', null, 10, 1);
    insert into tbProdutoEAN (cdProduto, nmEAN, Principal) values (100, '7890001', 1), (100, '7890002', 0);
    insert into tbLote (cdLote, cdProduto, nmLote, dtVencimento) values
      (1, 100, 'L1', '2024-09-30'), (2, 100, 'L2', '2024-06-30'), (5, 100, 'L5', '2024-12-31'),
      (3, 200, 'L3', '2024-12-31'), (6, 200, 'L6', '2025-01-31'), (4, 300, 'L4', '2025-01-31');
    insert into tbCaixaTipo (cdCaixaTipo, nmCaixaTipo, Aproveitamento, cdCaixaTipoStatus) values (1, 'Caixa P', 80, 1);
    insert into tbRota (cdRota, nmRota, cdRotaStatus) values (1, 'NORTE', 1);
    insert into tbCliente (cdCliente, nmCliente, cdRota) values (1, 'C1', 1);
    insert into tbSaida (cdSaida, dtSaida, cdSaidaTipo, cdSaidaStatus, cdCliente) values (1, '2024-03-04', 1, 3, 1);
    insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus)
      values (10, 1, 1, 1, 5), (11, 1, 2, 1, 3), (12, 1, 3, 1, 7);
    insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada, qtAtendida, qtEmbalagem, CdUsuario)
      values (10, 100, 36, 36, 6, 7), (10, 200, 4, 4, 1, null), (10, 300, 5, 0, 1, null),
             (11, 100, 14, 14, 1, 8), (11, 200, 8, 8, 1, 8);
    insert into tbSaidaVolumeLote (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtAtendida)
      values (10, 1, 4, 1, 12, 12), (10, 5, 4, 1, 6, 6), (10, 2, 1, null, 18, 18),
             (11, 1, 4, 1, 5, 5), (11, 1, 4, 3, 5, 5), (11, 2, 1, null, 4, 4),
             (11, 3, 4, 2, 4, 4), (11, 6, 4, 2, 4, 4),
             (12, 1, 4, 1, 100, 100);
    insert into tbSaidaVolumeConferencia (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtConferida)
      values (10, 1, 4, 1, 12, 12), (10, 2, 1, null, 18, 12), (10, 3, 4, 2, 4, 4);
    insert into tbEstoqueProducao (cdEndereco, cdLote, qtLote) values
      (1, 1, 20), (3, 5, 7), (3, 1, 5), (2, 1, 50), (3, 3, 9);
    insert into tbEstoqueEspera (cdLote, qtLote) values (2, 30), (5, 2), (3, 6);
    insert into tbSaidaVolumeHistorico (cdVolume, cdVolumeStatus, cdUsuario, DataHora) values
      (10, 6, 7, '2024-03-04 10:00'), (10, 4, 8, '2024-03-04 09:00'), (11, 102, 8, '2024-03-04 11:00');
    insert into tbHistorico (cdUsuario, cdFuncao, cdRegistro, DataHora, Observacao) values
      (7, 30, 10, '2024-03-04 10:00', 'Conferido'), (7, 30, 11, '2024-03-04 10:01', 'Outro volume'),
      (7, 31, 10, '2024-03-04 10:02', 'Outra função');
)";

class TSaidaVolumeImpressaoTest : public TAmbienteTeste {
protected:
    void SetUp() override
    {
        TAmbienteTeste::SetUp();
        CriarBancoComDados(Dados);
    }
};

} // namespace

TEST_F(TSaidaVolumeImpressaoTest, LinesOncePerBatchLineWithMaskByAddressType)
{
    const DataPacket p = TSaidaVolume::PegarVolume("10")->ListarItens();
    const QStringList colunas{"cdProduto", "nmProduto", "nmEnderecoProduto", "endMascaraPicking", "cdLote", "nmLote",
                              "dtVencimento", "cdEstoqueTipo", "nmEstoqueTipo", "cdEndereco", "nmEndereco",
                              "endMascara", "qtSolicitada", "qtAtendida", "Peso", "NmUsuario"};
    EXPECT_EQ(NomesDoPacote(p), colunas);
    // AGUA once per batch line (waiting area: no address, no mask; pallet: the pallet mask),
    // weight = served units x 500; BOLO and CAFE without batch lines keep their own quantities
    EXPECT_EQ(LinhasDoPacote(p, colunas),
              (QStringList{"100|AGUA|02020002|MP|2|L2|2024-06-30|1|Área de Espera|0|||18|18|9000|ANA",
                           "100|AGUA|02020002|MP|1|L1|2024-09-30|4|Endereço|1|01010001|MPL|12|12|6000|ANA",
                           "100|AGUA|02020002|MP|5|L5|2024-12-31|4|Endereço|1|01010001|MPL|6|6|3000|ANA",
                           "200|BOLO|02020002|MP||||||0|||4|4|0|", "300|CAFE||MP||||||0|||5|0|0|"}));
}

TEST_F(TSaidaVolumeImpressaoTest, PrintedListSummedPerPlaceWithQuantityTexts)
{
    const DataPacket p = TSaidaVolume::PegarVolume("10")->ListarItensImpressao();
    const QStringList colunas{"CdVolume", "nmEndereco", "endMascara", "qtSolicitada", "cdProduto",
                              "nmProduto", "nmEAN", "qtEmbalagem", "QtUnid", "qtConferida"};
    EXPECT_EQ(NomesDoPacote(p), colunas);
    // L1 and L5 at pallet 1 add up to 18 units = 3 packages of 6; the waiting area is named by
    // its stock type; BOLO has no batch lines: its own address with the picking mask, in
    // units; CAFE served nothing; QtUnid = 36 + 4 on every row
    EXPECT_EQ(LinhasDoPacote(p, colunas), (QStringList{"10|01010001|MPL|3 Cx(6)|100|AGUA|7890001|6|40|0",
                                                       "10|02020002|MP|4 Un|200|BOLO||1|40|0",
                                                       "10|Área de Espera||3 Cx(6)|100|AGUA|7890001|6|40|0"}));
}

TEST_F(TSaidaVolumeImpressaoTest, QuantityTextsOfThePrints)
{
    const struct {
        int Quantidade;
        int Embalagem;
        const char* Texto;
    } casos[] = {{12, 1, "12 Un"}, {24, 6, "4 Cx(6)"}, {25, 6, "4 Cx(6)"}, {5, 12, "0 Cx(12)"}, {7, 0, "7 Un"}};
    for (const auto& c : casos) {
        auto q = dmPrincipal->GetDataSet("select TextoQuantidade(:q::integer, :e::integer) as \"Texto\"",
                                         {c.Quantidade, c.Embalagem});
        EXPECT_EQ(q->Data().Texto(0, 0), QString::fromUtf8(c.Texto)) << c.Quantidade << " / " << c.Embalagem;
    }
}

TEST_F(TSaidaVolumeImpressaoTest, BatchBreaksOfBatchControlledProductsOnly)
{
    const QStringList colunas{"nmEndereco", "endMascara", "cdProduto", "nmProduto", "nmEAN", "nmLote", "dtVencimento",
                              "qtSolicitada"};
    // volume 10: AGUA from three batches (package 6), by place, expiry, batch
    const DataPacket dez = TSaidaVolume::PegarVolume("10")->RelatorioQuebraLote();
    EXPECT_EQ(NomesDoPacote(dez), colunas);
    EXPECT_EQ(LinhasDoPacote(dez, colunas), (QStringList{"01010001|MPL|100|AGUA|7890001|L1|2024-09-30|2 Cx(6)",
                                                         "01010001|MPL|100|AGUA|7890001|L5|2024-12-31|1 Cx(6)",
                                                         "Área de Espera||100|AGUA|7890001|L2|2024-06-30|3 Cx(6)"}));
    // volume 11: AGUA from two batches (one of them at two pallets); BOLO's two batches are not
    // a break, it has no batch control
    EXPECT_EQ(LinhasDoPacote(TSaidaVolume::PegarVolume("11")->RelatorioQuebraLote(), {"nmEndereco", "nmLote", "qtSolicitada"}),
              (QStringList{"01010001|L1|5 Un", "03030003|L1|5 Un", "Área de Espera|L2|4 Un"}));
}

TEST_F(TSaidaVolumeImpressaoTest, StockThatCompletesAShortChecking)
{
    const QStringList colunas{"Ordem", "cdProduto", "nmEndereco", "endMascara", "nmLote", "dtVencimento", "qtLote"};
    // L1 at pallet 1: 20 less 12 (volume 10) and 5 (volume 11), volume 12 has left; L1 at
    // pallet 3: 5 less 5, nothing left; L1 at the picking address is no pallet; L2 in the
    // waiting area: 30 less 18 and 4; BOLO's checking is complete, its stock never appears
    const struct {
        const char* BuscarEspera;
        QStringList Linhas;
    } casos[] = {
        {"1",
         {"1|100|01010001|MPL|L1|2024-09-30|3", "1|100|03030003|MPL|L5|2024-12-31|7",
          "2|100|99.999.999||L2|2024-06-30|8", "2|100|99.999.999||L5|2024-12-31|2"}},
        {"0", {"1|100|01010001|MPL|L1|2024-09-30|3", "1|100|03030003|MPL|L5|2024-12-31|7"}},
    };
    for (const auto& c : casos) {
        DefinirParametro("saiBuscarAreaEspera", c.BuscarEspera);
        const DataPacket p = TSaidaVolume::PegarVolume("10")->ListarEstoquePendenciaConferencia();
        EXPECT_EQ(NomesDoPacote(p), colunas);
        EXPECT_EQ(LinhasDoPacote(p, colunas), c.Linhas) << "saiBuscarAreaEspera " << c.BuscarEspera;
    }
    // a volume whose checking is complete (no checking rows) has nothing pending
    EXPECT_TRUE(TSaidaVolume::PegarVolume("11")->ListarEstoquePendenciaConferencia().IsEmpty());
}

TEST_F(TSaidaVolumeImpressaoTest, CheckerStatusAndHistoryOfTheVolume)
{
    const struct {
        const char* Volume;
        int Usuario;
        bool Conferiu;
    } casos[] = {{"10", 7, true}, {"10", 8, false}, {"11", 8, true}, {"11", 7, false}, {"12", 7, false}};
    for (const auto& c : casos)
        EXPECT_EQ(TSaidaVolume::PegarVolume(c.Volume)->ValidarUsuarioConferencia(c.Usuario), c.Conferiu)
            << c.Volume << " / " << c.Usuario;

    auto v = TSaidaVolume::PegarVolume("12");
    const std::unique_ptr<TSaidaVolumeStatus> status = v->GetVolumeStatus(10);
    EXPECT_EQ(status->Codigo(), 5);
    EXPECT_EQ(status->Nome(), QStringLiteral("Em Conferência"));
    EXPECT_EQ(MensagemDoErro([&] { v->GetVolumeStatus(99); }), QStringLiteral("Código do Volume não encontrado!"));

    // function 30, this volume only
    EXPECT_EQ(LinhasDoPacote(TSaidaVolume::PegarVolume("10")->ListarHistorico(), {"nmUsuario", "Observacao"}),
              QStringList{"ANA|Conferido"});
}
