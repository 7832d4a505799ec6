#pragma once
// Base of the period reports sliced in a pivot grid: the period edits, the "Relatório" tab with
// the pivot grid, the "Gráfico" tab with the chart of the grid's layout (shown only by the menu
// variants), the timed search around PesquisarRegistros and the export of the visible tab
// (grid to an Excel 97-2003 workbook, chart to a JPEG picture).
#include "foundation/DataPacket.h"
#include "shell/TfrmPadrao.h"

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPixmap;
class QTabWidget;
class TGradePivo;
class TGraficoPivo;

class TfrmPadraoRelatorioCubo : public TfrmPadrao {
    Q_OBJECT
public:
    void Pesquisar() override;
    void Exportar() override;
    // Shows the chart tab and makes "Relatório" the active one (the menu variants).
    void ExibirGrafico();

    QLineEdit* edtDataInicial;
    QLineEdit* edtDataFinal;
    QLabel* lblDataInicial;
    QLabel* lblDataFinal;
    QLabel* lblTempo;
    QTabWidget* pgcRelatorio;
    QWidget* pgRelatorio;
    QWidget* pgGrafico;
    TGradePivo* cboRelatorio;
    TGraficoPivo* chrRelatorio;
    QComboBox* cboDiagrama;

    // The report's rows: empty while closed (at creation, and from the start of each search).
    const std::optional<DataPacket>& cdsRelatorio() const { return FCds; }
    // An edit's text as typed, blanks included ("  /  /    " when empty).
    static QString TextoData(const QLineEdit* edit);

protected:
    explicit TfrmPadraoRelatorioCubo(TSessao& sessao, QWidget* parent = nullptr);
    void FormCreate() override;
    // Loads cdsRelatorio; every report overrides it.
    virtual void PesquisarRegistros();
    // The client dataset's declared fields: a packet without one of them is refused.
    virtual QList<TCampoDef> CamposRelatorio() const { return {}; }
    void FecharCds();
    void AtribuirCds(const DataPacket& pacote);
    // The picture of the chart tab that the export writes: the grid's chart as drawn.
    virtual QPixmap ImagemGrafico();

private:
    std::optional<DataPacket> FCds;
};
