// Every unit exactly once through the outbound life cycle: the statuses the stock depends on
// never go back, the order's and the load's stages act only on what the step before them left,
// deletes keep stock from losing its volume, a take an area cannot give is refused whole, a
// re-check in the dispatch area moves the difference, the delivery finds the real client, and
// the stock operations lock in one order and run a deadlock again. After every step the
// conservation check (tests/support/TConservacaoEstoque) holds.
#include "TSaidaTeste.h"

#include "foundation/data/EBancoDados.h"
#include "foundation/data/TConexao.h"
#include "foundation/data/TTransacao.h"
#include "foundation/data/TdmPrincipal.h"
#include "foundation/data/uImpasse.h"
#include "model/receiving/TLote.h"
#include "model/receiving/TMovimentacao.h"
#include "model/receiving/TProduto.h"
#include "model/shipping/TCarga.h"
#include "model/shipping/TSaida.h"
#include "model/shipping/TSaidaVolume.h"
#include "support/TConservacaoEstoque.h"
#include "support/uMovimentoTeste.h"

#include <functional>
#include <map>

namespace {

DataPacket Pacote(const QString& sql)
{
    return dmPrincipal->GetDataSet(sql)->Data();
}

const QString Finalizado = QStringLiteral("Operação inválida!\rEste Volume já foi Finalizado.");
const QString Cancelado = QStringLiteral("Operação inválida!\rEste Volume foi Cancelado.");
const QString NaExpedicao = QStringLiteral("Operação inválida!\rEste Volume já foi Registrado na Expedição.");

} // namespace

// Stock: address 1 batch 1 100, pallet address 3 batch 2 60, address 2 batch 3 50, waiting
// area batch 1 40 and batch 3 50, cross docking batch 5 20. Order 700 of client 5.
class TSaidaUnidadeTest : public TSaidaTeste {
protected:
    void SetUp() override
    {
        TSaidaTeste::SetUp();
        TSaidaVolume::DefinirEspera([](int) {});
        DefinirEsperaImpasse([this](int ms) { esperasImpasse.append(ms); });
        Sql("insert into tbEstoqueProducao values (1, 1, 100, '2026-01-01'), (3, 2, 60, '2026-01-01'), "
            "(2, 3, 50, '2026-01-01');"
            "insert into tbEstoqueEspera values (1, 40, '2026-01-01'), (3, 50, '2026-01-01');"
            "insert into tbEstoqueCrossDocking values (5, 20)");
        Saida(700);
    }
    void TearDown() override
    {
        TSaidaVolume::DefinirEspera({});
        DefinirEsperaImpasse({});
        TSaidaTeste::TearDown();
    }

    std::unique_ptr<TSaidaVolume> V(qint64 pVolume) const { return TSaidaVolume::PegarVolume(QString::number(pVolume)); }
    void Despachar(qint64 pVolume) { V(pVolume)->RegistrarEmExpedicao(historico); }
    QString Status(qint64 pSaida) const
    {
        return Texto(QString("select string_agg(format('%s=%s', cdVolume, cdVolumeStatus), ' ' order by cdVolume) "
                             "from tbSaidaVolume where cdSaida = %1").arg(pSaida));
    }
    // The movements since pDesde: "tipo|lote|origem>destino|quantidade".
    QString Movimentos(qint64 pDesde = 0) const
    {
        return Texto(QString("select string_agg(format('%s|%s|%s>%s|%s', cdMovimentacaoTipo, cdLote, Origem, Destino, "
                             "qtMovimentada), E'\\n' order by cdMovimentacao) from tbMovimentacao where cdMovimentacao > %1")
                         .arg(pDesde));
    }
    qint64 UltimoMovimento() const { return Numero("select coalesce(max(cdMovimentacao), 0) from tbMovimentacao"); }


    QList<int> esperasImpasse;
};

#define CONSERVADO() EXPECT_EQ(TConservacaoEstoque::Verificar().toStdString(), "")

