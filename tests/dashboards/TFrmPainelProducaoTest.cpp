// The production wall panel: its daily rows and their rules, the efficiencies and their
// colours, the charts and their double-click layout, a change of year, and its behaviour
// while the database is out (against the real PostgreSQL), with a picture of the panel.
#include "dashboards/TFrmPainelProducao.h"

#include "TPainelTeste.h"
#include "foundation/data/TClientDataSet.h"
#include "foundation/data/TEntradaRetida.h"
#include "foundation/data/TdmPrincipal.h"
#include "foundation/entity/TPadrao.h"
#include "foundation/text/TRelogio.h"
#include "shell/TGuardaComando.h"
#include "shell/TfrmAguarde.h"
#include "shell/TfrmPrincipal.h"
#include "shell/uCores.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPointer>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QXYSeries>

#include <algorithm>

[[maybe_unused]] static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// March 2025: on each day d from the 1st to the 12th, 3 + d % 4 orders of two volumes each,
// asking 20 to 50 units of product 10 and 10 of product 20; finished up to the 11th (on days
// divisible by 3 the first order is cancelled), in progress on the 12th. Every fourth volume
// was served 2 units short; every seventh volume reached checking without being processed
// (an extra volume).
const char* const Producao = R"(
insert into tbEnderecoSetor (cdEnderecoSetor, nmEnderecoSetor, cdProdutoControle) values (1, 'Genéricos', 1), (2, 'Perfumaria', 2);
insert into tbEndereco (cdEndereco, nmEndereco, cdEnderecoSetor, cdEnderecoTipo) values (1, '010101001', 1, 1), (2, '020101001', 2, 1);
insert into tbProduto (cdProduto, nmProduto, Embalagem, cdEndereco) values (10, 'DIPIRONA', 10, 1), (20, 'SHAMPOO', 1, 2);
insert into tbLote (cdLote, cdProduto, nmLote) values (110, 10, 'L10'), (120, 20, 'L20');
insert into tbCaixaTipo (cdCaixaTipo, nmCaixaTipo) values (1, 'Caixa Plástica');
insert into tbRota (cdRota, nmRota, cdRotaStatus) values (1, 'NORTE', 1);
insert into tbCliente (cdCliente, nmCliente, cdRota) values (1, 'FARMÁCIA UM', 1);
insert into tbParametro (cdParametro, nmParametro, vlParametro) values (901, 'saiEficienciaMinima', '80');
insert into tbSaida (cdSaida, dtSaida, nrDocumento, cdSaidaTipo, cdSaidaStatus, cdCliente)
select d * 100 + i, date '2025-03-01' + (d - 1), 'PV' || (d * 100 + i), 1,
       case when i = 1 and d % 3 = 0 then 6 when d < 12 then 5 else 3 end, 1
from generate_series(1, 12) d, generate_series(1, 3 + d % 4) i;
insert into tbSaidaProduto (cdSaida, cdProduto, qtSolicitada)
select cdSaida, 10, 20 + (cdSaida % 7) * 5 from tbSaida union all select cdSaida, 20, 10 from tbSaida;
insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus)
select cdSaida * 10 + v, cdSaida, v, 1, case cdSaidaStatus when 6 then 11 when 5 then 8 else 3 + v end
from tbSaida, generate_series(1, 2) v;
insert into tbSaidaVolumeLote (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtAtendida)
select Vlm.cdVolume, Sp.cdProduto + 100, 4, Sp.cdProduto / 10, Sp.qtSolicitada / 2,
       case when Vlm.cdVolumeStatus = 11 then 0 when Vlm.cdVolume % 4 = 0 then Sp.qtSolicitada / 2 - 2
            else Sp.qtSolicitada / 2 end
from tbSaidaVolume Vlm join tbSaidaProduto Sp on Sp.cdSaida = Vlm.cdSaida;
insert into tbSaidaVolumeHistorico (cdVolume, cdVolumeStatus, cdUsuario, DataHora)
select Vlm.cdVolume, s, 1, Sai.dtSaida + interval '6 hours' + s * interval '10 minutes'
from tbSaidaVolume Vlm join tbSaida Sai on Sai.cdSaida = Vlm.cdSaida, generate_series(1, 6) s
where s <= case when Vlm.cdVolumeStatus = 11 then 2 else least(Vlm.cdVolumeStatus, 6) end
  and not (s in (1, 2) and Vlm.cdVolume % 7 = 0);
)";

