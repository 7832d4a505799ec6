#pragma once
// Base of the receiving-efficiency chart reports of one month (days) or one year (months):
// a year edit, the chart page in an embedded browser under the inputs, and the search (F5)
// that loads the chart rows of the period, fills one chart dataset per series and draws the
// page. Nothing is drawn before the first search; a failed search keeps the page it showed.
#include "dashboards/TWebCharts.h"
#include "shell/TfrmPadrao.h"

class QHBoxLayout;
class QWebEngineView;
class TClientDataSet;

class TfrmRelatorioEficienciaEntradaGrafico : public TfrmPadrao {
    Q_OBJECT
public:
    void Pesquisar() override;

    QWidget* Panel1;
    QWebEngineView* WebBrowser1;
    TWebCharts WebCharts1;
    TClientDataSet* CdsDataGraph; // the chart rows of the last search
    TClientDataSet* CdsMeta;
    TClientDataSet* CdsAceitavel;
    TClientDataSet* CdsUnid;
    TClientDataSet* CdsUnidConf;
    TClientDataSet* cdsEficiencia;

protected:
    TfrmRelatorioEficienciaEntradaGrafico(TSessao& sessao, QWidget* parent);

    void FormCreate() override;

    // The row of inputs above the page.
    QHBoxLayout* Entradas() const { return FEntradas; }
    // The year as typed, and the edit to focus when it is missing.
    virtual QString TextoAno() const = 0;
    virtual QWidget* EditAno() const = 0;
    // The chart rows of the period (the data call).
    virtual DataPacket DadosGrafico(int pAno) = 0;
    // The label of a chart row.
    virtual QString Rotulo() const = 0;
    // The chart datasets this window fills: dataset and the column of "Value".
    virtual QList<std::pair<TClientDataSet*, QString>> Series() const;
    virtual void GerarGraficos() = 0;

    // Loads the chart rows and fills the chart datasets; pLimpar only empties them all.
    void CarregarDados(bool pLimpar);
    // A series drawn in one colour (bars and border).
    static TSerieGrafico Serie(const QString& legenda, const TClientDataSet* dados, const QString& cor);
    // The "Unidades" bar chart (received and checked units) as a fragment.
    QString FragmentoUnidades();
    // The efficiency line chart placed straight on the page: goal, acceptable level, efficiency.
    TGrafico GraficoEficiencia() const;

private:
    QHBoxLayout* FEntradas;
};
