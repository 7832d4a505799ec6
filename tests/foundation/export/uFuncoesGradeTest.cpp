/*
 * Tests the grid helpers: the Excel export, the index list built from title clicks, toggling a
 * mark field, and drawing a picture in a cell. The export tests swap the file dialog for a
 * recorder set up in the fixture. They then compare the written bytes with a stored reference
 * file, or decode them as UTF-16LE after the two-byte mark and read every Data element back with
 * QXmlStreamReader. One test converts the export with soffice and reads the resulting workbook
 * with a Python script. The other tests call OrdenarPorColuna, AlternarMarcacao and
 * DesenharImagemCelula on small packets and check the resulting order, values or pixels.
 */
#include "foundation/export/uFuncoesGrade.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/export/TDialogoArquivo.h"
#include "foundation/text/TFormatoExibicao.h"
#include "support/TAmbienteTeste.h"
#include "support/uProcessoTeste.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

// Builds a two-row packet with one field of each type the export handles; the first row fills
// every field, the second leaves most of them NULL.
DataPacket PacoteExportacao()
{
    DataPacket::Construtor b({{"CdX", TTipoCampo::ftInteger, 0, "Código", "", true},
                              {"NmX", TTipoCampo::ftString, 30, "Nome & Sobrenome", "", true},
                              {"Ativo", TTipoCampo::ftBoolean},
                              {"Valor", TTipoCampo::ftFloat, 0, "", "#,##0.00", true},
                              {"Total", TTipoCampo::ftBCD},
                              {"Remover", TTipoCampo::ftInteger},
                              {"Dt", TTipoCampo::ftDate, 0, "Data", "", true},
                              {"DtHr", TTipoCampo::ftDateTime},
                              {"Oculto", TTipoCampo::ftString, 10, "", "", false},
                              {"Flag", TTipoCampo::ftBoolean},
                              {"Qtd", TTipoCampo::ftLargeint},
                              {"Hora", TTipoCampo::ftTime}});
    // Markup characters in the name, a date-time with milliseconds and a Qtd above the 32-bit
    // range.
    b.AdicionarLinha({7, "A & B <c> \"d\"", true, 12.5, 2468.5, 1, QDate(2024, 1, 31),
                      QDateTime(QDate(2024, 1, 31), QTime(14, 5, 9, 250)), "x", true, qint64(9000000000), QTime(8, 30)});
    // The negative code sorts before 7 when indexed by CdX; the accent and the line feed test
    // escaping, and the NULLs test empty cells.
    b.AdicionarLinha({-3, "Ação\nlinha 2", QVariant(), -1234567.25, QVariant(), QVariant(), QVariant(), QVariant(),
                      QVariant(), false, QVariant(), QVariant()});
    return b.Concluir();
}

QString ArquivoEsperado()
{
    // The output must match this reference file byte for byte, so any change to what the writer
    // emits shows up here as a mismatch.
    return QStringLiteral(VEXA_PASTA_TESTES "/foundation/export/ExportarExcelEsperado.xls");
}

QByteArray Ler(const QString& caminho)
{
    QFile f(caminho);
    // An unreadable file gives an empty array, which the callers reject with
    // ASSERT_FALSE(isEmpty()).
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each dialog request is appended to Dialogos and answered with RespostaDialogo; an empty answer
// acts as a cancel, as the cancelling test relies on.
class uFuncoesGradeTest : public TAmbienteTeste {
protected:
    void SetUp() override
    {
        TAmbienteTeste::SetUp();
        // The handler captures this, so TearDown must clear it before the fixture is destroyed;
        // otherwise a later dialog would call into a dead object.
        TDialogoArquivo::DefinirManipulador([this](const TOpcoesDialogoArquivo& o) {
            Dialogos.append(o);
            return RespostaDialogo;
        });
    }
    void TearDown() override
    {
        TDialogoArquivo::DefinirManipulador({});
        // Resets the pt_BR default one test sets, so later tests don't inherit a decimal comma.
        QLocale::setDefault(QLocale::c());
        TAmbienteTeste::TearDown();
    }
    QList<TOpcoesDialogoArquivo> Dialogos;
    QString RespostaDialogo;
};

TEST_F(uFuncoesGradeTest, ExportWritesTheExpectedBytesAsksWhereAndConfirms)
{
    // With a decimal comma in effect, the unchanged reference bytes show that numbers are written
    // the same whatever the locale.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); // decimal comma workstation
    TClientDataSet t;
    t.Data(PacoteExportacao());
    RespostaDialogo = Pasta() + "consulta.xls";

    ExportarExcel(t);

    ASSERT_EQ(Dialogos.size(), 1);
    const TOpcoesDialogoArquivo& o = Dialogos[0];
    EXPECT_EQ(o.Modo, TOpcoesDialogoArquivo::Salvar);
    EXPECT_EQ(o.Titulo, "Exportar Consulta");
    EXPECT_EQ(o.PastaInicial, QDir::currentPath());
    EXPECT_EQ(o.Filtro, "Planilha Excel|*.xls");
    EXPECT_EQ(o.ExtensaoPadrao, "xls");
    EXPECT_TRUE(o.ConfirmarSobrescrita);

    const QByteArray esperado = Ler(ArquivoEsperado());
    ASSERT_FALSE(esperado.isEmpty()) << ArquivoEsperado().toStdString();
    const QByteArray gravado = Ler(RespostaDialogo);
    // On any mismatch the whole output is printed, decoded as UTF-16LE, so the differing text can
    // be read in the failure message.
    EXPECT_EQ(gravado.size(), esperado.size());
    if (gravado != esperado) {
        QStringDecoder dec(QStringDecoder::Utf16LE);
        ADD_FAILURE() << "exported:\n" << QString(dec(gravado)).toStdString();
    }

    ASSERT_EQ(Caixas.size(), 1);
    EXPECT_EQ(Caixas[0].Icone, QMessageBox::Information);
    EXPECT_EQ(Caixas[0].Titulo, "Sucesso");
    EXPECT_EQ(Caixas[0].Texto, "Exportação realizada com sucesso!");
    // the walk leaves the table on its last row
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.RecNo(), 2);
}

