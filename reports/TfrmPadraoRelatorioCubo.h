#pragma once
// Base of the period reports sliced in a pivot grid: the period edits, the "Relatório" tab with
// the pivot grid, the "Gráfico" tab with the chart of the grid's layout (shown only by the menu
// variants), the timed search around PesquisarRegistros and the export of the visible tab
// (grid to an Excel 97-2003 workbook, chart to a JPEG picture).
#include "foundation/data/DataPacket.h"
#include "reports/TCampoPivo.h"
#include "shell/TfrmPadrao.h"

#include <optional>

class QComboBox;
class QGridLayout;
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
    // The filters' grid above the tabs: the period's labels (row 0) and edits (row 1) in
    // columns 0 and 1; reports add their own filters in the next columns.
    QGridLayout* layFiltros;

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
    // The client dataset's calculated fields: the declared rows with the columns each report
    // computes from a row added (DataPacket::ComColunaCalculada); the base adds none.
    virtual DataPacket CamposCalculados(const DataPacket& pacote) const { return pacote; }
    // "Ano" (columns 0), "Mês" (rows 0) and "Dia" (rows 1) of a date column, kept out of the
    // data area: the common layout of the period reports.
    static QList<TCampoPivo> CamposData(const QString& coluna);
    // A parameter read as a number, with a comma or a point as decimal mark; as a whole
    // number. A value that is not one stops the search with its name and text.
    double ParametroNumerico(const QString& nome) const;
    int ParametroInteiro(const QString& nome) const;
    // Column totals and the column grand total on (the error reports).
    void TotaisDeColuna();
    void FecharCds();
    void AtribuirCds(const DataPacket& pacote);
    // The picture of the chart tab that the export writes: the grid's chart as drawn.
    virtual QPixmap ImagemGrafico();

private:
    std::optional<DataPacket> FCds;
};
