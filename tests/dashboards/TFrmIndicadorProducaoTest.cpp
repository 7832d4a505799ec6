// The production indicator: its calculations, the fill of sectors, tiles, rate, arrow and
// forecast, the "Finalizado" rule, and, against the real PostgreSQL, a day of production, an
// outage and the recovery; also the menu entries of the three production screens.
#include "dashboards/TFrmIndicadorProducao.h"

#include "TPainelTeste.h"
#include "dashboards/TFrmPainelEntrada.h"
#include "dashboards/TFrmPainelProducao.h"
#include "foundation/text/TRelogio.h"
#include "shell/TAreaMdi.h"
#include "shell/TfrmAguarde.h"
#include "shell/TfrmPrincipal.h"
#include "shell/uCores.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>

// Lets GoogleTest print a QString as quoted text in failure messages; GoogleTest finds it by name
// lookup, and nothing here calls it, hence [[maybe_unused]].
[[maybe_unused]] static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Wednesday 12/03/2025. Order 1201 (in dispatch): volumes loaded (1000 units of product 10,
// sector Genéricos) and in the dispatch area (500 of product 20, Perfumaria), checked at 08:00
// and 10:30. Order 1202 (in progress): 600 units of product 10 picked and 300 of product 30
// (Refrigerados) in checking, 400 asked. Order 1203 cancelled. Earlier Wednesdays: 2000 units
// in 4 hours on the 5th, 1400 in 2 hours on 26/02.
const char* const Dia = R"(
insert into tbEnderecoSetor (cdEnderecoSetor, nmEnderecoSetor, cdProdutoControle) values
  (1, 'Genéricos', 1), (2, 'Perfumaria', 2), (3, 'Refrigerados', 1);
insert into tbEndereco (cdEndereco, nmEndereco, cdEnderecoSetor, cdEnderecoTipo) values
  (1, '010101001', 1, 1), (2, '020101001', 2, 1), (3, '030101001', 3, 1);
insert into tbProduto (cdProduto, nmProduto, Embalagem, cdEndereco) values
  (10, 'DIPIRONA', 10, 1), (20, 'SHAMPOO', 1, 2), (30, 'INSULINA', 1, 3);
insert into tbLote (cdLote, cdProduto, nmLote) values (110, 10, 'L10'), (120, 20, 'L20'), (130, 30, 'L30');
insert into tbCaixaTipo (cdCaixaTipo, nmCaixaTipo) values (1, 'Caixa Plástica');
insert into tbRota (cdRota, nmRota, cdRotaStatus) values (1, 'NORTE', 1);
insert into tbCliente (cdCliente, nmCliente, cdRota) values (1, 'FARMÁCIA UM', 1);
insert into tbSaida (cdSaida, dtSaida, nrDocumento, cdSaidaTipo, cdSaidaStatus, cdCliente) values
  (1201, '2025-03-12', 'PV1201', 1, 4, 1), (1202, '2025-03-12', 'PV1202', 1, 3, 1), (1203, '2025-03-12', 'PV1203', 1, 6, 1),
  (1101, '2025-03-05', 'PV1101', 1, 5, 1), (1001, '2025-02-26', 'PV1001', 1, 5, 1);
insert into tbSaidaProduto (cdSaida, cdProduto, qtSolicitada) values
  (1201, 10, 1000), (1201, 20, 500), (1202, 10, 600), (1202, 30, 400), (1203, 10, 50), (1101, 10, 2000), (1001, 10, 1400);
insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) values
  (12011, 1201, 1, 0, 8), (12012, 1201, 2, 1, 7), (12021, 1202, 1, 1, 4), (12022, 1202, 2, 1, 5), (12031, 1203, 1, 1, 11),
  (11011, 1101, 1, 1, 10), (11012, 1101, 2, 1, 10), (10011, 1001, 1, 1, 10), (10012, 1001, 2, 1, 10);
insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada, qtAtendida) values
  (12011, 10, 1000, 1000), (12012, 20, 500, 500), (12021, 10, 600, 600), (12022, 30, 300, 300), (12031, 10, 50, 0),
  (11011, 10, 1000, 1000), (11012, 10, 1000, 1000), (10011, 10, 700, 700), (10012, 10, 700, 700);
insert into tbSaidaVolumeLote (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtAtendida) values
  (12011, 110, 4, 1, 1000, 1000), (12012, 120, 4, 2, 500, 500), (12021, 110, 4, 1, 600, 600), (12022, 130, 4, 3, 300, 300),
  (12031, 110, 4, 1, 50, 0), (11011, 110, 4, 1, 1000, 1000), (11012, 110, 4, 1, 1000, 1000),
  (10011, 110, 4, 1, 700, 700), (10012, 110, 4, 1, 700, 700);
insert into tbSaidaVolumeHistorico (cdVolume, cdVolumeStatus, cdUsuario, DataHora) values
  (12011, 6, 1, '2025-03-12 08:00'), (12012, 6, 1, '2025-03-12 10:30'), (12021, 4, 1, '2025-03-12 09:00'),
  (12022, 5, 1, '2025-03-12 09:30'),
  (11011, 6, 1, '2025-03-05 08:00'), (11012, 6, 1, '2025-03-05 12:00'),
  (10011, 6, 1, '2025-02-26 08:00'), (10012, 6, 1, '2025-02-26 10:00');
)";

// Builds a data packet from field definitions and rows; each row's values are taken in the order
// of campos.
DataPacket Pacote(const QList<TCampoDef>& campos, const QList<QVariantList>& linhas)
{
    DataPacket::Construtor c(campos);
    for (const QVariantList& l : linhas)
        c.AdicionarLinha(l);
    return c.Concluir();
}

// Shorthand for an integer field with the given Latin-1 name.
TCampoDef Inteiro(const char* nome) { return TCampoDef{QString::fromLatin1(nome), TTipoCampo::ftInteger}; }

// Rows for the sector grid: sector code, name, units asked and units attended.
DataPacket Setores(const QList<QVariantList>& linhas)
{
    return Pacote({Inteiro("CdEnderecoSetor"), TCampoDef{QStringLiteral("NmEnderecoSetor"), TTipoCampo::ftString},
                   Inteiro("QtSolicitada"), Inteiro("QtAtendida")},
                  linhas);
}

// Exclusions keyed by sector code, with units not printed and units missing in total; a code
// without a sector row is left out, as the first fill shows with code 9.
DataPacket Exclusoes(const QList<QVariantList>& linhas)
{
    return Pacote({Inteiro("CdEnderecoSetor"), Inteiro("QtNaoImpressa"), Inteiro("QtFaltaTotal")}, linhas);
}

// One row of the day's volumes: total, extra, cancelled, printed, picking, picked, checking,
// checked, dispatch area, loaded, in transit, delivered, orders not processed.
DataPacket Volumes(const QList<QVariantList>& linhas)
{
    // The field order must match the row layout described above, since Pacote takes values by
    // position.
    QList<TCampoDef> campos;
    for (const char* n : {"Volumes", "VolExtra", "Cancelados", "Impressos", "EmSeparacao", "Separados", "EmConferencia",
                          "Conferidos", "EmExpedicao", "Carregados", "EmTransito", "Entregues", "PedNaoProc"})
        campos << Inteiro(n);
    return Pacote(campos, linhas);
}

// Worked time by day: the day, the time worked, units produced, units pending and the moment
// production ended.
DataPacket Tempos(const QList<QVariantList>& linhas)
{
    return Pacote({TCampoDef{QStringLiteral("Data"), TTipoCampo::ftDateTime}, TCampoDef{QStringLiteral("Tempo"), TTipoCampo::ftTime},
                   Inteiro("PrdAtendida"), Inteiro("PrdPend"), TCampoDef{QStringLiteral("FinalProd"), TTipoCampo::ftDateTime}},
                  linhas);
}