TEST_F(uFuncoesGradeTest, ExportFollowsTheIndexAndFilterAndAddsTheExtension)
{
    TClientDataSet t;
    t.Data(PacoteExportacao());
    // The filter keeps both rows, since -3 and 7 are both below 100, so the order comes from the
    // CdX index: -3 before 7, the reverse of the order they were added.
    t.SetIndexFieldNames("CdX");
    t.SetFilter("CdX < 100");
    t.SetFiltered(true);
    // The answer has no extension; the file is read back as sem_extensao.xls, so the export adds
    // ".xls".
    RespostaDialogo = Pasta() + "sem_extensao";
    ExportarExcel(t);
    const QByteArray b = Ler(Pasta() + "sem_extensao.xls");
    ASSERT_FALSE(b.isEmpty());
    QStringDecoder dec(QStringDecoder::Utf16LE);
    // mid(2) skips the two-byte byte-order mark before decoding.
    const QString texto = dec(b.mid(2));
    EXPECT_LT(texto.indexOf(">-3<"), texto.indexOf(">7<"));
}

TEST_F(uFuncoesGradeTest, CancellingWritesNothingAndShowsNothing)
{
    TClientDataSet t;
    t.Data(PacoteExportacao());
    // The dialog is still shown once, but with no path nothing is written and no box appears.
    RespostaDialogo.clear();
    ExportarExcel(t);
    EXPECT_EQ(Dialogos.size(), 1);
    EXPECT_TRUE(Caixas.isEmpty());
    EXPECT_TRUE(QDir(Pasta()).entryList(QDir::Files).isEmpty());
}

TEST_F(uFuncoesGradeTest, AWritingErrorReachesTheCallerWithoutTheSuccessBox)
{
    TClientDataSet t;
    t.Data(PacoteExportacao());
    // The parent folders don't exist, so opening the file fails; that failure reaches the caller
    // as EVexaErro and the success box is never shown.
    RespostaDialogo = Pasta() + "nao/existe/consulta.xls";
    EXPECT_THROW(ExportarExcel(t), EVexaErro);
    EXPECT_TRUE(Caixas.isEmpty());

    QBuffer fechado; // a device that refuses writing
    // The overload taking a device raises as well when the device refuses to be written.
    EXPECT_THROW(GravarPlanilhaExcel(t, fechado), EVexaErro);
}

