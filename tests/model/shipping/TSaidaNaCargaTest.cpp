// The own steps of an order and of its volumes against the load the order is on, from every
// status of the load: loading, transit and delivery are the load's steps whatever its status,
// and once the load is loaded, on the road or delivered no own step runs at all (dispatch back,
// a status given, re-checks, cancellations); on no load they run as their statuses allow. A
// delivery with nothing in transit is refused as the transit with nothing loaded is. A re-check
// runs only between checking and loading: it begins on a checked volume not yet loaded and ends
// only in re-check, so a stale end changes nothing. Each refusal leaves every table as it was;
// after each accepted step every unit is still somewhere exactly once.
#include "TSaidaTeste.h"

#include "model/shipping/TCarga.h"
#include "model/shipping/TSaida.h"
#include "model/shipping/TSaidaVolume.h"
#include "support/TAssinaturaTabelas.h"
#include "support/TConservacaoEstoque.h"

#include <functional>

namespace {

const QString Aberta = "Operação inválida!\rA Saída 701 está na Carga 1: o carregamento, o trânsito e a entrega dos seus "
                       "Volumes são feitos pelos passos da Carga.";
const QString Fechada = "Operação inválida!\rA Saída 701 está na Carga 1, que já foi Carregada/Finalizada: os seus Volumes "
                        "seguem somente pelos passos da Carga (saída, entrega ou exclusão da Carga).";
const QString NaoEsta = "Operação inválida!\rEste Volume não está em Reconferência.";
const QString Pular = "-"; // a case that does not apply from that status

QString Transito(const QString& pMensagem)
{
    return "[TSaida] Erro ao registrar trânsito da Saída 701: " + pMensagem;
}

} // namespace

// Order 701 with volumes 7011 (12 of batch 1 at address 1) and 7012 (5 of batch 3 at address 2),
// dispatched, on no load or on load 1 taken through its own steps to the status of the case.
class TSaidaNaCargaTest : public TSaidaTeste {
protected:
    TSemEsperaVolume semEspera;

    std::unique_ptr<TSaidaVolume> V(qint64 pVolume) const { return TSaidaVolume::PegarVolume(QString::number(pVolume)); }

    // pStatusCarga 0: on no load.
    void Preparar(int pStatusCarga)
    {
        Sql("delete from tbCargaConferencia; update tbSaida set cdCarga = null; delete from tbCarga;"
            "delete from tbMovimentacao; delete from tbEstoqueReserva; delete from tbSaidaVolume; delete from tbSaida;"
            "delete from tbEstoqueProducao; delete from tbEstoqueEspera; delete from tbEstoqueExpedicao;"
            "delete from tbHistorico; delete from tbIntegracaoSaidaERP;"
            "insert into tbEstoqueProducao values (1, 1, 100, '2026-01-01'), (2, 3, 50, '2026-01-01')");
        Saida(701);
        Conferido(7011, 701, {"1:4:1:12"});
        Conferido(7012, 701, {"3:4:2:5"});
        TConservacaoEstoque::Iniciar();
        TSaida(701).RegistrarEmExpedicao(historico);
        if (pStatusCarga == 0)
            return;
        Sql("insert into tbCarga (cdCarga, cdCargaStatus, cdRota, cdMotorista, cdCaminhao, dtInicial, dtFinal) "
            "values (1, 1, 1, 1, 1, '2026-03-01', '2026-03-02'); update tbSaida set cdCarga = 1 where cdSaida = 701");
        TCarga carga;
        carga.SetCodigo(1);
        if (pStatusCarga == 2)
            carga.ConferirVolume(7011, historico);
        if (pStatusCarga == 3)
            carga.RegistrarConferencia(3, historico);
        if (pStatusCarga == 4)
            carga.CarregarVolume(7011, historico);
        if (pStatusCarga >= 5) {
            carga.CarregarVolume(7011, historico);
            carga.CarregarVolume(7012, historico);
            carga.RegistrarConferencia(5, historico);
        }
        if (pStatusCarga >= 6)
            carga.RegistrarSaida(historico);
        if (pStatusCarga >= 7)
            carga.RegistrarEntrega(carga.ListarClientesRegistroEntrega(), historico);
        ASSERT_EQ(Contar("select cdCargaStatus from tbCarga"), pStatusCarga);
    }

