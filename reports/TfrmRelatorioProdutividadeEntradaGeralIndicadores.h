#pragma once
// What the menu opens: the report with its chart tab.
#include "reports/TfrmRelatorioProdutividadeEntradaGeral.h"

class TfrmRelatorioProdutividadeEntradaGeralIndicadores : public TfrmRelatorioProdutividadeEntradaGeral {
    Q_OBJECT
public:
    explicit TfrmRelatorioProdutividadeEntradaGeralIndicadores(TSessao& sessao, QWidget* parent = nullptr);

protected:
    void FormCreate() override;
};