TEST_F(uFuncoesGradeTest, EveryTextSurvivesAnXmlReaderUnchanged)
{
    // Markup characters, CR/LF and a tab, accents and a euro sign, a character outside the BMP (a
    // surrogate pair in QString) and the CDATA terminator.
    const QString textos[] = {
        "a & b < c > d \" e ' f",
        "linha 1\r\nlinha 2\nlinha 3\ttab",
        "ação ÇÃO €",
        QString::fromUtf8("emoji \xF0\x9F\x93\xA6 caixa"),
        "]]> fim",
    };
    // The title holds markup characters too, so the header row must be escaped as well.
    DataPacket::Construtor b({{"Texto", TTipoCampo::ftMemo, 0, "Título <&>", "", true}});
    for (const QString& s : textos)
        b.AdicionarLinha({s});
    // characters XML cannot carry, not even as references (NUL, other controls, U+FFFE, a lone
    // half of a pair), become U+FFFD instead of spoiling the file or vanishing, and are said
    b.AdicionarLinha({QString("bip") + QChar(7) + QChar(0xFFFE) + QChar(0xD800) + "!" + QChar(0) + "fim"});
    TClientDataSet t;
    t.Data(b.Concluir());
    QBuffer destino;
    destino.open(QIODevice::WriteOnly);
    // GravarPlanilhaExcel returns one sentence per kind of loss, with a count: here BEL, U+FFFE,
    // the lone D800 and NUL make 4.
    const QStringList ressalvas = GravarPlanilhaExcel(t, destino);
    EXPECT_EQ(ressalvas, QStringList{QStringLiteral("4 caractere(s) que a planilha XML não comporta (NUL e outros caracteres "
                                                    "de controle) foram gravados como \"\uFFFD\".")});

    const QByteArray bytes = destino.data();
    // FF FE is the UTF-16LE byte-order mark the writer puts first.
    ASSERT_TRUE(bytes.startsWith(QByteArray("\xFF\xFE", 2)));
    QStringDecoder dec(QStringDecoder::Utf16LE);
    const QString xml = dec(bytes.mid(2));
    // A decoding error here would mean an unpaired surrogate reached the bytes.
    EXPECT_FALSE(dec.hasError());
    QXmlStreamReader leitor(xml);
    QStringList dados;
    QString planilha;
    while (!leitor.atEnd()) {
        leitor.readNext();
        if (leitor.isStartElement() && leitor.name() == QLatin1String("Worksheet"))
            planilha = leitor.attributes().value(QLatin1String("urn:schemas-microsoft-com:office:spreadsheet"), "Name").toString();
        if (leitor.isStartElement() && leitor.name() == QLatin1String("Data"))
            dados.append(leitor.readElementText());
    }
    ASSERT_FALSE(leitor.hasError()) << leitor.errorString().toStdString();
    // every character outside ASCII went as a character reference
    const auto foraDoAscii = std::find_if(xml.begin(), xml.end(), [](QChar c) { return c.unicode() >= 0x80; });
    EXPECT_EQ(foraDoAscii, xml.end()) << xml.mid(foraDoAscii - xml.begin(), 20).toStdString();
    EXPECT_TRUE(xml.contains("&#231;&#227;o &#199;&#195;O &#8364;")) << "ação ÇÃO €";
    // 0x1F4E6 is 128230: the pair is written as one reference, not as one reference for each half.
    EXPECT_TRUE(xml.contains("emoji &#128230; caixa")) << "one reference for the surrogate pair";
    EXPECT_EQ(planilha, "Vexa WMS - Indicadores");
    // Seven Data elements: the title plus five valid texts and the one with the replaced
    // characters.
    ASSERT_EQ(dados.size(), 7);
    EXPECT_EQ(dados[0], "Título <&>");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(dados[i + 1], textos[i]);
    const QString troca(QChar::ReplacementCharacter);
    // Each of the four characters became one U+FFFD, and their order among the kept characters is
    // unchanged.
    EXPECT_EQ(dados[6], "bip" + troca + troca + troca + "!" + troca + "fim");
}

// Reads a workbook that LibreOffice wrote (xlsx): per row, per column letter, the cell's type
// ("s" text, "n" number, "b" boolean) and its value as written ("linhas"), and beside it the
// number format code each cell shows its value with ("formatos").
const char* const LER_XLSX = R"(
import json, re, sys, zipfile
from xml.etree import ElementTree as ET
ns = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}
z = zipfile.ZipFile(sys.argv[1])
textos = []
if 'xl/sharedStrings.xml' in z.namelist():
    for si in ET.fromstring(z.read('xl/sharedStrings.xml')).findall('m:si', ns):
        textos.append(''.join(t.text or '' for t in si.iter('{%s}t' % ns['m'])))
estilos = ET.fromstring(z.read('xl/styles.xml'))
codigos = {int(f.get('numFmtId')): f.get('formatCode') for f in estilos.iter('{%s}numFmt' % ns['m'])}
xfs = [int(x.get('numFmtId', '0')) for x in estilos.find('m:cellXfs', ns).findall('m:xf', ns)]
linhas, formatos = [], []
for row in ET.fromstring(z.read('xl/worksheets/sheet1.xml')).iter('{%s}row' % ns['m']):
    celulas, fmts = {}, {}
    for c in row.findall('m:c', ns):
        v = c.find('m:v', ns)
        if v is None:
            continue
        tipo = c.get('t', 'n')
        coluna = re.match('[A-Z]+', c.get('r')).group(0)
        celulas[coluna] = [tipo, textos[int(v.text)] if tipo == 's' else v.text]
        fmts[coluna] = codigos.get(xfs[int(c.get('s', '0'))], '')
    linhas.append(celulas)
    formatos.append(fmts)
print(json.dumps({"linhas": linhas, "formatos": formatos}))
)";

