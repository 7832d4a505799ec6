#pragma once
// What the menu opens: the report with its chart tab.
#include "reports/TfrmRelatorioProdutividadeEntradaIndividual.h"

class TfrmRelatorioProdutividadeEntradaIndividualIndicadores : public TfrmRelatorioProdutividadeEntradaIndividual {
    Q_OBJECT
public:
    explicit TfrmRelatorioProdutividadeEntradaIndividualIndicadores(TSessao& sessao, QWidget* parent = nullptr);

protected:
    void FormCreate() override;
};
