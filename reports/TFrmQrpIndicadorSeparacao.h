#pragma once
// Print of the picking indicator (A4 landscape): one line per picker and day with volumes,
// volumes per hour, units requested and picked (picked in red when below requested), start,
// end, hours worked and units per hour, then "Totalizando" with the sums of both unit
// columns. The picking indicator copies its analytic rows into CdsRelatorio and calls
// Button1Click.
//
// The rows the indicator hands over carry no IndSepUnHora / IndSepUnErro: the header shows the
// parameters of those names when they exist, else nothing. UnidHr and VolHora are always
// computed here from QtAtendida, QtVol and HrTrab (CalcularPorHora).
#include "reports/TFrmRelBase.h"

class TFrmQrpIndicadorSeparacao : public TFrmRelBase {
    Q_OBJECT
public:
    TClientDataSet* CdsRelatorio;

    DataPacket DadosRelatorio() override;
    // The fields the template prints, in order (CdUsuario ... UnidHr, VolHora).
    static QList<TCampoDef> Campos();

protected:
    friend class TfrmPadrao;
    explicit TFrmQrpIndicadorSeparacao(TSessao& sessao, QWidget* parent = nullptr);
    QString NomeModelo() const override { return QStringLiteral("QrpIndicadorSeparacao"); }

private:
    QVariant Parametro(const QString& nome);
};
