#pragma once
// Checking errors per day, user and error type.
#include "reports/TfrmPadraoRelatorioCubo.h"

class TfrmRelatorioErrosConferencia : public TfrmPadraoRelatorioCubo {
    Q_OBJECT
public:
    explicit TfrmRelatorioErrosConferencia(TSessao& sessao, QWidget* parent = nullptr);

protected:
    void PesquisarRegistros() override;
    QList<TCampoDef> CamposRelatorio() const override;
};