const QColor Verde(0, 128, 0);
const QColor Amarelo(255, 255, 0);
const QColor Vermelho(255, 0, 0);

DataPacket Pacote(const QStringList& nomes, const QList<QVariantList>& linhas)
{
    QList<TCampoDef> campos;
    for (const QString& n : nomes)
        campos.append(TCampoDef{n, TTipoCampo::ftInteger});
    DataPacket::Construtor c(campos);
    for (const QVariantList& l : linhas)
        c.AdicionarLinha(l);
    return c.Concluir();
}

class TFrmPainelProducaoTest : public TPainelTeste {
protected:
    void SetUp() override
    {
        TPainelTeste::SetUp();
        ExecutarNoServidor(NomeBanco, Producao);
        TRelogio::DefinirFonte([] { return QDateTime(QDate(2025, 3, 12), QTime(10, 0)); });
        CriarDmPrincipal();
    }
    void Abrir() { Janela = TfrmPadrao::Criar<TFrmPainelProducao>(Sessao); }
    // Fills the grid and charts from these rows, as a load does after reading them.
    void Preencher(const QList<QVariantList>& pedidos, const QList<QVariantList>& itens, const QList<QVariantList>& exclusoes)
    {
        Janela->cdsRelatorio->Data(
            Pacote({"Dia", "Pedido", "PedidoProd", "PedidoCanc", "Demanda", "Cancelados", "VolExtra"}, pedidos));
        Janela->CdsRelatorioItem->Data(Pacote({"Dia", "QtSolicitada", "qtAtendida", "vlMeta", "vlAceitavel"}, itens));
        Janela->CdsRelatorioExcl->Data(
            Pacote({"Dia", "qtFaltaAutomatica", "qtFaltaConferencia", "qtCancelada"}, exclusoes));
        Janela->PreencherPainelProducao();
    }
    // Rows 2 to 12 of a day's column.
    QString Dia(int dia) const
    {
        QStringList r;
        for (int l = 2; l <= 12; ++l)
            r << Janela->Celula(dia + 2, l);
        return r.join('|');
    }
    QString Grade() const
    {
        QStringList r;
        for (int c = 0; c < Janela->AdvStringGrid1->columnCount(); ++c)
            for (int l = 0; l < Janela->AdvStringGrid1->rowCount(); ++l)
                r << Janela->Celula(c, l) + "@" + Janela->CorCelula(c, l).name();
        return r.join(';');
    }
    QPointer<TFrmPainelProducao> Janela;
};

} // namespace

