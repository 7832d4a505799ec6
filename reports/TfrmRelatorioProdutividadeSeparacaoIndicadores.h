#pragma once
// What the menu opens: the report with its chart tab.
#include "reports/TfrmRelatorioProdutividadeSeparacao.h"

class TfrmRelatorioProdutividadeSeparacaoIndicadores : public TfrmRelatorioProdutividadeSeparacao {
    Q_OBJECT
public:
    explicit TfrmRelatorioProdutividadeSeparacaoIndicadores(TSessao& sessao, QWidget* parent = nullptr);

protected:
    void FormCreate() override;
};
