#pragma once
// What the menu opens: the report with its chart tab.
#include "reports/TfrmRelatorioErrosSeparacao.h"

class TfrmRelatorioErrosSeparacaoIndicadores : public TfrmRelatorioErrosSeparacao {
    Q_OBJECT
public:
    explicit TfrmRelatorioErrosSeparacaoIndicadores(TSessao& sessao, QWidget* parent = nullptr);

protected:
    void FormCreate() override;
};
