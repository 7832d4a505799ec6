#pragma once
// Annual receiving dashboard: on one dark page, the units received and shipped in each of the
// last thirteen months and, for the current month, the units received, returned and
// segregated per storage sector. Loads once when it opens; a borderless child window filling
// the main window.
#include "shell/TfrmPadrao.h"

#include "dashboards/TWebCharts.h"

class QWebEngineView;
class TClientDataSet;

class TFrmDashBoardEntrada : public TfrmPadrao {
    Q_OBJECT
public:
    ~TFrmDashBoardEntrada() override;

    // Fills pDestino (a chart dataset) with the thirteen months from pMes of the year before
    // pAno to pMes of pAno: "Label" "MM/yyyy", "Value" the pCampo of the source row of that
    // month (AnoBase, MesBase; the rows in ascending month order) or "0", "RGB" pRGB.
    static void SerieTrezeMeses(TClientDataSet& pFonte, const QString& pCampo, int pAno, int pMes, const QString& pRGB,
                                TClientDataSet& pDestino);

    QWebEngineView* WebBrowser1;
    TWebCharts WebCharts1;
    TClientDataSet* CdsDhsEntradaAnual;
    TClientDataSet* CdsDhsSaidaAnual;
    TClientDataSet* CdsDshEntraMesSetor;
    TClientDataSet* CdsDhsDevolucaoMesSetor;
    TClientDataSet* CdsDshSegregadoMesSetor;
    TClientDataSet* CdsGraphEntradaAnual;
    TClientDataSet* CdsGraphSaidaAnual;
    TClientDataSet* CdsGraphEntraMesSetor;
    TClientDataSet* CdsGraphDevolucaoMesSetor;
    TClientDataSet* CdsGraphSegregadoMesSetor;

protected:
    friend class TfrmPadrao;
    explicit TFrmDashBoardEntrada(TSessao& sessao, QWidget* parent = nullptr);

    void FormCreate() override;
    bool FormClose() override;
    void showEvent(QShowEvent* evento) override;

private:
    void Carregar();
    void CriarDadosGrafico();
    void GerarGraficos();

    int FAno = 0;
    int FMes = 0;
};

extern TFrmDashBoardEntrada* FrmDashBoardEntrada;
