#pragma once
// CSV export: the report's texts as a table (TGradeRelatorio), fields separated by ";",
// quoted only when they hold a ";", a quote or a line break (quotes doubled), lines ended by
// CR LF, in Windows-1252 (the code page a Brazilian Windows spreadsheet opens a CSV in).
// Characters Windows-1252 has no code for are written as "?", and the export says how many.
#include "reports/TExportacaoRelatorio.h"

#include <QByteArray>

class TExportacaoCsv : public TExportacaoRelatorio {
public:
    QString Descricao() const override { return QStringLiteral("Arquivo CSV"); }
    QString Extensao() const override { return QStringLiteral("csv"); }
    QStringList Exportar(const TRelatorioPreparado& r, const QString& arquivo) const override;

    // The file's bytes; *semCodigo (when given) := the characters written as "?".
    static QByteArray Gerar(const TRelatorioPreparado& r, qsizetype* semCodigo = nullptr);
    static QString Campo(const QString& texto);
    // Text in Windows-1252 (Qt's converter by name; it has no enum value of its own), each
    // character without a code as "?"; *semCodigo (when given) := how many those were.
    static QByteArray Windows1252(const QString& texto, qsizetype* semCodigo = nullptr);
};