TEST_F(TFrmPainelProducaoTest, DailyRowsEfficienciesAndColours)
{
    Abrir();
    ASSERT_TRUE(Janela);
    // day, orders, produced, cancelled, volumes, volumes cancelled, extra
    Preencher({{3, 5, 3, 1, 10, 2, 3}, {4, 0, 0, 0, 0, 0, 0}, {5, 2, 0, 0, 2, 2, 0}, {7, 1, 1, 0, 1, 0, 0}},
              // day, demanded, produced, goal, acceptable (the last row's goals colour the month)
              {{3, 1000, 900, 80, 70}, {5, 500, 0, 80, 70}, {7, 0, 50, 80, 70}, {8, 400, 300, 80, 70}, {9, 100, 80, 80, 70}},
              // day, automatic, at checking, cancelled
              {{3, 2, 3, 4}, {5, 0, 0, 7}});
    // 10 volumes, 2 cancelled, 3 extra: 7 made, 8 for the day; exclusions 2 + 3 + 4
    EXPECT_EQ(Dia(3), "5|1|3|7|3|2|8|1000|9|900|90,00%");
    // nothing at all: nothing demanded, so no efficiency either (a day still to come)
    EXPECT_EQ(Dia(4), "--  |--  |--  |--  |--  |--  |--  ||||");
    // only cancelled volumes and only cancelled exclusions; demanded without production: 0%
    EXPECT_EQ(Dia(5), "2|--  |--  |2|--  |2|--  |500|--  |--  |0,00%");
    // produced without demand: blank as any day without demand, no division by nothing
    EXPECT_EQ(Dia(7).section('|', 7), "--  ||50|");
    // at the goal, between the acceptable level and the goal, below the acceptable level
    EXPECT_EQ(Dia(9).section('|', 10), "80,00%");
    const struct {
        int dia;
        QColor cor;
    } cores[] = {{3, Verde}, {9, Verde}, {8, Amarelo}, {5, Vermelho},
                 // no demand (rows of zeros, only production, no rows): the day's own background
                 {4, CorBGR(0x00FFF7DD)}, {7, CorBGR(0x00FFF7DD)}, {20, CorBGR(0x00FFF7DD)}};
    for (const auto& c : cores)
        EXPECT_EQ(Janela->CorCelula(c.dia + 2, 12), c.cor) << "dia " << c.dia;
    EXPECT_EQ(Janela->Celula(22, 12), ""); // a day without rows
    EXPECT_EQ(Janela->CorCelula(5, 2), CorBGR(0x00FFF7DD));  // even rows
    EXPECT_EQ(Janela->CorCelula(5, 3), CorBGR(0x00F7EFE1));  // odd rows

    // averages over the days counted, the month from the written averages
    const int media = Janela->vDias + 3;
    QStringList medias;
    for (int l = 2; l <= 11; ++l)
        medias << Janela->Celula(media, l);
    // orders: days 3, 5, 7 (8 / 3); cancelled orders the same days (1 / 3); extra volumes
    // through the cancelled ones below (3 / 3: day 7 by the made volume above it); demanded
    // on days 3, 5, 7, 8, 9 (day 7 by the volumes above it: 2000 / 5); produced on days 3,
    // 7, 8, 9 (1330 / 4 = 332.5, written 333)
    EXPECT_EQ(medias.join('|'), "3|0|1|3|1|2|2|400|2|333");
    EXPECT_EQ(Janela->Celula(media, 12), "83,25%"); // 333 * 100 / 400
    EXPECT_EQ(Janela->CorCelula(media, 12), Verde);

    // no demand in the whole month: the month's efficiency is 0
    Preencher({}, {{7, 0, 50, 80, 0}}, {});
    EXPECT_EQ(Janela->Celula(media, 12), "0,00%");
    EXPECT_EQ(Janela->CorCelula(media, 12), Amarelo); // 0 against acceptable 0, goal 80
    // and a cleared day keeps nothing of the fill before
    EXPECT_EQ(Dia(3), "||||||||||");
}

