// Every export of a prepared report, read back by a program that is not ours: PDF through
// poppler (pdfinfo, pdftotext), the spreadsheet through xlrd, HTML through Python's parser,
// CSV as bytes, JPEG as pictures; and the prepared-report file written and read again.
#include "TRelatorioTeste.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/data/TClientDataSet.h"
#include "foundation/text/TRelogio.h"
#include "foundation/export/TDialogoArquivo.h"
#include "foundation/export/TPlanilhaXls.h"
#include "reports/TFrmQrpIndicadorSeparacao.h"
#include "reports/TFrmVisualizarRelatorio.h"
#include "support/TAmbienteTeste.h"
#include "support/TLeitorXlsTeste.h"

#include <QBuffer>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <limits>
#include <memory>

namespace {

class TExportacaoRelatorioTest : public TAmbienteTeste {
protected:
    void SetUp() override
    {
        TAmbienteTeste::SetUp();
        TRelogio::DefinirFonte([] { return QDateTime(QDate(2024, 3, 31), QTime(14, 5, 9)); });
        Sessao = std::make_unique<TSessao>(nullptr);
        Sessao->DefinirUsuario(std::make_shared<TUsuarioSessao>(4, QStringLiteral("D'Ávila"), 1, QStringLiteral("Ativo"), 1,
                                                                QStringLiteral("Supervisores"), DataPacket()));
    }
    void TearDown() override
    {
        Form.reset();
        Sessao.reset();
        TAmbienteTeste::TearDown();
    }
    TRelatorioPreparado Preparar(const DataPacket& linhas)
    {
        Form.reset(TfrmPadrao::Criar<TFrmQrpIndicadorSeparacao>(*Sessao));
        Form->CdsRelatorio->Data(linhas);
        return Form->frxReport1.Preparar();
    }
    std::unique_ptr<TSessao> Sessao;
    std::unique_ptr<TFrmQrpIndicadorSeparacao> Form;
};

} // namespace

TEST_F(TExportacaoRelatorioTest, PdfHasEveryPageAndItsTextsAsPopplerReadsThem)
{
    const TRelatorioPreparado r = Preparar(PacoteSeparacao(70));
    ASSERT_GE(r.PaginaCount(), 3);
    const QString arquivo = Pasta() + "indicador.pdf";
    TExportacaoPdf().Exportar(r, arquivo);
    const QString info = Executar("pdfinfo", {arquivo});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(r.PaginaCount())))) << qPrintable(info);
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+842 x 595 pts \\(A4\\)"))) << qPrintable(info);
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Indicador de Separação\\n"))) << qPrintable(info);
    const QString primeira = Executar("pdftotext", {"-layout", "-f", "1", "-l", "1", arquivo, "-"});
    for (const char* t : {"Indicador de Separação", "Usuário: D'Ávila", "Separador 1", "Un Separada", "Pág: 1",
                          "Data: 31/03/2024 14:05:09"})
        EXPECT_TRUE(primeira.contains(QString::fromUtf8(t))) << t << "\n" << qPrintable(primeira);
    EXPECT_FALSE(primeira.contains("Totalizando"));
    const QString ultima = Executar("pdftotext", {"-f", QString::number(r.PaginaCount()), "-l", QString::number(r.PaginaCount()), arquivo, "-"});
    EXPECT_TRUE(ultima.contains("Totalizando")) << qPrintable(ultima);
    EXPECT_TRUE(ultima.contains(QStringLiteral("Pág: %1").arg(r.PaginaCount())));
    // a picture of the first page for a person to look at
    Executar("pdftoppm", {"-png", "-r", "70", "-f", "1", "-l", "1", "-singlefile", arquivo, PastaTelas() + "TFrmQrpIndicadorSeparacao-pdf"});
    EXPECT_TRUE(QFile::exists(PastaTelas() + "TFrmQrpIndicadorSeparacao-pdf.png"));
}

