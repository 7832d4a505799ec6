#pragma once
// What the menu opens: the efficiency report whose chart tab, "Análise Gráfica", shows the
// chart page of the seven efficiency series (invoices, volumes and units received and
// checked, and the daily efficiency) in an embedded browser.
#include "dashboards/TWebCharts.h"
#include "reports/TfrmRelatorioEficienciaEntrada.h"

class QWebEngineView;

class TfrmRelatorioEficienciaEntradaIndicadores : public TfrmRelatorioEficienciaEntrada {
    Q_OBJECT
public:
    explicit TfrmRelatorioEficienciaEntradaIndicadores(TSessao& sessao, QWidget* parent = nullptr);

    // The chart datasets ("Label", "Value", "RGB"), one per series, of the last search.
    DataPacket CdsEficienciaNotas, CdsEficNotasConf, CdsEficVolumes, CdsEficVolumesConf, CdsEficUnidades,
        CdsEficUnidadesConf, CdsEficiencia;
    TWebCharts WebCharts1;
    QWebEngineView* WebBrowser1;

    // Waits (at most esperaMs) until the browser has drawn every chart of the last page.
    bool GraficosDesenhados(int esperaMs);

protected:
    void FormCreate() override;
    void PesquisarRegistros() override;
    QPixmap ImagemGrafico() override;
    void GerarGraficos();
};
