#pragma once
// Receiving productivity per checking user, invoice and product.
#include "reports/TfrmPadraoRelatorioCubo.h"

class TfrmRelatorioProdutividadeEntradaIndividual : public TfrmPadraoRelatorioCubo {
    Q_OBJECT
public:
    explicit TfrmRelatorioProdutividadeEntradaIndividual(TSessao& sessao, QWidget* parent = nullptr);

protected:
    void PesquisarRegistros() override;
    QList<TCampoDef> CamposRelatorio() const override;
};
