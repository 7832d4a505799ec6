// A load acts only on what its steps left: a dock scan never takes a loaded, departed or
// delivered load back to checking or loading, and a save never takes an order from a load past
// registration nor changes the orders of a load loaded or past it (an order taken from a
// registered load leaves it with its scans, and the log says so). Each refusal leaves every table
// as it was; after each accepted step every unit is still somewhere exactly once.
#include "TSaidaTeste.h"

#include "foundation/data/TdmPrincipal.h"
#include "model/shipping/TCarga.h"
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

// The orders chosen for a load, as a screen passes them (Ativo 1).
DataPacket Saidas(const QString& codigos)
{
    return Pacote(QStringLiteral("select 1 as \"Ativo\", c::bigint as \"cdSaida\" from unnest('{%1}'::bigint[]) c").arg(codigos));
}

const QString Fechada = QStringLiteral("[TCarga] Operação inválida!\rEsta Carga já foi Carregada/Finalizada.");

} // namespace

// Stock at address 1 (batch 1, 100) and address 2 (batch 3, 50). Orders 701 (client 5), 702
// (client 57), 703 (client 5) and 709 (client 10), each with one checked volume (7011: 12 of
// batch 1; 7012: 5 of batch 3 for order 701 too; 7021, 7031, 7091: 4 of batch 1).
class TCargaEtapasTest : public TSaidaTeste {
protected:
    void SetUp() override
    {
        TSaidaTeste::SetUp();
        TSaidaVolume::DefinirEspera([](int) {});
        Sql("insert into tbEstoqueProducao values (1, 1, 100, '2026-01-01'), (2, 3, 50, '2026-01-01');"
            "insert into tbSaida (cdSaida, dtSaida, nrDocumento, cdSaidaTipo, cdSaidaStatus, cdCliente) values "
            "  (701, '2026-03-02', 'PV701', 1, 1, 5), (702, '2026-03-02', 'PV702', 1, 1, 57),"
            "  (703, '2026-03-02', 'PV703', 1, 1, 5), (709, '2026-03-02', 'PV709', 1, 1, 10)");
        Conferido(7011, 701, {"1:4:1:12"});
        Conferido(7012, 701, {"3:4:2:5"});
        Conferido(7021, 702, {"1:4:1:4"});
        Conferido(7031, 703, {"1:4:1:4"});
        Conferido(7091, 709, {"1:4:1:4"});
        TConservacaoEstoque::Iniciar();
        for (qint64 s : {701, 702, 703, 709})
            TSaida(s).RegistrarEmExpedicao(historico);
    }
    void TearDown() override
    {
        TSaidaVolume::DefinirEspera({});
        TSaidaTeste::TearDown();
    }
    // A new load of route 1 with the orders.
    std::unique_ptr<TCarga> NovaCarga(const QString& codigos)
    {
        auto carga = std::make_unique<TCarga>();
        carga->Salvar(1, 1, 1, DataPacket(), DataPacket(), DataPacket(), Saidas(codigos), historico);
        return carga;
    }
    QString Volumes() const
    {
        return Texto("select string_agg(format('%s=%s', cdVolume, cdVolumeStatus), ' ' order by cdVolume) from tbSaidaVolume");
    }
};

#define CONSERVADO() EXPECT_EQ(TConservacaoEstoque::Verificar().toStdString(), "")

// Through a load's life, the scans its statuses take and those they refuse: from loaded on, a
// scan would take the load back to checking or loading, where its departure, delivery and end of
// loading are all refused and it could be deleted with its orders.
TEST_F(TCargaEtapasTest, AScanNeverTakesALoadBackFromLoaded)
{
    auto carga = NovaCarga("701");
    const struct {
        const char* Nome;
        std::function<void(TCarga&, THistorico&)> Passo;
        QString Esperado; // "" = accepted
        int Status;       // the load's status after it
    } casos[] = {
        {"checking scan of a registered load", [](TCarga& c, THistorico& h) { c.ConferirVolume(7011, h); }, "", 2},
        {"end of checking", [](TCarga& c, THistorico& h) { c.RegistrarConferencia(3, h); }, "", 3},
        {"loading scan of a checked load", [](TCarga& c, THistorico& h) { c.CarregarVolume(7011, h); }, "", 4},
        {"loading scan of the second volume", [](TCarga& c, THistorico& h) { c.CarregarVolume(7012, h); }, "", 4},
        {"end of loading", [](TCarga& c, THistorico& h) { c.RegistrarConferencia(5, h); }, "", 5},
        {"loading scan of a loaded load", [](TCarga& c, THistorico& h) { c.CarregarVolume(7011, h); }, Fechada, 5},
        {"checking scan of a loaded load", [](TCarga& c, THistorico& h) { c.ConferirVolume(7012, h); }, Fechada, 5},
        {"departure", [](TCarga& c, THistorico& h) { c.RegistrarSaida(h); }, "", 6},
        {"checking scan of a load in transit", [](TCarga& c, THistorico& h) { c.ConferirVolume(7011, h); }, Fechada, 6},
        {"loading scan of a load in transit", [](TCarga& c, THistorico& h) { c.CarregarVolume(7012, h); }, Fechada, 6},
        {"delivery", [](TCarga& c, THistorico& h) { c.RegistrarEntrega(c.ListarClientesRegistroEntrega(), h); }, "", 7},
        {"loading scan of a delivered load", [](TCarga& c, THistorico& h) { c.CarregarVolume(7011, h); }, Fechada, 7},
        {"checking scan of a delivered load", [](TCarga& c, THistorico& h) { c.ConferirVolume(7012, h); }, Fechada, 7},
        {"delete of the delivered load", [](TCarga& c, THistorico& h) { TCarga::Excluir(c.Codigo(), h); },
         "Operação inválida!\rA Carga selecionada já foi Finalizada e por isto não pode ser excluída.", 7},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        ConferirRecusa(NomeBanco, [&] { caso.Passo(*carga, historico); }, caso.Esperado);
        EXPECT_EQ(Numero(QString("select cdCargaStatus from tbCarga where cdCarga = %1").arg(carga->Codigo())), caso.Status);
        CONSERVADO();
    }
    EXPECT_EQ(Volumes(), "7011=10 7012=10 7021=7 7031=7 7091=7");
    EXPECT_EQ(Texto("select string_agg(cdSaida::text, ' ') from tbSaida where cdCarga is not null"), "701")
        << "the delivered trip keeps its order";
}

