#pragma once
// Checking productivity per day and user: units checked, the time taken and the units per
// hour, coloured against the goal and the acceptable level, and each user's share of the
// column's units.
#include "reports/TfrmPadraoRelatorioCubo.h"

class TfrmRelatorioProdutividadeConferenciaSaida : public TfrmPadraoRelatorioCubo {
    Q_OBJECT
public:
    explicit TfrmRelatorioProdutividadeConferenciaSaida(TSessao& sessao, QWidget* parent = nullptr);
    double vgProdutividadeMeta = 0;
    double vgProdutividadeAceitavel = 0;
    // The day of a row's Data text: "dd/mm/yyyy" or the ISO form the search's date-time takes
    // as text ("yyyy-mm-dd..."); an invalid date for anything else.
    static QDate DiaDoTexto(const QString& texto);

protected:
    void PesquisarRegistros() override;
    QList<TCampoDef> CamposRelatorio() const override;
    DataPacket CamposCalculados(const DataPacket& pacote) const override;
};
