#pragma once
// Dispatch productivity per day of departure: clients served, orders, volumes and units of
// the loads that left, per route and client.
#include "reports/TfrmPadraoRelatorioCubo.h"

class TfrmRelatorioProdutividadeExpedicao : public TfrmPadraoRelatorioCubo {
    Q_OBJECT
public:
    explicit TfrmRelatorioProdutividadeExpedicao(TSessao& sessao, QWidget* parent = nullptr);

protected:
    void PesquisarRegistros() override;
    QList<TCampoDef> CamposRelatorio() const override;
};
