// The Excel 97-2003 writer read back by an independent reader: long texts whole (across the
// record size limit), cuts that never split a character, and colours past the palette.
#include "foundation/export/TPlanilhaXls.h"
#include "support/TLeitorXlsTeste.h"

#include <QJsonArray>
#include <QTemporaryDir>

#include <limits>

#include <gtest/gtest.h>

namespace {

const QString EMOJI = QString::fromUtf8("😀"); // outside the BMP: two UTF-16 units

QString Repetir(const QString& parte, int unidades)
{
    QString r;
    while (r.size() < unidades)
        r += parte;
    return r.left(unidades);
}

QJsonObject GravarELer(const TPlanilhaXls& p, QTemporaryDir& dir)
{
    const QString arquivo = dir.filePath(QStringLiteral("textos.xls"));
    p.Salvar(arquivo);
    return LerComXlrd(arquivo);
}

} // namespace

TEST(TPlanilhaXlsTest, TextCellsHoldUpToTheFormatLimitAndACutNeverSplitsACharacter)
{
    const QString nome1000 = Repetir(QStringLiteral("Distribuidora Ação Ltda. "), 1000);
    struct Caso {
        const char* nome;
        QString texto;
        QString esperado;
    };
    const QString pares = Repetir(EMOJI, 40000); // past the limit, cut between pairs
    const Caso casos[] = {
        {"1.000 caracteres", nome1000, nome1000},
        {"limite, um byte por caractere", Repetir(QStringLiteral("ação "), 32767), Repetir(QStringLiteral("ação "), 32767)},
        {"limite, dois bytes por caractere", Repetir(QStringLiteral("São Paulo — "), 32767),
         Repetir(QStringLiteral("São Paulo — "), 32767)},
        {"além do limite", Repetir(QStringLiteral("x"), 40000), Repetir(QStringLiteral("x"), 32767)},
        {"par no corte", Repetir(QStringLiteral("a"), 32766) + EMOJI + QStringLiteral("b"), Repetir(QStringLiteral("a"), 32766)},
        {"só pares", pares, pares.left(32766)},
        {"metade solta", QStringLiteral("a") + QChar(0xD83D) + QStringLiteral("b") + QChar(0xDE00),
         QStringLiteral("a") + QChar(QChar::ReplacementCharacter) + QStringLiteral("b") + QChar(QChar::ReplacementCharacter)},
        {"vazio", QString(), QString()},
    };
    // Four workbooks, each starting with short texts of a different length, so that the
    // record boundaries fall on every position of the long texts; each text goes into two
    // cells (it is stored once).
    for (int antes = 0; antes < 4; ++antes) {
        SCOPED_TRACE("deslocamento " + std::to_string(antes));
        TPlanilhaXls p;
        p.Texto(0, 0, Repetir(QStringLiteral("—"), antes));
        p.Texto(0, 1, Repetir(QStringLiteral("x"), antes));
        int linha = 1;
        for (const Caso& c : casos) {
            p.Texto(linha, 0, c.texto);
            p.Texto(linha, 1, c.texto);
            ++linha;
        }
        QTemporaryDir dir;
        const QJsonObject x = GravarELer(p, dir);
        linha = 1;
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            for (int coluna : {0, 1}) {
                const QString lido = CelulaXls(x, linha, coluna)[0].toString();
                EXPECT_EQ(lido.size(), c.esperado.size());
                EXPECT_TRUE(lido == c.esperado);
            }
            ++linha;
        }
    }
}

TEST(TPlanilhaXlsTest, TheStringIndexPointsAtTheStringsItNames)
{
    // Enough distinct texts for several records and buckets; the index (EXTSST) must give,
    // for every bucket, the stream position of its first string and that position's offset
    // in its record.
    TPlanilhaXls p;
    for (int i = 0; i < 3000; ++i)
        p.Texto(i, 0, QStringLiteral("Cliente %1 — %2").arg(i).arg(Repetir(QStringLiteral("é"), i % 37)));
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("indice.xls"));
    p.Salvar(arquivo);
    static const char* script = R"(
import sys, json, struct, xlrd
from xlrd import compdoc
# one distinct text per row, so the table's order is the rows' order
s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
strings = [s.cell_value(r, 0) for r in range(s.nrows)]
cd = compdoc.CompDoc(open(sys.argv[1], "rb").read())
w = cd.get_named_stream("Workbook")
pos, starts, ext = 0, set(), None
while pos < len(w):
    code, n = struct.unpack("<HH", w[pos:pos + 4])
    if code in (0xFC, 0x3C):
        starts.add(pos)
    if code == 0xFF:
        ext = w[pos + 4:pos + 4 + n]
    pos += 4 + n
per = struct.unpack("<H", ext[:2])[0]
ok = []
for k in range((len(ext) - 2) // 8):
    ib, cb, _ = struct.unpack("<IHH", ext[2 + 8 * k:10 + 8 * k])
    cch = struct.unpack("<H", w[ib:ib + 2])[0]
    ok.append(ib - cb in starts and cch == len(strings[k * per].encode("utf-16-le")) // 2)
print(json.dumps({"textos": len(strings), "porBalde": per, "baldes": len(ok), "certos": sum(ok)}))
)";
    const QJsonObject r = ExecutarXlrd(script, arquivo);
    EXPECT_EQ(r["textos"].toInt(), 3000);
    EXPECT_GE(r["porBalde"].toInt(), 8);
    EXPECT_LE(r["baldes"].toInt(), 128);
    EXPECT_EQ(r["baldes"].toInt(), (3000 + r["porBalde"].toInt() - 1) / std::max(1, r["porBalde"].toInt()));
    EXPECT_EQ(r["certos"].toInt(), r["baldes"].toInt());
}