TEST_F(TFrmPainelProducaoTest, ChartsShowEachDayWithGapsAndTheirDoubleClickLayout)
{
    Abrir();
    Janela->resize(1600, 900);
    Janela->show();
    // the lines that show something, in the chart's order
    const auto linhasDesenhadas = [this] {
        QList<QLineSeries*> linhas;
        for (QAbstractSeries* s : Janela->grdRelatorio->chart()->series())
            if (auto* l = qobject_cast<QLineSeries*>(s); l && s->type() == QAbstractSeries::SeriesTypeLine && l->count() > 0)
                linhas << l;
        std::stable_sort(linhas.begin(), linhas.end(), [](QLineSeries* a, QLineSeries* b) {
            return a->name() == "Meta" && b->name() != "Meta";
        });
        return linhas;
    };
    const auto legendasVisiveis = [this] {
        QCoreApplication::processEvents(); // the legend lays its markers out
        QStringList legendas;
        for (QLegendMarker* m : Janela->grdRelatorio->chart()->legend()->markers())
            if (m->isVisible())
                legendas << m->label();
        return legendas;
    };
    // a fill with four runs of days first: the next one must not show its lines
    Preencher({}, {{1, 10, 10, 80, 80}, {3, 10, 10, 80, 80}, {5, 10, 10, 80, 80}, {7, 10, 10, 80, 80}}, {});
    ASSERT_EQ(linhasDesenhadas().size(), 8);
    // the 7th has nothing demanded yet: its goal is drawn, its efficiency is no point at 0
    Preencher({}, {{2, 100, 90, 80, 80}, {3, 200, 200, 80, 80}, {6, 50, 0, 80, 80}, {7, 0, 0, 80, 80}}, {});
    const QList<QLineSeries*> linhas = linhasDesenhadas();
    // two runs of days (2-3 and 6-7; 6 alone for the efficiency) for each of "Meta" and "Eficiência"
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas[0]->name(), "Meta");
    EXPECT_EQ(linhas[0]->points(), (QList<QPointF>{{1, 80}, {2, 80}}));
    EXPECT_EQ(linhas[1]->points(), (QList<QPointF>{{5, 80}, {6, 80}}));
    EXPECT_EQ(linhas[2]->name(), QStringLiteral("Eficiência"));
    EXPECT_EQ(linhas[2]->points(), (QList<QPointF>{{1, 90}, {2, 100}}));
    EXPECT_EQ(linhas[3]->points(), (QList<QPointF>{{5, 0}}));
    EXPECT_EQ(linhas[3]->pen().color(), QColor(0, 128, 0));
    EXPECT_EQ(legendasVisiveis(), (QStringList{"Meta", QStringLiteral("Eficiência")}));
    auto* barras = qobject_cast<QBarSeries*>(Janela->GrdRecebido->chart()->series().value(0));
    ASSERT_NE(barras, nullptr);
    ASSERT_EQ(barras->count(), 2);
    EXPECT_EQ(barras->barSets()[0]->label(), "Recebido");
    EXPECT_EQ(barras->barSets()[0]->count(), 31);
    EXPECT_EQ(barras->barSets()[0]->at(2), 200.0);
    EXPECT_EQ(barras->barSets()[1]->at(1), 90.0);
    EXPECT_EQ(barras->barSets()[1]->at(10), 0.0);
    // a day without rows: no line, no legend entry, empty columns
    Preencher({}, {}, {});
    EXPECT_TRUE(linhasDesenhadas().isEmpty());
    EXPECT_TRUE(legendasVisiveis().isEmpty());
    EXPECT_EQ(barras->barSets()[0]->at(2), 0.0);
    EXPECT_EQ(barras->barSets()[0]->count(), 31);
    Preencher({}, {{2, 100, 90, 80, 80}, {3, 200, 200, 80, 80}, {6, 50, 0, 80, 80}}, {});

    // a double-click on a caption gives its chart the space; a second one restores the layout
    Janela->DimensionarGraficos();
    const QRect linha = Janela->grdRelatorio->geometry();
    const QRect coluna = Janela->GrdRecebido->geometry();
    EXPECT_EQ(linha.height(), 190);
    EXPECT_EQ(coluna.top(), linha.bottom() + 11);
    QTest::mouseDClick(Janela->Panel1, Qt::LeftButton);
    EXPECT_TRUE(Janela->GrdRecebido->isHidden());
    EXPECT_TRUE(Janela->Panel2->isHidden());
    EXPECT_GT(Janela->grdRelatorio->height(), 190);
    QTest::mouseDClick(Janela->Panel1, Qt::LeftButton);
    EXPECT_EQ(Janela->grdRelatorio->geometry(), linha);
    EXPECT_EQ(Janela->GrdRecebido->geometry(), coluna);
    EXPECT_FALSE(Janela->GrdRecebido->isHidden());
    QTest::mouseDClick(Janela->Panel2, Qt::LeftButton);
    EXPECT_TRUE(Janela->grdRelatorio->isHidden());
    EXPECT_EQ(Janela->GrdRecebido->geometry().top(), Janela->AdvStringGrid1->geometry().bottom() + 1);
    QTest::mouseDClick(Janela->Panel2, Qt::LeftButton);
    EXPECT_EQ(Janela->GrdRecebido->geometry(), coluna);
    EXPECT_EQ(Janela->Panel1->toolTip(), QStringLiteral("Duplo click para ampliar o gráfico"));
}

TEST_F(TFrmPainelProducaoTest, ADifferentYearRebuildsTheSameMonth)
{
    Abrir();
    EXPECT_EQ(Janela->Mes(), 3);
    Janela->show();
    Janela->SpinEdit1->setValue(2024); // as the user does it
    EXPECT_EQ(Janela->Ano(), 2024);
    EXPECT_EQ(Janela->Mes(), 3);
    EXPECT_EQ(Janela->Celula(2, 1), "Mar/24");
    EXPECT_EQ(Janela->Celula(3, 1), "01-Sex");
    EXPECT_EQ(Janela->Celula(5, 2), QString()); // no rows in March 2024
    EXPECT_EQ(Janela->Celula(5, 12), QString());
    EXPECT_TRUE(Janela->Timer1->isActive());
}

