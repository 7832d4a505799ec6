#pragma once
// Picking productivity per day and station: accesses and units of the fractioned volumes
// checked, per product and picking address.
#include "reports/TfrmPadraoRelatorioCubo.h"

class TfrmRelatorioProdutividadeSeparacao : public TfrmPadraoRelatorioCubo {
    Q_OBJECT
public:
    explicit TfrmRelatorioProdutividadeSeparacao(TSessao& sessao, QWidget* parent = nullptr);
    QString vgMascaraPicking;

protected:
    void PesquisarRegistros() override;
    QList<TCampoDef> CamposRelatorio() const override;
    DataPacket CamposCalculados(const DataPacket& pacote) const override;
};