TEST(TPlanilhaXlsTest, ColoursPastThePaletteTakeTheNearestOneInsteadOfBlack)
{
    TPlanilhaXls p;
    // black, white and the border grey are there from the start; red, then blues fill the
    // other 53 places
    const int vermelho = p.Estilo({QString(), false, QColor(), QColor(255, 0, 0)});
    p.Vazio(0, 0, vermelho);
    for (int i = 0; i < 60; ++i)
        p.Vazio(1 + i, 0, p.Estilo({QString(), false, QColor(), QColor(0, 0, 4 * i)}));
    struct Caso {
        QColor cor;
        const char* esperado;
    };
    const Caso casos[] = {
        {QColor(250, 10, 5), "#ff0000"},
        {QColor(0, 0, 200), "#0000c8"},  // among the blues
        {QColor(0, 10, 239), "#0000d0"}, // the last blue that got a place (4 × 52)
        {QColor(255, 255, 250), "#ffffff"},
    };
    int linha = 100;
    for (const Caso& c : casos)
        p.Numero(linha++, 0, 1, p.Estilo({QString(), false, QColor(), c.cor}));
    QTemporaryDir dir;
    const QJsonObject x = GravarELer(p, dir);
    linha = 100;
    for (const Caso& c : casos)
        EXPECT_EQ(CelulaXls(x, linha++, 0)[2].toString(), c.esperado) << c.cor.name().toStdString();
}

// NaN and the infinities are no number a cell holds: they used to be written as empty cells,
// which read as nothing there; now as the program shows them, as text, and the numbers around
// them are kept. What the workbook could not hold is said once per kind, however many cells.
TEST(TPlanilhaXlsTest, NanAndInfinitiesWriteTheirTextAndCutsAndTheseAreSaidOnce)
{
    const struct {
        double valor;
        QJsonValue lido;
    } casos[] = {
        {1.5, 1.5},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
        {-2.0, -2.0},
        {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()},
    };
    TPlanilhaXls p;
    const int estilo = p.Estilo({QStringLiteral("0.00"), false, QColor(), QColor()});
    int linha = 0;
    for (const auto& c : casos)
        p.Numero(linha++, 0, c.valor, estilo);
    // two texts past the cell limit, one within it
    p.Texto(linha++, 0, Repetir(QStringLiteral("x"), 40000));
    p.Texto(linha++, 0, Repetir(QStringLiteral("y"), 32768));
    p.Texto(linha++, 0, Repetir(QStringLiteral("z"), 32767));
    QTemporaryDir dir;
    const QJsonObject x = GravarELer(p, dir);
    linha = 0;
    for (const auto& c : casos) {
        EXPECT_EQ(CelulaXls(x, linha, 0)[0], c.lido) << "row " << linha;
        EXPECT_EQ(CelulaXls(x, linha, 0)[1].toString(), "0.00") << "row " << linha; // the cell keeps its style
        ++linha;
    }
    for (int tamanho : {32767, 32767, 32767})
        EXPECT_EQ(CelulaXls(x, linha++, 0)[0].toString().size(), tamanho);
    EXPECT_EQ(p.Ressalvas(),
              (QStringList{QStringLiteral("2 texto(s) com mais de 32.767 caracteres, o máximo de uma célula do Excel 97-2003 "
                                          "(.xls), foram cortados nesse limite."),
                           QStringLiteral("3 valor(es) que não são números (NAN, INF) foram gravados como texto.")}));
    // a workbook that holds everything has nothing to say
    TPlanilhaXls inteira;
    inteira.Numero(0, 0, 7);
    inteira.Texto(0, 1, Repetir(QStringLiteral("z"), 32767));
    EXPECT_TRUE(inteira.Ressalvas().isEmpty());
}

// A number nearer to zero than the smallest normal double (5e-324) is read as 0 by a
// spreadsheet: it goes as its text, and the workbook says so; the smallest normal one stays a
// number.
TEST(TPlanilhaXlsTest, NumbersNearerToZeroThanTheSmallestNormalOneAreTextAndAreSaid)
{
    TPlanilhaXls p;
    p.Numero(0, 0, 5e-324);
    p.Numero(1, 0, -1e-310);
    p.Numero(2, 0, std::numeric_limits<double>::min());
    p.Numero(3, 0, 0.0);
    QTemporaryDir dir;
    const QJsonObject x = GravarELer(p, dir);
    EXPECT_TRUE(CelulaXls(x, 0, 0)[0].isString());
    EXPECT_TRUE(CelulaXls(x, 0, 0)[0].toString().contains(QStringLiteral("E-324"))) << CelulaXls(x, 0, 0)[0].toString().toStdString();
    EXPECT_TRUE(CelulaXls(x, 1, 0)[0].toString().startsWith(QLatin1Char('-')));
    EXPECT_EQ(CelulaXls(x, 2, 0)[0].toDouble(), std::numeric_limits<double>::min());
    EXPECT_EQ(CelulaXls(x, 3, 0)[0].toDouble(), 0.0);
    EXPECT_EQ(p.Ressalvas(), QStringList{QStringLiteral("2 número(s) mais próximos de zero que 2,2250738585072014E-308, "
                                                        "que a planilha lê como 0, foram gravados como texto.")});
}