// The export opened by LibreOffice (converted headless into its own workbook) shows every cell
// of the grid as the grid has it: accents and other characters outside ASCII (in titles and
// cells), markup characters, line breaks, numbers, dates and date-times; a NULL number or
// Boolean as an empty cell (not 0), a Boolean as True or False (LibreOffice used to leave the
// format's own Boolean cells empty), and a character XML cannot carry as U+FFFD in its place.
TEST_F(uFuncoesGradeTest, LibreOfficeReadsEveryCellOfTheGrid)
{
    // Ten columns, so each one maps to a single letter from A to J in the celula lambda below.
    DataPacket::Construtor b({{"CdOper", TTipoCampo::ftInteger, 0, "Cód.Oper.", "", true},
                              {"NmGrupo", TTipoCampo::ftString, 80, "Genéricos", "", true},
                              {"Valor", TTipoCampo::ftFloat, 0, "Preço (R$)", "", true},
                              {"Total", TTipoCampo::ftBCD, 0, "Total € ½", "", true},
                              {"Dt", TTipoCampo::ftDate, 0, "Emissão", "", true},
                              {"DtHr", TTipoCampo::ftDateTime, 0, "Início às", "", true},
                              {"Hora", TTipoCampo::ftTime, 0, "Horário", "", true},
                              {"Conferido", TTipoCampo::ftBoolean, 0, "Conferido", "", true},
                              {"QtVol", TTipoCampo::ftInteger, 0, "Volumes", "", true},
                              {"Obs", TTipoCampo::ftString, 80, "Observação", "", true}});
    // Set in UTC so the day serials read back carry no time-zone offset; the 250 ms test the
    // fractional part.
    const QDateTime quando(QDate(2024, 1, 31), QTime(14, 5, 9, 250), Qt::UTC);
    b.AdicionarLinha({1, "Genéricos São João", 12.5, 2468.5, QDate(2024, 1, 31), quando, QTime(8, 30), true, 12, "ok"});
    // Markup and quotes, a false Boolean, a NULL volume and a BEL in Obs.
    b.AdicionarLinha({-7, "A & B <c> \"d\" 'e'", -1234567.25, 0.1, QDate(1999, 12, 31), quando.addDays(-400), QTime(0, 0, 1),
                      false, QVariant(), QString("bip") + QChar(7)});
    // A NULL Boolean, a NUL inside Obs, the 2000-02-29 leap day, and a date-time one millisecond
    // off quando.
    b.AdicionarLinha({42, "Ação\nlinha 2 ÇÃO ü ñ € ™ — “aspas” «x»", 0.001, 1e6, QDate(2000, 2, 29), quando.addMSecs(1),
                      QTime(23, 59, 59), QVariant(), 0, QString("a") + QChar(0) + "b"});
    // Scripts other than Latin, and a date early in the spreadsheet's date range.
    b.AdicionarLinha({3, "中文 日本語 한국어 Ελληνικά русский", 1e-7, -3.75, QDate(1900, 3, 1), quando.addSecs(3600),
                      QTime(12, 0), true, -5, "fim"});
    // A character outside the BMP, and an ESC at the start of Obs.
    b.AdicionarLinha({9, QString::fromUtf8("emoji \xF0\x9F\x93\xA6 caixa"), 987654321.125, 0, QDate(2099, 12, 31), quando,
                      QTime(6, 7, 8), QVariant(), QVariant(), QString(QChar(0x1B)) + "[0m"});
    TClientDataSet t;
    t.Data(b.Concluir());
    const QString arquivo = Pasta() + "grade.xls";
    GravarPlanilhaExcel(t, arquivo);

    QProcess soffice;
    // -env:UserInstallation gives this run its own profile inside the scratch folder, apart from
    // any user profile or soffice already running.
    soffice.start(QStringLiteral("soffice"),
                  {QStringLiteral("--headless"), QStringLiteral("-env:UserInstallation=file://%1lo").arg(Pasta()),
                   QStringLiteral("--convert-to"), QStringLiteral("xlsx"), QStringLiteral("--outdir"), Pasta(), arquivo});
    // Up to 30 s to start and 300 s to convert.
    ASSERT_TRUE(soffice.waitForStarted(30000)) << "soffice (libreoffice-calc-nogui) não iniciou";
    ASSERT_TRUE(soffice.waitForFinished(300000));
    // If no workbook appears, soffice's error output is shown as the reason.
    ASSERT_TRUE(QFile::exists(Pasta() + "grade.xlsx")) << soffice.readAllStandardError().toStdString();
    const QJsonObject lido =
        QJsonDocument::fromJson(Python(QString::fromUtf8(LER_XLSX), {Pasta() + "grade.xlsx"}).toUtf8()).object();
    const QJsonArray linhas = lido["linhas"].toArray();
    // One title row plus one row per record; the script appends a row even when it has no valued
    // cells, so the indexes stay aligned.
    ASSERT_EQ(linhas.size(), t.RecordCount() + 1);

    const auto celula = [&](int linha, int coluna) {
        // Turns the column index into its letter; a cell missing from the row gives an empty
        // array, which is how NULL is recognised below.
        return linhas[linha].toObject().value(QString(QChar(u'A' + coluna))).toArray();
    };
    for (int c = 0; c < t.FieldCount(); ++c)
        EXPECT_EQ(celula(0, c).toVariantList(), (QVariantList{"s", t.Campo(c).Rotulo})) << c;
    // Spreadsheet serials count days from 1899-12-30; for example 2024-01-31 14:05:09.250 is about
    // 45322.5869, and that times 86 400 000 ms added to this day gives the instant back.
    const QDateTime diaZero(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    int l = 1;
    for (t.First(); !t.Eof(); t.Next(), ++l) {
        SCOPED_TRACE(l);
        EXPECT_EQ(celula(l, 0).toVariantList(), (QVariantList{"n", QString::number(t.Fields(0).AsInteger())}));
        EXPECT_EQ(celula(l, 1).toVariantList(), (QVariantList{"s", t.Fields(1).AsString()}));
        EXPECT_EQ(celula(l, 2)[0].toString(), "n");
        // Compared as doubles, since the text the workbook holds may not be the same decimal
        // string.
        EXPECT_DOUBLE_EQ(celula(l, 2)[1].toString().toDouble(), t.Fields(2).AsFloat());
        // A BCD value comes back as a text cell formatted with FloatToStr, not as a number.
        EXPECT_EQ(celula(l, 3).toVariantList(), (QVariantList{"s", TFormatoExibicao::FloatToStr(t.Fields(3).AsFloat())}));
        for (int c : {4, 5}) {
            EXPECT_EQ(celula(l, c)[0].toString(), "n");
            const double dias = celula(l, c)[1].toString().toDouble();
            const QDateTime lido = diaZero.addMSecs(qRound64(dias * 86400000.0));
            const QDateTime grade = t.Fields(c).AsDateTime();
            // A 1 ms tolerance absorbs rounding in the fraction of the serial.
            EXPECT_LE(std::abs(lido.msecsTo(grade)), 1) << lido.toString(Qt::ISODateWithMs).toStdString();
        }
        // A time-only field comes back as text in HH:mm:ss.
        EXPECT_EQ(celula(l, 6).toVariantList(), (QVariantList{"s", t.Fields(6).AsDateTime().time().toString("HH:mm:ss")}));
        // NULL: nothing in the cell; a Boolean: 1 or 0 shown as True or False
        if (t.Fields(7).IsNull())
            EXPECT_TRUE(celula(l, 7).isEmpty()) << QJsonDocument(celula(l, 7)).toJson().toStdString();
        else {
            EXPECT_EQ(celula(l, 7).toVariantList(), (QVariantList{"n", t.Fields(7).AsBoolean() ? "1" : "0"}));
            // The number format of column H in the same row must hold both "True" and "False".
            const QString formato = lido["formatos"].toArray()[l].toObject()["H"].toString();
            EXPECT_TRUE(formato.contains("\"True\"") && formato.contains("\"False\"")) << formato.toStdString();
        }
        if (t.Fields(8).IsNull())
            EXPECT_TRUE(celula(l, 8).isEmpty()) << QJsonDocument(celula(l, 8)).toJson().toStdString();
        else
            EXPECT_EQ(celula(l, 8).toVariantList(), (QVariantList{"n", QString::number(t.Fields(8).AsInteger())}));
        QString obs = t.Fields(9).AsString();
        // What the export should give for Obs: each control character below 0x20 (BEL, NUL and ESC
        // here) replaced by U+FFFD.
        for (QChar& c : obs)
            if (c.unicode() < 0x20)
                c = QChar::ReplacementCharacter;
        EXPECT_EQ(celula(l, 9).toVariantList(), (QVariantList{"s", obs}));
    }
}

// The cells' texts of an export, in order (the title row first).
QStringList CelulasExportadas(TClientDataSet& t)
{
    QBuffer destino;
    destino.open(QIODevice::WriteOnly);
    GravarPlanilhaExcel(t, destino);
    QStringDecoder dec(QStringDecoder::Utf16LE);
    // mid(2) skips the byte-order mark.
    QXmlStreamReader leitor(QString(dec(destino.data().mid(2))));
    QStringList dados;
    while (!leitor.atEnd()) {
        leitor.readNext();
        if (leitor.isStartElement() && leitor.name() == QLatin1String("Data"))
            dados.append(leitor.readElementText());
    }
    // EXPECT rather than ASSERT, because the function must return a value.
    EXPECT_FALSE(leitor.hasError()) << leitor.errorString().toStdString();
    return dados;
}

// Whole numbers, dates and date-times are written as the general routines write them
// (QString::number, FormatDateTime with the cell's mask), at the ends of their ranges too.
TEST(uFuncoesGradeExportacaoTest, NumbersAndDatesAreWrittenAsTheGeneralRoutinesWriteThem)
{
    // Values at digit boundaries, both 32-bit extremes and both qint64 extremes.
    const qint64 inteiros[] = {0, 7, -3, 9, 10, -10, 99999, 2147483647, -2147483648LL, 9000000000LL,
                               std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()};
    // A leap day, the day serials start from, year 1, a three-digit year, 9999, 10000, a negative
    // year and the Unix epoch.
    const QDateTime datas[] = {
        QDateTime(QDate(2024, 1, 31), QTime(14, 5, 9, 250), Qt::UTC), QDateTime(QDate(2024, 2, 29), QTime(0, 0), Qt::UTC),
        QDateTime(QDate(1899, 12, 30), QTime(23, 59, 59, 999), Qt::UTC), QDateTime(QDate(1, 1, 1), QTime(0, 0, 0, 1), Qt::UTC),
        QDateTime(QDate(999, 12, 31), QTime(9, 8, 7, 60), Qt::UTC), QDateTime(QDate(9999, 12, 31), QTime(12, 0), Qt::UTC),
        QDateTime(QDate(10000, 1, 1), QTime(1, 2, 3), Qt::UTC), QDateTime(QDate(-44, 3, 15), QTime(10, 30), Qt::UTC),
        QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC), QDateTime(QDate(2018, 11, 4), QTime(0, 30), Qt::UTC),
    };
    DataPacket::Construtor b({{"Qtd", TTipoCampo::ftLargeint}, {"Dt", TTipoCampo::ftDate}, {"DtHr", TTipoCampo::ftDateTime}});
    // Twelve integers against ten dates gives 12 rows, with the dates wrapping through i % 10.
    const int linhas = static_cast<int>(std::max(std::size(inteiros), std::size(datas)));
    for (int i = 0; i < linhas; ++i) {
        const QDateTime d = datas[i % std::size(datas)];
        b.AdicionarLinha({inteiros[i % std::size(inteiros)], d.date(), d});
    }
    TClientDataSet t;
    t.Data(b.Concluir());
    const QStringList celulas = CelulasExportadas(t);
    // Three cells per row for 12 rows plus the title row is 39; row i's cells start at 3*(i+1).
    ASSERT_EQ(celulas.size(), 3 * (linhas + 1));
    for (int i = 0; i < linhas; ++i) {
        const QDateTime d = datas[i % std::size(datas)];
        SCOPED_TRACE(d.toString(Qt::ISODateWithMs).toStdString());
        EXPECT_EQ(celulas[3 * (i + 1)], QString::number(inteiros[i % std::size(inteiros)]));
        // In these masks nn is minutes and zzz is milliseconds.
        EXPECT_EQ(celulas[3 * (i + 1) + 1], TFormatoExibicao::FormatDateTime("yyyy-mm-dd", d));
        EXPECT_EQ(celulas[3 * (i + 1) + 2], TFormatoExibicao::FormatDateTime("yyyy-mm-dd'T'hh:nn:ss.zzz", d));
    }
    // spot checks of the routines themselves
    EXPECT_EQ(celulas[3 * 4 + 1], "0001-01-01");
    // Row 5 takes datas[4]: the year is padded to four digits and the milliseconds to three.
    EXPECT_EQ(celulas[3 * 5 + 2], "0999-12-31T09:08:07.060");
}

