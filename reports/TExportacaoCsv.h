#pragma once
// CSV export: the report's texts as a table (TGradeRelatorio), fields separated by ";",
// quoted only when they hold a ";", a quote or a line break (quotes doubled), lines ended by
// CR LF, in Windows-1252 (the code page a Brazilian Windows spreadsheet opens a CSV in).
// Characters Windows-1252 has no code for are written as "?".
#include "reports/TExportacaoRelatorio.h"

#include <QByteArray>

class TExportacaoCsv : public TExportacaoRelatorio {
public:
    QString Descricao() const override { return QStringLiteral("Arquivo CSV"); }
    QString Extensao() const override { return QStringLiteral("csv"); }
    void Exportar(const TRelatorioPreparado& r, const QString& arquivo) const override;

    static QByteArray Gerar(const TRelatorioPreparado& r);
    static QString Campo(const QString& texto);
    // Text in Windows-1252 (Qt's converter by name; it has no enum value of its own).
    static QByteArray Windows1252(const QString& texto);
};
