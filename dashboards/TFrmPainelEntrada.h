#pragma once
// Receiving wall panel: for one month, the received and checked invoices, volumes and units
// of every day with the day's receiving efficiency and the month's averages, coloured against
// the goal and the acceptable level; below it a chart page with the daily efficiency, the
// received and checked units and the monthly efficiency of the year.
//
// It searches when it opens and when the month or the year changes. Its timer (30 s) only
// redraws the grid from the rows already read: no query, no wait window. A failed search
// shows its message and marks the figures stale; a change of month that fails or is
// cancelled keeps the month shown whole (with no month shown yet, the grid is empty and the
// timer off until a search succeeds).
#include "dashboards/TFrmPainelMensal.h"
#include "foundation/data/DataPacket.h"
#include "dashboards/TWebCharts.h"

class QWebEngineView;
class TClientDataSet;

class TFrmPainelEntrada : public TFrmPainelMensal {
    Q_OBJECT
public:
    ~TFrmPainelEntrada() override;

    void Pesquisar() override;
    // The timer's tick: the grid redrawn from the rows read by the last search.
    void Timer1Timer();
    // Fills the grid from cdsRelatorio (the month's rows).
    void PreencherPainel();

    QWebEngineView* WebBrowser1;
    TWebCharts WebCharts1;
    TClientDataSet* cdsRelatorio;       // the month's rows, one per day
    TClientDataSet* CdsDataGraph;       // the month's chart rows
    TClientDataSet* cdsDataGraphMensal; // the year's chart rows
    TClientDataSet* CdsMeta;
    TClientDataSet* CdsAceitavel;
    TClientDataSet* cdsEficiencia;
    TClientDataSet* CdsUnid;
    TClientDataSet* CdsUnidConf;
    TClientDataSet* CdsMetaMensal;
    TClientDataSet* CdsAceitavelMensal;
    TClientDataSet* CdsEficienciaMensal;

    // The day's efficiency of a report row: 0 below one unit received, else the checked
    // units over the received ones in percent, rounded to two decimals.
    static double EficienciaDia(qint64 qtUnidadesConferidas, qint64 qtUnidades);

    void LimparPainel() override;

protected:
    friend class TfrmPadrao;
    explicit TFrmPainelEntrada(TSessao& sessao, QWidget* parent = nullptr);

    void Ler() override;
    void Mostrar() override;
    bool FormClose() override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    // what the last Ler read: the month's rows, its chart rows, the year's chart rows
    DataPacket FDias;
    DataPacket FGraficoDias;
    DataPacket FGraficoMeses;
    // The chart rows of the last Ler into their datasets, and the page built from them.
    void CarregarDados();
    void CriarDadosGrafico();
    void PreencherDadosGrafico();
    void GerarGraficos();
};

extern TFrmPainelEntrada* FrmPainelEntrada;