// What no spreadsheet holds as the grid has it is written as text and said: a date whose year
// is outside 1..9999 (written as a date, the spreadsheet dropped it) and a number nearer to
// zero than the smallest normal double (read as 0).
TEST(uFuncoesGradeExportacaoTest, DatesOutsideTheYearsOfASpreadsheetAndTinyNumbersAreTextAndAreSaid)
{
    DataPacket::Construtor b({{"Dt", TTipoCampo::ftDate}, {"DtHr", TTipoCampo::ftDateTime}, {"Valor", TTipoCampo::ftFloat}});
    // One date-time inside years 1..9999, one in year 10000 and one in year -44.
    const QDateTime dentro(QDate(2024, 3, 31), QTime(14, 5), Qt::UTC), fora(QDate(10000, 1, 1), QTime(1, 2, 3), Qt::UTC),
        antes(QDate(-44, 3, 15), QTime(10, 30), Qt::UTC);
    // 5e-324 is the smallest subnormal double, so it must go as text.
    b.AdicionarLinha({dentro.date(), dentro, 5e-324});
    // The smallest normal double stays a Number; both dates in this row are out of range.
    b.AdicionarLinha({fora.date(), antes, std::numeric_limits<double>::min()});
    // A negative subnormal is text too: 2 tiny numbers and 4 out-of-range dates in all, the counts
    // the warnings give.
    b.AdicionarLinha({antes.date(), fora, -1e-310});
    TClientDataSet t;
    t.Data(b.Concluir());
    QBuffer destino;
    destino.open(QIODevice::WriteOnly);
    const QStringList ressalvas = GravarPlanilhaExcel(t, destino);
    QStringDecoder dec(QStringDecoder::Utf16LE);
    const QString xml = dec(destino.data().mid(2));
    const auto celula = [](const char* tipo, const QString& texto) {
        // Matches the end of a Data element: its type attribute, then its text.
        return QStringLiteral("ss:Type=\"%1\">%2</ss:Data>").arg(QLatin1String(tipo), texto);
    };
    EXPECT_TRUE(xml.contains(celula("DateTime", "2024-03-31"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(celula("String", TFormatoExibicao::FormatDateTime("yyyy-mm-dd", fora))));
    EXPECT_TRUE(xml.contains(celula("String", TFormatoExibicao::FormatDateTime("yyyy-mm-dd", antes))));
    EXPECT_TRUE(xml.contains(celula("String", TFormatoExibicao::FormatDateTime("yyyy-mm-dd'T'hh:nn:ss.zzz", fora))));
    // No DateTime cell may start with year 10000.
    EXPECT_FALSE(xml.contains(QStringLiteral("DateTime\">10000"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(celula("String", TFormatoExibicao::FloatToStrPonto(5e-324))));
    EXPECT_TRUE(xml.contains(celula("Number", TFormatoExibicao::FloatToStrPonto(std::numeric_limits<double>::min()))));
    // The numbers sentence comes before the dates sentence, and the limit is shown with a decimal
    // comma.
    EXPECT_EQ(ressalvas,
              (QStringList{QStringLiteral("2 número(s) mais próximos de zero que 2,2250738585072014E-308, que a planilha lê "
                                          "como 0, foram gravados como texto."),
                           QStringLiteral("4 data(s) com o ano fora de 1 a 9999, que a planilha não comporta, foram "
                                          "gravadas como texto.")}));
}

// Each click moves the field to the front of the list, a repeated click on the front field changes
// nothing, and each name is padded with blanks and separated by ";".
TEST(uFuncoesGradeOrdenacaoTest, TitleClicksBuildTheIndexList)
{
    struct {
        QStringList Cliques;
        const char* Lista;
        QList<int> Ordem; // Id by row
    } casos[] = {
        {{"A"}, " A ", {3, 1, 2, 4}},
        {{"A", "A"}, " A ", {3, 1, 2, 4}},
        {{"A", "B"}, " B ; A ", {2, 4, 1, 3}},
        {{"A", "B", "A"}, " A ; B ", {3, 2, 1, 4}},
        {{"A", "B", "A", "A"}, " A ; B ", {3, 2, 1, 4}},
        {{"A", "B", "C", "B"}, " B ; C ; A ", {2, 4, 1, 3}},
        {{"A", "AB"}, " AB ; A ", {1, 2, 3, 4}}, // "A" is not found inside " AB "
    };
    for (const auto& c : casos) {
        // A fresh packet for each case, so the clicks of one case don't carry over to the next.
        DataPacket::Construtor b({{"Id", TTipoCampo::ftInteger},
                                  {"A", TTipoCampo::ftInteger},
                                  {"B", TTipoCampo::ftString},
                                  {"C", TTipoCampo::ftInteger},
                                  {"AB", TTipoCampo::ftInteger}});
        // A ties on rows 1 and 2 and B ties on rows 2 and 4, so the second key decides; e.g. B
        // then A gives x(2),x(4),y(1),z(3) = 2,4,1,3.
        b.AdicionarLinha({1, 2, "y", 0, 1});
        b.AdicionarLinha({2, 2, "x", 0, 2});
        b.AdicionarLinha({3, 1, "z", 0, 3});
        b.AdicionarLinha({4, 3, "x", 0, 4});
        TClientDataSet t;
        t.Data(b.Concluir());
        for (const QString& campo : c.Cliques)
            OrdenarPorColuna(t, campo);
        EXPECT_EQ(t.IndexFieldNames(), c.Lista) << c.Cliques.join(",").toStdString();
        QList<int> ordem;
        for (t.First(); !t.Eof(); t.Next())
            ordem.append(t.FieldByName("Id").AsInteger());
        EXPECT_EQ(ordem, c.Ordem) << c.Cliques.join(",").toStdString();
    }
}

TEST(uFuncoesGradeOrdenacaoTest, AnUnknownFieldRaisesAndKeepsTheOrder)
{
    DataPacket::Construtor b({{"A", TTipoCampo::ftInteger}});
    b.AdicionarLinha({1});
    TClientDataSet t;
    t.Data(b.Concluir());
    // After a valid click, an unknown name raises and leaves " A " in place.
    OrdenarPorColuna(t, "A");
    EXPECT_THROW(OrdenarPorColuna(t, "Nada"), EVexaErro);
    EXPECT_EQ(t.IndexFieldNames(), " A ");
}

// 0 becomes 1 and 1 becomes 0, a NULL counts as 0, other values are posted unchanged, and a
// Boolean is negated.
TEST(uFuncoesGradeMarcacaoTest, TogglesZeroAndOneAndPostsAnythingElseUnchanged)
{
    struct {
        TTipoCampo Tipo;
        QVariant Antes;
        QVariant Depois;
    } casos[] = {
        {TTipoCampo::ftInteger, 0, 1},
        {TTipoCampo::ftInteger, 1, 0},
        {TTipoCampo::ftInteger, 2, 2},
        {TTipoCampo::ftInteger, -1, -1},
        {TTipoCampo::ftInteger, QVariant(), 1}, // NULL reads as 0
        {TTipoCampo::ftSmallint, 1, 0},
        {TTipoCampo::ftBoolean, true, false},
        {TTipoCampo::ftBoolean, false, true},
    };
    for (const auto& c : casos) {
        DataPacket::Construtor b({{"Id", TTipoCampo::ftInteger}, {"Marcado", c.Tipo}});
        // Row 1 stays 0, to show that only the current row changes.
        b.AdicionarLinha({1, 0});
        b.AdicionarLinha({2, c.Antes});
        TClientDataSet t;
        t.Data(b.Concluir());
        // Moves to row 2 so the toggle applies to c.Antes.
        t.Last();
        // The field name is given in other case than "Marcado", so the lookup ignores case.
        AlternarMarcacao(t, "marcado");
        // Browse state means the change was posted, not left in edit.
        EXPECT_EQ(t.State(), TEstadoDataSet::dsBrowse);
        // Converter puts the expected value into the field's type before the comparison.
        EXPECT_EQ(t.FieldByName("Marcado").Value(), DataPacket::Converter(c.Depois, c.Tipo)) << c.Antes.toString().toStdString();
        EXPECT_EQ(t.Data().Valor(0, 1), DataPacket::Converter(0, c.Tipo)); // only the current row
    }

    TClientDataSet vazio;
    vazio.FieldDefs = {{"Marcado", TTipoCampo::ftInteger}};
    vazio.CreateDataSet();
    // An empty dataset has no row to toggle: nothing is inserted and no edit is left open.
    AlternarMarcacao(vazio, "Marcado");
    EXPECT_TRUE(vazio.IsEmpty());
    EXPECT_EQ(vazio.State(), TEstadoDataSet::dsBrowse);
    TClientDataSet fechado;
    // A dataset never opened stays closed.
    AlternarMarcacao(fechado, "Marcado");
    EXPECT_FALSE(fechado.Active());
}

TEST(uFuncoesGradeMarcacaoTest, CellPictureIsCentredOnTheColumn)
{
    QPixmap vermelho(16, 16), azul(16, 16);
    vermelho.fill(Qt::red);
    azul.fill(Qt::blue);
    const QList<QPixmap> imagens{vermelho, azul};
    DataPacket::Construtor b({{"Marcado", TTipoCampo::ftInteger}});
    b.AdicionarLinha({0});
    b.AdicionarLinha({1});
    b.AdicionarLinha({2});
    TClientDataSet t;
    t.Data(b.Concluir());

    // Value 0 draws the red image and 1 the blue one; 2 has no image in the list, so only the
    // green brush shows.
    const QColor cores[] = {Qt::red, Qt::blue, Qt::green};
    for (int l = 0; l < 3; ++l) {
        QImage tela(60, 30, QImage::Format_RGB32);
        tela.fill(Qt::white);
        {
            // Scoped so the painter finishes before the pixels are read.
            QPainter p(&tela);
            DesenharImagemCelula(t.CampoNaLinha(l, "Marcado"), 40, p, QBrush(Qt::green), imagens, QRect(10, 5, 40, 20));
        }
        // x = 10 + 40 div 2 - 8 = 22, y = 5 + 1 = 6
        EXPECT_EQ(QColor(tela.pixel(22, 6)), cores[l]) << l;
        // (37, 21) is the bottom-right pixel of the 16×16 image placed at (22, 6).
        EXPECT_EQ(QColor(tela.pixel(37, 21)), cores[l]) << l;
        // Just left and just right of the image, and the one-pixel band above it, show the cell's
        // brush.
        EXPECT_EQ(QColor(tela.pixel(21, 6)), QColor(Qt::green)) << l;
        EXPECT_EQ(QColor(tela.pixel(38, 6)), QColor(Qt::green)) << l;
        EXPECT_EQ(QColor(tela.pixel(22, 5)), QColor(Qt::green)) << l;
        // Pixels outside the cell rectangle stay white.
        EXPECT_EQ(QColor(tela.pixel(9, 5)), QColor(Qt::white)) << l; // outside the cell
    }
}

} // namespace
