#pragma once
// Base of the printable report forms. A caller never shows the form: it creates it (owned
// by the calling window), copies its client dataset's data packet into the form's dataset,
// runs Button1Click (which lays the report out afresh and opens the preview, from which the
// user prints or exports) and frees the form when it returns, also on failure.
//
// The form holds the report (frxReport1: template, variables, pictures), the binding of the
// report to a client dataset (frxDBDataset1, set by each descendant), CdsRelBase for callers
// that fill it, and the export filters of the preview. Variables: vModulo (the application's
// title), vVersao (PegarVersao), vUsuario (the logged-in user's name, printed unchanged
// whatever it holds), vEmpresa (the company line, [Relatorio] Empresa of VexaWMS.ini;
// "VEXA WMS" when absent). Exports are proposed in the "Relatorio" folder beside the
// executable (TExportacaoRelatorio::PastaPadrao); the PDF under the form's caption + ".Pdf".
//
// A field the template prints that the rows do not carry prints empty and is logged once per
// print at WARN; it never fails the print.
#include "reports/TExportacaoCsv.h"
#include "reports/TExportacaoEmail.h"
#include "reports/TExportacaoHtml.h"
#include "reports/TExportacaoJpeg.h"
#include "reports/TExportacaoPdf.h"
#include "reports/TExportacaoXls.h"
#include "reports/TRelatorio.h"
#include "shell/TfrmPadrao.h"

#include <functional>

class QLabel;
class QPushButton;
class TClientDataSet;

class TFrmRelBase : public TfrmPadrao {
    Q_OBJECT
public:
    ~TFrmRelBase() override;

    TRelatorio frxReport1;
    TClientDataSet* frxDBDataset1 = nullptr; // the dataset the report prints
    TClientDataSet* CdsRelBase;
    QPushButton* Button1; // "Im&primir"
    QPushButton* Button2; // "&Fechar"
    QWidget* PnHeader;
    QLabel* LblForm;
    QLabel* Image1;
    TExportacaoPdf frxPDFExport1;
    TExportacaoHtml frxHTMLExport1;
    TExportacaoJpeg frxJPEGExport1;
    TExportacaoCsv frxCSVExport1;
    TExportacaoXls frxXLSExport1;
    TExportacaoEmail frxMailExport1;

    // Lays the report out afresh and shows the preview; returns when it closes.
    void Button1Click();
    void Button2Click();
    void frxPDFExport1BeginExport();

    // The rows the report prints: the bound dataset's packet with the template's fields
    // (descendants add computed ones).
    virtual DataPacket DadosRelatorio();

    // `origem` with exactly `campos` (in that order and type): a field the packet lacks takes
    // the value of `faltante` (NULL when it gives none) and its name goes to `ausentes`.
    static DataPacket ComCampos(const DataPacket& origem, const QList<TCampoDef>& campos,
                                const std::function<QVariant(const QString& campo)>& faltante, QStringList* ausentes);

protected:
    friend class TfrmPadrao;
    explicit TFrmRelBase(TSessao& sessao, QWidget* parent = nullptr);
    void FormCreate() override;
    // The template's resource name (":/reports/<name>.json").
    virtual QString NomeModelo() const { return QStringLiteral("RelBase"); }
    // Fields missing from the rows, for the one log line of this print.
    void RegistrarAusentes(const QStringList& campos);

private:
    QStringList FAusentesRegistrados;
};
