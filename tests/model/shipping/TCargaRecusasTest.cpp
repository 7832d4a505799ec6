// What a load refuses before it writes: dock scans of a volume that does not exist or of an
// order that is not on the load (its own load could then never scan it), and a save choosing an
// order code that names no order. A volume already scanned elsewhere keeps its "já foi"
// refusal, and the scans and saves around the refusals go through.
#include "TSaidaTeste.h"

#include "foundation/data/TdmPrincipal.h"
#include "foundation/text/uDataHora.h"
#include "model/shipping/TCarga.h"
#include "support/TAssinaturaTabelas.h"

#include <functional>

namespace {
// Choices of a load as a screen passes them: Ativo 1 for the chosen rows.
DataPacket Escolha(const QString& campo, const QString& linhas)
{
    return dmPrincipal->GetDataSet(QStringLiteral("select Ativo as \"Ativo\", Codigo as \"%1\" from (values %2) v (Ativo, Codigo)")
                                       .arg(campo, linhas))
        ->Data();
}
} // namespace

// Load 1 carries order 701 (volume 7011); load 2 carries order 702 (volume 7021), whose volume
// 7022 was scanned on load 2 already; order 709 (volume 7091) is on no load.
class TCargaRecusasTest : public TSaidaTeste {
protected:
    void SetUp() override
    {
        TSaidaTeste::SetUp();
        Sql(R"(
insert into tbCarga (cdCarga, cdCargaStatus, cdRota, cdMotorista, cdCaminhao, dtInicial, dtFinal) values
  (1, 1, 1, 1, 1, '2026-03-01', '2026-03-02'), (2, 2, 1, 1, 1, '2026-03-01', '2026-03-02');
insert into tbSaida (cdSaida, dtSaida, nrDocumento, cdSaidaTipo, cdSaidaStatus, cdCliente, cdCarga) values
  (701, '2026-03-02', 'PV701', 1, 4, 5, 1), (702, '2026-03-02', 'PV702', 1, 4, 57, 2), (709, '2026-03-02', 'PV709', 1, 4, 10, null);
insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) values
  (7011, 701, 1, 0, 7), (7021, 702, 1, 0, 7), (7022, 702, 2, 0, 7), (7091, 709, 1, 0, 7);
insert into tbCargaConferencia (cdCarga, cdVolume) values (2, 7022);)");
    }
};

TEST_F(TCargaRecusasTest, ScansAndSavesRefuseWhatIsNotTheLoads)
{
    const struct {
        const char* Nome;
        std::function<void(TCarga&, THistorico&)> Operacao;
        QString Esperado; // "" = done
    } casos[] = {
        {"checking scan of a volume that does not exist", [](TCarga& c, THistorico& h) { c.ConferirVolume(9999, h); },
         "[TCarga] Código do Volume não encontrado!\rCódigo informado: 9999"},
        {"loading scan of a volume that does not exist", [](TCarga& c, THistorico& h) { c.CarregarVolume(9999, h); },
         "[TCarga] Código do Volume não encontrado!\rCódigo informado: 9999"},
        {"checking scan of another load's order", [](TCarga& c, THistorico& h) { c.ConferirVolume(7021, h); },
         "[TCarga] Operação inválida!\rO Volume 7021 é da Saída 702, que não faz parte desta Carga."},
        {"loading scan of an order on no load", [](TCarga& c, THistorico& h) { c.CarregarVolume(7091, h); },
         "[TCarga] Operação inválida!\rO Volume 7091 é da Saída 709, que não faz parte desta Carga."},
        {"a volume scanned on another load", [](TCarga& c, THistorico& h) { c.ConferirVolume(7022, h); },
         "[TCarga] O Volume informado já foi conferido!"},
        {"checking scan of the load's own volume", [](TCarga& c, THistorico& h) { c.ConferirVolume(7011, h); }, ""},
        {"save choosing an order that does not exist",
         [](TCarga& c, THistorico& h) {
             c.Salvar(1, 1, 1, DataPacket(), DataPacket(), DataPacket(),
                      Escolha("cdSaida", "(1, 701::bigint), (1, 7777777), (1, 8888888)"), h);
         },
         "Código da Saída(7777777) não encontrado!"},
        {"save of the load's orders and one more",
         [](TCarga& c, THistorico& h) {
             c.Salvar(1, 1, 1, DataPacket(), DataPacket(), DataPacket(),
                      Escolha("cdSaida", "(1, 701::bigint), (1, 709), (0, 7777777)"), h);
         },
         ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        auto carga = TCarga::PegarCarga(1);
        carga->SetDataInicial(DataHoraParede(QDate(2026, 3, 1)));
        carga->SetDataFinal(DataHoraParede(QDate(2026, 3, 2)));
        ConferirRecusa(NomeBanco, [&] { caso.Operacao(*carga, historico); }, caso.Esperado);
    }
    EXPECT_EQ(Texto("select string_agg(format('%s:%s', cdCarga, cdVolume), ' ' order by cdCarga, cdVolume) "
                    "from tbCargaConferencia"),
              "1:7011 2:7022");
    EXPECT_EQ(Texto("select string_agg(format('%s=%s', cdSaida, coalesce(cdCarga, 0)), ' ' order by cdSaida) from tbSaida"),
              "701=1 702=2 709=1");
}
