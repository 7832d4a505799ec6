// What a volume holds one at a time and what a count may spread: a returnable box goes with one
// live volume (neither delivered nor cancelled) whatever its status says, and a volume's steps
// change its box only while no other live volume holds it; a seal is on one live volume, compared
// without the blanks around it, and a seal of nothing visible is refused; a count spreads what the
// volume's line asks, never more. Each refusal leaves every table as it was; after each step every
// unit is still somewhere exactly once.
#include "TSaidaTeste.h"

#include "ferramentas/uLacresTeste.h"
#include "foundation/data/TClientDataSet.h"
#include "foundation/data/TdmPrincipal.h"
#include "model/shipping/TCaixa.h"
#include "model/shipping/TSaida.h"
#include "model/shipping/TSaidaVolume.h"
#include "support/TAssinaturaTabelas.h"
#include "support/TConservacaoEstoque.h"

#include <functional>

namespace {

DataPacket Pacote(const QString& sql)
{
    return dmPrincipal->GetDataSet(sql)->Data();
}

// The seal rows VincularLacres takes.
std::function<void(TSaidaVolume&, THistorico&)> Lacres(const QStringList& pNumeros)
{
    return [pNumeros](TSaidaVolume& v, THistorico&) {
        TClientDataSet d;
        PreencherLacres(d, pNumeros);
        v.VincularLacres(d);
    };
}

std::function<void(TSaidaVolume&, THistorico&)> Caixa(qint64 pCaixa)
{
    return [pCaixa](TSaidaVolume& v, THistorico&) { v.VincularCaixa(TCaixa::PegarCaixa(pCaixa)); };
}

const QString OutroVolume = QStringLiteral("Operação inválida!\rA Caixa informada já está vinculada a outro Volume.");

} // namespace

// Stock at address 1 (batch 1 of product 100) and address 2 (batch 3 of product 200). Orders 701
// to 706, each with one checked volume (7011, 7021, ...) of 2 units of batch 1; boxes 9001
// (available), 9002 (at a store), 9101 and 9102 (available).
class TSaidaVolumeVinculosTest : public TSaidaTeste {
protected:
    void SetUp() override
    {
        TSaidaTeste::SetUp();
        TSaidaVolume::DefinirEspera([](int) {});
        Sql("insert into tbEstoqueProducao values (1, 1, 100, '2026-01-01'), (2, 3, 50, '2026-01-01');"
            "insert into tbCaixa values (9101, 1, 1, null), (9102, 1, 1, null)");
        for (qint64 s : {701, 702, 703, 704, 705, 706}) {
            Saida(s);
            Conferido(s * 10 + 1, s, {"1:4:1:2"});
        }
        TConservacaoEstoque::Iniciar();
    }
    void TearDown() override
    {
        TSaidaVolume::DefinirEspera({});
        TSaidaTeste::TearDown();
    }
    std::unique_ptr<TSaidaVolume> V(qint64 pVolume) const { return TSaidaVolume::PegarVolume(QString::number(pVolume)); }
    // An order loaded and on the road (its volumes in transit).
    void EmTransito(qint64 pSaida)
    {
        TSaida saida(pSaida);
        saida.RegistrarEmExpedicao(historico);
        saida.RegistrarCarregamento(historico);
        saida.RegistrarEmTransito(historico);
    }
    QString Caixas() const
    {
        return Texto("select string_agg(format('%s=%s', cdCaixa, cdCaixaStatus), ' ' order by cdCaixa) from tbCaixa "
                     "where cdCaixa in (9001, 9101)");
    }
};

// A box on the road is still its volume's: another volume may not take it, whatever its status
// says (it used to be taken while on the road, and then again once someone marked it available);
// once its volume is delivered, it comes back and goes to another volume, and the delivered
// volume delivered again no longer marks it "at the store" under the volume that holds it now.
TEST_F(TSaidaVolumeVinculosTest, ABoxGoesWithOneLiveVolumeWhateverItsStatus)
{
    V(7011)->VincularCaixa(TCaixa::PegarCaixa(9001));
    EmTransito(701);
    EXPECT_EQ(Caixas(), "9001=5 9101=1");
    ConferirPassos({{"a box on the road, to a checked volume", 7021, Caixa(9001), OutroVolume}});
    TCaixa::RegistrarRetorno(9001); // marked available while its volume is still on the road
    ConferirPassos({{"a box marked available while its volume is on the road", 7021, Caixa(9001), OutroVolume}});
    TSaida(701).RegistrarEntrega(historico);
    EXPECT_EQ(Caixas(), "9001=3 9101=1");
    ConferirPassos({
        {"the box of a delivered volume, to a checked volume", 7021, Caixa(9001), ""},
        {"the delivered volume delivered again", 7011, [](TSaidaVolume& v, THistorico& h) { v.AlterarStatus(10, h); }, ""},
        {"the box now held, to a third volume", 7031, Caixa(9001), OutroVolume},
    });
    EXPECT_EQ(Caixas(), "9001=2 9101=1") << "the box stays with the volume that holds it";
    EXPECT_EQ(Texto("select string_agg(format('%s:%s', cdVolume, cdCaixa), ' ' order by cdVolume) from tbSaidaVolume "
                    "where cdCaixa is not null"),
              "7011:9001 7021:9001");
}

