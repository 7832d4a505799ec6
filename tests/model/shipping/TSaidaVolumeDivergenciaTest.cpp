// The picking collector's divergence prints against a real database: the divergent lines not
// yet printed, the same per order day (units against the packages picked), marking one as
// printed, and the stock and the lines the print shows.
#include "model/shipping/TSaidaVolume.h"

#include "foundation/data/TQuery.h"
#include "foundation/data/TTransacao.h"
#include "foundation/data/TdmPrincipal.h"
#include "foundation/text/uDataHora.h"
#include "support/TAmbienteTeste.h"
#include "support/uTesteDados.h"

#include <QDateTime>

namespace {

// Returnable boxes (type 1): volume 10 (order of 04/03/2024, collector's box 501, finished at
// 12:00) with AGUA picked short, BOLO picked in 2 packages of 6 for 12 units and CAFE not
// served; volume 12 (order of 10/03/2024, box 502, finished earlier in the day) with AGUA
// short; volume 13's divergence already printed. Volume 11 is a box of type 2.
const char* const Dados = R"(
    insert into tbParametro (cdParametro, nmParametro, vlParametro) values
      (9101, 'endMascaraPicking', 'MP'), (9102, 'endMascaraPallet', 'MPL'), (9103, 'saiBuscarAreaEspera', '1');
    insert into tbEnderecoSetor (cdEnderecoSetor, nmEnderecoSetor, cdProdutoControle) values (3, 'Frios', 1);
    insert into tbEndereco (cdEndereco, nmEndereco, cdEnderecoSetor, cdEnderecoTipo)
      values (1, '01010001', 3, 2), (2, '02020002', 3, 1), (3, '03030003', 3, 2);
    insert into tbProduto (cdProduto, nmProduto, cdEndereco) values (100, 'AGUA', 2), (200, 'BOLO', null), (300, 'CAFE', 2);
    insert into tbLote (cdLote, cdProduto, nmLote, dtVencimento) values
      (1, 100, 'L1', '2024-09-30'), (2, 100, 'L2', '2024-06-30'), (3, 200, 'L3', '2024-12-31');
    insert into tbEstoqueProducao (cdEndereco, cdLote, qtLote, dtEntrada) values
      (1, 1, 20, '2024-02-01'), (2, 1, 50, '2024-02-02'), (3, 2, 7, '2024-02-03'), (1, 3, 9, '2024-02-04');
    insert into tbEstoqueEspera (cdLote, qtLote, dtEntrada) values (2, 30, '2024-02-10'), (3, 4, '2024-02-11');
    insert into tbCaixaTipo (cdCaixaTipo, nmCaixaTipo) values (1, 'Caixa P'), (2, 'Caixa G');
    insert into tbCaixa values (501, 1, 1, null), (502, 1, 1, null), (503, 2, 1, null), (504, 1, 1, null);
    insert into tbRota (cdRota, nmRota, cdRotaStatus) values (1, 'NORTE', 1);
    insert into tbCliente (cdCliente, nmCliente, cdRota) values (1, 'C1', 1);
    insert into tbSaida (cdSaida, dtSaida, cdSaidaTipo, cdSaidaStatus, cdCliente) values
      (1, '2024-03-04', 1, 3, 1), (2, '2024-03-10', 1, 3, 1);
    insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) values
      (10, 1, 1, 1, 4), (11, 1, 2, 2, 4), (12, 2, 1, 1, 4), (13, 1, 3, 1, 4);
    insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada, qtAtendida, qtEmbalagem, Separado, QtCorte, CdUsuario)
      values (10, 100, 10, 8, 1, 5, 0, 7), (10, 200, 12, 12, 6, 2, 0, 7), (10, 300, 4, 0, 1, 0, 4, 7),
             (11, 100, 10, 8, 1, 5, 0, 7), (12, 100, 6, 6, 1, 3, 0, 7), (13, 100, 6, 6, 1, 0, 0, 7);
    insert into TbSeparacaoCaixa (CdVolume, CdCaixa, CdUsuario, PrintDivergencia, DtFinalizacao) values
      (10, 501, 7, 0, '2024-03-04 12:00'), (11, 503, 7, 0, '2024-03-04 09:00'),
      (12, 502, 7, 0, '2024-03-04 08:00'), (13, 504, 7, 1, '2024-03-04 07:00');
)";

class TSaidaVolumeDivergenciaTest : public TAmbienteTeste {
protected:
    void SetUp() override
    {
        TAmbienteTeste::SetUp();
        CriarBancoComDados(Dados);
    }
};

const QStringList Linha{"CdCaixa", "cdVolume", "cdProduto", "qtSolicitada", "qtAtendida", "qtEmbalagem", "Separado"};

} // namespace

