#pragma once
// Shortages of the outbound orders per day and product: what was not printed, cut
// automatically, cut at checking, is still pending or was cancelled, and the whole shortage.
#include "reports/TfrmPadraoRelatorioCubo.h"

class TfrmRelatorioFaltasSaida : public TfrmPadraoRelatorioCubo {
    Q_OBJECT
public:
    explicit TfrmRelatorioFaltasSaida(TSessao& sessao, QWidget* parent = nullptr);
    QString vgMascaraPicking;

protected:
    void PesquisarRegistros() override;
    QList<TCampoDef> CamposRelatorio() const override;
    DataPacket CamposCalculados(const DataPacket& pacote) const override;
};