// Every moment in these tests falls in March 2025; day 12 is the fixture's Wednesday.
QDateTime Momento(int dia, int hora, int minuto = 0) { return QDateTime(QDate(2025, 3, dia), QTime(hora, minuto)); }

// Fixture for the production indicator: the base panel test supplies the database, session and log
// helpers; Dia is seeded on top, and the clock returns Agora, which tests move to simulate time
// passing.
class TFrmIndicadorProducaoTest : public TPainelTeste {
protected:
    void SetUp() override
    {
        TPainelTeste::SetUp();
        ExecutarNoServidor(NomeBanco, Dia);
        Agora = Momento(12, 14);
        // The lambda reads Agora through this, so later assignments to Agora change what the
        // window sees as now without resetting the source.
        TRelogio::DefinirFonte([this] { return Agora; });
        CriarDmPrincipal();
    }
    // Opening already runs the first search, so tests read the grid right after this call.
    void Abrir() { Janela = TfrmPadrao::Criar<TFrmIndicadorProducao>(Sessao); }
    QString Linha(int l) const
    {
        QStringList r;
        // Only columns 1 to 6 are read; a cell without an item reads as an empty string, so
        // missing exclusions show up as "||".
        for (int c = 1; c < 7; ++c)
            r << (Janela->AdvStringGrid2->item(l, c) ? Janela->AdvStringGrid2->item(l, c)->text() : QString());
        return r.join('|');
    }
    QString Tiles() const
    {
        QStringList r;
        // The nine tiles in order: demand, cancelled, extra, total volumes, printed, picking,
        // checking, produced, not processed.
        for (QLabel* l : {Janela->LblDemanda, Janela->LblCancelado, Janela->LblExtra, Janela->LblTotalVolume,
                          Janela->LblImpresso, Janela->LblSeparacao, Janela->LblConferencia, Janela->LblProd,
                          Janela->LblNProcessado})
            r << l->text();
        return r.join('|');
    }
    QString Totais() const
    {
        // Grid totals: asked, attended, not printed, excluded and efficiency.
        return QStringList{Janela->LblTotDem->text(), Janela->LblTotPro->text(), Janela->LblTotNImp->text(),
                           Janela->LblTotExc->text(), Janela->LblTotEfi->text()}
            .join('|');
    }
    QDateTime Agora;
    QPointer<TFrmIndicadorProducao> Janela;
};

} // namespace

