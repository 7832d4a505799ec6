#pragma once
// Re-checking of the outbound volumes per day: volumes, items and units checked and
// re-checked, the errors the second check found and their percentages, for one user or every
// user and one sector or all; a printable form, and a third tab with the analysis page.
#include "dashboards/TWebCharts.h"
#include "reports/TfrmPadraoRelatorioCubo.h"

class QComboBox;
class TCampoCodigo;
class QWebEngineView;

class TfrmRelatorioSaidaReconferencia : public TfrmPadraoRelatorioCubo {
    Q_OBJECT
public:
    explicit TfrmRelatorioSaidaReconferencia(TSessao& sessao, QWidget* parent = nullptr);

    TCampoCodigo* CampoUsuario;
    QLineEdit* EdtCdUsuario; // CampoUsuario's edit and name label
    QLabel* LblUsuario;
    QComboBox* CbEndSetor;
    DataPacket CdsSetor;
    QWidget* TbsAnaliseGraph;
    QWebEngineView* WebBrowser1;
    TWebCharts WebCharts1;
    // The analysis page's chart datasets ("Label", "Value", "RGB") of the last page built.
    DataPacket CdsVolConferido, CdsItensConferido, CdsUnidConferido, CdsVolumesLines, CdsVolErros, CdsItensErros;

    void Imprimir() override;
    void EdtCdUsuarioButtonClick();
    void EdtCdUsuarioExit();
    // The user filter of the search: the edit's code when it holds a positive whole number
    // (blanks around it ignored), "%" (every user) for anything else, so that the filter
    // always names the user the label shows.
    QString FiltroUsuario() const;
    // The sector of the search: 0 for "<< TODOS >>", else the whole number before the first
    // blank of the item (0 when there is none).
    int SetorSelecionado() const;
    // A percentage of the grid and the analysis page: parte × 100 / base, 0 when the base is
    // not above 0.
    static double Percentual(double parte, double base);
    // Builds the analysis page from the rows of the last search (nothing when there are none).
    void GerarGraficos();

protected:
    void FormCreate() override;
    void PesquisarRegistros() override;
    QList<TCampoDef> CamposRelatorio() const override;
    void CarregarSetores();
    // The user's code in the edit: a positive whole number, else 0.
    int CodigoUsuario() const;
};
