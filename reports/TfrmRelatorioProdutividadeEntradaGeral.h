#pragma once
// Receiving productivity per invoice checked in the period (invoices, lines, volumes, units).
#include "reports/TfrmPadraoRelatorioCubo.h"

class TfrmRelatorioProdutividadeEntradaGeral : public TfrmPadraoRelatorioCubo {
    Q_OBJECT
public:
    explicit TfrmRelatorioProdutividadeEntradaGeral(TSessao& sessao, QWidget* parent = nullptr);

protected:
    void PesquisarRegistros() override;
    QList<TCampoDef> CamposRelatorio() const override;
};
