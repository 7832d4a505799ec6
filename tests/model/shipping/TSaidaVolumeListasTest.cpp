// Lists of one volume (seals, checking rows, batch lines) against a real database: computed
// columns, grouping and ordering, and the support code put in front of a failure.
#include "model/shipping/TSaidaVolume.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/data/TdmPrincipal.h"
#include "support/TAmbienteTeste.h"
#include "support/uTesteDados.h"

#include <QDate>

namespace {

// Volume 10 of order 1: product 100 (package 6) checked from two batches at address 1 and one
// batch in the waiting area (stock type 1, no address); product 200 from one batch. Volume 11
// holds the other volume's rows that must never appear.
const char* const Dados = R"(
    insert into tbFabricante (cdFabricante, nmFabricante) values (5, 'FAB A');
    insert into tbEnderecoSetor (cdEnderecoSetor, nmEnderecoSetor, cdProdutoControle) values (3, 'Frios', 2);
    insert into tbEndereco (cdEndereco, nmEndereco, cdEnderecoSetor, cdEnderecoTipo)
      values (1, '01010001', 3, 2), (2, '02020002', 3, 1);
    insert into tbProduto (cdProduto, nmProduto, cdEndereco, cdFabricante)
      values (100, 'AGUA', 2, 5), (200, 'BOLO', 2, null);
    insert into tbProdutoEAN (cdProduto, nmEAN, Principal) values (100, '7890001', 1), (100, '7890002', 0);
    insert into tbLote (cdLote, cdProduto, nmLote, dtFabricacao, dtVencimento) values
      (1, 100, 'L1', '2024-01-01', '2024-09-30'), (2, 100, 'L2', '2024-01-05', '2024-06-30'),
      (3, 200, 'L3', null, '2024-12-31');
    insert into tbCaixaTipo (cdCaixaTipo, nmCaixaTipo, Aproveitamento, cdCaixaTipoStatus) values (1, 'Caixa P', 80, 1);
    insert into tbRota (cdRota, nmRota, cdRotaStatus) values (1, 'NORTE', 1);
    insert into tbCliente (cdCliente, nmCliente, cdRota) values (1, 'C1', 1);
    insert into tbSaida (cdSaida, dtSaida, cdSaidaTipo, cdSaidaStatus, cdCliente) values (1, '2024-03-04', 1, 3, 1);
    insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus)
      values (10, 1, 1, 1, 5), (11, 1, 2, 1, 5);
    insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada, qtAtendida, qtEmbalagem)
      values (10, 100, 30, 30, 6), (10, 200, 4, 4, 1), (11, 100, 6, 6, 6);
    insert into tbSaidaVolumeConferencia (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtConferida)
      values (10, 1, 4, 1, 12, 12), (10, 2, 4, 1, 6, 0), (10, 2, 1, null, 12, 6),
             (10, 3, 4, 1, 4, 4), (11, 1, 4, 1, 6, 6);
    insert into tbSaidaVolumeLote (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtAtendida)
      values (10, 1, 4, 1, 12, 12), (10, 2, 1, null, 18, 18), (10, 3, 4, 1, 4, 4), (11, 1, 4, 1, 6, 6);
    insert into tbSaidaVolumeLacre (cdVolume, nrLacre) values (10, 'S-20'), (10, 'S-03'), (11, 'S-99');
)";

class TSaidaVolumeListasTest : public TAmbienteTeste {
protected:
    void SetUp() override
    {
        TAmbienteTeste::SetUp();
        CriarBancoComDados(Dados);
    }
};

} // namespace

TEST_F(TSaidaVolumeListasTest, SealsAndCheckingRowsOfTheVolumeOnly)
{
    auto v = TSaidaVolume::PegarVolume("10");

    const DataPacket lacres = v->ListarLacres();
    EXPECT_EQ(NomesDoPacote(lacres), QStringList{"nrLacre"});
    EXPECT_EQ(LinhasDoPacote(lacres, {"nrLacre"}), (QStringList{"S-03", "S-20"}));

    const DataPacket lotes = v->ListarConferenciaLotes();
    const QStringList colunas{"cdProduto", "cdLote", "nmLote", "dtVencimento", "cdEstoqueTipo", "cdEndereco",
                              "qtSolicitada", "qtConferida"};
    EXPECT_EQ(NomesDoPacote(lotes), colunas);
    // by product, expiry, batch and stock type; the waiting-area row has address 0
    EXPECT_EQ(LinhasDoPacote(lotes, colunas), (QStringList{"100|2|L2|2024-06-30|1|0|12|6", "100|2|L2|2024-06-30|4|1|6|0",
                                                           "100|1|L1|2024-09-30|4|1|12|12", "200|3|L3|2024-12-31|4|1|4|4"}));
}

