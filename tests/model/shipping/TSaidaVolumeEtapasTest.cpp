// What a volume's checking, box and seals refuse once the volume has moved on, or when what they
// are given is not the volume's: batches of a product the volume does not carry, a box for a
// volume in transit, delivered or cancelled (or one another volume took since it was read), seals
// that are blank, hold control characters, repeat or belong to a delivered volume, a re-check of
// a loaded volume. A re-check counts against what the line asks for, so a second one restores
// what the first counted short. Each refusal leaves every table as it was; after each accepted
// step every unit is still somewhere exactly once.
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

// Batch rows of AjustarLotes: "produto:lote:tipo:endereço:quantidade" each.
DataPacket Lotes(const QStringList& linhas)
{
    QStringList valores;
    for (const QString& l : linhas)
        valores << "(" + QString(l).replace(':', ',') + ")";
    return Pacote(QStringLiteral("select p::bigint as \"cdProduto\", l as \"cdLote\", t as \"cdEstoqueTipo\", e as \"cdEndereco\", "
                                 "q as \"qtSolicitada\", 0 as \"qtConferida\" from (values %1) v (p, l, t, e, q) where p > 0")
                      .arg(valores.isEmpty() ? QStringLiteral("(0, 0, 0, 0, 0)") : valores.join(',')));
}

const QString Finalizado = QStringLiteral("Operação inválida!\rEste Volume já foi Finalizado.");
const QString Cancelado = QStringLiteral("Operação inválida!\rEste Volume foi Cancelado.");

} // namespace

// Stock at address 1 (batch 1 of product 100, 100 units) and address 2 (batch 3 of product 200,
// 50). Orders 701 to 705, one volume each.
class TSaidaVolumeEtapasTest : public TSaidaTeste {
protected:
    void SetUp() override
    {
        TSaidaTeste::SetUp();
        TSaidaVolume::DefinirEspera([](int) {});
        Sql("insert into tbEstoqueProducao values (1, 1, 100, '2026-01-01'), (2, 3, 50, '2026-01-01')");
        for (qint64 s : {701, 702, 703, 704, 705})
            Saida(s);
    }
    void TearDown() override
    {
        TSaidaVolume::DefinirEspera({});
        TSaidaTeste::TearDown();
    }
    std::unique_ptr<TSaidaVolume> V(qint64 pVolume) const { return TSaidaVolume::PegarVolume(QString::number(pVolume)); }
    void Despachar(qint64 pVolume) { V(pVolume)->RegistrarEmExpedicao(historico); }
    void Conferir(std::initializer_list<TPassoVolume> pCasos) { ConferirPassos(pCasos); }
    QString Volumes() const
    {
        return Texto("select string_agg(format('%s=%s', cdVolume, cdVolumeStatus), ' ' order by cdVolume) from tbSaidaVolume");
    }
};

// A volume being checked (12 of product 100) spreads a count only over its own product's
// batches: batches of product 200, which it does not carry, would be checked, served and then
// dispatched from an address that never gave them.
TEST_F(TSaidaVolumeEtapasTest, ACountIsSpreadOnlyOverAProductTheVolumeCarries)
{
    Conferido(7011, 701, {"1:4:1:12"});
    Sql("update tbSaidaVolume set cdVolumeStatus = 5 where cdVolume = 7011");
    TConservacaoEstoque::Iniciar();
    const QString naoFaz = "Produto inválido!\rO Produto 200 não faz parte do Volume 7011.";
    Conferir({
        {"batches of another product", 7011, [](TSaidaVolume& v, THistorico&) { v.AjustarLotes(200, 12, 12, Lotes({"200:3:4:2:12"})); },
         naoFaz},
        {"another product with nothing counted", 7011, [](TSaidaVolume& v, THistorico&) { v.AjustarLotes(200, 0, 0, Lotes({})); },
         naoFaz},
        {"the volume's own product", 7011, [](TSaidaVolume& v, THistorico&) { v.AjustarLotes(100, 12, 12, Lotes({"100:1:4:1:12"})); },
         ""},
        {"checked", 7011, [](TSaidaVolume& v, THistorico& h) { v.RegistrarConferido(h); }, ""},
        {"dispatched", 7011, [](TSaidaVolume& v, THistorico& h) { v.RegistrarEmExpedicao(h); }, ""},
    });
    EXPECT_EQ(Saldos(), "P1.1=88 P2.3=50 X1=12");
}

