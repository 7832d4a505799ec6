#pragma once
// The preview of a printable report: the pages at a zoom, page navigation, find, the group
// outline (a click on a group, in the outline or on its header, folds or unfolds its rows),
// print through the system's printers, page setup, save and load of a prepared report, the
// exports of the report and the e-mail. Opened modally by TRelatorio::ShowReport.
#include "reports/TFilaImpressao.h"
#include "reports/TRelatorioPreparado.h"
#include "shell/TfrmPadrao.h"

#include <QSet>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class TExportacaoRelatorio;
class TRelatorio;
class TVisaoRelatorio;

class TFrmVisualizarRelatorio : public TfrmPadrao {
    Q_OBJECT
public:
    // Shows a prepared report of that report (whose template and rows lay it out again on
    // page setup or when a group is folded or unfolded).
    void Mostrar(TRelatorio* relatorio, TRelatorioPreparado preparado);
    const TRelatorioPreparado& Preparado() const { return FPreparado; }

    // Toolbar commands (also called by tests).
    void ImprimirRelatorio();
    // The report pages (1-based, in order, each once) that a printer set by the print dialog
    // asks for: its page list ("2-3,5"), its range ("from 2 to 3"), or every page.
    static QList<int> PaginasPedidas(const QPrinter& impressora, int paginas);
    // Takes the page choice off the job options handed to CUPS, since the pages sent are the
    // chosen ones already.
    static void SoAsPaginasEnviadas(QPrinter& impressora);
    // The options a CUPS job of this printer carries, as Qt's CUPS printing sends them.
    static TFilaImpressao::TOpcoes OpcoesCups(const QPrinter& impressora);
    void ConfigurarPagina();
    void SalvarRelatorio();
    void CarregarRelatorio();
    void ExportarPara(TExportacaoRelatorio& exportacao);
    void ExportacaoRapida(); // the first export filter, with its proposed name, no dialog
    void EnviarEmail();
    // Next occurrence (case ignored) after the last one found; false when there is none.
    bool Localizar(const QString& texto);
    void AlternarGrupo(int grupo);
    void IrParaPagina(int pagina); // 0-based
    int PaginaAtual() const;
    void DefinirZoom(double zoom);

    QToolBar* TbrPrevia;    // print, files, exports, page setup, outline ... "Fechar"
    QToolBar* TbrNavegacao; // zoom, find, pages
    QComboBox* CbZoom;
    QLineEdit* EdtLocalizar;
    QLineEdit* EdtPagina;
    QLabel* LblPaginas;
    QTreeWidget* TrvIndice;
    TVisaoRelatorio* Visao;
    QAction* ActImprimir;
    QAction* ActConfigurarPagina;
    QAction* ActIndice;
    QAction* ActFechar;

protected:
    friend class TfrmPadrao;
    explicit TFrmVisualizarRelatorio(TSessao& sessao, QWidget* parent = nullptr);
    void FormCreate() override;
    bool FormKeyPress(QKeyEvent* evento) override;

private:
    TRelatorio* FRelatorio = nullptr;
    bool FCarregado = false; // pages loaded from a file: exports and print only
    TRelatorioPreparado FPreparado;
    QSet<int> FExpandidos;
    int FAchadoPagina = 0, FAchadoObjeto = -1;
    QString FUltimaBusca;

    void Exibir();
    void PreencherIndice();
    void AtualizarPagina(int pagina);
    void RefazerLayout();
    QString PastaPadrao() const;
};
