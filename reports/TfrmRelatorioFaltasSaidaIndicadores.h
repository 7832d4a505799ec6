#pragma once
// What the menu opens: the report with its chart tab.
#include "reports/TfrmRelatorioFaltasSaida.h"

class TfrmRelatorioFaltasSaidaIndicadores : public TfrmRelatorioFaltasSaida {
    Q_OBJECT
public:
    explicit TfrmRelatorioFaltasSaidaIndicadores(TSessao& sessao, QWidget* parent = nullptr);

protected:
    void FormCreate() override;
};
