#pragma once
// What the menu opens: the report with its chart tab.
#include "reports/TfrmRelatorioErrosConferencia.h"

class TfrmRelatorioErrosConferenciaIndicadores : public TfrmRelatorioErrosConferencia {
    Q_OBJECT
public:
    explicit TfrmRelatorioErrosConferenciaIndicadores(TSessao& sessao, QWidget* parent = nullptr);

protected:
    void FormCreate() override;
};