TEST_F(TExportacaoRelatorioTest, SpreadsheetHasNumbersColoursAndAPageBreakPerPage)
{
    QList<TLinhaSeparacao> linhas;
    for (int i = 0; i < 40; ++i)
        linhas.append({i + 1, QStringLiteral("Op %1").arg(i + 1), "2024-03-01", 1000 + i, i == 2 ? 990 : 1000 + i,
                       QTime(8, 0), QTime(9, 0), 5, "0d 01:00:00"});
    const TRelatorioPreparado r = Preparar(PacoteSeparacao(linhas));
    ASSERT_EQ(r.PaginaCount(), 2);
    const QString arquivo = Pasta() + "indicador.xls";
    TExportacaoXls().Exportar(r, arquivo);
    const QString saida = Python(R"(
import json, sys, xlrd
b = xlrd.open_workbook(sys.argv[1], formatting_info=True)
s = b.sheet_by_index(0)
linhas = []
for r in range(s.nrows):
    cel = []
    for c in range(s.ncols):
        x = s.cell(r, c)
        if x.ctype == xlrd.XL_CELL_EMPTY or x.ctype == xlrd.XL_CELL_BLANK:
            continue
        f = b.font_list[b.xf_list[x.xf_index].font_index]
        cor = b.colour_map.get(f.colour_index)
        cel.append({"c": c, "v": x.value, "n": x.ctype == xlrd.XL_CELL_NUMBER, "cor": list(cor) if cor else None,
                    "fmt": b.format_map[b.xf_list[x.xf_index].format_key].format_str})
    linhas.append(cel)
print(json.dumps({"quebras": [q[0] for q in s.horizontal_page_breaks], "linhas": linhas}))
)", {arquivo});
    const QJsonObject o = QJsonDocument::fromJson(saida.toUtf8()).object();
    const QJsonArray planilha = o["linhas"].toArray();
    const QJsonArray quebras = o["quebras"].toArray();
    ASSERT_EQ(quebras.size(), 1);
    // the break sits above the second page's first line, the company line of its header
    const int quebra = quebras[0].toInt();
    ASSERT_GT(quebra, 0);
    EXPECT_EQ(planilha[quebra].toArray()[0].toObject()["v"].toString(), "VEXA WMS");
    EXPECT_EQ(planilha[0].toArray()[0].toObject()["v"].toString(), "VEXA WMS");
    // the third picker: requested 1002, picked 990 in red, both number cells with grouping
    bool achou = false;
    for (const QJsonValue& l : planilha) {
        const QJsonArray cel = l.toArray();
        if (cel.isEmpty() || cel[0].toObject()["v"].toDouble() != 3)
            continue;
        achou = true;
        QJsonObject solicitada, atendida;
        // the first 990 is "Un Separada" (the last is 990 units per hour)
        for (const QJsonValue& c : cel) {
            if (c.toObject()["v"].toDouble() == 1002 && solicitada.isEmpty())
                solicitada = c.toObject();
            if (c.toObject()["v"].toDouble() == 990 && atendida.isEmpty())
                atendida = c.toObject();
        }
        ASSERT_FALSE(atendida.isEmpty());
        ASSERT_FALSE(solicitada.isEmpty());
        EXPECT_TRUE(atendida["n"].toBool());
        EXPECT_EQ(atendida["fmt"].toString(), "#,##0");
        EXPECT_EQ(atendida["cor"].toArray(), (QJsonArray{255, 0, 0}));
        EXPECT_NE(solicitada["cor"].toArray(), (QJsonArray{255, 0, 0}));
    }
    EXPECT_TRUE(achou);
}

TEST_F(TExportacaoRelatorioTest, CsvIsWindows1252WithQuotesOnlyWhereNeeded)
{
    const TRelatorioPreparado r = Preparar(PacoteSeparacao(
        {{1, QStringLiteral("Silva; \"Zé\""), "2024-03-01", 10, 10, QTime(8, 0), QTime(9, 0), 1, "0d 01:00:00"},
         {2, QStringLiteral("Conceição €uro 𝄞"), "2024-03-01", 10, 10, QTime(8, 0), QTime(9, 0), 1, "0d 01:00:00"}}));
    const QString arquivo = Pasta() + "indicador.csv";
    TExportacaoCsv().Exportar(r, arquivo);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    EXPECT_TRUE(b.contains("Indicador de Separa\xe7\xe3o\r\n")) << b.left(200).toStdString();
    EXPECT_TRUE(b.contains(";\"Silva; \"\"Z\xe9\"\"\";")) << b.toStdString();
    EXPECT_TRUE(b.contains(";Concei\xe7\xe3o \x80uro ?;"));
    EXPECT_TRUE(b.contains("Usu\xe1rio: D'\xc1vila\r\n"));
    EXPECT_FALSE(b.contains("\xc3")); // nothing in UTF-8
    EXPECT_FALSE(b.contains("\n\n"));
    EXPECT_EQ(b.count("\n"), b.count("\r\n"));
    // plain fields are never quoted
    EXPECT_TRUE(b.contains(";Totalizando;") || b.contains("\r\nTotalizando;"));
    EXPECT_FALSE(b.contains("\"Totalizando\""));
}