TEST_F(TFrmPainelProducaoTest, LoadsTheMonthFromTheDatabase)
{
    Abrir();
    ASSERT_TRUE(Janela);
    EXPECT_EQ(Janela->Celula(1, 0), QStringLiteral("PAINEL VEXA - PAINEL DE PRODUÇÃO DIÁRIA"));
    EXPECT_EQ(Janela->AdvStringGrid1->rowCount(), 13);
    EXPECT_EQ(Janela->Celula(1, 1), "\r\rPEDIDOS");
    EXPECT_EQ(Janela->AdvStringGrid1->rowSpan(1, 1), 4);
    EXPECT_EQ(Janela->AdvStringGrid1->rowSpan(5, 1), 4);
    EXPECT_EQ(Janela->AdvStringGrid1->rowSpan(9, 1), 4);
    EXPECT_TRUE(Janela->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(Janela->JanelaFilha());
    // every day of the rows read is in the grid
    ASSERT_EQ(Janela->cdsRelatorio->RecordCount(), 12);
    for (int r = 0; r < 12; ++r) {
        const int dia = Janela->cdsRelatorio->CampoNaLinha(r, QStringLiteral("Dia")).AsInteger();
        EXPECT_EQ(Janela->Celula(dia + 2, 2), Janela->cdsRelatorio->CampoNaLinha(r, QStringLiteral("Pedido")).AsString());
        EXPECT_EQ(Janela->Celula(dia + 2, 6),
                  Janela->cdsRelatorio->CampoNaLinha(r, QStringLiteral("VolExtra")).AsInteger() > 0
                      ? Janela->cdsRelatorio->CampoNaLinha(r, QStringLiteral("VolExtra")).AsString()
                      : QStringLiteral("--  "));
    }
    EXPECT_EQ(Janela->Celula(5, 3), "1");  // the 3rd: one order cancelled
    EXPECT_EQ(Janela->Celula(5, 7), "2");  // ... and its two volumes
    EXPECT_TRUE(Janela->Timer1->isActive());
    EXPECT_EQ(Janela->Timer1->interval(), 60000);
    // a timed reload keeps the window painting while it waits for the database; a tick that
    // comes meanwhile must not run a second reload inside it
    const auto leituras = [this] { return LerLog().count(QStringLiteral("PeriodoMes(")); };
    const QString antes = Grade();
    int inicio = leituras();
    Janela->Timer1Timer();
    const int porRecarga = leituras() - inicio;
    ASSERT_GT(porRecarga, 0) << "the statements reach the log";
    QTimer::singleShot(0, Janela, [this] { Janela->Timer1Timer(); });
    inicio = leituras();
    Janela->Timer1Timer();
    EXPECT_EQ(leituras() - inicio, porRecarga);
    EXPECT_EQ(Grade(), antes);
    EXPECT_TRUE(Caixas.isEmpty());
    // a panel refreshed every minute for days: the charts' drawings do not pile up, even where
    // no event loop runs between the refreshes to delete what a refresh dropped
    const auto desenhos = [this] {
        return QList<qsizetype>{Janela->grdRelatorio->scene()->items().size(), Janela->GrdRecebido->scene()->items().size(),
                                Janela->grdRelatorio->chart()->children().size(),
                                Janela->GrdRecebido->chart()->children().size()};
    };
    const QList<qsizetype> depoisDeDuas = desenhos();
    for (int i = 0; i < 5; ++i)
        Janela->AtualizarPorTempo();
    EXPECT_EQ(desenhos(), depoisDeDuas);
    EXPECT_EQ(Grade(), antes);
    Fotografar(Janela, QStringLiteral("TFrmPainelProducao"));
}

TEST_F(TFrmPainelProducaoTest, WithoutTheDatabaseItKeepsItsFiguresMarksThemStaleAndRecovers)
{
    auto* principal = new TfrmPrincipal(nullptr);
    principal->DefinirLoginAoMostrar(false);
    principal->show();
    QAction* item = principal->ItemMenu(QStringLiteral("TFrmPainelProducao"));
    ASSERT_TRUE(item && item->isEnabled());
    item->trigger();
    Janela = FrmPainelProducao;
    ASSERT_TRUE(Janela);
    const QString antes = Grade();
    ASSERT_EQ(Janela->Celula(14, 2), "3"); // the 12th: three orders

    DerrubarBanco(true);
    for (int intervalo = 1; intervalo <= 3; ++intervalo) {
        const int erros = LinhasErro();
        Janela->Timer1Timer();
        EXPECT_EQ(LinhasErro(), erros + 1) << "one line per interval";
        EXPECT_EQ(Grade(), antes);
        EXPECT_TRUE(Janela->Desatualizado());
        EXPECT_TRUE(Janela->Timer1->isActive());
        EXPECT_EQ(FrmPainelProducao, Janela.data());
    }
    EXPECT_TRUE(LerLog().contains("[TFrmPainelProducao] Falha na atualização automática: "));
    EXPECT_TRUE(Caixas.isEmpty()) << "a timed refresh shows no box";
    EXPECT_EQ(TfrmAguarde::Pedidos(), 0);
    EXPECT_TRUE(Janela->LblDesatualizado->text().contains("12/03/2025 10:00"));
    // the menu still opens the same panel
    item->trigger();
    EXPECT_EQ(FrmPainelProducao, Janela.data());

    // a new order on the 12th while the database was out
    DerrubarBanco(false);
    ExecutarNoServidor(NomeBanco, "insert into tbSaida (cdSaida, dtSaida, cdSaidaTipo, cdSaidaStatus, cdCliente) "
                                  "values (9999, '2025-03-12', 1, 3, 1)");
    const int erros = LinhasErro();
    Janela->Timer1Timer();
    EXPECT_EQ(LinhasErro(), erros);
    EXPECT_EQ(Janela->Celula(14, 2), "4");
    EXPECT_FALSE(Janela->Desatualizado());
    EXPECT_TRUE(Janela->Timer1->isActive());
}

// A person's statement holds the connection (a long search on the same connection) when the
// panel's minute comes: the timed refresh waits for it no longer than its deadline, keeps its
// figures, writes its one line and says the connection was busy, not that there is none; the
// next minute, with the connection free, the mark goes.
TEST_F(TFrmPainelProducaoTest, ATimedRefreshBehindAPersonsStatementSaysTheConnectionIsBusy)
{
    Abrir();
    ASSERT_TRUE(Janela);
    const QString antes = Grade();
    QString marca;
    bool pessoaEsperava = false;
    QTimer::singleShot(300, Janela, [&] {
        Janela->Timer1Timer(); // the minute comes while the person's statement waits
        marca = Janela->Desatualizado() ? Janela->LblDesatualizado->text() : QString();
        pessoaEsperava = TEntradaRetida::Cancelavel();
        TEntradaRetida::Cancelar();
    });
    QString daPessoa;
    try {
        dmPrincipal->ExecuteScalar(QStringLiteral("select pg_sleep(60)"), QVariant());
    } catch (const std::exception& e) {
        daPessoa = TPadrao::MensagemDe(e);
    }
    EXPECT_TRUE(pessoaEsperava) << "the person's statement ended before the refresh gave up";
    EXPECT_EQ(daPessoa, QStringLiteral("Consulta cancelada pelo usuário."));
    EXPECT_EQ(marca, QStringLiteral("Conexão ocupada: dados de 12/03/2025 10:00"));
    EXPECT_EQ(Grade(), antes);
    const QString log = LerLog();
    EXPECT_EQ(log.count(QStringLiteral("[TFrmPainelProducao] Falha na atualização automática: ")), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("ocupada com outra consulta")));
    EXPECT_TRUE(Caixas.isEmpty());
    EXPECT_TRUE(Janela->Timer1->isActive());

    Janela->Timer1Timer();
    EXPECT_FALSE(Janela->Desatualizado());
    EXPECT_EQ(Grade(), antes);
}