TEST_F(TFrmIndicadorProducaoTest, RateForecastAndFinishedRule)
{
    const struct {
        const char* tempo;
        double horas;
    } tempos[] = {{"02:30:00", 2.5}, {"00:00:00", 0}, {"1x:30:00", 0.5}, {"", 0}, {"10:00:36", 10.01}};
    // hh:mm:ss is read as hours: 02:30:00 is 2.5; an unreadable hour part counts as zero while its
    // minutes still count, so "1x:30:00" is 0.5; 10:00:36 adds 36/3600 = 0.01.
    for (const auto& t : tempos)
        EXPECT_DOUBLE_EQ(TFrmIndicadorProducao::HorasDoTempo(t.tempo), t.horas) << t.tempo;

    // Units per hour are truncated, so 7 / 3 = 2.33 gives 2, and zero hours gives 0 instead of
    // dividing by zero.
    EXPECT_EQ(TFrmIndicadorProducao::UnidadesPorHora(1500, 2.5), 600);
    EXPECT_EQ(TFrmIndicadorProducao::UnidadesPorHora(7, 3), 2);
    EXPECT_EQ(TFrmIndicadorProducao::UnidadesPorHora(100, 0), 0);

    const struct {
        QTime agora;
        qint64 pendente, porHora;
        const char* previsao;
    } previsoes[] = {
        {QTime(14, 0), 900, 600, "15:30:00h"},  // 1.5 hours
        {QTime(14, 0), 175, 100, "15:45:00h"},  // 1.75 hours
        {QTime(14, 0), 30, 100, "14:18:00h"},   // 0.3 hours, not a second less
        {QTime(14, 0), 1, 7, "14:08:34h"},      // 514.28... seconds, cut
        {QTime(23, 0), 5000, 1000, "28:00:00h"}, // past midnight the hours go on
        {QTime(9, 10, 5), 0, 50, "09:10:05h"},
        {QTime(14, 0), 900, 0, ""},             // no rate, no forecast
    };
    // The forecast is now plus pending / per-hour hours, written as hh:mm:ss with the seconds
    // truncated and an "h" after them; zero pending gives now itself.
    for (const auto& p : previsoes)
        EXPECT_EQ(TFrmIndicadorProducao::PrevisaoTermino(p.agora, p.pendente, p.porHora), p.previsao)
            << p.pendente << "/" << p.porHora;

    const struct {
        qint64 volumes, cancelados, produzidos;
        bool finalizada;
    } finais[] = {
        {0, 0, 0, false},  // no order yet today
        {3, 3, 0, false},  // everything cancelled: nothing to produce
        {10, 2, 5, false}, // in progress
        {10, 2, 8, true},  // done
        {10, 2, 9, true},
    };
    // The cases fit one rule: production is finished once produced reaches volumes minus cancelled
    // and that difference is above zero, so with 10 − 2 = 8, 8 and 9 are finished and 5 is not.
    for (const auto& f : finais)
        EXPECT_EQ(TFrmIndicadorProducao::ProducaoFinalizada(f.volumes, f.cancelados, f.produzidos), f.finalizada)
            << f.volumes << "/" << f.cancelados << "/" << f.produzidos;
}

