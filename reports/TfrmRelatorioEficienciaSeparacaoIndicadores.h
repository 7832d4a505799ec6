#pragma once
// What the menu opens: the report with its chart tab.
#include "reports/TfrmRelatorioEficienciaSeparacao.h"

class TfrmRelatorioEficienciaSeparacaoIndicadores : public TfrmRelatorioEficienciaSeparacao {
    Q_OBJECT
public:
    explicit TfrmRelatorioEficienciaSeparacaoIndicadores(TSessao& sessao, QWidget* parent = nullptr);

protected:
    void FormCreate() override;
};