// The year changed with the keyboard (through the window system) while the database is out:
// the month shown stays whole, its charts included, and the failure is told and marked. With
// the database back, the same key shows March 2024, a month without rows, whose efficiency
// has nothing to measure and is not coloured as a goal reached.
TEST_F(TFrmPainelProducaoTest, AYearSwitchThatFailsKeepsTheMonthShownWhole)
{
    Abrir();
    ASSERT_TRUE(Janela);
    Janela->resize(1600, 900);
    Janela->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Janela));
    QApplication::setActiveWindow(Janela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(Janela));
    const auto graficos = [this] {
        QStringList r;
        for (QAbstractSeries* serie : Janela->grdRelatorio->chart()->series())
            if (auto* l = qobject_cast<QXYSeries*>(serie))
                for (const QPointF& p : l->points())
                    r << QStringLiteral("%1:%2").arg(p.x()).arg(p.y());
        auto* barras = qobject_cast<QBarSeries*>(Janela->GrdRecebido->chart()->series().value(0));
        for (QBarSet* conjunto : barras->barSets())
            for (int i = 0; i < conjunto->count(); ++i)
                r << QString::number(conjunto->at(i));
        return r.join(',');
    };
    const QString grade = Grade();
    const QString linhas = graficos();
    ASSERT_TRUE(linhas.contains(QStringLiteral("11:"))) << "the 12th has a point";
    const auto anoAnterior = [this] { Tecla(Janela->SpinEdit1, Qt::Key_Down); };

    DerrubarBanco(true);
    anoAnterior();
    ASSERT_EQ(Caixas.size(), 1);
    EXPECT_TRUE(Caixas[0].Texto.startsWith("[TFrmPainelProducao] ")) << Caixas[0].Texto.toStdString();
    EXPECT_EQ(Janela->SpinEdit1->value(), 2025);
    EXPECT_EQ(Janela->Mes(), 3);
    EXPECT_EQ(Grade(), grade);
    EXPECT_EQ(graficos(), linhas);
    EXPECT_EQ(Janela->LblDesatualizado->text(), QStringLiteral("Sem conexão: dados de 12/03/2025 10:00"));
    EXPECT_TRUE(Janela->Timer1->isActive());

    DerrubarBanco(false);
    anoAnterior();
    EXPECT_EQ(Caixas.size(), 1);
    EXPECT_EQ(Janela->SpinEdit1->value(), 2024);
    EXPECT_EQ(Janela->Celula(2, 1), "Mar/24");
    EXPECT_FALSE(Janela->Desatualizado());
    const int media = Janela->vDias + 3;
    EXPECT_EQ(Janela->Celula(media, 12), "0,00%");
    EXPECT_EQ(Janela->CorCelula(media, 12), QColor(128, 128, 128)) << "a month without rows reached no goal";
}

