#pragma once
// CSV export: the report's texts as a table (TGradeRelatorio), fields separated by ";",
// quoted only when they hold a ";", a quote or a line break (quotes doubled), lines ended by
// CR LF, in Windows-1252 (the code page a Brazilian Windows spreadsheet opens a CSV in).
// Texts are composed (NFC) first; characters Windows-1252 has no code for, and control
// characters (NUL and the like, which spreadsheet programs drop), are written as "?", and the
// export says how many of each.
#include "reports/TExportacaoRelatorio.h"

#include <QByteArray>

class TExportacaoCsv : public TExportacaoRelatorio {
public:
    QString Descricao() const override { return QStringLiteral("Arquivo CSV"); }
    QString Extensao() const override { return QStringLiteral("csv"); }
    QStringList Exportar(const TRelatorioPreparado& r, const QString& arquivo) const override;

    // The file's bytes; *semCodigo (when given) := the characters without a code written as
    // "?", *controles := the control characters (NUL and the like) written as "?".
    static QByteArray Gerar(const TRelatorioPreparado& r, qsizetype* semCodigo = nullptr, qsizetype* controles = nullptr);
    static QString Campo(const QString& texto);
    // Text in Windows-1252 (Qt's converter by name; it has no enum value of its own), composed
    // (NFC) first, each character without a code as "?"; *semCodigo (when given) := how many
    // those were.
    static QByteArray Windows1252(const QString& texto, qsizetype* semCodigo = nullptr);
};
