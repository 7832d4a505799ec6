#pragma once
// Closed-box picking indicator, from the menu "Saída": the closed boxes each checker finished
// checking, per user and order day (analytic) or per user over the period (synthetic), with
// the units requested and picked, the hours worked and the volumes and units per hour. Rows
// are coloured by their volumes per hour against two fixed levels, 180 (goal) and 140
// (acceptable); a short "Un Separada" cell stays white with red text. Exports the form shown
// to a spreadsheet (F12); it has no print. Every sector counts.
#include "dashboards/TfrmPadraoIndicadorSeparacao.h"

class TFrmIndSeparacaoCxFechada : public TfrmPadraoIndicadorSeparacao {
    Q_OBJECT
public:
    ~TFrmIndSeparacaoCxFechada() override;

    // The open window (none when closed).
    static TFrmIndSeparacaoCxFechada* FrmIndSeparacaoCxFechada;

    static constexpr int Meta = 180;      // volumes per hour
    static constexpr int Aceitavel = 140; // volumes per hour

    QTableView* DbgIndSeparacaoCxFechada;
    QTableView* DbgIndSepCxFechSintetico;
    TClientDataSet* CdsIndSeparacaoCxFechada;
    TClientDataSet* CdsIndSepCxFechSintetico;

protected:
    friend class TfrmPadrao;
    explicit TFrmIndSeparacaoCxFechada(TSessao& sessao, QWidget* parent = nullptr);

    void FormCreate() override;
    bool FormClose() override;
    DataPacket Consultar(bool analitico, const QString& dataInicial, const QString& dataFinal, int usuario) override;
    QString CampoVolumes() const override { return QStringLiteral("TotVolume"); }
};
