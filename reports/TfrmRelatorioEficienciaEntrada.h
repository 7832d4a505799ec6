#pragma once
// Receiving efficiency per day: invoices, volumes and units received and checked, and the
// units checked in percent of those received, coloured against the goal and the acceptable level.
#include "reports/TfrmPadraoRelatorioCubo.h"

class TfrmRelatorioEficienciaEntrada : public TfrmPadraoRelatorioCubo {
    Q_OBJECT
public:
    explicit TfrmRelatorioEficienciaEntrada(TSessao& sessao, QWidget* parent = nullptr);
    double vgEficienciaMeta = 0;
    double vgEficienciaAceitavel = 0;
    // Goal colours of an efficiency value: lime at or above the goal, yellow at or above the
    // acceptable level, red below.
    static QColor CorEficiencia(double valor, double meta, double aceitavel);
protected:
    void PesquisarRegistros() override;
    QList<TCampoDef> CamposRelatorio() const override;
};
