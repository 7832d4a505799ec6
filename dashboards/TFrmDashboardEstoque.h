#pragma once
// Stock dashboard ("Acompanhamento Estoque"): the stock held at the storage addresses as one
// chart page, a pie of the whole stock beside the stock near expiry and expired, and the stock
// per sector in picking addresses and in pallet (reserve) addresses. It loads once, when it
// opens, and has no timer; a failing query is shown in the error box and the window stays
// open without a page. A borderless child window filling the main window's client area.
#include "shell/TfrmPadrao.h"

#include "dashboards/TWebCharts.h"

class QWebEngineView;
class TClientDataSet;

class TFrmDashboardEstoque : public TfrmPadrao {
    Q_OBJECT
public:
    ~TFrmDashboardEstoque() override;

    QWebEngineView* WebBrowser1;
    TWebCharts WebCharts1;
    TClientDataSet* CdsDhsEstoque;        // the figures per address type and sector
    TClientDataSet* CdsGraphEstoqueAnual; // the pie: "Geral", "Pré Vencido", "Vencido"
    TClientDataSet* CdsGraphPicking;      // stock per sector in picking addresses
    TClientDataSet* CdsGraphPulmao;       // stock per sector in pallet addresses

protected:
    friend class TfrmPadrao;
    explicit TFrmDashboardEstoque(TSessao& sessao, QWidget* parent = nullptr);

    void FormCreate() override;
    bool FormClose() override;
    void showEvent(QShowEvent* evento) override;

private:
    void CriarDadosGrafico();
    void GerarGraficos();
};

extern TFrmDashboardEstoque* FrmDashboardEstoque;