// A box is linked only to a volume that can still free it (not in transit, delivered or
// cancelled), and only while no other volume holds it as it is now, whatever the box object
// read earlier says.
TEST_F(TSaidaVolumeEtapasTest, ABoxGoesOnlyToAVolumeThatCanFreeItAndIsFreeNow)
{
    Conferido(7011, 701, {"1:4:1:2"});
    Conferido(7021, 702, {"1:4:1:2"});
    Conferido(7031, 703, {"1:4:1:2"});
    Conferido(7041, 704, {"1:4:1:2"});
    Conferido(7051, 705, {"1:4:1:2"});
    TConservacaoEstoque::Iniciar();
    for (qint64 s : {701, 702}) {
        TSaida saida(s);
        saida.RegistrarEmExpedicao(historico);
        saida.RegistrarCarregamento(historico);
        saida.RegistrarEmTransito(historico);
    }
    TSaida(702).RegistrarEntrega(historico);
    Despachar(7031);
    V(7031)->RegistrarCancelamento(historico, false);
    EXPECT_EQ(Volumes(), "7011=9 7021=10 7031=11 7041=6 7051=6");

    std::unique_ptr<TCaixa> lida = TCaixa::PegarCaixa(9001); // free when read
    const auto caixa = [](qint64 c) {
        return [c](TSaidaVolume& v, THistorico&) { v.VincularCaixa(TCaixa::PegarCaixa(c)); };
    };
    Conferir({
        {"a volume in transit", 7011, caixa(9001), Finalizado},
        {"a delivered volume", 7021, caixa(9001), Finalizado},
        {"a cancelled volume", 7031, caixa(9001), Cancelado},
        {"a box at a store, to a cancelled volume", 7031, caixa(9002), Cancelado},
        {"a checked volume", 7041, caixa(9001), ""},
        {"the box read while free, now another volume's", 7051,
         [&](TSaidaVolume& v, THistorico&) { v.VincularCaixa(std::move(lida)); },
         "Operação inválida!\rA Caixa informada já está vinculada a outro Volume."},
        {"a box at a store, to a checked volume", 7051, caixa(9002), ""},
        {"the cancellation frees the box", 7041, [](TSaidaVolume& v, THistorico& h) { v.RegistrarCancelamento(h, false); },
         ""},
    });
    EXPECT_EQ(Texto("select string_agg(format('%s=%s', cdCaixa, cdCaixaStatus), ' ' order by cdCaixa) from tbCaixa"),
              "9001=1 9002=2 9003=4");
    EXPECT_EQ(Texto("select string_agg(format('%s:%s', cdVolume, cdCaixa), ' ' order by cdVolume) from tbSaidaVolume "
                    "where cdCaixa is not null"),
              "7041:9001 7051:9002")
        << "the cancelled volume keeps the box it had, which is free again";
}

// A re-check counts against what the line asks for: a first one counting 13 of a line's 15 sends
// 2 units back to their address; a second one can count the 15 again (more is refused), and
// brings the 2 units back to the dispatch area. The order then ships all 15.
TEST_F(TSaidaVolumeEtapasTest, ASecondRecheckRestoresWhatTheFirstCountedShort)
{
    Conferido(7011, 701, {"1:4:1:15"});
    TConservacaoEstoque::Iniciar();
    Despachar(7011);
    const auto reconferencia = [](TSaidaVolume& v, THistorico& h) { v.RegistrarEmReconferencia(h); };
    const auto linhas = [](TSaidaVolume& v, THistorico&) { v.IniciarNovaConferencia(); };
    const auto contar = [](int q) { return [q](TSaidaVolume& v, THistorico&) { v.ConferirItem(1, q); }; };
    const auto reconferido = [](TSaidaVolume& v, THistorico& h) { v.RegistrarReconferido(h); };
    Conferir({
        {"first re-check", 7011, reconferencia, ""},
        {"its rows", 7011, linhas, ""},
        {"13 counted", 7011, contar(13), ""},
        {"re-checked short", 7011, reconferido, ""},
    });
    EXPECT_EQ(Saldos(), "P1.1=87 P2.3=50 X1=13");
    Conferir({
        {"second re-check", 7011, reconferencia, ""},
        {"its rows", 7011, linhas, ""},
        {"more than the line asks for", 7011, contar(16),
         "Informe esse Código(Vexa_854/121 Quantidade inválida!\rA quantidade conferida (16) está acima da quantidade "
         "solicitada do Lote L1 (15)."},
        {"the 15 the line asks for", 7011, contar(15), ""},
        {"re-checked whole", 7011, reconferido, ""},
        {"back in the dispatch area", 7011, [](TSaidaVolume& v, THistorico& h) { v.RegistrarEmExpedicao(h); }, ""},
    });
    EXPECT_EQ(Saldos(), "P1.1=85 P2.3=50 X1=15");
    EXPECT_EQ(Texto("select format('%s/%s', qtSolicitada, qtAtendida) from tbSaidaVolumeLote where cdVolume = 7011"), "15/15");
    TSaida saida(701);
    saida.RegistrarCarregamento(historico);
    saida.RegistrarEmTransito(historico);
    EXPECT_EQ(Texto("select sum(qtMovimentada)::text from tbMovimentacao where Destino = 'Saída n.: 701'"), "15");
    EXPECT_EQ(TConservacaoEstoque::Verificar().toStdString(), "");
}

