#pragma once
// Picking errors per day and error type.
#include "reports/TfrmPadraoRelatorioCubo.h"

class TfrmRelatorioErrosSeparacao : public TfrmPadraoRelatorioCubo {
    Q_OBJECT
public:
    explicit TfrmRelatorioErrosSeparacao(TSessao& sessao, QWidget* parent = nullptr);

protected:
    void PesquisarRegistros() override;
    QList<TCampoDef> CamposRelatorio() const override;
};