TEST_F(TFrmIndicadorProducaoTest, SectorsTilesRateAndArrowFromTheRows)
{
    Abrir();
    ASSERT_TRUE(Janela);
    // In the order of Volumes(): 40 total, 3 extra, 2 cancelled, 4 printed, 5 picking, 6 picked, 7
    // checking, 8 checked, 2 in the dispatch area, 3 loaded, 1 in transit, 1 delivered, 1 order
    // not processed.
    const DataPacket volumes = Volumes({{40, 3, 2, 4, 5, 6, 7, 8, 2, 3, 1, 1, 1}});
    // today 2:30 worked, 1500 produced; the same weekday earlier: 4 h for 2000 (500 an hour)
    // and 2 h for 1400 (700): 600 on average, today's rate too
    const DataPacket tempos = Tempos({{Momento(12, 0), QTime(2, 30), 1500, 900, Momento(12, 10, 30)},
                                      {Momento(5, 0), QTime(4, 0), 2000, 0, Momento(5, 18)},
                                      {QDateTime(QDate(2025, 2, 26), QTime()), QTime(2, 0), 1400, 0, Momento(5, 18)}});
    // Preencher fills everything from the four packets without reading the database, so these
    // figures do not depend on Dia.
    Janela->Preencher(Setores({{1, "Genéricos", 1650, 1000}, {2, "Perfumaria", 0, 0}, {3, "Refrigerados", 400, 500}}),
                      Exclusoes({{1, 1234, 650}, {3, 0, 500}, {9, 77, 77}}), volumes, tempos);
    ASSERT_EQ(Janela->AdvStringGrid2->rowCount(), 3);
    // The share is attended over asked, with a dot for thousands: 1000 / 1650 = 60,61%;
    // Refrigerados has 500 / 400 = 125,00%, so over-attendance is not capped.
    EXPECT_EQ(Linha(0), QStringLiteral("Genéricos|1.650|1.000|1.234|650|60,61%"));
    EXPECT_EQ(Linha(1), "Perfumaria|0|0|||0%"); // nothing asked; no exclusions row
    EXPECT_EQ(Linha(2), "Refrigerados|400|500||500|125,00%");
    // Cell colours are given as BGR-ordered values and converted by CorBGR; the totals that follow
    // are 1650 + 400 = 2050 asked, 1000 + 500 = 1500 attended, 650 + 500 = 1150 excluded, and 1500
    // / 2050 = 73,17%.
    EXPECT_EQ(Janela->AdvStringGrid2->item(0, 1)->background().color(), CorBGR(0x00F7EFE1));
    EXPECT_EQ(Janela->AdvStringGrid2->item(1, 6)->background().color(), CorBGR(0x00FFF7DD));
    // the exclusions of a sector that is not among the rows are not counted
    EXPECT_EQ(Totais(), "2.050|1.500|1.234|1.150|73,17%");
    // made: 40 - 3 extra; total: 40 - 2 cancelled; picking 5 + 6; checking 7 + 8; produced 2 + 3 + 1 + 1
    EXPECT_EQ(Tiles(), "37|2|3|38|4|11|15|7|1");
    // Today's 1500 units over 2.5 hours give 600 an hour; HoraProd keeps the 2.5 and vPendente the
    // 900 pending units of today's row.
    EXPECT_EQ(Janela->LblMedProd->text(), "600");
    EXPECT_DOUBLE_EQ(Janela->HoraProd, 2.5);
    EXPECT_EQ(Janela->vPendente, 900);
    EXPECT_FALSE(Janela->ImgUp->isHidden()); // at the average of earlier weeks: up
    EXPECT_TRUE(Janela->ImgDown->isHidden());
    // 900 / 600 = 1.5 hours after 14:00; the forecast uses a 48-pixel font, while the finished
    // text uses 24 pixels.
    EXPECT_EQ(Janela->LblPrevTermino->text(), "15:30:00h");
    EXPECT_EQ(Janela->LblPrevTermino->font().pixelSize(), 48);
    EXPECT_FALSE(Janela->Finalizado());

    // a slower day than the earlier weeks: the down arrow; a refill with fewer sectors
    // leaves no row of the fill before
    Janela->Preencher(Setores({{3, "Refrigerados", 400, 100}}), Exclusoes({}), volumes,
                      Tempos({{Momento(12, 0), QTime(2, 0), 100, 50, Momento(12, 10)},
                              {Momento(5, 0), QTime(4, 0), 2000, 0, Momento(5, 18)}}));
    // The grid is cleared before the refill, so one sector gives exactly one row.
    ASSERT_EQ(Janela->AdvStringGrid2->rowCount(), 1);
    EXPECT_EQ(Linha(0), "Refrigerados|400|100|||25,00%");
    // 100 units in 2 hours is 50 an hour, below the 500 of the earlier Wednesday, so the arrow
    // points down; 100 of 400 is 25,00%.
    EXPECT_EQ(Janela->LblMedProd->text(), "50");
    EXPECT_FALSE(Janela->ImgDown->isHidden());
    EXPECT_TRUE(Janela->ImgUp->isHidden());
    EXPECT_EQ(Totais(), "400|100|0|0|25,00%");

    // early in the day, before today's first check: no worked time yet, whatever earlier
    // weeks say
    Janela->Preencher(Setores({}), Exclusoes({}), Volumes({}), Tempos({{Momento(5, 0), QTime(4, 0), 2000, 0, Momento(5, 18)}}));
    // Without a row for today no hours are worked, so the rate is 0 and no forecast is made; the
    // empty Volumes packet leaves every tile at 0.
    EXPECT_EQ(Janela->LblMedProd->text(), "0");
    EXPECT_EQ(Janela->HoraProd, 0.0);
    EXPECT_EQ(Janela->LblPrevTermino->text(), QStringLiteral("Sem Previsão..."));
    EXPECT_EQ(Totais(), "0|0|0|0|0%");
    EXPECT_EQ(Tiles(), "0|0|0|0|0|0|0|0|0");
    EXPECT_FALSE(Janela->Finalizado()); // no orders yet is not finished
}