// Seals are numbers: a blank one, one with a control character (a scanner's tab or line break)
// and the same one twice are refused, each with its own reason, before anything is written; so
// is replacing the seals of a delivered volume, which went with them.
TEST_F(TSaidaVolumeEtapasTest, SealsAreNumbersGivenOnceToAVolumeStillHere)
{
    Conferido(7011, 701, {"1:4:1:2"});
    Conferido(7021, 702, {"1:4:1:2"});
    Conferido(7031, 703, {"1:4:1:2"});
    Sql("insert into tbSaidaVolumeLacre values (7021, 'L-100'), (7031, 'L-300')");
    TConservacaoEstoque::Iniciar();
    TSaida saida(702);
    saida.RegistrarEmExpedicao(historico);
    saida.RegistrarCarregamento(historico);
    saida.RegistrarEmTransito(historico);
    saida.RegistrarEntrega(historico);
    const auto lacres = [](const QStringList& numeros) {
        return [numeros](TSaidaVolume& v, THistorico&) {
            TClientDataSet d;
            PreencherLacres(d, numeros);
            v.VincularLacres(d);
        };
    };
    const QString branco = "Lacre inválido!\rInforme o número do Lacre.";
    const QString controle = "Lacre inválido!\rO número do Lacre não pode ter caracteres de controle.";
    Conferir({
        {"an empty seal", 7011, lacres({"L-1", ""}), branco},
        {"a blank seal", 7011, lacres({"   "}), branco},
        {"a tab", 7011, lacres({"L-1\t"}), controle},
        {"two seals in one", 7011, lacres({"L-1\r\nL-2"}), controle},
        {"the same seal twice", 7011, lacres({"L-5", "L-6", "L-5"}), "Lacre inválido!\rO Lacre L-5 foi informado mais de uma vez."},
        {"a seal of a checked volume", 7011, lacres({"L-5", "L-300"}), "Operação inválida!\rExistem lacres vinculados a outros Volumes."},
        {"two seals", 7011, lacres({"L-5", "L-6"}), ""},
        {"the seals of a delivered volume", 7021, lacres({"L-7"}), Finalizado},
    });
    EXPECT_EQ(Texto("select string_agg(format('%s:%s', cdVolume, nrLacre), ' ' order by cdVolume, nrLacre) "
                    "from tbSaidaVolumeLacre"),
              "7011:L-5 7011:L-6 7021:L-100 7031:L-300");
    EXPECT_EQ(Erro([] { TSaidaVolume::ValidarLacre(" "); }), branco);
    EXPECT_EQ(Erro([] { TSaidaVolume::ValidarLacre("L-9\n"); }), controle);
    EXPECT_FALSE(TSaidaVolume::ValidarLacre("L-5"));
    EXPECT_TRUE(TSaidaVolume::ValidarLacre("L-100")) << "a delivered volume's seal is in use no more";
}

// A loaded volume goes with its load: a re-check would take it out of the loaded state, where
// its load's departure no longer takes it. Refused, begun or ended at once; a volume in the
// dispatch area is re-checked as before, and the loaded one leaves.
TEST_F(TSaidaVolumeEtapasTest, ALoadedVolumeTakesNoRecheck)
{
    Conferido(7011, 701, {"1:4:1:4"});
    Conferido(7021, 702, {"1:4:1:4"});
    TConservacaoEstoque::Iniciar();
    TSaida(701).RegistrarEmExpedicao(historico);
    TSaida(701).RegistrarCarregamento(historico);
    Despachar(7021);
    const QString carregado = "Operação inválida!\rEste Volume já foi Carregado.";
    Conferir({
        {"re-check of a loaded volume", 7011, [](TSaidaVolume& v, THistorico& h) { v.RegistrarEmReconferencia(h); }, carregado},
        {"re-checked straight away", 7011, [](TSaidaVolume& v, THistorico& h) { v.RegistrarReconferido(h); }, carregado},
        {"re-check in the dispatch area", 7021, [](TSaidaVolume& v, THistorico& h) { v.RegistrarEmReconferencia(h); }, ""},
        {"its rows", 7021, [](TSaidaVolume& v, THistorico&) { v.IniciarNovaConferencia(); }, ""},
        {"counted", 7021, [](TSaidaVolume& v, THistorico&) { v.ConferirItem(1, 4); }, ""},
        {"re-checked", 7021, [](TSaidaVolume& v, THistorico& h) { v.RegistrarReconferido(h); }, ""},
    });
    TSaida(701).RegistrarEmTransito(historico);
    EXPECT_EQ(Volumes(), "7011=9 7021=102");
    EXPECT_EQ(TConservacaoEstoque::Verificar().toStdString(), "");
}