// Rows written before boxes went with one live volume may have two live volumes on one box: a
// step of either (its transit, delivery, cancellation, a checking given up, another box linked)
// leaves the box as the other one holds it.
TEST_F(TSaidaVolumeVinculosTest, AVolumesStepsLeaveABoxAnotherLiveVolumeHolds)
{
    Sql("update tbSaidaVolume set cdCaixa = 9101 where cdVolume in (7011, 7021, 7031, 7041, 7051);"
        "update tbSaidaVolume set cdCaixa = 9102 where cdVolume = 7061;"
        "update tbCaixa set cdCaixaStatus = 2 where cdCaixa in (9101, 9102);"
        "update tbSaidaVolume set cdVolumeStatus = 5 where cdVolume = 7041");
    const auto caixa = [this] { return Texto("select cdCaixaStatus from tbCaixa where cdCaixa = 9101"); };
    EmTransito(701);
    EXPECT_EQ(caixa(), "2") << "transit";
    TSaida(701).RegistrarEntrega(historico);
    EXPECT_EQ(caixa(), "2") << "delivery";
    ConferirPassos({
        {"a cancellation", 7021, [](TSaidaVolume& v, THistorico& h) { v.RegistrarCancelamento(h, false); }, ""},
        {"a checking given up", 7041, [](TSaidaVolume& v, THistorico& h) { v.CancelarConferencia(h); }, ""},
        {"another box linked", 7031, Caixa(9002), ""},
    });
    EXPECT_EQ(caixa(), "2") << "the live volume 7051 still holds it";
    ConferirPassos({{"the last live holder cancelled", 7051, [](TSaidaVolume& v, THistorico& h) { v.RegistrarCancelamento(h, false); },
               ""}});
    EXPECT_EQ(caixa(), "1") << "no live volume holds it any more";
    EXPECT_EQ(Texto("select cdCaixaStatus from tbCaixa where cdCaixa = 9102"), "2") << "untouched";
}

// A seal is on one live volume, whatever its status (one in checking or re-check comes to the
// dispatch area with it), and is compared without the blanks around it: "L-5 " is L-5. A seal
// of nothing visible (no-break or zero-width spaces, a byte-order mark) is refused as blank; a
// delivered or cancelled volume's seal is free again.
TEST_F(TSaidaVolumeVinculosTest, ASealIsOnOneLiveVolumeComparedWithoutBlanks)
{
    Sql("insert into tbSaidaVolumeLacre values (7031, 'L-8'), (7041, 'L-9'), (7051, 'L-10 ');"
        "update tbSaidaVolume set cdVolumeStatus = 5 where cdVolume = 7031;"
        "update tbSaidaVolume set cdVolumeStatus = 101 where cdVolume = 7041");
    V(7061)->RegistrarCancelamento(historico, false);
    Sql("insert into tbSaidaVolumeLacre values (7061, 'L-11')");
    const QString branco = "Lacre inválido!\rInforme o número do Lacre.";
    const QString emUso = "Operação inválida!\rExistem lacres vinculados a outros Volumes.";
    ConferirPassos({
        {"a seal", 7011, Lacres({"L-5"}), ""},
        {"the same seal with a blank after it", 7021, Lacres({"L-5 "}), emUso},
        {"the same seal with a blank before it", 7021, Lacres({" L-5"}), emUso},
        {"no-break spaces", 7021, Lacres({QString::fromUtf8("\u00a0\u00a0")}), branco},
        {"a zero-width space", 7021, Lacres({QString::fromUtf8("\u200b")}), branco},
        {"a byte-order mark and a blank", 7021, Lacres({QString::fromUtf8("\ufeff ")}), branco},
        {"a seal twice, once with a blank", 7021, Lacres({"L-7", "L-7 "}),
         "Lacre inválido!\rO Lacre L-7 foi informado mais de uma vez."},
        {"a seal of a volume in checking", 7021, Lacres({"L-8"}), emUso},
        {"a seal of a volume in re-check", 7021, Lacres({"L-9"}), emUso},
        {"a seal kept with a blank on a checked volume", 7021, Lacres({"L-10"}), emUso},
        {"a seal of a cancelled volume", 7021, Lacres({"L-11"}), ""},
        {"a new seal typed with blanks", 7021, Lacres({"L-11", QString::fromUtf8(" L-6\u00a0")}), ""},
    });
    EXPECT_EQ(Texto("select string_agg(format('%s:[%s]', cdVolume, nrLacre), ' ' order by cdVolume, nrLacre) "
                    "from tbSaidaVolumeLacre"),
              "7011:[L-5] 7021:[L-11] 7021:[L-6] 7031:[L-8] 7041:[L-9] 7051:[L-10 ] 7061:[L-11]");
    EXPECT_FALSE(TSaidaVolume::ValidarLacre(" L-6 "));
    EXPECT_TRUE(TSaidaVolume::ValidarLacre("L-12"));
    EXPECT_EQ(Erro([] { TSaidaVolume::ValidarLacre(QString::fromUtf8("\u200b ")); }), branco);
}