TEST_F(TFrmIndicadorProducaoTest, ADayOfProductionFromTheDatabase)
{
    Abrir();
    ASSERT_TRUE(Janela);
    EXPECT_TRUE(Caixas.isEmpty());
    EXPECT_EQ(Janela->vgAtalhos(), TAtalhos(aPesquisar));
    // From Dia: Genéricos is asked 1000 + 600 + 50 by orders 1201, 1202 and the cancelled 1203,
    // but only order 1201's loaded 1000 count as attended, and Refrigerados' 300 in checking do
    // not.
    ASSERT_EQ(Janela->AdvStringGrid2->rowCount(), 3);
    EXPECT_EQ(Linha(0).section('|', 0, 2), QStringLiteral("Genéricos|1.650|1.000"));
    EXPECT_EQ(Linha(1).section('|', 0, 2), "Perfumaria|500|500");
    EXPECT_EQ(Linha(2).section('|', 0, 2), "Refrigerados|400|0");
    // The 1500 units are order 1201's two volumes, checked at 08:00 and 10:30.
    EXPECT_EQ(Janela->LblMedProd->text(), "600"); // 1500 units in 2:30
    EXPECT_FALSE(Janela->ImgUp->isHidden());      // earlier Wednesdays: 500 and 700
    // 900 pending / 600 an hour after 14:00 gives 15:30:00h.
    EXPECT_EQ(Janela->LblPrevTermino->text(), "15:30:00h");
    // 5 volumes, 1 cancelled, 1 extra (in checking without having been printed); 1 picked,
    // 1 in checking; 2 produced
    EXPECT_EQ(Tiles(), "4|1|1|4|0|1|1|2|0");
    // The last update shows the frozen 14:00, the updating label is hidden and the one-minute
    // timer is running.
    EXPECT_EQ(Janela->LblUltAtualizacao->text(), QStringLiteral("Última atualização: 14:00h"));
    EXPECT_TRUE(Janela->LblAtualizando->isHidden());
    EXPECT_FALSE(Janela->Desatualizado());
    EXPECT_TRUE(Janela->Timer2->isActive());
    EXPECT_EQ(Janela->Timer2->interval(), 60000);

    // the rest checked and loaded by 11:30: finished, no further timed refresh
    ExecutarNoServidor(NomeBanco, R"(
update tbSaidaVolume set cdVolumeStatus = 8 where cdVolume in (12021, 12022);
insert into tbSaidaVolumeHistorico (cdVolume, cdVolumeStatus, cdUsuario, DataHora) values
  (12021, 6, 1, '2025-03-12 11:00'), (12022, 6, 1, '2025-03-12 11:10'), (12022, 8, 1, '2025-03-12 11:30');
)");
    // The clock moves a minute for this tick; the last volume loaded at 11:30 gives the finished
    // time.
    Agora = Momento(12, 14, 1);
    Janela->Timer2Timer();
    EXPECT_EQ(Janela->LblPrevTermino->text(), "Finalizado 11:30");
    EXPECT_EQ(Janela->LblPrevTermino->font().pixelSize(), 24);
    EXPECT_TRUE(Janela->Finalizado());
    // Once production is finished the timer stops, so no further timed refresh reads the database.
    EXPECT_FALSE(Janela->Timer2->isActive());
    // a search the user starts still runs
    Agora = Momento(12, 14, 5);
    // A search started by hand still refreshes and updates the label to 14:05, but it does not
    // restart the timer.
    Janela->Pesquisar();
    EXPECT_EQ(Janela->LblUltAtualizacao->text(), QStringLiteral("Última atualização: 14:05h"));
    EXPECT_FALSE(Janela->Timer2->isActive());

    // another day without orders yet keeps refreshing
    Agora = Momento(19, 6);
    // On 19/03 at 06:00 there are no orders, so production is not finished and the timer starts
    // again.
    Janela->Pesquisar();
    EXPECT_FALSE(Janela->Finalizado());
    EXPECT_EQ(Janela->LblPrevTermino->text(), QStringLiteral("Sem Previsão..."));
    EXPECT_EQ(Janela->AdvStringGrid2->rowCount(), 0);
    EXPECT_TRUE(Janela->Timer2->isActive());
}