// Names with characters of the Basic Multilingual Plane that Windows-1252 has no code for
// (ő, Ł, ✓, Ω, Ж, 中, U+FFFD) used to stop the export with no file written; they become "?"
// and the two the code page holds (€, ç) keep their codes. The user is told once how many
// characters were written as "?".
TEST_F(TExportacaoRelatorioTest, CsvWritesCharactersWithoutAWindows1252CodeAsQuestionMarks)
{
    const struct {
        QString nome;
        QByteArray esperado;
    } casos[] = {
        {QStringLiteral("Zoltán Kővári"), "Zolt\xe1n K?v\xe1ri"},
        {QStringLiteral("Łukasz Wąs"), "?ukasz W?s"},
        {QStringLiteral("Diego ✓"), "Diego ?"},
        {QStringLiteral("Ω Ж 中 ") + QChar(QChar::ReplacementCharacter), "? ? ? ?"},
        {QStringLiteral("Açúcar €"), "A\xe7\xfa" "car \x80"},
    };
    QList<TLinhaSeparacao> linhas;
    for (const auto& c : casos)
        linhas.append({static_cast<int>(linhas.size()) + 1, c.nome, "2024-03-01", 10, 10, QTime(8, 0), QTime(9, 0), 1, "0d 01:00:00"});
    const TRelatorioPreparado r = Preparar(PacoteSeparacao(linhas));
    const QString arquivo = Pasta() + "nomes.csv";
    const QStringList ressalvas = TExportacaoCsv().Exportar(r, arquivo);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    for (const auto& c : casos)
        EXPECT_TRUE(b.contains(";" + c.esperado + ";")) << qPrintable(c.nome);
    EXPECT_FALSE(b.contains('\x1a')); // the code page's own substitute never reaches the file
    // 1 + 2 + 1 + 4 characters without a code (ő; Ł, ą; ✓; Ω, Ж, 中, U+FFFD), said once
    EXPECT_EQ(ressalvas, QStringList{QStringLiteral("8 caractere(s) sem código no Windows-1252 foram gravados como \"?\".")});
    // each character alone, as the converter is asked it
    for (const auto& [caractere, codigo] : std::initializer_list<std::pair<QString, QByteArray>>{
             {QStringLiteral("ő"), "?"}, {QStringLiteral("Ł"), "?"}, {QStringLiteral("✓"), "?"}, {QStringLiteral("Ω"), "?"},
             {QStringLiteral("Ж"), "?"}, {QStringLiteral("中"), "?"}, {QString(QChar(QChar::ReplacementCharacter)), "?"},
             {QStringLiteral("€"), "\x80"}, {QStringLiteral("ç"), "\xe7"}})
        EXPECT_EQ(TExportacaoCsv::Windows1252(caractere), codigo) << qPrintable(caractere);
    // a report that needs no "?" has nothing to say
    EXPECT_TRUE(TExportacaoCsv().Exportar(Preparar(PacoteSeparacao(3)), Pasta() + "simples.csv").isEmpty());
}

