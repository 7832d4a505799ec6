#pragma once
// What the menu opens: the report with its chart tab.
#include "reports/TfrmRelatorioSaidaReconferencia.h"

class TfrmRelatorioSaidaReconferenciaIndicadores : public TfrmRelatorioSaidaReconferencia {
    Q_OBJECT
public:
    explicit TfrmRelatorioSaidaReconferenciaIndicadores(TSessao& sessao, QWidget* parent = nullptr);

protected:
    void FormCreate() override;
};