TEST_F(TSaidaVolumeDivergenciaTest, DivergencesNotYetPrinted)
{
    const DataPacket p = TSaidaVolume::ImpressaoDivergencia();
    EXPECT_EQ(NomesDoPacote(p), (QStringList{"CdCaixa", "cdVolume", "cdProduto", "qtSolicitada", "qtAtendida",
                                             "qtEmbalagem", "Separado", "QtCorte", "CdUsuario", "DataHora"}));
    // by the end of the collector's picking: volume 12 first; served units against Separado
    EXPECT_EQ(LinhasDoPacote(p, Linha),
              (QStringList{"502|12|100|6|6|1|3", "501|10|100|10|8|1|5", "501|10|200|12|12|6|2"}));
}

TEST_F(TSaidaVolumeDivergenciaTest, DivergencesOfTheOrdersOfAPeriod)
{
    const struct {
        QDate Inicial, Final;
        QStringList Linhas;
    } casos[] = {
        // BOLO's 2 packages of 6 hold its 12 units: no divergence here
        {QDate(2024, 3, 1), QDate(2024, 3, 4), {"501|10|100|10|8|1|5"}},
        {QDate(2024, 3, 1), QDate(2024, 3, 10), {"502|12|100|6|6|1|3", "501|10|100|10|8|1|5"}},
        {QDate(2024, 3, 5), QDate(2024, 3, 9), {}},
    };
    for (const auto& c : casos) {
        const std::unique_ptr<TQuery> q = TSaidaVolume::GetDadosImpressaoDivergencia(
            DataHoraParede(c.Inicial, QTime(0, 0)), DataHoraParede(c.Final, QTime(0, 0)));
        ASSERT_TRUE(q->Active());
        EXPECT_EQ(LinhasDoPacote(q->Data(), Linha), c.Linhas) << c.Inicial.toString().toStdString();
    }
}

TEST_F(TSaidaVolumeDivergenciaTest, MarkingOnePrintedLeavesTheOthers)
{
    TSaidaVolume::ImpressaoDivergenciaAtualizaStatus(501, 10);
    EXPECT_EQ(LinhasDoPacote(TSaidaVolume::ImpressaoDivergencia(), Linha), QStringList{"502|12|100|6|6|1|3"});
    auto q = dmPrincipal->GetDataSet("select CdVolume || ':' || PrintDivergencia as \"Marca\" from TbSeparacaoCaixa order by CdVolume");
    EXPECT_EQ(ColunaDoPacote(q->Data(), "Marca"), QStringLiteral("10:1|11:0|12:0|13:1"));

    // inside a caller's transaction the mark is undone when the caller rolls back
    {
        TTransacao t;
        TSaidaVolume::ImpressaoDivergenciaAtualizaStatus(502, 12);
    }
    EXPECT_EQ(LinhasDoPacote(TSaidaVolume::ImpressaoDivergencia(), Linha), QStringList{"502|12|100|6|6|1|3"});
}

TEST_F(TSaidaVolumeDivergenciaTest, StockOfTheProductOnThePrint)
{
    const QStringList colunas{"nmLote", "dtVencimento", "qtLote", "dtEntrada", "nmEndereco", "MascaraPallet", "Ordem"};
    // pallet addresses only (the picking address and other products stay out), then the
    // waiting area under its stock type's name when it is searched
    const struct {
        const char* BuscarEspera;
        QStringList Linhas;
    } casos[] = {
        {"1",
         {"L2|2024-06-30|7|2024-02-03|03030003|MPL|1", "L1|2024-09-30|20|2024-02-01|01010001|MPL|1",
          "L2|2024-06-30|30|2024-02-10|Área de Espera||2"}},
        {"0", {"L2|2024-06-30|7|2024-02-03|03030003|MPL|1", "L1|2024-09-30|20|2024-02-01|01010001|MPL|1"}},
    };
    for (const auto& c : casos) {
        DefinirParametro("saiBuscarAreaEspera", c.BuscarEspera);
        const DataPacket p = TSaidaVolume::ImpressaoDivergenciaEstoque(100);
        EXPECT_EQ(NomesDoPacote(p), colunas);
        EXPECT_EQ(LinhasDoPacote(p, colunas), c.Linhas) << "saiBuscarAreaEspera " << c.BuscarEspera;
    }
}

TEST_F(TSaidaVolumeDivergenciaTest, LinesPickedShortOfAVolume)
{
    const DataPacket p = TSaidaVolume::ImpressaoDivergenciaProdutos(10);
    const QStringList colunas{"NmEndereco", "CdVolume", "CdProduto", "NmProduto", "QtSolicitada", "QtAtendida",
                              "Separado", "MascaraPicking"};
    EXPECT_EQ(NomesDoPacote(p), colunas);
    // by product name; CAFE served nothing; BOLO has no address
    EXPECT_EQ(LinhasDoPacote(p, colunas), (QStringList{"02020002|10|100|AGUA|10|8|5|MP", "|10|200|BOLO|12|12|2|MP"}));
}