TEST_F(TFrmIndicadorProducaoTest, WithoutTheDatabaseItKeepsItsFiguresMarksThemStaleAndRecovers)
{
    Abrir();
    const QString tiles = Tiles();
    const QString linha = Linha(0);
    // From here the database is unavailable; each tick below also moves the clock on by one
    // minute.
    DerrubarBanco(true);
    for (int intervalo = 1; intervalo <= 3; ++intervalo) {
        Agora = Momento(12, 14, intervalo);
        const int erros = LinhasErro();
        // Each tick logs exactly one error line, keeps the last figures on screen and marks them
        // stale with the 14:00 of the last good update, while the timer keeps running.
        Janela->Timer2Timer();
        EXPECT_EQ(LinhasErro(), erros + 1) << "one line per interval";
        EXPECT_EQ(Tiles(), tiles);
        EXPECT_EQ(Linha(0), linha);
        EXPECT_TRUE(Janela->Desatualizado());
        EXPECT_TRUE(Janela->LblDesatualizado->text().contains("14:00h"));
        EXPECT_TRUE(Janela->LblAtualizando->isHidden());
        EXPECT_TRUE(Janela->Timer2->isActive());
        EXPECT_EQ(Janela->LblUltAtualizacao->text(), QStringLiteral("Última atualização: 14:00h"));
    }
    EXPECT_TRUE(Caixas.isEmpty()) << "a timed refresh shows no box";
    EXPECT_EQ(TfrmAguarde::Pedidos(), 0);

    // volume 12021 was checked and loaded meanwhile
    DerrubarBanco(false);
    // While the database was away, volume 12021 became loaded; the first tick after recovery reads
    // this, raising produced from 2 to 3, and clears the stale mark.
    ExecutarNoServidor(NomeBanco, "update tbSaidaVolume set cdVolumeStatus = 8 where cdVolume = 12021");
    Agora = Momento(12, 14, 4);
    const int erros = LinhasErro();
    Janela->Timer2Timer();
    // The recovered tick adds no error line and sets the last update to its own time, 14:04.
    EXPECT_EQ(LinhasErro(), erros);
    EXPECT_EQ(Janela->LblProd->text(), "3");
    EXPECT_FALSE(Janela->Desatualizado());
    EXPECT_EQ(Janela->LblUltAtualizacao->text(), QStringLiteral("Última atualização: 14:04h"));
    EXPECT_TRUE(Janela->Timer2->isActive());
}

TEST_F(TFrmIndicadorProducaoTest, OpenedWithoutTheDatabaseItShowsTheErrorAndKeepsTrying)
{
    DerrubarBanco(true);
    Abrir();
    ASSERT_TRUE(Janela);
    // Unlike a timed refresh, the failure on opening shows one message box; the window still
    // opens, marked stale, with its timer running.
    EXPECT_EQ(Caixas.size(), 1);
    EXPECT_TRUE(Janela->Desatualizado());
    EXPECT_TRUE(Janela->Timer2->isActive());
    EXPECT_EQ(TfrmAguarde::Pedidos(), 0);
    DerrubarBanco(false);
    // The next tick recovers without a new box: the count stays at 1 and the rate is Dia's 600.
    Janela->Timer2Timer();
    EXPECT_FALSE(Janela->Desatualizado());
    EXPECT_EQ(Janela->LblMedProd->text(), "600");
    EXPECT_EQ(Caixas.size(), 1);
}

