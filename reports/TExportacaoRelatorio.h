#pragma once
// An export filter of the preview: writes a prepared report to a file of its kind. Each
// filter keeps the folder and the file name it proposes (DefaultPath, FileName) and what the
// save dialog shows; BeginExport runs before the dialog, so a form can set the name.
#include "reports/TRelatorioPreparado.h"

#include <QStringList>

#include <functional>

class TExportacaoRelatorio {
public:
    virtual ~TExportacaoRelatorio() = default;

    QString DefaultPath; // proposed folder
    QString FileName;    // proposed name (no folder); empty: the report's title
    std::function<void()> BeginExport;

    virtual QString Descricao() const = 0; // "Arquivo PDF"
    virtual QString Extensao() const = 0;  // "pdf"
    QString Filtro() const { return Descricao() + QStringLiteral("|*.") + Extensao(); }
    // Writes the file (replaced only once complete). Raises EVexaErro on failure. Returns what
    // the file could not hold as the preview shows it (a text cut at the format's limit, a
    // character the code page lacks), each kind said once in Portuguese; empty when it holds
    // everything.
    virtual QStringList Exportar(const TRelatorioPreparado& r, const QString& arquivo) const = 0;

    // The folder exports are proposed in: "Relatorio" beside the executable, created when
    // missing; when it cannot be created or written, "Relatorio" in the user's documents
    // folder (created too). With a trailing "/".
    static QString PastaPadrao();
    // A text made fit for a file name: characters that no file name may hold become "_".
    static QString NomeValido(const QString& nome);
    // The text with NUL and the other control characters (all below U+0020 but tab, line feed
    // and carriage return), which programs reading a CSV or HTML file drop or change, replaced
    // by `troca`; `trocados` grows by how many there were.
    static QString SemControles(const QString& texto, QChar troca, qsizetype& trocados);
    // The sentence that says so ("o arquivo CSV", "?").
    static QString RessalvaControles(qsizetype trocados, const QString& arquivo, QChar troca);
};
