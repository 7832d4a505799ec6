#pragma once
// Picking efficiency per order and sector: units requested and served, and the served share
// in percent, coloured against 100 % and the minimum.
#include "reports/TfrmPadraoRelatorioCubo.h"

class TfrmRelatorioEficienciaSeparacao : public TfrmPadraoRelatorioCubo {
    Q_OBJECT
public:
    explicit TfrmRelatorioEficienciaSeparacao(TSessao& sessao, QWidget* parent = nullptr);
    int vgEficienciaMinima = 0;

protected:
    void PesquisarRegistros() override;
    QList<TCampoDef> CamposRelatorio() const override;
};