TEST_F(TFrmIndicadorProducaoTest, TheMenuEntriesOpenEachScreenOnceInItsKindOfWindow)
{
    // A real main window at full-HD size with the login step turned off, so its menu entries can
    // be triggered directly.
    auto* principal = new TfrmPrincipal(nullptr);
    principal->DefinirLoginAoMostrar(false);
    principal->setGeometry(0, 0, 1920, 1080);
    principal->show();
    const struct {
        const char *classe, *texto;
    } entradas[] = {{"TFrmPainelEntrada", "Painel Recebimento"},
                    {"TFrmPainelProducao", "Indicadores Produção"},
                    {"TFrmIndicadorProducao", "Painel de Produção"}};
    for (const auto& e : entradas) {
        QAction* item = principal->ItemMenu(QString::fromLatin1(e.classe));
        ASSERT_NE(item, nullptr) << e.classe;
        EXPECT_TRUE(item->isEnabled()) << e.classe;
        EXPECT_EQ(item->text(), QString::fromUtf8(e.texto));
        // Each entry is triggered twice, to check that a second trigger does not open a second
        // screen.
        item->trigger();
        item->trigger();
    }
    const QWidgetList janelas = QApplication::topLevelWidgets();
    // Each panel opens once as a top-level window, while the indicator opens inside the MDI area
    // instead.
    EXPECT_EQ(std::count_if(janelas.begin(), janelas.end(), [](QWidget* w) { return qobject_cast<TFrmPainelEntrada*>(w); }), 1);
    EXPECT_EQ(std::count_if(janelas.begin(), janelas.end(), [](QWidget* w) { return qobject_cast<TFrmPainelProducao*>(w); }), 1);
    ASSERT_NE(FrmPainelEntrada, nullptr);
    EXPECT_TRUE(FrmPainelEntrada->isWindow());
    EXPECT_TRUE(FrmPainelProducao->windowFlags().testFlag(Qt::FramelessWindowHint));
    ASSERT_NE(FrmIndicadorProducao, nullptr);
    // After two triggers there is a single MDI child, and it is maximized and frameless.
    EXPECT_EQ(principal->AreaMdi()->subWindowList().size(), 1);
    auto* moldura = qobject_cast<QMdiSubWindow*>(FrmIndicadorProducao->parentWidget());
    ASSERT_NE(moldura, nullptr);
    EXPECT_TRUE(moldura->isMaximized());
    EXPECT_TRUE(moldura->windowFlags().testFlag(Qt::FramelessWindowHint));

    // the indicator as it shows inside the main window
    FrmPainelEntrada->close();
    FrmPainelProducao->close();
    // Processing events lets the two closes take effect before the picture is taken.
    QCoreApplication::processEvents();
    Fotografar(principal, QStringLiteral("TFrmIndicadorProducao"));
    // under the program's style sheet the indicator keeps its blue (the style's child windows
    // are light grey): the corners around the centred block
    const QImage foto = FrmIndicadorProducao->grab().toImage();
    // Three corners, 3 to 4 pixels in, lie outside the centred block, so they show the window's
    // own background colour.
    for (const QPoint p : {QPoint(3, 3), QPoint(foto.width() - 4, 3), QPoint(3, foto.height() - 4)})
        EXPECT_EQ(foto.pixelColor(p), QColor(0, 128, 192)) << p.x() << "," << p.y();
    // and the forecast its red
    const QImage previsao = FrmIndicadorProducao->LblPrevTermino->grab().toImage();
    int vermelhos = 0;
    for (int y = 0; y < previsao.height(); ++y)
        for (int x = 0; x < previsao.width(); ++x) {
            const QColor c = previsao.pixelColor(x, y);
            // A pixel counts as red when its red channel is above 200 and its green and blue are
            // below 60; more than 100 such pixels means the forecast text is drawn in red.
            vermelhos += c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    EXPECT_GT(vermelhos, 100) << qPrintable(FrmIndicadorProducao->LblPrevTermino->text());
}