    // Everything the outbound fixture tracks, with the loads, their scans and the checking rows.
    QString EstadoNaCarga() const
    {
        return Estado() + " // " +
               Texto("select concat_ws(' / ',"
                     "  (select string_agg(format('G%s=%s', cdCarga, cdCargaStatus), ' ' order by cdCarga) from tbCarga),"
                     "  (select string_agg(format('F%s:%s', cdCarga, cdVolume), ' ' order by cdCarga, cdVolume) "
                     "   from tbCargaConferencia),"
                     "  (select string_agg(format('C%s:%s:%s=%s/%s', cdVolume, cdLote, cdEndereco, qtSolicitada, qtConferida), ' '"
                     "   order by cdVolume, cdLote, cdEndereco) from tbSaidaVolumeConferencia))");
    }

    // One case of a table: the step's refusal (pEsperado) with nothing changed, or ("") the step
    // accepted; every unit once after it. Returns whether the step changed the warehouse.
    bool Conferir(const std::function<void(THistorico&)>& pPasso, const QString& pEsperado)
    {
        const QString antes = EstadoNaCarga();
        EXPECT_EQ(Erro([&] { pPasso(historico); }), pEsperado);
        if (!pEsperado.isEmpty()) {
            EXPECT_EQ(EstadoNaCarga(), antes) << "a refusal changes nothing";
        }
        EXPECT_EQ(TConservacaoEstoque::Verificar().toStdString(), "");
        return pEsperado.isEmpty();
    }
};

// Each own step from each status of the order's load (0: on no load): accepted ("") or its
// refusal, with nothing written. The refusals of one status run one after the other on the same
// warehouse (they leave it as it was); an accepted step is followed by a fresh one.
TEST_F(TSaidaNaCargaTest, EachOwnStepFromEachStatusOfTheLoad)
{
    using TPasso = std::function<void(THistorico&)>;
    const QString semCarregado = "Operação inválida!\rEsta Saída não tem Volume Carregado para entrar em Trânsito.";
    const QString semTransito = "Operação inválida!\rEsta Saída não tem Volume em Trânsito para ser Entregue.";
    const struct {
        const char* Nome;
        TPasso Passo;
        QString PorStatus[8]; // no load, then load status 1 to 7
    } casos[] = {
        {"the order pushed to dispatch", [](THistorico& h) { TSaida(701).RegistrarEmExpedicao(h); },
         {"", "", "", "", "", Fechada, Fechada, Fechada}},
        {"the order loaded", [](THistorico& h) { TSaida(701).RegistrarCarregamento(h); },
         {"", Aberta, Aberta, Aberta, Aberta, Fechada, Fechada, Fechada}},
        {"the order in transit", [](THistorico& h) { TSaida(701).RegistrarEmTransito(h); },
         {Transito(semCarregado), Transito(Aberta), Transito(Aberta), Transito(Aberta), Transito(Aberta),
          Transito(Fechada), Transito(Fechada), Transito(Fechada)}},
        {"the order delivered", [](THistorico& h) { TSaida(701).RegistrarEntrega(h); },
         {semTransito, Aberta, Aberta, Aberta, Aberta, Fechada, Fechada, Fechada}},
        {"the order cancelled", [](THistorico& h) { TSaida(701).Cancelar(h); },
         {"", "", "", "", "", Fechada, Fechada, Fechada}},
        {"a volume given the dispatch area", [this](THistorico& h) { V(7011)->AlterarStatus(7, h); },
         {"", "", "", "", "", Fechada, Fechada, Fechada}},
        {"a volume given loaded", [this](THistorico& h) { V(7011)->AlterarStatus(8, h); },
         {"", Aberta, Aberta, Aberta, Aberta, Fechada, Fechada, Fechada}},
        {"a volume given delivered", [this](THistorico& h) { V(7011)->AlterarStatus(10, h); },
         {"Operação inválida!\rEste Volume não pode passar de \"Em Expedição\" para \"Entregue\" sem movimentar o seu "
          "estoque.",
          Aberta, Aberta, Aberta, Aberta, Fechada, Fechada, Fechada}},
        {"a volume loaded", [this](THistorico& h) { V(7011)->RegistrarCarregamento(h); },
         {"", Aberta, Aberta, Aberta, Aberta, Fechada, Fechada, Fechada}},
        {"a volume in transit", [this](THistorico& h) { V(7011)->RegistrarEmTransito(h); },
         {"Operação inválida!\rEste Volume precisa ser Carregado antes de entrar em Trânsito.", Aberta, Aberta, Aberta,
          Aberta, Fechada, Fechada, Fechada}},
        {"a volume delivered", [this](THistorico& h) { V(7011)->RegistrarEntrega(h); },
         {"Operação inválida!\rEste Volume precisa estar em Trânsito antes de ser Entregue.", Aberta, Aberta, Aberta,
          Aberta, Fechada, Fechada, Fechada}},
        {"a volume's re-check begun", [this](THistorico& h) { V(7011)->RegistrarEmReconferencia(h); },
         {"", "", "", "", "", Fechada, Fechada, Fechada}},
        {"a volume's re-check ended without one begun", [this](THistorico& h) { V(7011)->RegistrarReconferido(h); },
         {NaoEsta, NaoEsta, NaoEsta, NaoEsta, NaoEsta, Fechada, Fechada, Fechada}},
        {"a volume's re-check given up", [this](THistorico& h) { V(7011)->CancelarReconferencia(h); },
         {Pular, Pular, Pular, Pular, Pular, Fechada, Fechada, Fechada}},
        {"a volume cancelled", [this](THistorico& h) { V(7011)->RegistrarCancelamento(h, false); },
         {"", "", "", "", "", Fechada, Fechada, Fechada}},
    };
    for (int status = 0; status <= 7; ++status) {
        bool preparado = false;
        for (const auto& caso : casos) {
            const QString& esperado = caso.PorStatus[status];
            if (esperado == Pular)
                continue;
            SCOPED_TRACE(QStringLiteral("%1, load status %2").arg(caso.Nome).arg(status).toStdString());
            if (!preparado)
                Preparar(status);
            if (HasFatalFailure())
                return;
            preparado = !Conferir(caso.Passo, esperado);
        }
    }
}