// A volume in transit, delivered or cancelled (each reached by its own steps) takes no
// picking, checking, re-check or dispatch step and no other status: each is refused before
// anything is written, and its units are never moved again.
TEST_F(TSaidaUnidadeTest, AVolumeInTransitDeliveredOrCancelledTakesNoStep)
{
    Saida(701);
    Saida(702);
    Saida(703);
    Conferido(7011, 701, {"1:4:1:12"});
    Conferido(7021, 702, {"1:4:1:12"});
    Conferido(7031, 703, {"3:1:0:12"});
    TConservacaoEstoque::Iniciar();
    for (qint64 v : {7011, 7021, 7031})
        Despachar(v);
    CONSERVADO();
    for (qint64 s : {701, 702}) {
        TSaida saida(s);
        saida.RegistrarCarregamento(historico);
        saida.RegistrarEmTransito(historico);
    }
    TSaida(702).RegistrarEntrega(historico);
    V(7031)->RegistrarCancelamento(historico, false);
    EXPECT_EQ(Status(701) + " " + Status(702) + " " + Status(703), "7011=9 7021=10 7031=11");
    EXPECT_EQ(Saldos(), "P1.1=76 P2.3=50 P3.2=60 E1=40 E3=50 C5=20") << "24 units shipped, 12 returned";
    CONSERVADO();

    using TChamada = std::function<void(TSaidaVolume&, THistorico&)>;
    const QString conferidoFinalizado = "Operação inválida!\r\nEste Volume já foi Finalizado.";
    const auto naoCancela = [](const char* nome) {
        return "Operação não permitida!\r\nEste Volume não pode ser cancelado.\r\n\r\nStatus Atual: " + QString(nome);
    };
    const struct {
        const char* Nome;
        TChamada Chamada;
        QString EmTransito, Entregue, VolumeCancelado;
    } casos[] = {
        {"re-check", [](TSaidaVolume& v, THistorico& h) { v.RegistrarEmReconferencia(h); }, Finalizado, Finalizado, Cancelado},
        {"re-checked", [](TSaidaVolume& v, THistorico& h) { v.RegistrarReconferido(h); }, Finalizado, Finalizado, Cancelado},
        {"re-check given up", [](TSaidaVolume& v, THistorico& h) { v.CancelarReconferencia(h); }, Finalizado, Finalizado,
         Cancelado},
        {"dispatch", [](TSaidaVolume& v, THistorico& h) { v.RegistrarEmExpedicao(h); }, Finalizado, Finalizado, Cancelado},
        {"checked", [](TSaidaVolume& v, THistorico& h) { v.RegistrarConferido(h); }, conferidoFinalizado,
         conferidoFinalizado, "Operação inválida!\r\nEste Volume já foi Cancelado."},
        {"picking started", [](TSaidaVolume& v, THistorico& h) { v.RegistrarInicializado(h, true, true); }, Finalizado,
         Finalizado, Cancelado},
        {"picked", [](TSaidaVolume& v, THistorico& h) { v.RegistrarSeparado(h); }, Finalizado, Finalizado, Cancelado},
        {"checking", [](TSaidaVolume& v, THistorico& h) { v.RegistrarEmConferencia(h); }, Finalizado, Finalizado, Cancelado},
        {"processed", [](TSaidaVolume& v, THistorico& h) { v.RegistrarProcessado(h); }, Finalizado, Finalizado, Cancelado},
        {"status 7", [](TSaidaVolume& v, THistorico& h) { v.AlterarStatus(7, h); }, Finalizado, Finalizado, Cancelado},
        {"loaded", [](TSaidaVolume& v, THistorico& h) { v.RegistrarCarregamento(h); }, Finalizado, Finalizado, Cancelado},
        {"in transit", [](TSaidaVolume& v, THistorico& h) { v.RegistrarEmTransito(h); }, Finalizado, Finalizado, Cancelado},
        {"cancelled", [](TSaidaVolume& v, THistorico& h) { v.RegistrarCancelamento(h, false); }, naoCancela("Em Trânsito"),
         naoCancela("Entregue"), naoCancela("Cancelado")},
        {"picking cancelled", [](TSaidaVolume& v, THistorico&) { v.CancelarSeparacao(); }, Finalizado, Finalizado,
         Cancelado},
        {"batch line", [](TSaidaVolume& v, THistorico&) { v.InserirLote(1, 4, 1, 5); }, Finalizado, Finalizado, Cancelado},
        {"product line", [](TSaidaVolume& v, THistorico&) { v.InserirProduto(100, 5, 1); }, Finalizado, Finalizado,
         Cancelado},
        {"reservations", [](TSaidaVolume& v, THistorico&) { v.InserirReservas(); }, Finalizado, Finalizado, Cancelado},
        {"new checking", [](TSaidaVolume& v, THistorico&) { v.IniciarNovaConferencia(); }, Finalizado, Finalizado,
         Cancelado},
        {"item counted", [](TSaidaVolume& v, THistorico&) { v.ConferirItem(1, 5); }, Finalizado, Finalizado, Cancelado},
        {"extra volume", [](TSaidaVolume& v, THistorico& h) { v.CriarVolumeExtra(h, 3); }, Finalizado, Finalizado,
         Cancelado},
    };
    const QString movimentos = Movimentos();
    for (const auto& caso : casos) {
        const std::pair<qint64, QString> volumes[] = {{7011, caso.EmTransito}, {7021, caso.Entregue}, {7031, caso.VolumeCancelado}};
        for (const auto& [volume, esperado] : volumes) {
            SCOPED_TRACE(QString("%1 on %2").arg(caso.Nome).arg(volume).toStdString());
            const QString antes = Estado();
            auto v = V(volume);
            EXPECT_EQ(Erro([&] { caso.Chamada(*v, historico); }), esperado);
            EXPECT_EQ(Estado(), antes);
            EXPECT_FALSE(dmPrincipal->cntPrincipal.EmTransacao());
        }
    }
    CONSERVADO();

    // the order's stages find nothing left to do: no unit leaves or comes back again (a transit
    // with no loaded volume says so, and so does a delivery with none in transit)
    for (qint64 s : {701, 702, 703}) {
        TSaida saida(s);
        EXPECT_EQ(Erro([&] { saida.RegistrarEmTransito(historico); }),
                  QString("[TSaida] Erro ao registrar trânsito da Saída %1: Operação inválida!\rEsta Saída não tem Volume "
                          "Carregado para entrar em Trânsito.")
                      .arg(s));
        EXPECT_EQ(Erro([&] { saida.RegistrarEntrega(historico); }),
                  s == 701 ? QString() : QString("Operação inválida!\rEsta Saída não tem Volume em Trânsito para ser Entregue."));
    }
    EXPECT_EQ(Status(701) + " " + Status(702) + " " + Status(703), "7011=10 7021=10 7031=11")
        << "only the volume in transit is delivered";
    EXPECT_EQ(Movimentos(), movimentos);
    CONSERVADO();
}