// Control characters (a NUL, U+0001) in a name used to be dropped by the programs that read
// the CSV and the HTML, without a word: they are written as "?" (CSV) and U+FFFD (HTML) and
// counted, as the XML spreadsheet does. A name typed with a combining accent ("Jose" + U+0301)
// is composed before Windows-1252 has to encode it, so it is "José", not "Jose?".
TEST_F(TExportacaoRelatorioTest, CsvAndHtmlTellControlCharactersAndCsvComposesAccents)
{
    const QString nul = QStringLiteral("Ana") + QChar(0) + QStringLiteral("Lima");
    const QString um = QStringLiteral("Bia") + QChar(1) + QStringLiteral("Reis") + QChar(0x1F);
    const QString jose = QStringLiteral("Jose") + QChar(0x0301);
    const TRelatorioPreparado r = Preparar(PacoteSeparacao(
        {{1, nul, "2024-03-01", 10, 10, QTime(8, 0), QTime(9, 0), 1, "0d 01:00:00"},
         {2, um, "2024-03-01", 10, 10, QTime(8, 0), QTime(9, 0), 1, "0d 01:00:00"},
         {3, jose, "2024-03-01", 10, 10, QTime(8, 0), QTime(9, 0), 1, "0d 01:00:00"}}));
    const QString csv = Pasta() + "controles.csv";
    EXPECT_EQ(TExportacaoCsv().Exportar(r, csv),
              QStringList{QStringLiteral("3 caractere(s) que o arquivo CSV não comporta (NUL e outros caracteres de "
                                         "controle) foram gravados como \"?\".")});
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    EXPECT_TRUE(b.contains(";Ana?Lima;")) << b.toStdString();
    EXPECT_TRUE(b.contains(";Bia?Reis?;")) << b.toStdString();
    EXPECT_TRUE(b.contains(";Jos\xe9;")) << b.toStdString();
    EXPECT_FALSE(b.contains('\0'));
    EXPECT_EQ(TExportacaoCsv::Windows1252(jose), QByteArray("Jos\xe9"));

    const QString html = Pasta() + "controles.html";
    EXPECT_EQ(TExportacaoHtml().Exportar(r, html),
              QStringList{QStringLiteral("3 caractere(s) que o arquivo HTML não comporta (NUL e outros caracteres de "
                                         "controle) foram gravados como \"%1\".")
                              .arg(QChar(QChar::ReplacementCharacter))});
    // as a browser's parser reads it
    const QString textos = Python(QStringLiteral("import sys\nfrom html.parser import HTMLParser\n"
                                                 "class P(HTMLParser):\n"
                                                 "    def handle_data(self, d): sys.stdout.write(d + '|')\n"
                                                 "P().feed(open(sys.argv[1], encoding='utf-8').read())\n"),
                                  {html});
    const QChar troca(QChar::ReplacementCharacter);
    EXPECT_TRUE(textos.contains(QStringLiteral("|Ana") + troca + QStringLiteral("Lima|"))) << textos.toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("|Bia") + troca + QStringLiteral("Reis") + troca + QLatin1Char('|')))
        << textos.toStdString();
    // a report without them has nothing to say
    EXPECT_TRUE(TExportacaoHtml().Exportar(Preparar(PacoteSeparacao(3)), Pasta() + "simples.html").isEmpty());
}

// A page whose texts the workbook cannot hold as the preview shows them: a text past the
// 32,767 characters of a cell and figures that are no number. The preview's spreadsheet export
// writes what it can (the text cut at the limit, the figures as the preview's texts), xlrd
// reads it back so, and the user is told once, in the export's message, what was changed.
TEST_F(TExportacaoRelatorioTest, SpreadsheetSaysOnceWhatItCouldNotHoldAsThePreviewShowsIt)
{
    TRelatorioPreparado r;
    r.Titulo = QStringLiteral("Taxas");
    r.Fontes.push_back(TFonteObjeto{QStringLiteral("DejaVu Sans"), 8, false, false});
    TPaginaRelatorio pagina;
    const auto texto = [&](double x, double y, const QString& t, const QVariant& valor = {}) {
        TObjetoRelatorio o;
        o.Retangulo = QRectF(x, y, 30, 5);
        o.Texto = t;
        o.Valor = valor;
        o.Formato = valor.isValid() ? QStringLiteral("0.00") : QString();
        pagina.Objetos.push_back(o);
    };
    const QString longo = QString(20000, QLatin1Char('a')) + QString(20000, QLatin1Char('b'));
    texto(10, 10, longo);
    texto(10, 20, QStringLiteral("Bandagem"));
    texto(50, 20, QStringLiteral("NAN"), std::numeric_limits<double>::quiet_NaN());
    texto(10, 30, QStringLiteral("Curativo"));
    texto(50, 30, QStringLiteral("INF"), std::numeric_limits<double>::infinity());
    texto(10, 40, QStringLiteral("Dipirona"));
    texto(50, 40, QStringLiteral("2,50"), 2.5);
    r.Paginas.push_back(pagina);

    const QString arquivo = Pasta() + "taxas.xls";
    TDialogoArquivo::DefinirManipulador([&](const TOpcoesDialogoArquivo&) { return arquivo; });
    std::unique_ptr<TFrmVisualizarRelatorio> previa(TfrmPadrao::Criar<TFrmVisualizarRelatorio>(*Sessao));
    previa->Mostrar(nullptr, r);
    TExportacaoXls xls;
    previa->ExportarPara(xls);
    TDialogoArquivo::DefinirManipulador({});

    const QJsonObject x = LerComXlrd(arquivo);
    EXPECT_EQ(CelulaXls(x, 0, 0)[0].toString(), longo.left(TPlanilhaXls::MaxCaracteres));
    EXPECT_EQ(CelulaXls(x, 1, 1)[0].toString(), "NAN");
    EXPECT_EQ(CelulaXls(x, 2, 1)[0].toString(), "INF");
    EXPECT_DOUBLE_EQ(CelulaXls(x, 3, 1)[0].toDouble(), 2.5);
    ASSERT_EQ(Caixas.size(), 1);
    EXPECT_EQ(Caixas[0].Icone, QMessageBox::Warning);
    EXPECT_EQ(Caixas[0].Texto,
              QStringLiteral("Relatório exportado para %1, com ressalvas:\r"
                             "1 texto(s) com mais de 32.767 caracteres, o máximo de uma célula do Excel 97-2003 (.xls), "
                             "foram cortados nesse limite.\r"
                             "2 valor(es) que não são números (NAN, INF) foram gravados como texto.")
                  .arg(arquivo));
}

