#pragma once
// Production wall panel: for one month, the orders, volumes and units of every day (demand,
// cancelled, produced, extra volumes, exclusions) with the day's and the month's efficiency of
// produced against demanded units, coloured against the goal and the acceptable level, and
// below it a line chart of the daily efficiency and a column chart of demanded against
// produced units (a double-click on a chart's caption gives it the whole space).
//
// It reloads everything every 60 seconds, the timer counting from the end of the previous
// load. A failed load keeps the figures on screen, marks them stale, is written to the log
// (a timed one only there, one line per interval; one the user started also in a box), and
// the timer goes on, so the panel recovers by itself when the database is back.
#include "dashboards/TFrmPainelMensal.h"
#include "foundation/data/DataPacket.h"

class QBarCategoryAxis;
class QBarSet;
class QChart;
class QChartView;
class QLabel;
class QLineSeries;
class QScatterSeries;
class QValueAxis;
class TClientDataSet;

class TFrmPainelProducao : public TFrmPainelMensal {
    Q_OBJECT
public:
    ~TFrmPainelProducao() override;

    void Pesquisar() override;
    // The timer's tick: one timed refresh (AtualizarPorTempo) whose failure reaches the log.
    void Timer1Timer();
    // The timed refresh itself: the whole reload, without the wait window.
    void AtualizarPorTempo();
    // Fills the grid and the charts from the three datasets.
    void PreencherPainelProducao();
    // A double-click on a caption: Panel1 or Panel2.
    void Panel1DblClick(QLabel* painel);
    void DimensionarGraficos();

    TClientDataSet* cdsRelatorio;     // orders and volumes per day
    TClientDataSet* CdsRelatorioItem; // units per day and the goals
    TClientDataSet* CdsRelatorioExcl; // exclusions per day
    QChartView* grdRelatorio;         // efficiency per day (line chart)
    QChartView* GrdRecebido;          // demanded against produced units (column chart)
    QLabel* Panel1;                   // "Indíce de Eficiência"
    QLabel* Panel2;                   // "Demanda X Produzido"
    int vTamGr1 = 0;
    int vTamGr2 = 0;

    // A day's efficiency of CdsRelatorioItem: 0 when nothing was produced or demanded, else
    // produced over demanded in percent, rounded to two decimals.
    static double EficienciaDia(qint64 qtAtendida, qint64 qtSolicitada);

    void LimparPainel() override;

protected:
    friend class TfrmPadrao;
    explicit TFrmPainelProducao(TSessao& sessao, QWidget* parent = nullptr);

    QColor FundoDia(int linha) const override;
    void Ler() override;
    void Mostrar() override;
    bool FormClose() override;
    void resizeEvent(QResizeEvent* evento) override;
    void PosicionarControles() override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    // what the last Ler read: orders and volumes, units, exclusions per day
    DataPacket FPedidos;
    DataPacket FItens;
    DataPacket FExclusoes;
    void PreencherGraficos();
    void MontarGraficos();
    void NovoTrecho(int figura);
    QBarCategoryAxis* FEixoDiasLinhas = nullptr;
    QValueAxis* FEixoEficiencia = nullptr;
    QList<QLineSeries*> FTrechos[2]; // the lines of "Meta" and "Eficiência", one per run of days
    QScatterSeries* FPontos[2] = {};
    QBarCategoryAxis* FEixoDiasColunas = nullptr;
    QValueAxis* FEixoQuantidade = nullptr;
    QBarSet* FRecebido = nullptr;
    QBarSet* FConferido = nullptr;
    double FMeta = 0;
    double FAceitavel = 0;
};

extern TFrmPainelProducao* FrmPainelProducao;
