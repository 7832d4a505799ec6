#pragma once
// Print of the re-check report (A4 landscape): one group per calendar day of dtSaida, whose
// header shows the day's checked and re-checked volumes, items and units, the errors and the
// percentages as the re-check report computes them (re-checked × 100 / checked, errors × 100
// / re-checked, item errors at most 100 %; 0 when the divisor is 0). The volume lines are
// folded: a click on a day in the preview unfolds them. The re-check report closes
// CdsRelBase, copies its rows into it and calls Button1Click.
#include "reports/TFrmRelBase.h"

class TFrmQrpSaidaReconferencia : public TFrmRelBase {
    Q_OBJECT
public:
    DataPacket DadosRelatorio() override;
    // The re-check report's row fields, in order.
    static QList<TCampoDef> Campos();

protected:
    friend class TfrmPadrao;
    explicit TFrmQrpSaidaReconferencia(TSessao& sessao, QWidget* parent = nullptr);
    QString NomeModelo() const override { return QStringLiteral("QrpSaidaReconferencia"); }
};