// A count is spread over what the volume's line asks (12 of product 100 on volume 7011, being
// checked): a product quantity other than the line's is refused before anything is written (600
// used to ship 600 and take the address below zero), and so is a count above it; the line's own
// quantity spreads, and the volume ships what it asks.
TEST_F(TSaidaVolumeVinculosTest, ACountSpreadsWhatTheLineAsks)
{
    Sql("update tbSaidaVolumeProduto set qtSolicitada = 12, qtAtendida = 12 where cdVolume = 7011;"
        "update tbSaidaVolumeLote set qtSolicitada = 12, qtAtendida = 12 where cdVolume = 7011;"
        "update tbEstoqueReserva set qtReservada = 12 where cdRegistro = 7011;"
        "update tbSaidaVolume set cdVolumeStatus = 5 where cdVolume = 7011");
    const auto lotes = [](int q1, int q2) {
        return Pacote(QString("select 100::bigint as \"cdProduto\", l as \"cdLote\", 4 as \"cdEstoqueTipo\", e as \"cdEndereco\", "
                              "q as \"qtSolicitada\", 0 as \"qtConferida\" from (values (1, 1, %1), (2, 3, %2)) v (l, e, q) "
                              "where q > 0")
                          .arg(q1)
                          .arg(q2));
    };
    const auto ajustar = [](qint64 produto, int quantidade, int conferida, DataPacket linhas) {
        return [=](TSaidaVolume& v, THistorico&) { v.AjustarLotes(produto, quantidade, conferida, linhas); };
    };
    Sql("insert into tbEstoqueProducao values (3, 2, 10, '2026-01-01')");
    TConservacaoEstoque::Iniciar();
    const auto acima = [](int produto) {
        return QString("Quantidade inválida!\rA quantidade do Produto 100 (%1) deve ser a que o Volume 7011 pede dele (12).")
            .arg(produto);
    };
    ConferirPassos({
        {"600 on a line asking 12", 7011, ajustar(100, 600, 600, lotes(600, 0)), acima(600)},
        {"600 spread over two batches, 12 counted", 7011, ajustar(100, 600, 12, lotes(590, 10)), acima(600)},
        {"less than the line asks", 7011, ajustar(100, 10, 10, lotes(10, 0)), acima(10)},
        {"a count above the line", 7011, ajustar(100, 12, 13, lotes(12, 0)),
         "Quantidade inválida!\rA quantidade conferida (13) deve estar entre 0 e a quantidade do Produto (12)."},
        {"batches that do not add up to the line", 7011, ajustar(100, 12, 12, lotes(6, 5)),
         "Operação inválida!\rA soma das quantidades dos Lotes deve ser igual à quantidade do Produto."},
        {"the line's 12 over two batches", 7011, ajustar(100, 12, 11, lotes(6, 6)), ""},
        {"checked", 7011, [](TSaidaVolume& v, THistorico& h) { v.RegistrarConferido(h); }, ""},
        {"dispatched", 7011, [](TSaidaVolume& v, THistorico& h) { v.RegistrarEmExpedicao(h); }, ""},
    });
    EXPECT_EQ(Texto("select string_agg(format('%s/%s', qtSolicitada, qtAtendida), ' ' order by cdLote) "
                    "from tbSaidaVolumeLote where cdVolume = 7011"),
              "6/6 6/5");
    EXPECT_EQ(Saldos(), "P1.1=94 P2.3=50 P3.2=5 X1=6 X2=5");
}
