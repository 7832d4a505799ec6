#pragma once
// What the menu opens: the report with its chart tab.
#include "reports/TfrmRelatorioProdutividadeConferenciaSaida.h"

class TfrmRelatorioProdutividadeConferenciaSaidaIndicadores : public TfrmRelatorioProdutividadeConferenciaSaida {
    Q_OBJECT
public:
    explicit TfrmRelatorioProdutividadeConferenciaSaidaIndicadores(TSessao& sessao, QWidget* parent = nullptr);

protected:
    void FormCreate() override;
};