TEST_F(TExportacaoRelatorioTest, HtmlKeepsThePagesTextsEscapedAndTheLogoAsPng)
{
    const TRelatorioPreparado r =
        Preparar(PacoteSeparacao({{1, QStringLiteral("<b>Ana</b> & Cia"), "2024-03-01", 10, 9, QTime(8, 0), QTime(9, 0), 1, "0d 01:00:00"}}));
    const QString arquivo = Pasta() + "indicador.html";
    TExportacaoHtml().Exportar(r, arquivo);
    const QString saida = Python(R"(
import json, sys
from html.parser import HTMLParser
class P(HTMLParser):
    def __init__(self):
        super().__init__(); self.textos = []; self.paginas = 0; self.imagens = []; self.tags = []
    def handle_starttag(self, tag, a):
        a = dict(a); self.tags.append(tag)
        if tag == "div" and a.get("class") == "pagina": self.paginas += 1
        if tag == "img": self.imagens.append(a["src"])
    def handle_data(self, d):
        if d.strip(): self.textos.append(d)
p = P(); p.feed(open(sys.argv[1], encoding="utf-8").read())
print(json.dumps({"textos": p.textos, "paginas": p.paginas, "imagens": p.imagens, "b": p.tags.count("b")}))
)", {arquivo});
    const QJsonObject o = QJsonDocument::fromJson(saida.toUtf8()).object();
    EXPECT_EQ(o["paginas"].toInt(), r.PaginaCount());
    QStringList textos;
    for (const QJsonValue& t : o["textos"].toArray())
        textos.append(t.toString());
    EXPECT_TRUE(textos.contains("<b>Ana</b> & Cia")) << qPrintable(textos.join('|'));
    EXPECT_TRUE(textos.contains("Usuário: D'Ávila"));
    EXPECT_TRUE(textos.contains("Indicador de Separação"));
    EXPECT_EQ(o["b"].toInt(), 0); // the name never became markup
    ASSERT_EQ(o["imagens"].toArray().size(), r.PaginaCount());
    const QString logo = Pasta() + o["imagens"].toArray()[0].toString();
    QFile png(logo);
    ASSERT_TRUE(png.open(QIODevice::ReadOnly)) << qPrintable(logo);
    EXPECT_EQ(png.read(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
}

TEST_F(TExportacaoRelatorioTest, JpegWritesOnePictureFilePerPage)
{
    const TRelatorioPreparado r = Preparar(PacoteSeparacao(40));
    ASSERT_EQ(r.PaginaCount(), 2);
    const QString arquivo = Pasta() + "indicador.jpg";
    TExportacaoJpeg().Exportar(r, arquivo);
    const QStringList arquivos = TExportacaoJpeg::Arquivos(arquivo, 2);
    EXPECT_EQ(arquivos, (QStringList{arquivo, Pasta() + "indicador.2.jpg"}));
    for (const QString& a : arquivos) {
        QImage img(a);
        ASSERT_FALSE(img.isNull()) << qPrintable(a);
        EXPECT_EQ(img.size(), QSize(1754, 1240)); // A4 landscape at 150 dpi
        EXPECT_EQ(QColor(img.pixel(5, 5)).lightness() > 240, true); // white paper
    }
    EXPECT_FALSE(QFile::exists(Pasta() + "indicador.3.jpg"));
}

TEST_F(TExportacaoRelatorioTest, PreparedReportReadsBackAsSavedAndDamagedFilesAreRefused)
{
    const TRelatorioPreparado r = Preparar(PacoteSeparacao(35));
    QBuffer b;
    b.open(QIODevice::ReadWrite);
    r.Salvar(b);
    b.seek(0);
    const TRelatorioPreparado lido = TRelatorioPreparado::Carregar(b);
    ASSERT_EQ(lido.PaginaCount(), r.PaginaCount());
    EXPECT_EQ(lido.Titulo, r.Titulo);
    for (int p = 0; p < r.PaginaCount(); ++p)
        EXPECT_EQ(lido.Textos(p), r.Textos(p));
    EXPECT_EQ(lido.Imagens.size(), r.Imagens.size());
    EXPECT_EQ(lido.Paginas[0].Objetos.back().Retangulo, r.Paginas[0].Objetos.back().Retangulo);

    const QByteArray bom = b.data();
    QByteArray trocado = bom;
    trocado[trocado.size() / 2] = static_cast<char>(trocado[trocado.size() / 2] ^ 0x5A);
    const struct {
        QByteArray dados;
        const char* mensagem;
    } ruins[] = {
        {QByteArray("%PDF-1.4 qualquer coisa"), "Arquivo de relatório inválido: não é um relatório salvo pelo Vexa WMS."},
        {bom.left(40), "Arquivo de relatório inválido: arquivo incompleto."},
        {trocado, "Arquivo de relatório inválido: conteúdo corrompido."},
        {QByteArray(), "Arquivo de relatório inválido: não é um relatório salvo pelo Vexa WMS."},
    };
    for (const auto& c : ruins) {
        QBuffer x;
        x.setData(c.dados);
        x.open(QIODevice::ReadOnly);
        try {
            TRelatorioPreparado::Carregar(x);
            ADD_FAILURE() << c.mensagem;
        } catch (const EVexaErro& e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(c.mensagem));
        }
    }
}

// A folder or file named with "%1", "%2" (as a person may name one): the pages and pictures go
// exactly under the name chosen, never to a name made from the numbers.
TEST_F(TExportacaoRelatorioTest, FolderAndFileNamesWithPercentSignsAreKeptAsTheyAre)
{
    const QString pasta = Pasta() + "rel %1 %2/";
    ASSERT_TRUE(QDir().mkpath(pasta));
    const TRelatorioPreparado r = Preparar(PacoteSeparacao(40));
    ASSERT_EQ(r.PaginaCount(), 2);
    const QString jpg = pasta + "ind %1.jpg";
    TExportacaoJpeg().Exportar(r, jpg);
    EXPECT_EQ(TExportacaoJpeg::Arquivos(jpg, 2), (QStringList{jpg, pasta + "ind %1.2.jpg"}));
    EXPECT_FALSE(QImage(jpg).isNull());
    EXPECT_FALSE(QImage(pasta + "ind %1.2.jpg").isNull());

    const QString html = pasta + "ind %1.html";
    TExportacaoHtml().Exportar(r, html);
    ASSERT_FALSE(r.Imagens.empty());
    EXPECT_FALSE(QImage(pasta + "ind %1_arquivos/imagem1.png").isNull());
    QFile f(html);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains("src=\"ind %1_arquivos/imagem1.png\""));
    // nothing went anywhere else
    const QStringList feitos = QDir(pasta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    EXPECT_EQ(feitos, (QStringList{"ind %1.2.jpg", "ind %1.html", "ind %1.jpg", "ind %1_arquivos"}));
    EXPECT_EQ(QDir(Pasta()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).filter("%").size(), 1);
}
