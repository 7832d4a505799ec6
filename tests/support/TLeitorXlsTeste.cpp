/*
 * Runs python3 with xlrd on a workbook file and parses the script's standard output as JSON.
 * LerComXlrd supplies a script that dumps the first sheet, and CelulaXls picks one cell out of
 * that dump.
 */
#include "support/TLeitorXlsTeste.h"

#include <QJsonDocument>
#include <QProcess>

#include <gtest/gtest.h>

QJsonObject ExecutarXlrd(const char* script, const QString& arquivo)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), arquivo});
    // Both checks are EXPECTs, so a failed run still returns; output that is not a JSON object
    // yields an empty QJsonObject.
    EXPECT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << "python3-xlrd is required (scripts/deps): " << p.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

QJsonObject LerComXlrd(const QString& arquivo)
{
    // Only cells with fill pattern 1 get a colour; every other cell gets "".
    static const char* script = R"(
import sys, json, xlrd
b = xlrd.open_workbook(sys.argv[1], formatting_info=True)
s = b.sheet_by_index(0)
cells = {}
for r in range(s.nrows):
    for c in range(s.ncols):
        cell = s.cell(r, c)
        if cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
            continue
        xf = b.xf_list[cell.xf_index]
        rgb = b.colour_map.get(xf.background.pattern_colour_index) if xf.background.fill_pattern == 1 else None
        cells["%d,%d" % (r, c)] = [cell.value, b.format_map[xf.format_key].format_str,
                                   "#%02x%02x%02x" % tuple(rgb) if rgb else ""]
print(json.dumps({"linhas": s.nrows, "colunas": s.ncols, "celulas": cells,
                  "mescladas": sorted(list(m) for m in s.merged_cells), "nome": s.name}))
)";
    return ExecutarXlrd(script, arquivo);
}

QJsonArray CelulaXls(const QJsonObject& planilha, int linha, int coluna)
{
    // Row 2, column 3 is looked up as "2,3"; a blank or absent cell gives an empty array.
    return planilha["celulas"].toObject()[QStringLiteral("%1,%2").arg(linha).arg(coluna)].toArray();
}