// The load's own steps still carry the order through: with its orders' volumes loaded the load,
// deleted, sends them back to dispatch; or it leaves and is delivered.
TEST_F(TSaidaNaCargaTest, TheLoadsOwnStepsCarryItsOrder)
{
    Preparar(5);
    if (HasFatalFailure())
        return;
    TCarga::Excluir(1, historico);
    EXPECT_EQ(Texto("select string_agg(format('%s=%s', cdVolume, cdVolumeStatus), ' ' order by cdVolume) from tbSaidaVolume"),
              "7011=7 7012=7");
    EXPECT_EQ(Contar("select count(*) from tbSaida where cdSaida = 701 and cdCarga is null"), 1);
    EXPECT_EQ(TConservacaoEstoque::Verificar().toStdString(), "");

    Preparar(7);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(Texto("select string_agg(format('%s=%s', cdVolume, cdVolumeStatus), ' ' order by cdVolume) from tbSaidaVolume"),
              "7011=10 7012=10");
    EXPECT_EQ(TConservacaoEstoque::Verificar().toStdString(), "");
}

// A re-check from each status of a volume on no load: begun on a checked volume not yet loaded
// (checked, in the dispatch area, in re-check or re-checked), ended only in re-check. Before, a
// re-check begun on a volume never picked took it past picking and checking into the dispatch,
// and an end with none begun deleted its batch lines, sent its units back to their address and
// shipped it empty.
TEST_F(TSaidaNaCargaTest, ARecheckRunsOnlyBetweenCheckingAndLoading)
{
    Sql("insert into tbEstoqueProducao values (1, 1, 1000, '2026-01-01')");
    const QString conferir = "Operação inválida!\rEste Volume precisa ser Conferido antes da Reconferência.";
    const QString carregado = "Operação inválida!\rEste Volume já foi Carregado.";
    const QString finalizado = "Operação inválida!\rEste Volume já foi Finalizado.";
    const QString cancelado = "Operação inválida!\rEste Volume foi Cancelado.";
    const struct {
        int Status;
        QString Comecar;  // the re-check begun on the order's first volume
        QString Terminar; // ended on its second
    } casos[] = {
        {1, conferir, NaoEsta},   {2, conferir, NaoEsta},     {3, conferir, NaoEsta},       {4, conferir, NaoEsta},
        {5, conferir, NaoEsta},   {6, "", NaoEsta},           {7, "", NaoEsta},             {8, carregado, carregado},
        {9, finalizado, finalizado}, {10, finalizado, finalizado}, {11, cancelado, cancelado}, {101, "", ""},
        {102, "", NaoEsta},
    };
    // order 800 + i, volumes (800 + i) * 10 + 1 and + 2, each 4 of batch 1 at address 1
    qint64 saida = 800;
    for (const auto& caso : casos) {
        ++saida;
        Saida(saida);
        for (const qint64 volume : {saida * 10 + 1, saida * 10 + 2})
            Conferido(volume, saida, {"1:4:1:4"});
        if (caso.Status <= 5)
            Sql(QString("update tbSaidaVolume set cdVolumeStatus = %1 where cdSaida = %2").arg(caso.Status).arg(saida));
        if (caso.Status == 11)
            TSaida(saida).Cancelar(historico);
        if ((caso.Status >= 7 && caso.Status <= 10) || caso.Status > 100)
            TSaida(saida).RegistrarEmExpedicao(historico);
        if (caso.Status >= 8 && caso.Status <= 10)
            TSaida(saida).RegistrarCarregamento(historico);
        if (caso.Status >= 9 && caso.Status <= 10)
            TSaida(saida).RegistrarEmTransito(historico);
        if (caso.Status == 10)
            TSaida(saida).RegistrarEntrega(historico);
        for (const qint64 volume : {saida * 10 + 1, saida * 10 + 2}) {
            if (caso.Status < 100)
                continue;
            auto v = V(volume);
            v->RegistrarEmReconferencia(historico);
            v->IniciarNovaConferencia();
            v->ConferirItem(1, 4);
            if (caso.Status == 102)
                v->RegistrarReconferido(historico);
        }
    }
    ASSERT_EQ(Texto("select string_agg(distinct format('%s', cdVolumeStatus), ' ') from tbSaidaVolume"),
              "1 10 101 102 11 2 3 4 5 6 7 8 9");
    TConservacaoEstoque::Iniciar();
    saida = 800;
    for (const auto& caso : casos) {
        ++saida;
        SCOPED_TRACE(caso.Status);
        Conferir([&](THistorico& h) { V(saida * 10 + 1)->RegistrarEmReconferencia(h); }, caso.Comecar);
        Conferir([&](THistorico& h) { V(saida * 10 + 2)->RegistrarReconferido(h); }, caso.Terminar);
    }
}

// A re-check given up and then ended (another window of the same workstation, or a late
// scan): the end is refused and the volume keeps its lines, its units in the dispatch area and
// its status.
TEST_F(TSaidaNaCargaTest, AStaleEndOfARecheckChangesNothing)
{
    Preparar(0);
    auto v = V(7011);
    v->RegistrarEmReconferencia(historico);
    v->IniciarNovaConferencia();
    v->ConferirItem(1, 10);
    V(7011)->CancelarReconferencia(historico);
    const QString antes = Estado();
    ConferirRecusa(NomeBanco, [&] { v->RegistrarReconferido(historico); }, NaoEsta);
    EXPECT_EQ(Estado(), antes);
    EXPECT_EQ(Texto("select format('%s %s', cdVolumeStatus, (select sum(qtAtendida) from tbSaidaVolumeLote L "
                    "where L.cdVolume = V.cdVolume)) from tbSaidaVolume V where cdVolume = 7011"),
              "7 12");
    EXPECT_EQ(Saldo("X", 1), 12);
    EXPECT_EQ(TConservacaoEstoque::Verificar().toStdString(), "");
}
