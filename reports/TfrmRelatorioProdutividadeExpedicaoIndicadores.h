#pragma once
// What the menu opens: the report with its chart tab.
#include "reports/TfrmRelatorioProdutividadeExpedicao.h"

class TfrmRelatorioProdutividadeExpedicaoIndicadores : public TfrmRelatorioProdutividadeExpedicao {
    Q_OBJECT
public:
    explicit TfrmRelatorioProdutividadeExpedicaoIndicadores(TSessao& sessao, QWidget* parent = nullptr);

protected:
    void FormCreate() override;
};
