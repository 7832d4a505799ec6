#pragma once
// What the menu opens: the report with its chart tab.
#include "reports/TfrmRelatorioCaixaStatus.h"

class TfrmRelatorioCaixaStatusIndicadores : public TfrmRelatorioCaixaStatus {
    Q_OBJECT
public:
    explicit TfrmRelatorioCaixaStatusIndicadores(TSessao& sessao, QWidget* parent = nullptr);

protected:
    void FormCreate() override;
};