// A save judges the orders it chooses and the loads they are on, locked, before it writes: an
// order of a load past registration stays there; a load loaded or past it keeps its orders (a
// save of the same ones still changes its route, driver or truck); an order of a registered load
// is taken from it, its scans there going with it, and the log says so.
TEST_F(TCargaEtapasTest, ASaveNeverTakesAnOrderFromALoadPastRegistration)
{
    auto emTransito = NovaCarga("701"); // load 1: loaded and sent
    emTransito->CarregarVolume(7011, historico);
    emTransito->CarregarVolume(7012, historico);
    emTransito->RegistrarConferencia(5, historico);
    emTransito->RegistrarSaida(historico);
    auto emConferencia = NovaCarga("702"); // load 2: being checked
    emConferencia->ConferirVolume(7021, historico);
    auto registrada = NovaCarga("703"); // load 3: registered again, with a scan left from its checking
    registrada->ConferirVolume(7031, historico);
    registrada->CancelarCarregamento(historico);
    EXPECT_EQ(Texto("select string_agg(format('%s=%s', cdCarga, cdCargaStatus), ' ' order by cdCarga) from tbCarga"),
              "1=6 2=2 3=1");
    CONSERVADO();

    const QString erro = "[TCarga] Erro ao salvar Carga: [TCarga] Operação inválida!\r";
    TCarga nova;
    const struct {
        const char* Nome;
        TCarga* Carga;
        const char* Saidas;
        QString Esperado; // "" = accepted
    } casos[] = {
        {"an order of a load in transit", &nova, "701", erro + "O Pedido 701 já faz parte da Carga 1."},
        {"an order of a load being checked", &nova, "709,702", erro + "O Pedido 702 já faz parte da Carga 2."},
        {"one more order on a load in transit", emTransito.get(), "701,709",
         erro + "Esta Carga já foi Carregada/Finalizada e os seus Pedidos não podem ser alterados."},
        {"another order in place of a load in transit's", emTransito.get(), "709",
         erro + "Esta Carga já foi Carregada/Finalizada e os seus Pedidos não podem ser alterados."},
        {"a load in transit saved with its own order", emTransito.get(), "701", ""},
        {"an order of a registered load", &nova, "709,703", ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        ConferirRecusa(
            NomeBanco,
            [&] { caso.Carga->Salvar(1, 1, 1, DataPacket(), DataPacket(), DataPacket(), Saidas(caso.Saidas), historico); },
            caso.Esperado);
        CONSERVADO();
    }
    EXPECT_EQ(nova.Codigo(), 4);
    EXPECT_EQ(Texto("select string_agg(format('%s=%s', cdSaida, coalesce(cdCarga, 0)), ' ' order by cdSaida) from tbSaida"),
              "701=1 702=2 703=4 709=4");
    EXPECT_EQ(Texto("select string_agg(format('%s:%s', cdCarga, cdVolume), ' ' order by cdCarga, cdVolume) "
                    "from tbCargaConferencia"),
              "2:7021")
        << "the scan of the taken order's volume left with it";
    EXPECT_TRUE(LerLog().contains("[WARN] [TCarga] Pedido 703 retirado da Carga 3, ainda não conferida nem carregada, "
                                  "para a Carga 4.\r\n"));

    // every load goes on from where it stood
    for (const qint64 volume : {7031, 7091})
        nova.CarregarVolume(volume, historico);
    nova.RegistrarConferencia(5, historico);
    nova.RegistrarSaida(historico);
    emTransito->RegistrarEntrega(emTransito->ListarClientesRegistroEntrega(), historico);
    EXPECT_EQ(Volumes(), "7011=10 7012=10 7021=7 7031=9 7091=9");
    CONSERVADO();
}