// A re-check given up takes the volume back to the status it had when its re-check began,
// never to a status read from other users' history rows (a stale "in transit" or "cancelled"
// from before the volume came back): its units and its dispatch reservation stay where they
// are, and leave the dispatch area once, in transit. A loaded volume is not re-checked.
TEST_F(TSaidaUnidadeTest, ARecheckGivenUpGoesBackToTheStatusItBeganFrom)
{
    Conferido(7001, 700, {"1:4:1:12"});
    TConservacaoEstoque::Iniciar();
    Despachar(7001);
    // another user's rows from before the volume came back (as the volume never can now)
    Sql("insert into tbSaidaVolumeHistorico values (7001, 9, 3, '2026-03-01 08:00'), (7001, 11, 3, '2026-03-01 09:00')");
    THistorico outro = historico;
    outro.SetCodigoUsuario(4);
    const struct {
        const char* Nome;
        std::function<void()> Preparo;
        int Status;
        QString Recusa = {}; // the re-check's refusal, if any
    } casos[] = {
        {"from the dispatch area", [] {}, 7},
        {"from re-checked",
         [&] {
             auto v = V(7001);
             v->RegistrarEmReconferencia(historico);
             v->IniciarNovaConferencia();
             v->ConferirItem(1, 12);
             v->RegistrarReconferido(historico);
         },
         102},
        // a loaded volume goes with its load: it takes no re-check at all
        {"loaded",
         [&] {
             V(7001)->RegistrarEmExpedicao(historico);
             TSaida(700).RegistrarCarregamento(historico);
         },
         8, "Operação inválida!\rEste Volume já foi Carregado."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        caso.Preparo();
        auto v = V(7001);
        if (caso.Recusa.isEmpty()) {
            v->RegistrarEmReconferencia(outro);
            EXPECT_EQ(Status(700), "7001=101");
            v->IniciarNovaConferencia();
            v->CancelarReconferencia(outro);
        } else {
            EXPECT_EQ(Erro([&] { v->RegistrarEmReconferencia(outro); }), caso.Recusa);
        }
        EXPECT_EQ(Status(700), QString("7001=%1").arg(caso.Status));
        EXPECT_EQ(Saldos(), "P1.1=88 P2.3=50 P3.2=60 E1=40 E3=50 C5=20 X1=12");
        CONSERVADO();
    }
    TSaida(700).RegistrarEmTransito(historico);
    EXPECT_EQ(Status(700), "7001=9");
    EXPECT_EQ(Saldos(), "P1.1=88 P2.3=50 P3.2=60 E1=40 E3=50 C5=20");
    CONSERVADO();
}

// A status change that would put the volume where its stock is not (or take it from where it
// is) without moving it is refused, with nothing written.
TEST_F(TSaidaUnidadeTest, AStatusChangeThatWouldStrandTheStockIsRefused)
{
    Conferido(7001, 700, {"1:4:1:12"});
    Conferido(7002, 700, {"3:1:0:5"});
    TConservacaoEstoque::Iniciar();
    Despachar(7002);
    const auto semEstoque = [](const char* de, const char* para) {
        return QString("Operação inválida!\rEste Volume não pode passar de \"%1\" para \"%2\" sem movimentar o seu estoque.")
            .arg(de, para);
    };
    const struct {
        qint64 Volume;
        int Status;
        QString Esperado; // the refusal, or "=" and the status
    } casos[] = {
        {7001, 7, semEstoque("Conferido", "Em Expedição")},
        {7001, 8, semEstoque("Conferido", "Carregado")},
        {7001, 9, semEstoque("Conferido", "Em Trânsito")},
        {7001, 11, semEstoque("Conferido", "Cancelado")},
        {7002, 9, semEstoque("Em Expedição", "Em Trânsito")},
        {7002, 10, semEstoque("Em Expedição", "Entregue")},
        {7002, 11, semEstoque("Em Expedição", "Cancelado")},
        {7002, 4, NaExpedicao},
        {7002, 6, NaExpedicao},
        {7001, 4, "=4"},
        {7002, 8, "=8"},
        {7002, 7, "=7"}, // a load sent back a stage
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(QString("%1 to %2").arg(caso.Volume).arg(caso.Status).toStdString());
        const QString antes = Estado();
        const QString erro = Erro([&] { V(caso.Volume)->AlterarStatus(caso.Status, historico); });
        if (caso.Esperado.startsWith('=')) {
            EXPECT_EQ(erro, "");
            EXPECT_EQ(Numero(QString("select cdVolumeStatus from tbSaidaVolume where cdVolume = %1").arg(caso.Volume)),
                      caso.Esperado.mid(1).toInt());
        } else {
            EXPECT_EQ(erro, caso.Esperado);
            EXPECT_EQ(Estado(), antes);
        }
        CONSERVADO();
    }

    // with the units in the dispatch area no step rewrites the lines but the re-check
    auto v = V(7002);
    v->RegistrarEmReconferencia(historico);
    const QString antes = Estado();
    for (const auto& [nome, chamada] : std::map<QString, std::function<void()>>{
             {"checked", [&] { v->RegistrarConferido(historico); }},
             {"picking started", [&] { v->RegistrarInicializado(historico, true, true); }},
             {"picking cancelled", [&] { v->CancelarSeparacao(); }},
             {"batch line", [&] { v->InserirLote(3, 1, 0, 1); }},
             {"picked", [&] { v->RegistrarSeparado(historico); }}}) {
        SCOPED_TRACE(nome.toStdString());
        EXPECT_EQ(Erro(chamada), NaExpedicao);
        EXPECT_EQ(Estado(), antes);
    }
    CONSERVADO();
}

// The order's stages act only on the volumes the step before left for them, moving exactly
// their units: in transit takes the loaded volumes only (a picked volume keeps its
// reservations, one in the dispatch area its units there), delivery the volumes in transit.
TEST_F(TSaidaUnidadeTest, TheOrdersStagesActOnlyOnWhatTheStepBeforeLeft)
{
    Volume(7001, 700, 1, 4);
    Lote(7001, 1, 4, 1, 6);
    Sql("insert into tbEstoqueReserva (cdEstoqueTipo, cdEndereco, cdLote, cdReservaMotivo, cdRegistro, qtReservada) "
        "values (4, 1, 1, 1, 7001, 6)");
    Conferido(7002, 700, {"3:4:2:5"});
    Conferido(7003, 700, {"1:4:1:12", "3:1:0:4"});
    Conferido(7004, 700, {"1:1:0:10", "5:2:0:8"});
    TConservacaoEstoque::Iniciar();
    Despachar(7003);
    Despachar(7004);
    V(7004)->RegistrarCarregamento(historico);
    CONSERVADO();
    const qint64 desde = UltimoMovimento();

    TSaida saida(700);
    saida.RegistrarEmTransito(historico);
    EXPECT_EQ(Status(700), "7001=4 7002=6 7003=7 7004=9");
    EXPECT_EQ(Movimentos(desde), "3|1|Expedição>Saída n.: 700|10\n3|5|Expedição>Saída n.: 700|8");
    EXPECT_EQ(Saldos(), "P1.1=88 P2.3=50 P3.2=60 E1=30 E3=46 C5=12 X1=12 X3=4");
    EXPECT_EQ(Numero("select count(*) from tbEstoqueReserva where cdRegistro = 7001 and cdEstoqueTipo = 4"), 1);
    CONSERVADO();

    saida.RegistrarEntrega(historico);
    EXPECT_EQ(Status(700), "7001=4 7002=6 7003=7 7004=10");
    saida.RegistrarCarregamento(historico);
    EXPECT_EQ(Status(700), "7001=4 7002=6 7003=8 7004=10");
    saida.RegistrarEmTransito(historico);
    EXPECT_EQ(Status(700), "7001=4 7002=6 7003=9 7004=10");
    EXPECT_EQ(Saldos(), "P1.1=88 P2.3=50 P3.2=60 E1=30 E3=46 C5=12");
    CONSERVADO();
}

// A load's steps act only on a load in the status the step before leaves: its end of loading
// wants every live volume scanned and in the dispatch area, a target the load's steps do not
// have is refused, departure wants it loaded and delivery in transit.
TEST_F(TSaidaUnidadeTest, ALoadsStepsActOnlyOnWhatTheStepBeforeLeft)
{
    Conferido(7001, 700, {"1:4:1:12"});
    Conferido(7002, 700, {"5:2:0:8"});
    Sql("insert into tbCarga (cdCarga, cdCargaStatus, cdRota, cdMotorista, cdCaminhao) values (1, 1, 1, 1, 1);"
        "update tbSaida set cdCarga = 1 where cdSaida = 700");
    TConservacaoEstoque::Iniciar();
    Despachar(7002);
    TCarga carga;
    carga.SetCodigo(1);
    const QString prefixo = "[TCarga] ";
    const struct {
        const char* Nome;
        std::function<void()> Passo;
        QString Esperado;
    } recusas[] = {
        {"a target of no step", [&] { carga.RegistrarConferencia(7, historico); },
         prefixo + "Erro ao registrar conferência da Carga 1: " + prefixo +
             "Operação inválida!\rA conferência da Carga termina com ela Conferida (3) ou Carregada (5), nunca com o status 7."},
        {"departure of a load not loaded", [&] { carga.RegistrarSaida(historico); },
         prefixo + "Erro ao registrar saída da Carga 1: " + prefixo + "Operação inválida!\rEsta Carga ainda não foi Carregada."},
        {"delivery of a load not sent", [&] { carga.RegistrarEntrega(carga.ListarClientesRegistroEntrega(), historico); },
         prefixo + "Operação inválida!\rEsta Carga ainda não saiu para entrega."},
        {"end of loading without every volume scanned", [&] { carga.RegistrarConferencia(5, historico); },
         prefixo + "Erro ao registrar conferência da Carga 1: " + prefixo +
             "Operação não permitida!\rA Carga não foi totalmente conferida."},
        {"end of loading with a volume not dispatched",
         [&] {
             carga.CarregarVolume(7001, historico);
             carga.CarregarVolume(7002, historico);
             carga.RegistrarConferencia(5, historico);
         },
         prefixo + "Erro ao registrar conferência da Carga 1: " + prefixo +
             "Operação não permitida!\rA Carga não foi totalmente conferida."},
    };
    for (const auto& caso : recusas) {
        SCOPED_TRACE(caso.Nome);
        const QString volumes = Status(700);
        EXPECT_EQ(Erro(caso.Passo), caso.Esperado);
        EXPECT_EQ(Status(700), volumes);
        CONSERVADO();
    }

    Despachar(7001);
    carga.RegistrarConferencia(5, historico);
    EXPECT_EQ(Status(700), "7001=8 7002=8");
    CONSERVADO();
    carga.RegistrarSaida(historico);
    EXPECT_EQ(Status(700), "7001=9 7002=9");
    EXPECT_EQ(Saldos(), "P1.1=88 P2.3=50 P3.2=60 E1=40 E3=50 C5=12");
    CONSERVADO();
    carga.RegistrarEntrega(carga.ListarClientesRegistroEntrega(), historico);
    EXPECT_EQ(Status(700), "7001=10 7002=10");
    EXPECT_EQ(Numero("select cdCargaStatus from tbCarga"), 7);
    EXPECT_EQ(Erro([&] { carga.RegistrarEntrega(carga.ListarClientesRegistroEntrega(), historico); }),
              prefixo + "Operação inválida!\rEsta Carga já foi Entregue por outro Usuário.");
    CONSERVADO();
}

// An order's volumes are deleted (with it, or alone) only while none holds stock in the
// dispatch area (or shipped through it), and, with the order, none holds reservations.
TEST_F(TSaidaUnidadeTest, DeletesRefuseWhileTheVolumesHoldStockOrReservations)
{
    Volume(7001, 700, 1, 1);
    Conferido(7002, 700, {"1:4:1:12"});
    TConservacaoEstoque::Iniciar();
    Despachar(7002);
    EXPECT_EQ(Numero("select cdSaidaStatus from tbSaida where cdSaida = 700"), 1) << "the slowest volume is processed";
    const QString expedidos = "Operação não permitida!\rEsta Saída possui Volumes Registrados na Expedição, que não podem "
                              "ser excluídos. Tente Cancelar a Saída.";
    QString antes = Estado();
    EXPECT_EQ(Erro([] { TSaida::ExcluirRessuprimento(700); }), expedidos);
    EXPECT_EQ(Erro([] { TSaida(700).ExcluirVolumes(); }), expedidos);
    EXPECT_EQ(Estado(), antes);
    CONSERVADO();

    V(7002)->RegistrarCancelamento(historico, false);
    Sql("insert into tbEstoqueReserva (cdEstoqueTipo, cdEndereco, cdLote, cdReservaMotivo, cdRegistro, qtReservada) "
        "values (4, 1, 1, 1, 7001, 3)");
    antes = Estado();
    EXPECT_EQ(Erro([] { TSaida::ExcluirRessuprimento(700); }),
              "Operação não permitida!\rEsta Saída possui Volumes com Lotes reservados e não pode ser excluída. Tente "
              "Cancelar a Saída.");
    EXPECT_EQ(Estado(), antes);
    CONSERVADO();

    TSaida(700).ExcluirVolumes(); // their reservations go with them
    EXPECT_EQ(Numero("select count(*) from tbSaidaVolume"), 0);
    EXPECT_EQ(Numero("select count(*) from tbEstoqueReserva"), 0);
    CONSERVADO();
    TSaida::ExcluirRessuprimento(700);
    EXPECT_EQ(Numero("select count(*) from tbSaida"), 0);
    CONSERVADO();
}

// A take an area cannot give (the waiting and the dispatch areas never go negative) is refused
// naming the batch and the area, and nothing of the operation is written.
TEST_F(TSaidaUnidadeTest, ATakeTheAreaCannotGiveIsRefusedWhole)
{
    Sql("update tbEstoqueEspera set qtLote = 5 where cdLote = 3");
    Conferido(7001, 700, {"1:4:1:12", "3:1:0:12"});
    Conferido(7002, 700, {"4:1:0:3"});
    TConservacaoEstoque::Iniciar();
    const auto mover = [this](int lote, int origem, int destino, int quantidade) {
        TMovimentacao m;
        m.SetCodigoUsuario(3);
        m.SetCodigoLote(lote);
        m.SetQtdMovimentada(quantidade);
        m.Tipo()->SetCodigo(origem == 5 ? 3 : 2);
        m.EstoqueOrigem()->SetCodigo(origem);
        m.SetOrigem(origem == 1 ? "Área de Espera" : "Expedição");
        m.EstoqueDestino()->SetCodigo(destino);
        m.SetDestino(destino == 4 ? "Endereço nº: 01010101" : "Saída n.: 700");
        m.SetCodigoEnderecoDestino(destino == 4 ? 1 : 0);
        m.Salvar();
    };
    const struct {
        const char* Nome;
        std::function<void()> Passo;
        QString Esperado;
    } casos[] = {
        {"dispatch of more than the waiting row holds", [&] { Despachar(7001); },
         "Estoque insuficiente na Área de Espera: o Lote L3 (código 3) tem 5 unidade(s) e a retirada pede 12."},
        {"dispatch from a missing waiting row", [&] { Despachar(7002); },
         "Estoque insuficiente na Área de Espera: o Lote L4 (código 4) tem 0 unidade(s) e a retirada pede 3."},
        {"a move from a missing waiting row", [&] { mover(4, 1, 4, 5); },
         "[TMovimentacao] Erro ao salvar movimentação (Lote=4, Tipo=2): Estoque insuficiente na Área de Espera: o Lote L4 "
         "(código 4) tem 0 unidade(s) e a retirada pede 5."},
        {"an exit from a missing dispatch row", [&] { mover(1, 5, 0, 2); },
         "[TMovimentacao] Erro ao salvar movimentação (Lote=1, Tipo=3): Estoque insuficiente na Expedição: o Lote L1 "
         "(código 1) tem 0 unidade(s) e a retirada pede 2."},
        {"the same units moved twice",
         [&] {
             mover(3, 1, 4, 5);
             mover(3, 1, 4, 5);
         },
         "[TMovimentacao] Erro ao salvar movimentação (Lote=3, Tipo=2): Estoque insuficiente na Área de Espera: o Lote L3 "
         "(código 3) tem 0 unidade(s) e a retirada pede 5."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        const qint64 desde = UltimoMovimento();
        EXPECT_EQ(Erro(caso.Passo), caso.Esperado);
        EXPECT_EQ(Status(700), "7001=6 7002=6");
        EXPECT_EQ(Numero(QString("select count(*) from tbMovimentacao where cdMovimentacao > %1 and qtMovimentada <> 5")
                             .arg(desde)),
                  0);
        CONSERVADO();
    }
    EXPECT_EQ(Saldos(), "P1.1=100 P1.3=5 P2.3=50 P3.2=60 E1=40 C5=20") << "only the first move of the five units";
}

// A re-check in the dispatch area: the area follows the re-checked lines, the difference going
// back to (or coming from) the line's area with its movements, the reservations staying
// dispatch-area ones; the next dispatch moves nothing and the transit takes exactly the new
// lines' units.
TEST_F(TSaidaUnidadeTest, ARecheckInTheDispatchAreaMovesTheDifference)
{
    const struct {
        const char* Nome;
        std::function<void(TSaidaVolume&)> Contagem;
        QString Saldos;     // after the re-check
        QString Movimentos; // of the re-check
    } casos[] = {
        {"fewer units", [](TSaidaVolume& v) { v.ConferirItem(1, 8); }, "P1.1=92 P2.3=50 P3.2=60 E1=40 E3=50 C5=20 X1=8",
         "2|1|Expedição>Endereço nº 01010101 Vol:       7001|4"},
        {"a few units fewer", [](TSaidaVolume& v) { v.ConferirItem(1, 9); }, "P1.1=91 P2.3=50 P3.2=60 E1=40 E3=50 C5=20 X1=9",
         "2|1|Expedição>Endereço nº 01010101 Vol:       7001|3"},
        // a count never goes above what the line asks for: the refused one leaves the count and
        // the stock as they were, and the units counted after it are the ones that stay
        {"more units than the line asks for",
         [this](TSaidaVolume& v) {
             const QString conferida = "select string_agg(qtConferida::text, ' ') from tbSaidaVolumeConferencia "
                                       "where cdVolume = 7001";
             const QString antes = Texto(conferida);
             const qint64 desde = UltimoMovimento();
             EXPECT_EQ(Erro([&] { v.ConferirItem(1, 15); }),
                       "Informe esse Código(Vexa_854/121 Quantidade inválida!\rA quantidade conferida (15) está acima "
                       "da quantidade solicitada do Lote L1 (12).");
             EXPECT_EQ(Texto(conferida), antes);
             EXPECT_EQ(Saldos(), "P1.1=88 P2.3=50 P3.2=60 E1=40 E3=50 C5=20 X1=12");
             EXPECT_EQ(UltimoMovimento(), desde);
             v.ConferirItem(1, 12);
         },
         "P1.1=88 P2.3=50 P3.2=60 E1=40 E3=50 C5=20 X1=12", ""},
        {"another batch",
         [](TSaidaVolume& v) {
             v.AjustarLotes(100, 12, 12,
                            Pacote("select 100::bigint as \"cdProduto\", 2 as \"cdLote\", 4 as \"cdEstoqueTipo\", "
                                   "3 as \"cdEndereco\", 12 as \"qtSolicitada\", 0 as \"qtConferida\""));
         },
         "P1.1=100 P2.3=50 P3.2=48 E1=40 E3=50 C5=20 X2=12",
         "2|1|Expedição>Endereço nº 01010101 Vol:       7001|12\n2|2|Endereço nº 11010101 Vol:       7001>Expedição|12"},
        {"the same units", [](TSaidaVolume& v) { v.ConferirItem(1, 12); }, "P1.1=88 P2.3=50 P3.2=60 E1=40 E3=50 C5=20 X1=12",
         ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        Sql("delete from tbMovimentacao; delete from tbEstoqueReserva; delete from tbSaida;"
            "delete from tbEstoqueProducao; delete from tbEstoqueEspera; delete from tbEstoqueCrossDocking;"
            "delete from tbEstoqueExpedicao;"
            "insert into tbEstoqueProducao values (1, 1, 100, '2026-01-01'), (3, 2, 60, '2026-01-01'), "
            "(2, 3, 50, '2026-01-01');"
            "insert into tbEstoqueEspera values (1, 40, '2026-01-01'), (3, 50, '2026-01-01');"
            "insert into tbEstoqueCrossDocking values (5, 20)");
        Saida(700);
        Conferido(7001, 700, {"1:4:1:12"});
        TConservacaoEstoque::Iniciar();
        Despachar(7001);
        const qint64 desde = UltimoMovimento();
        auto v = V(7001);
        v->RegistrarEmReconferencia(historico);
        v->IniciarNovaConferencia();
        caso.Contagem(*v);
        v->RegistrarReconferido(historico);
        EXPECT_EQ(Status(700), "7001=102");
        EXPECT_EQ(Saldos(), caso.Saldos);
        EXPECT_EQ(Movimentos(desde), caso.Movimentos);
        CONSERVADO();

        const qint64 reexpedicao = UltimoMovimento();
        v->RegistrarEmExpedicao(historico);
        EXPECT_EQ(UltimoMovimento(), reexpedicao) << "the units are in the dispatch area already";
        TSaida saida(700);
        saida.RegistrarCarregamento(historico);
        saida.RegistrarEmTransito(historico);
        EXPECT_EQ(Status(700), "7001=9");
        EXPECT_EQ(Numero("select count(*) from tbEstoqueExpedicao"), 0);
        CONSERVADO();
    }
}

// With client data hidden the order carries its client's code negated; the delivery still
// gives each order the moment the user chose for its real client.
TEST_F(TSaidaUnidadeTest, DeliveryFindsTheRealClientWhileClientDataAreHidden)
{
    Sql("update tbParametro set vlParametro = '0' where nmParametro = 'saiExibirDadosCliente';"
        "insert into tbCarga (cdCarga, cdCargaStatus, cdRota, cdMotorista, cdCaminhao) values (1, 6, 1, 1, 1);"
        "update tbSaida set cdCarga = 1 where cdSaida = 700");
    Volume(7001, 700, 1, 9);
    Produto(7001, 100, 10);
    EXPECT_LT(TSaida::PegarSaida(700)->CodigoCliente(), 0);
    TCarga carga;
    carga.SetCodigo(1);
    carga.RegistrarEntrega(Pacote("select 5 as \"cdCliente\", timestamp '2026-03-05 10:20' as \"DtEntrega\""), historico);
    EXPECT_EQ(Texto("select to_char(DataHora, 'YYYY-MM-DD HH24:MI') from tbSaidaVolumeHistorico "
                    "where cdVolume = 7001 and cdVolumeStatus = 10"),
              "2026-03-05 10:20");
}

// The stock operations run a deadlock again (a few times, a growing pause apart) and keep its
// SQLSTATE through their wrappers when it persists: the movement, the batch save, the order's
// cancellation and transit; inside a caller's transaction the deadlock goes up to the
// transaction's owner, which runs the whole of it again.
TEST_F(TSaidaUnidadeTest, StockOperationsRunADeadlockAgainAndKeepItsSqlState)
{
    Conferido(7001, 700, {"1:4:1:12"});
    TConservacaoEstoque::Iniciar();
    Despachar(7001);
    const auto mover = [] {
        TMovimentacao m;
        PrepararGuarda(m, 1, 5);
        m.Salvar();
    };

    // twice, then through: the move is made once
    ArmarFalha("tbEstoqueProducao", 2);
    esperasImpasse.clear();
    mover();
    EXPECT_EQ(esperasImpasse.size(), 2);
    EXPECT_EQ(Saldos(), "P1.1=93 P2.3=50 P3.2=60 E1=35 E3=50 C5=20 X1=12");
    CONSERVADO();

    // inside a caller's transaction the deadlock goes up at once, for the transaction's owner to
    // run the whole of it again: the move is made once, with the caller's own work
    ArmarFalha("tbEstoqueProducao", 1);
    esperasImpasse.clear();
    int execucoes = 0;
    RepetirSeImpasse([&] {
        TTransacao externa;
        ++execucoes;
        dmPrincipal->ExecuteSql("update tbEstoqueCrossDocking set qtLote = qtLote + 1 where cdLote = 5");
        mover();
        externa.Commit();
    });
    EXPECT_EQ(execucoes, 2);
    EXPECT_EQ(esperasImpasse.size(), 1);
    EXPECT_EQ(Saldos(), "P1.1=98 P2.3=50 P3.2=60 E1=30 E3=50 C5=21 X1=12");
    Sql("update tbEstoqueCrossDocking set qtLote = 20 where cdLote = 5");

    // every run: the deadlock reaches the caller through the wrapper, nothing moved
    ArmarFalha("tbEstoqueProducao", 100);
    QString antes = Estado();
    try {
        mover();
        ADD_FAILURE() << "no failure";
    } catch (const EVexaErro& e) {
        EXPECT_TRUE(e.Impasse());
        EXPECT_TRUE(e.Mensagem().startsWith("[TMovimentacao] Erro ao salvar movimentação (Lote=1, Tipo=2): "));
    }
    EXPECT_EQ(Numero("select nextval('sqFalha')") - 1, TentativasImpasse);
    EXPECT_EQ(Estado(), antes);
    DesarmarFalha("tbEstoqueProducao");

    // the batch save: its plain message, the deadlock kept
    auto renumerar = [] {
        auto lote = TLote::PegarLote(1);
        auto produto = std::make_unique<TProduto>();
        produto->SetCodigo(100);
        lote->SetProduto(std::move(produto));
        lote->SetLoteAntigo(lote->Lote());
        lote->SetLote(lote->Lote() + "X");
        lote->Salvar();
    };
    ArmarFalha("tbLote", 1);
    renumerar();
    EXPECT_EQ(Texto("select nmLote from tbLote where cdLote = 1"), "L1X");
    ArmarFalha("tbLote", 100);
    try {
        renumerar();
        ADD_FAILURE() << "no failure";
    } catch (const EVexaErro& e) {
        EXPECT_EQ(e.Mensagem(), "Não foi possível Alterar o Lote!!!");
        EXPECT_TRUE(e.Impasse());
    }
    DesarmarFalha("tbLote");
    CONSERVADO();

    // the order's cancellation, whole again: the units come back once
    ArmarFalha("tbEstoqueEspera", 1);
    esperasImpasse.clear();
    TSaida(700).Cancelar(historico);
    EXPECT_EQ(esperasImpasse.size(), 1);
    EXPECT_EQ(Status(700), "7001=11");
    EXPECT_EQ(Saldos(), "P1.1=98 P2.3=50 P3.2=60 E1=42 E3=50 C5=20");
    DesarmarFalha("tbEstoqueEspera");
    CONSERVADO();

    // the order's transit
    Conferido(7002, 700, {"3:4:2:7"});
    Despachar(7002);
    TSaida(700).RegistrarCarregamento(historico);
    ArmarFalha("tbMovimentacao", 1);
    esperasImpasse.clear();
    TSaida(700).RegistrarEmTransito(historico);
    EXPECT_FALSE(esperasImpasse.isEmpty());
    EXPECT_EQ(Status(700), "7001=11 7002=9");
    EXPECT_EQ(Numero("select count(*) from tbMovimentacao where Destino = 'Saída n.: 700'"), 1);
    DesarmarFalha("tbMovimentacao");
    CONSERVADO();
}

// The global lock order: a stock change holds its batch's row from the start, and an order's
// cancellation takes the rows of every batch of its volumes before it moves any, so a batch
// renumbering or another workstation's movement waits for it instead of deadlocking.
TEST_F(TSaidaUnidadeTest, StockChangesHoldTheirBatchesFromTheStart)
{
    Conferido(7001, 700, {"1:4:1:12"});
    Conferido(7002, 700, {"3:1:0:4"});
    Despachar(7001);
    TConexao outra(QStringLiteral("outra"));
    outra.Abrir(Servidor.ParametrosConexao(NomeBanco));
    outra.Executar(TComandoSql::Posicional("set lock_timeout = '200ms'", {}));
    // whether the other session can take the batch's row (no: someone holds it)
    const auto livre = [&](int lote) {
        outra.IniciarTransacao();
        bool livre = true;
        try {
            outra.Consultar(TComandoSql::Posicional(
                QString("select 1 from tbLote where cdLote = %1 for no key update").arg(lote), {}));
        } catch (const EBancoDados& e) {
            EXPECT_EQ(e.SqlState(), "55P03");
            livre = false;
        }
        outra.Rollback();
        return livre;
    };
    {
        TTransacao t;
        TMovimentacao m;
        PrepararGuarda(m, 1, 5);
        m.Salvar();
        EXPECT_FALSE(livre(1));
        EXPECT_TRUE(livre(3));
    }
    {
        TTransacao t;
        TSaida(700).Cancelar(historico);
        EXPECT_FALSE(livre(1));
        EXPECT_FALSE(livre(3)) << "7002's batch too, though its stock never moved";
        EXPECT_TRUE(livre(2));
    }
    EXPECT_EQ(Status(700), "7001=7 7002=6");
}