// On the displays of the stations (1920 x 1080, 1366 x 768) every day of a 31-day month and
// the averages are in sight with their widest figures, no scroll bar; the title reads whole
// down to 1024 pixels, with the stale mark shown too.
TEST_F(TFrmPainelProducaoTest, TheGridAndTheTitleFitTheStationDisplays)
{
    Abrir();
    ASSERT_TRUE(Janela);
    QList<QVariantList> pedidos, itens;
    for (int d = 1; d <= 31; ++d) {
        pedidos.append({d, 99999, 99999, 9999, 999999, 99999, 9999});
        itens.append({d, 9999999, d % 2 ? 9999999 : 3333333, 95, 85}); // "100,00%", "33,33%"
    }
    Preencher(pedidos, itens, {{1, 999999, 999999, 999999}});
    ASSERT_EQ(Janela->Celula(3, 12), "100,00%");
    ASSERT_EQ(Janela->Celula(3, 10), "2999997");
    ConferirCabe(Janela, QSize(1920, 1080), true);
    ConferirCabe(Janela, QSize(1366, 768), true);
    Fotografar(Janela, QStringLiteral("TFrmPainelProducao-1366x768"), nullptr, QSize(1366, 768));
    ConferirCabe(Janela, QSize(1024, 768), false);

    DerrubarBanco(true);
    Janela->Timer1Timer();
    ASSERT_TRUE(Janela->Desatualizado());
    for (const QSize tela : {QSize(1920, 1080), QSize(1366, 768), QSize(1024, 768)})
        ConferirCabe(Janela, tela, false);
}

TEST_F(TFrmPainelProducaoTest, EfficiencyOfADay)
{
    const struct {
        qint64 produzido, demandado;
        double eficiencia;
    } casos[] = {{0, 100, 0}, {50, 0, 0}, {90, 100, 90}, {1, 3, 33.33}, {2, 3, 66.67}, {120, 100, 120}};
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(TFrmPainelProducao::EficienciaDia(c.produzido, c.demandado), c.eficiencia)
            << c.produzido << "/" << c.demandado;
}