TEST_F(TSaidaVolumeListasTest, CheckingSummedPerProductStockTypeAndAddress)
{
    const DataPacket p = TSaidaVolume::PegarVolume("10")->ListarConferenciaProdutos();
    const QStringList colunas{"cdProduto", "nmProduto", "nmEAN", "nmEndereco", "nmFabricante", "cdEstoqueTipo",
                              "cdEndereco", "qtEmbalagem", "qtSolicitada", "qtConferida"};
    EXPECT_EQ(NomesDoPacote(p), colunas);
    // product 100 at address 1: 12 + 6 requested, 12 + 0 counted; its waiting-area row keeps
    // the product's own address; the main EAN only; no manufacturer gives an empty text
    EXPECT_EQ(LinhasDoPacote(p, colunas), (QStringList{"100|AGUA|7890001|02020002|FAB A|1|0|6|12|6",
                                                       "100|AGUA|7890001|01010001|FAB A|4|1|6|18|12",
                                                       "200|BOLO||01010001||4|1|1|4|4"}));
}

TEST_F(TSaidaVolumeListasTest, BatchLinesOfOneProductOrAll)
{
    const QStringList colunas{"CdProduto", "cdVolume", "cdLote", "cdEstoqueTipo", "cdEndereco", "qtSolicitada",
                              "qtAtendida", "NmLote", "dtFabricacao", "dtVencimento"};
    const DataPacket todos = TSaidaVolume::GetVolumeLotes(10, 0);
    EXPECT_EQ(NomesDoPacote(todos), colunas);
    // ordered by expiry; the waiting-area line keeps its empty address
    EXPECT_EQ(LinhasDoPacote(todos, colunas), (QStringList{"100|10|2|1||18|18|L2|2024-01-05|2024-06-30",
                                                           "100|10|1|4|1|12|12|L1|2024-01-01|2024-09-30",
                                                           "200|10|3|4|1|4|4|L3||2024-12-31"}));
    EXPECT_EQ(LinhasDoPacote(TSaidaVolume::GetVolumeLotes(10, 200), {"cdLote"}), QStringList{"3"});
    EXPECT_EQ(LinhasDoPacote(TSaidaVolume::GetVolumeLotes(11, 100), {"cdVolume", "cdLote"}), QStringList{"11|1"});
    EXPECT_EQ(TSaidaVolume::GetVolumeLotes(10, 300).RecordCount(), 0);
}

TEST_F(TSaidaVolumeListasTest, CheckingListFailuresCarryTheSupportCode)
{
    auto v = TSaidaVolume::PegarVolume("10");
    ExecutarNoServidor(NomeBanco, "alter table tbSaidaVolumeConferencia rename to tbConferenciaFora;");
    const struct {
        std::function<void()> Chamada;
        const char* Prefixo;
    } casos[] = {
        {[&] { v->ListarConferenciaLotes(); }, "Informe esse Código: Vexa_038/038 "},
        {[&] { v->ListarConferenciaProdutos(); }, "Informe esse Código: Vexa_026/528 "},
    };
    for (const auto& c : casos) {
        try {
            c.Chamada();
            ADD_FAILURE() << c.Prefixo;
        } catch (const EVexaErro& e) {
            // the failure in Portuguese follows the code; the database's own words stay for the log
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(c.Prefixo)
                                        + "Erro no banco de dados (SQLSTATE 42P01)!\rA operação não foi concluída.");
            EXPECT_TRUE(e.Detalhe().contains(QStringLiteral("tbsaidavolumeconferencia"), Qt::CaseInsensitive))
                << e.Detalhe().toStdString();
        }
    }
}
