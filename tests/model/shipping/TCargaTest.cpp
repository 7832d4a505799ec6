// Loads: reading a load with its status, figures and lazy route, driver and truck.
#include "TExpedicaoTeste.h"

#include "foundation/text/uDataHora.h"
#include "model/shipping/TCarga.h"

// Adds nothing to TExpedicaoTeste, so each test starts on a fresh database holding the fleet,
// routes and clients of Cadastros.
class TCargaTest : public TExpedicaoTeste {};

TEST_F(TCargaTest, ReadsALoadWithItsStatusAndFiguresOrRefusesAMissingOne)
{
    // Load 7 is in transit, has every figure filled in and uses route 2, driver 1 and truck 1 from
    // Cadastros. Load 8 has nulls in its route, driver, truck, departure moment and figures, so
    // the reads below show how each null comes back.
    ExecutarNoServidor(NomeBanco, R"(
insert into tbCarga (cdCarga, cdCargaStatus, cdRota, cdMotorista, cdCaminhao, dtInicial, dtFinal, dtExpedicao,
                     VolumeCaminhao, CapacidadeCaminhao, VolumeCarga, PesoCarga) values
  (7, 6, 2, 1, 1, '2026-03-01', '2026-03-02', '2026-03-02 18:30:05', 37800000, 5000000, 420000, 96000),
  (8, 1, null, null, null, '2026-03-03', '2026-03-03', null, null, null, null, null);)");
    auto c = TCarga::PegarCarga(7);
    EXPECT_EQ(c->Codigo(), 7);
    EXPECT_EQ(c->Status()->Codigo(), 6);
    EXPECT_EQ(c->Status()->Nome(), "Em Trânsito");
    EXPECT_EQ(c->DataInicial(), DataHoraParede(QDate(2026, 3, 1)));
    EXPECT_EQ(c->DataFinal(), DataHoraParede(QDate(2026, 3, 2)));
    EXPECT_EQ(c->DataExpedicao(), DataHoraParede(QDate(2026, 3, 2), QTime(18, 30, 5)));
    EXPECT_EQ(c->VolumeCaminhao(), 37800000);
    EXPECT_EQ(c->CapacidadeCaminhao(), 5000000);
    EXPECT_EQ(c->VolumeCarga(), 420000);
    EXPECT_EQ(c->PesoCarga(), 96000);
    EXPECT_EQ(c->CodigoRota(), 2);
    EXPECT_EQ(c->Rota()->Nome(), "Rota Norte");
    EXPECT_EQ(c->Motorista()->Codigo(), 1);
    EXPECT_EQ(c->Caminhao()->Codigo(), 1);

    // a load before departure: no moment, figures 0, no route, driver nor truck
    auto nova = TCarga::PegarCarga(8);
    // A null departure moment reads as an invalid date-time, not as a zero moment.
    EXPECT_FALSE(nova->DataExpedicao().isValid());
    EXPECT_EQ(nova->VolumeCarga(), 0);
    EXPECT_EQ(nova->Rota(), nullptr);
    EXPECT_EQ(nova->Caminhao(), nullptr);

    // Load 99 does not exist. PegarCarga raises, and the log gets the same text at ERROR level,
    // tagged with the class and ending in CRLF.
    EXPECT_EQ(Erro([] { TCarga::PegarCarga(99); }), "Código da Carga não encontrado!");
    EXPECT_TRUE(LerLog().contains("[ERROR] [TCarga] Código da Carga não encontrado!\r\n"));
}
