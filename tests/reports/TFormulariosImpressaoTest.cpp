// The two print forms as their callers use them: rows copied into the form's dataset, the
// print action, the preview (answered by the test), its exports, print, page setup, find,
// folding of groups and save/load. Pictures of the first page of each preview go to screens/.
#include "TRelatorioTeste.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/data/TClientDataSet.h"
#include "foundation/export/TDialogoArquivo.h"
#include "foundation/text/TRelogio.h"
#include "reports/TDialogoImpressao.h"
#include "reports/TFilaImpressao.h"
#include "reports/TFrmQrpIndicadorSeparacao.h"
#include "reports/TFrmQrpSaidaReconferencia.h"
#include "reports/TFrmVisualizarRelatorio.h"
#include "reports/TVisaoRelatorio.h"
#include "shell/TExecucaoModal.h"
#include "shell/TfrmAguarde.h"
#include "support/TAmbienteTeste.h"
#include "support/TCupsTeste.h"
#include "support/TObservadorAguarde.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QBuffer>
#include <QHash>
#include <QDataStream>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPageRanges>
#include <QPrintEngine>
#include <QPrinter>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtEndian>

#include <zlib.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <memory>
#include <optional>

namespace {

class TFormulariosImpressaoTest : public TAmbienteTeste {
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
        TExecucaoModal::DefinirManipulador({});
        TDialogoArquivo::DefinirManipulador({});
        TDialogoImpressao::DefinirManipuladorImpressao({});
        TDialogoImpressao::DefinirManipuladorPagina({});
        while (TfrmAguarde::Pedidos() > 0)
            TfrmAguarde::Fechar();
        Sessao.reset();
        TAmbienteTeste::TearDown();
    }
    // Runs the print action as a caller does; `previa` acts in the preview while it is open.
    template <class T>
    void Imprimir(const std::function<void(T&)>& preencher, const std::function<void(TFrmVisualizarRelatorio&)>& previa)
    {
        int vezes = 0;
        TExecucaoModal::DefinirManipulador([&](QWidget& janela) {
            auto* p = qobject_cast<TFrmVisualizarRelatorio*>(&janela);
            EXPECT_NE(p, nullptr);
            if (p && vezes++ == 0)
                previa(*p);
            return static_cast<int>(mrCancel);
        });
        std::unique_ptr<T> form(TfrmPadrao::Criar<T>(*Sessao));
        preencher(*form);
        form->Button1Click();
        EXPECT_EQ(vezes, 1);
    }
    // The print action on the picking print of `linhas` rows, the preview printing once
    // (`aoImprimir` runs just before): the message the print raised, empty when none.
    QString ImprimirSeparacao(int linhas, const std::function<void()>& aoImprimir = {})
    {
        QString mensagem;
        Imprimir<TFrmQrpIndicadorSeparacao>([linhas](TFrmQrpIndicadorSeparacao& f) { f.CdsRelatorio->Data(PacoteSeparacao(linhas)); },
                                            [&](TFrmVisualizarRelatorio& p) {
                                                if (aoImprimir)
                                                    aoImprimir();
                                                try {
                                                    p.ImprimirRelatorio();
                                                } catch (const EVexaErro& e) {
                                                    mensagem = e.Mensagem();
                                                }
                                            });
        return mensagem;
    }
    static void Foto(TFrmVisualizarRelatorio& p, const QString& nome)
    {
        p.resize(1200, 820);
        p.show();
        QApplication::processEvents();
        ASSERT_TRUE(p.grab().save(PastaTelas() + nome + ".png"));
        p.hide();
    }
    static QStringList Todos(const TRelatorioPreparado& r)
    {
        QStringList t;
        for (int i = 0; i < r.PaginaCount(); ++i)
            t += r.Textos(i);
        return t;
    }
    std::unique_ptr<TSessao> Sessao;
};

// After "Unid/Hr:" / "Unid/Erro:" on the first page.
QString Depois(const QStringList& textos, const QString& rotulo)
{
    const int i = textos.indexOf(rotulo);
    return i >= 0 && i + 1 < textos.size() ? textos[i + 1] : QStringLiteral("(ausente)");
}

} // namespace

TEST_F(TFormulariosImpressaoTest, PickingPrintFillsTheHeaderFromTheParametersAndComputesRatesPerHour)
{
    CriarBanco();
    ExecutarNoServidor(NomeBanco, "insert into tbParametro (cdParametro, nmParametro, vlParametro) values "
                                  "(9201, 'IndSepUnHora', '120'), (9202, 'IndSepUnErro', '900') on conflict (cdParametro) "
                                  "do update set vlParametro = excluded.vlParametro");
    CriarDmPrincipal();
    Imprimir<TFrmQrpIndicadorSeparacao>(
        [](TFrmQrpIndicadorSeparacao& f) {
            f.CdsRelatorio->Data(PacoteSeparacao({{7, "Ana Lima", "2024-03-01", 100, 100, QTime(8, 0), QTime(8, 45), 9, "0d 00:45:00"},
                                                  {8, "Bruno Reis", "2024-03-01", 250, 240, QTime(8, 0), QTime(17, 30, 15), 30,
                                                   "0d 09:30:15"}}));
        },
        [this](TFrmVisualizarRelatorio& p) {
            const QStringList t = p.Preparado().Textos(0);
            EXPECT_EQ(Depois(t, "Unid/Hr:"), "120");
            EXPECT_EQ(Depois(t, "Unid/Erro:"), "900");
            // Ana: 100 units and 9 volumes in 45 minutes: 133 units and 12 volumes per hour
            const int ana = t.indexOf("Ana Lima");
            ASSERT_GE(ana, 0);
            EXPECT_EQ(t.mid(ana - 1, 12), (QStringList{"7", "Ana Lima", "2024-03-01", "9", "12", "100", "100", "08:00:00",
                                                       "08:45:00", "0d 00:45:00", "133", "8"}));
            EXPECT_EQ(t.last(), "Usuário: D'Ávila");
            EXPECT_TRUE(t.contains("Data: 31/03/2024 14:05:09"));
            EXPECT_TRUE(t.contains("Módulo: Vexa WMS - Indicadores"));
            EXPECT_EQ(p.windowTitle(), "Visualização - Indicador de Separação");
            Foto(p, "TFrmQrpIndicadorSeparacao");
        });
    EXPECT_FALSE(LerLog().contains("Campos ausentes"));
}

TEST_F(TFormulariosImpressaoTest, MissingFieldsPrintEmptyAndAreLoggedOnce)
{
    // no database: the header parameters cannot be read; rows without hours worked
    const auto c = [](const char* n, TTipoCampo t) { return TCampoDef{QString::fromLatin1(n), t, 0, {}, {}, true}; };
    DataPacket::Construtor b({c("CdUsuario", TTipoCampo::ftInteger), c("NmUsuario", TTipoCampo::ftString),
                              c("QtSolicitada", TTipoCampo::ftInteger), c("QtAtendida", TTipoCampo::ftInteger),
                              c("QtVol", TTipoCampo::ftInteger)});
    b.AdicionarLinha({1, "Ana", 10, 5, 2});
    std::unique_ptr<TFrmQrpIndicadorSeparacao> f(TfrmPadrao::Criar<TFrmQrpIndicadorSeparacao>(*Sessao));
    f->CdsRelatorio->Data(b.Concluir());
    for (int vez = 0; vez < 2; ++vez) {
        const TRelatorioPreparado r = f->frxReport1.Preparar();
        const QStringList t = r.Textos(0);
        EXPECT_EQ(Depois(t, "Unid/Hr:"), "Unid/Erro:"); // nothing between the labels
        const int ana = t.indexOf("Ana");
        ASSERT_GE(ana, 0);
        EXPECT_EQ(t.mid(ana + 1, 5), (QStringList{"2", "0", "10", "5", "0"})); // volumes, per hour 0, units, per hour 0
    }
    const QString log = LerLog();
    EXPECT_EQ(log.count("Campos ausentes"), 1) << qPrintable(log);
    EXPECT_TRUE(log.contains("[WARN] [TFrmQrpIndicadorSeparacao] Campos ausentes nos dados do relatório, impressos vazios: "
                             "Data, Inicio, Termino, HrTrab"))
        << qPrintable(log);
}

TEST_F(TFormulariosImpressaoTest, PdfIsProposedInTheReportFolderUnderTheCaption)
{
    QString proposta, pasta;
    TDialogoArquivo::DefinirManipulador([&](const TOpcoesDialogoArquivo& o) {
        pasta = o.PastaInicial;
        proposta = o.NomeInicial;
        return o.PastaInicial + o.NomeInicial;
    });
    // the export runs on the form's filter, as the preview's menu does
    std::unique_ptr<TFrmQrpIndicadorSeparacao> f(TfrmPadrao::Criar<TFrmQrpIndicadorSeparacao>(*Sessao));
    f->CdsRelatorio->Data(PacoteSeparacao(3));
    TExecucaoModal::DefinirManipulador([&](QWidget& janela) {
        static_cast<TFrmVisualizarRelatorio&>(janela).ExportarPara(f->frxPDFExport1);
        return static_cast<int>(mrCancel);
    });
    f->Button1Click();
    EXPECT_EQ(pasta, Pasta() + "Relatorio/");
    EXPECT_EQ(proposta, "Indicador de Separação.Pdf");
    EXPECT_TRUE(QFile::exists(Pasta() + "Relatorio/Indicador de Separação.Pdf"));
    EXPECT_TRUE(Executar("pdftotext", {Pasta() + "Relatorio/Indicador de Separação.Pdf", "-"}).contains("Usuário: D'Ávila"));

    // a "Relatorio" that cannot be a folder: the user's documents folder takes its place
    QFile::remove(Pasta() + "Relatorio/Indicador de Separação.Pdf");
    QDir(Pasta() + "Relatorio").removeRecursively();
    QFile bloqueio(Pasta() + "Relatorio");
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    QTemporaryDir casa;
    const QByteArray casaAntes = qgetenv("HOME");
    qputenv("HOME", casa.path().toUtf8());
    const QString alternativa = TExportacaoRelatorio::PastaPadrao();
    qputenv("HOME", casaAntes);
    EXPECT_EQ(alternativa, casa.path() + "/Documents/Relatorio/");
    EXPECT_TRUE(QDir(alternativa).exists());
    EXPECT_TRUE(LerLog().contains("[WARN] A pasta " + Pasta() + "Relatorio não pode ser gravada"));
}

TEST_F(TFormulariosImpressaoTest, PrintsTheChosenPagesOnTheChosenPrinterAndPageSetupLaysOutAgain)
{
    const QString pdf = Pasta() + "impressora.pdf";
    TDialogoImpressao::DefinirManipuladorImpressao([&](QPrinter& impressora) {
        EXPECT_EQ(impressora.fromPage(), 1);
        EXPECT_EQ(impressora.toPage(), 3);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(pdf);
        impressora.setPrintRange(QPrinter::PageRange);
        impressora.setFromTo(2, 3);
        return true;
    });
    TDialogoImpressao::DefinirManipuladorPagina([](QPageLayout& l) {
        EXPECT_EQ(l.orientation(), QPageLayout::Landscape);
        l.setOrientation(QPageLayout::Portrait);
        l.setMargins(QMarginsF(20, 10, 20, 10));
        return true;
    });
    Imprimir<TFrmQrpIndicadorSeparacao>([](TFrmQrpIndicadorSeparacao& f) { f.CdsRelatorio->Data(PacoteSeparacao(70)); },
                                        [&](TFrmVisualizarRelatorio& p) {
                                            ASSERT_EQ(p.Preparado().PaginaCount(), 3);
                                            p.ImprimirRelatorio();
                                            p.ConfigurarPagina();
                                            const TPaginaRelatorio& pg = p.Preparado().Paginas.front();
                                            EXPECT_DOUBLE_EQ(pg.Largura, 210);
                                            EXPECT_DOUBLE_EQ(pg.Altura, 297);
                                            EXPECT_LT(p.Preparado().PaginaCount(), 3); // taller pages hold more rows
                                        });
    const QString info = Executar("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\n"))) << qPrintable(info);
    const QString texto = Executar("pdftotext", {pdf, "-"});
    EXPECT_TRUE(texto.contains("Pág: 2"));
    EXPECT_TRUE(texto.contains("Pág: 3"));
    EXPECT_FALSE(texto.contains("Pág: 1\n"));
}

TEST_F(TFormulariosImpressaoTest, RecheckPrintGroupsThreeDaysWithTheirSumsAndUnfoldsADay)
{
    const auto d = [](int dia, int h) { return QDateTime(QDate(2024, 3, dia), QTime(h, 0)); };
    // day 1: two volumes, one re-checked with an error; day 2: three volumes (one at 23:00),
    // two re-checked, 3 item errors among 2 re-checked items; day 3: one volume not checked
    const DataPacket linhas = PacoteReconferencia({
        {d(2, 9), 201, 1, 1, 1, 1, 10, 10, 0, 3},
        {d(1, 8), 101, 1, 1, 4, 4, 40, 40, 1, 1},
        {d(3, 7), 301, 0, 0, 0, 0, 0, 0, 0, 0},
        {d(2, 23), 202, 1, 1, 2, 1, 20, 10, 0, 0},
        {d(1, 17), 102, 1, 0, 6, 0, 60, 0, 0, 0},
        {d(2, 10), 203, 1, 0, 3, 0, 30, 0, 0, 0},
    });
    Imprimir<TFrmQrpSaidaReconferencia>(
        [&](TFrmQrpSaidaReconferencia& f) {
            f.CdsRelBase->Close();
            f.CdsRelBase->Data(linhas);
        },
        [&](TFrmVisualizarRelatorio& p) {
            const QStringList t = p.Preparado().Textos(0);
            const auto dia = [&](const QString& data) { return t.mid(t.indexOf(data), 14); };
            // Data | volumes: conf, reconf, %, errors, % | items: ... | units: conf, reconf, %
            EXPECT_EQ(dia("01/03/2024"), (QStringList{"01/03/2024", "2", "1", "50,00%", "1", "100,00%", "10", "4", "40,00%",
                                                      "1", "25,00%", "100", "40", "40,00%"}));
            EXPECT_EQ(dia("02/03/2024"), (QStringList{"02/03/2024", "3", "2", "66,67%", "0", "0,00%", "6", "2", "33,33%",
                                                      "3", "100,00%", "60", "20", "33,33%"}));
            EXPECT_EQ(dia("03/03/2024"), (QStringList{"03/03/2024", "0", "0", "0,00%", "0", "0,00%", "0", "0", "0,00%", "0",
                                                      "0,00%", "0", "0", "0,00%"}));
            EXPECT_FALSE(t.contains("201")); // volumes folded
            EXPECT_EQ(p.TrvIndice->topLevelItemCount(), 3);
            EXPECT_EQ(p.TrvIndice->topLevelItem(1)->text(0), "+ 02/03/2024");
            Foto(p, "TFrmQrpSaidaReconferencia");
            // a click on day 2 shows its volumes in their order, the others stay folded
            p.AlternarGrupo(1);
            const QStringList aberto = p.Preparado().Textos(0);
            EXPECT_TRUE(aberto.contains("201") && aberto.contains("202") && aberto.contains("203"));
            EXPECT_FALSE(aberto.contains("101"));
            EXPECT_LT(aberto.indexOf("201"), aberto.indexOf("202")); // a day's volumes keep the rows' order
            EXPECT_LT(aberto.indexOf("202"), aberto.indexOf("203"));
            EXPECT_EQ(p.TrvIndice->topLevelItem(1)->text(0), "- 02/03/2024");
            Foto(p, "TFrmQrpSaidaReconferencia-detail");
            // find: the next occurrence each time, then none
            EXPECT_TRUE(p.Localizar("02/03"));
            EXPECT_FALSE(p.Localizar("não existe"));
        });
}

TEST_F(TFormulariosImpressaoTest, PreparedReportSavedFromThePreviewLoadsForExportButNotForNewLayout)
{
    const QString arquivo = Pasta() + "indicador.vxr";
    TDialogoArquivo::DefinirManipulador([&](const TOpcoesDialogoArquivo& o) {
        EXPECT_EQ(o.Filtro, "Relatório preparado|*.vxr");
        return arquivo;
    });
    int paginas = 0;
    Imprimir<TFrmQrpIndicadorSeparacao>([](TFrmQrpIndicadorSeparacao& f) { f.CdsRelatorio->Data(PacoteSeparacao(45)); },
                                        [&](TFrmVisualizarRelatorio& p) {
                                            paginas = p.Preparado().PaginaCount();
                                            p.SalvarRelatorio();
                                            p.CarregarRelatorio();
                                            EXPECT_EQ(p.Preparado().PaginaCount(), paginas);
                                            EXPECT_FALSE(p.ActConfigurarPagina->isEnabled());
                                            EXPECT_EQ(p.windowTitle(), "Visualização - indicador.vxr");
                                        });
    EXPECT_EQ(paginas, 2);
    // a file that is not a prepared report is refused and leaves the preview as it was
    QFile ruim(arquivo);
    ASSERT_TRUE(ruim.open(QIODevice::WriteOnly));
    ruim.write("qualquer coisa");
    ruim.close();
    Imprimir<TFrmQrpIndicadorSeparacao>([](TFrmQrpIndicadorSeparacao& f) { f.CdsRelatorio->Data(PacoteSeparacao(3)); },
                                        [&](TFrmVisualizarRelatorio& p) {
                                            try {
                                                p.CarregarRelatorio();
                                                ADD_FAILURE();
                                            } catch (const EVexaErro& e) {
                                                EXPECT_EQ(e.Mensagem(), "Arquivo de relatório inválido: não é um relatório salvo pelo Vexa WMS.");
                                            }
                                            EXPECT_EQ(p.Preparado().PaginaCount(), 1);
                                            EXPECT_TRUE(p.ActConfigurarPagina->isEnabled());
                                        });
}

namespace {
// A prepared-report file whose contents are `expandido` zero bytes compressed as the program
// writes them, declaring `declarado` bytes (the true size unless given), with `sobra` bytes after.
QByteArray ArquivoForjado(qint64 expandido, qint64 declarado = -1, const QByteArray& sobra = {})
{
    QByteArray fluxo;
    z_stream z{};
    EXPECT_EQ(deflateInit(&z, 9), Z_OK);
    const QByteArray zeros(1 << 20, '\0');
    char saida[1 << 16];
    qint64 resta = expandido;
    int r = Z_OK;
    do {
        const qint64 n = std::min<qint64>(resta, zeros.size());
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
        z.avail_in = static_cast<uInt>(n);
        resta -= n;
        do {
            z.next_out = reinterpret_cast<Bytef*>(saida);
            z.avail_out = sizeof saida;
            r = deflate(&z, resta == 0 ? Z_FINISH : Z_NO_FLUSH);
            fluxo.append(saida, static_cast<qsizetype>(sizeof saida - z.avail_out));
        } while (z.avail_out == 0);
    } while (resta > 0);
    EXPECT_EQ(r, Z_STREAM_END);
    deflateEnd(&z);
    QByteArray compactado(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(declarado < 0 ? expandido : declarado), compactado.data());
    compactado += fluxo;
    QByteArray arquivo;
    QDataStream s(&arquivo, QIODevice::WriteOnly);
    s.setVersion(QDataStream::Qt_6_4);
    s.writeRawData("VXRP", 4);
    s << quint32(1) << compactado;
    arquivo += sobra;
    return arquivo;
}

// A prepared report loaded from these bytes; mensagem := why it was refused (empty when loaded).
std::optional<TRelatorioPreparado> Carregado(QByteArray bytes, QString& mensagem)
{
    mensagem.clear();
    QBuffer b(&bytes);
    EXPECT_TRUE(b.open(QIODevice::ReadOnly));
    try {
        return TRelatorioPreparado::Carregar(b);
    } catch (const EVexaErro& e) {
        mensagem = e.Mensagem();
    }
    return std::nullopt;
}
} // namespace

TEST_F(TFormulariosImpressaoTest, DamagedOrOversizedPreparedReportsAreRefusedBeforeExpanding)
{
    // a good file, then the same with a byte more: damage, not a report
    TRelatorioPreparado bom;
    bom.Titulo = QStringLiteral("Pequeno");
    QByteArray salvo;
    {
        QBuffer b(&salvo);
        ASSERT_TRUE(b.open(QIODevice::WriteOnly));
        bom.Salvar(b);
    }
    const struct {
        const char* caso;
        QByteArray arquivo;
        const char* mensagem; // empty: loads
    } casos[] = {
        {"salvo pelo programa", salvo, ""},
        {"um byte a mais no fim", salvo + QByteArray(1, '\0'), "Arquivo de relatório inválido: conteúdo corrompido."},
        // some hundred kilobytes expanding to 200 MB of zeros: refused, nothing expanded
        {"200 MB declarados", ArquivoForjado(200ll << 20),
         "Arquivo de relatório inválido: o conteúdo expandido teria 200 MB, mais que o limite de 128 MB."},
        // a header that lies about the size: the stream does not fit, nothing past the declared size
        {"tamanho declarado menor", ArquivoForjado(4 << 20, 4096), "Arquivo de relatório inválido: conteúdo corrompido."},
        // zeros read as an empty report used to load silently
        {"zeros no tamanho certo", ArquivoForjado(4 << 20), "Arquivo de relatório inválido: conteúdo corrompido."},
    };
    for (const auto& c : casos) {
        QString mensagem;
        if (const std::optional<TRelatorioPreparado> r = Carregado(c.arquivo, mensagem))
            EXPECT_EQ(r->Titulo, QStringLiteral("Pequeno")) << c.caso;
        EXPECT_EQ(mensagem, QString::fromUtf8(c.mensagem)) << c.caso;
    }
    EXPECT_LT(ArquivoForjado(200ll << 20).size(), 512 * 1024);
}

namespace {
// The bytes of a prepared report saved by the program with these pictures and nothing else.
QByteArray ComImagens(const std::vector<QImage>& imagens)
{
    TRelatorioPreparado r;
    r.Titulo = QStringLiteral("Imagens");
    r.Imagens = imagens;
    QByteArray salvo;
    QBuffer b(&salvo);
    b.open(QIODevice::WriteOnly);
    r.Salvar(b);
    return salvo;
}
// A prepared-report file around these contents, as the program writes one.
QByteArray Arquivo(const QByteArray& conteudo)
{
    QByteArray arquivo;
    QDataStream a(&arquivo, QIODevice::WriteOnly);
    a.setVersion(QDataStream::Qt_6_4);
    a.writeRawData("VXRP", 4);
    a << quint32(1) << qCompress(conteudo, 9);
    return arquivo;
}
// A PNG chunk: length, type and data, CRC.
QByteArray BlocoPng(const QByteArray& tipoEDados)
{
    char tamanho[4], crc[4];
    qToBigEndian<quint32>(static_cast<quint32>(tipoEDados.size() - 4), tamanho);
    qToBigEndian<quint32>(static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef*>(tipoEDados.constData()),
                                                     static_cast<uInt>(tipoEDados.size()))),
                          crc);
    return QByteArray(tamanho, 4) + tipoEDados + QByteArray(crc, 4);
}
// A prepared report whose one picture is a PNG that declares largura x altura in its header
// and holds one row of pixels.
QByteArray ComCabecalhoPng(quint32 largura, quint32 altura)
{
    QByteArray ihdr("IHDR");
    char medidas[8];
    qToBigEndian(largura, medidas);
    qToBigEndian(altura, medidas + 4);
    ihdr.append(medidas, 8);
    ihdr.append("\x01\x00\x00\x00\x00", 5); // 1 bit, grey, no interlace
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + BlocoPng(ihdr) +
                           BlocoPng("IDAT" + qCompress(QByteArray(1 + 16, '\0')).mid(4)) + BlocoPng("IEND");
    QByteArray conteudo;
    QDataStream s(&conteudo, QIODevice::WriteOnly);
    s.setVersion(QDataStream::Qt_6_4);
    s << QStringLiteral("Forjado") << quint32(0) << quint32(1) << qint32(1);
    s.writeRawData(png.constData(), static_cast<int>(png.size()));
    s << quint32(0) << quint32(0);
    return Arquivo(conteudo);
}
} // namespace

// A few kilobytes of pictures that compress to nothing used to load as an empty report and take
// a gigabyte (eight pictures of 5,500 x 5,500): the pictures of a file have a budget of pixels,
// each picture's size is read from its header before it is decoded, and past the budget the
// file is refused as the other bombs are.
TEST_F(TFormulariosImpressaoTest, PicturesPastThePixelBudgetAreRefusedBeforeTheyAreDecoded)
{
    const auto imagens = [](int n, int lado) {
        QImage img(lado, lado, QImage::Format_Mono);
        img.fill(0);
        return std::vector<QImage>(static_cast<size_t>(n), img);
    };
    const QString alemDoLimite = QStringLiteral("Arquivo de relatório inválido: as imagens passam de 32 milhões de pixels, "
                                                "o limite de um relatório.");
    const struct {
        const char* caso;
        QByteArray arquivo;
        QString mensagem; // empty: loads
        int imagens;
    } casos[] = {
        {"8 de 5.500 x 5.500", ComImagens(imagens(8, 5500)), alemDoLimite, 0},
        {"1 de 5.500 x 5.500", ComImagens(imagens(1, 5500)), {}, 1},
        {"2 de 4.000 x 4.000, o limite exato", ComImagens(imagens(2, 4000)), {}, 2},
        {"cabeçalho de 100.000 x 100.000 sem pixels", ComCabecalhoPng(100000, 100000), alemDoLimite, 0},
        {"cabeçalho de 0 x 10", ComCabecalhoPng(0, 10), QStringLiteral("Arquivo de relatório inválido: conteúdo corrompido."), 0},
    };
    // the forged file is small: its size says nothing of what it expands to
    EXPECT_LT(casos[0].arquivo.size(), 64 * 1024);
    for (const auto& c : casos) {
        QString mensagem;
        if (const std::optional<TRelatorioPreparado> r = Carregado(c.arquivo, mensagem)) {
            ASSERT_EQ(static_cast<int>(r->Imagens.size()), c.imagens) << c.caso;
            for (const QImage& i : r->Imagens)
                EXPECT_EQ(i.size(), c.imagens == 1 ? QSize(5500, 5500) : QSize(4000, 4000)) << c.caso;
        }
        EXPECT_EQ(mensagem, c.mensagem) << c.caso;
    }
}

namespace {
// The contents of a prepared-report file, expanded.
QByteArray Conteudo(const QByteArray& arquivo)
{
    QDataStream s(arquivo);
    s.setVersion(QDataStream::Qt_6_4);
    s.skipRawData(4);
    quint32 versao = 0;
    QByteArray compactado;
    s >> versao >> compactado;
    return qUncompress(compactado);
}
template <typename... T>
QByteArray Fluxo(const T&... valores)
{
    QByteArray b;
    QDataStream s(&b, QIODevice::WriteOnly);
    s.setVersion(QDataStream::Qt_6_4);
    (s << ... << valores);
    return b;
}

// A report saved by the program with one text object whose value is then replaced by these
// bytes, as a QVariant is written: its type, a null flag, the value.
QByteArray ComValor(const QByteArray& valor)
{
    TRelatorioPreparado r;
    r.Titulo = QStringLiteral("Valor");
    r.Paginas.resize(1);
    TObjetoRelatorio o;
    o.Texto = QStringLiteral("12.345,5");
    o.Valor = 12345.5;
    r.Paginas[0].Objetos.push_back(o);
    QByteArray salvo;
    QBuffer b(&salvo);
    b.open(QIODevice::WriteOnly);
    r.Salvar(b);
    QByteArray conteudo = Conteudo(salvo);
    const QByteArray original = Fluxo(QVariant(12345.5));
    const qsizetype onde = conteudo.indexOf(original);
    EXPECT_GE(onde, 0);
    conteudo.replace(onde, original.size(), valor);
    return Arquivo(conteudo);
}
// A list nested `niveis` deep, written by hand (Qt writing it would recurse as deep).
QByteArray ListaAninhada(int niveis)
{
    QByteArray b;
    for (int i = 0; i < niveis; ++i)
        b += Fluxo(quint32(QMetaType::QVariantList), qint8(0), quint32(1));
    return b + Fluxo(quint32(QMetaType::UnknownType), qint8(1));
}
// `n` pictures of `lado` x `lado` as QDataStream writes them, the same PNG repeated by hand
// (encoding a million pictures would take the test minutes).
QByteArray ComImagensRepetidas(qint64 n, const QImage& imagem)
{
    const QByteArray uma = Fluxo(imagem);
    QByteArray conteudo = Fluxo(QStringLiteral("Imagens"), quint32(0), quint32(n));
    conteudo.reserve(conteudo.size() + n * uma.size() + 8);
    for (qint64 i = 0; i < n; ++i)
        conteudo += uma;
    return Arquivo(conteudo + Fluxo(quint32(0), quint32(0)));
}
// A report of nothing but `n` copies of the smallest record of its kind after the title:
// fonts (0), index entries (2), pages (3) or objects of one page (4).
QByteArray Repetido(int onde, qint64 n, const QByteArray& registro)
{
    QByteArray conteudo = Fluxo(QStringLiteral("Repetido"));
    QByteArray vezes;
    vezes.reserve(n * registro.size());
    for (qint64 i = 0; i < n; ++i)
        vezes += registro;
    for (int parte = 0; parte < 4; ++parte) {
        if (parte == onde)
            conteudo += Fluxo(quint32(n)) + vezes;
        else if (parte == 3 && onde == 4) // one page holding the objects
            conteudo += Fluxo(quint32(1), 210.0, 297.0, quint32(n)) + vezes;
        else
            conteudo += Fluxo(quint32(0));
    }
    return Arquivo(conteudo);
}
QByteArray Objeto()
{
    return Fluxo(quint8(0), quint8(0), false, false, quint16(0), quint32(0), quint32(0), 0.3f, qint32(-1), qint32(-1),
                 QRectF(), QString(), QVariant(), QString());
}

// Loads the file in a child process whose address space may grow by at most `limite` bytes
// over what it had: a load that takes more fails there (no memory), and the child says so.
// mensagem := why the file was refused (empty when it loaded); false when the child did not
// end well.
bool CarregadoComLimite(const QByteArray& arquivo, qint64 limite, QString& mensagem)
{
    int canal[2];
    if (pipe(canal) != 0)
        return false;
    const pid_t filho = fork();
    if (filho == 0) {
        close(canal[0]);
        qint64 ocupado = 0;
        QFile status(QStringLiteral("/proc/self/status"));
        if (status.open(QIODevice::ReadOnly))
            for (const QByteArray& l : status.readAll().split('\n'))
                if (l.startsWith("VmSize:"))
                    ocupado = l.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
        const rlimit r{static_cast<rlim_t>(ocupado + limite), static_cast<rlim_t>(ocupado + limite)};
        int fim = ocupado > 0 && setrlimit(RLIMIT_AS, &r) == 0 ? 0 : 3;
        QByteArray resposta;
        try {
            QString m;
            if (fim == 0 && Carregado(arquivo, m))
                m.clear();
            resposta = m.toUtf8();
        } catch (const std::bad_alloc&) {
            fim = 4;
        }
        const char* p = resposta.constData();
        for (qsizetype resta = resposta.size(); resta > 0;) {
            const ssize_t n = write(canal[1], p, static_cast<size_t>(resta));
            if (n <= 0)
                break;
            p += n;
            resta -= n;
        }
        _exit(fim);
    }
    close(canal[1]);
    QByteArray resposta;
    char bloco[4096];
    for (ssize_t n; (n = read(canal[0], bloco, sizeof bloco)) > 0;)
        resposta.append(bloco, n);
    close(canal[0]);
    int estado = 0;
    waitpid(filho, &estado, 0);
    mensagem = QString::fromUtf8(resposta);
    return filho > 0 && WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}
} // namespace

// A file holds only what the program writes: an object's value is a number, a text, a date, a
// date-time or nothing, and any other type is refused before it is read (a list nested 30,000
// deep in a file of 638 bytes overflowed the stack; pictures inside values were outside the
// budget: 2.7 KB of file took 1 GB). Every picture counts by what it takes decoded (16-bit
// pictures twice 32-bit ones) and at least as a kilobyte (a million tiny pictures took 353 MB),
// and everything a file becomes in memory is counted as it is read. Each file loads in a child
// process that cannot take more than 300 MB.
TEST_F(TFormulariosImpressaoTest, ForgedPreparedReportsAreRefusedOrLoadedWithinBoundedMemory)
{
    {
        QImageReader aquece; // the picture plugins found once, before any child is forked
        aquece.setFormat("png");
        (void)QImageReader::supportedImageFormats();
    }
    const QString corrompido = QStringLiteral("Arquivo de relatório inválido: conteúdo corrompido.");
    const QString imagensAlem = QStringLiteral("Arquivo de relatório inválido: as imagens passam de 32 milhões de pixels, "
                                               "o limite de um relatório.");
    const QString memoriaAlem = QStringLiteral("Arquivo de relatório inválido: o relatório ocuparia mais de 256 MB de "
                                               "memória, o limite de um relatório.");
    QImage grande(8000, 8000, QImage::Format_Mono);
    grande.fill(0);
    QImage pequena(1, 1, QImage::Format_ARGB32);
    pequena.fill(Qt::red);
    QImage dezesseis(2500, 2500, QImage::Format_RGBA64);
    dezesseis.fill(Qt::blue);
    const QByteArray aninhada = ComValor(ListaAninhada(30000));
    const struct {
        const char* caso;
        QByteArray arquivo;
        QString mensagem; // empty: loads
    } casos[] = {
        {"lista aninhada 30.000 níveis", aninhada, corrompido},
        {"imagem de 8.000 x 8.000 no valor", ComValor(Fluxo(QVariant(grande))), corrompido},
        {"mapa com uma imagem no valor", ComValor(Fluxo(QVariant(QVariantMap{{"a", QVariant(grande)}}))), corrompido},
        {"bytes no valor", ComValor(Fluxo(QVariant(QByteArray(100, 'x')))), corrompido},
        {"tipo desconhecido no valor", ComValor(Fluxo(quint32(70000), qint8(0), QByteArray("Tipo"))), corrompido},
        {"número no valor", ComValor(Fluxo(QVariant(qint64(7)))), {}},
        {"texto no valor", ComValor(Fluxo(QVariant(QStringLiteral("José")))), {}},
        {"data no valor", ComValor(Fluxo(QVariant(QDate(2024, 3, 31)))), {}},
        {"data e hora no valor", ComValor(Fluxo(QVariant(QDateTime(QDate(2024, 3, 31), QTime(14, 5))))), {}},
        {"número nulo no valor", ComValor(Fluxo(QVariant(QMetaType::fromType<double>()))), {}},
        {"um milhão de imagens de 1 x 1", ComImagensRepetidas(1'000'000, pequena), imagensAlem},
        {"3 imagens de 16 bits de 2.500 x 2.500", ComImagensRepetidas(3, dezesseis), imagensAlem},
        {"2 imagens de 16 bits de 2.500 x 2.500", ComImagensRepetidas(2, dezesseis), {}},
        {"6 milhões de fontes", Repetido(0, 6'000'000, Fluxo(QString(), 8.0, false, false)), memoriaAlem},
        {"5 milhões de entradas do índice", Repetido(2, 5'000'000, Fluxo(QString(), qint32(0), 0.0, qint32(0), false)),
         memoriaAlem},
        {"6 milhões de páginas", Repetido(3, 6'000'000, Fluxo(210.0, 297.0, quint32(0))), memoriaAlem},
        {"1,5 milhão de objetos", Repetido(4, 1'500'000, Objeto()), memoriaAlem},
    };
    // the nested list is the small file it was
    EXPECT_LT(aninhada.size(), 1024);
    for (const auto& c : casos) {
        QString mensagem;
        EXPECT_TRUE(CarregadoComLimite(c.arquivo, 300ll << 20, mensagem)) << c.caso << ": " << mensagem.toStdString();
        EXPECT_EQ(mensagem, c.mensagem) << c.caso;
    }
    // the scalars read back as they were written
    for (const QVariant& v : {QVariant(qint64(7)), QVariant(QStringLiteral("José")), QVariant(QDate(2024, 3, 31)),
                              QVariant(QDateTime(QDate(2024, 3, 31), QTime(14, 5))), QVariant(2.5), QVariant()}) {
        QString mensagem;
        const std::optional<TRelatorioPreparado> r = Carregado(ComValor(Fluxo(v)), mensagem);
        ASSERT_TRUE(r.has_value()) << mensagem.toStdString();
        EXPECT_EQ(r->Paginas.at(0).Objetos.at(0).Valor, v);
        EXPECT_EQ(r->Paginas.at(0).Objetos.at(0).Valor.metaType(), v.metaType());
    }
}

TEST_F(TFormulariosImpressaoTest, PageBoxShowsThePageTheViewWentTo)
{
    Imprimir<TFrmQrpIndicadorSeparacao>([](TFrmQrpIndicadorSeparacao& f) { f.CdsRelatorio->Data(PacoteSeparacao(70)); },
                                        [&](TFrmVisualizarRelatorio& p) {
                                            ASSERT_EQ(p.Preparado().PaginaCount(), 3);
                                            p.resize(1100, 760);
                                            p.show();
                                            QApplication::setActiveWindow(&p);
                                            const struct {
                                                const char* digitado;
                                                const char* mostrado;
                                            } casos[] = {{"2", "2"}, {"999", "3"}, {"0", "1"}, {"3", "3"}};
                                            for (const auto& c : casos) {
                                                p.EdtPagina->setFocus();
                                                p.EdtPagina->clear();
                                                QTest::keyClicks(p.EdtPagina, QString::fromLatin1(c.digitado));
                                                QTest::keyClick(p.EdtPagina, Qt::Key_Return);
                                                EXPECT_EQ(p.EdtPagina->text(), QString::fromLatin1(c.mostrado)) << c.digitado;
                                            }
                                            p.hide();
                                        });
}

TEST_F(TFormulariosImpressaoTest, PrintsExactlyThePagesAskedForThroughAFilePrinter)
{
    // the print dialog's choices as it leaves them on the printer: a page list, a range, all
    const auto lista = [](QPrinter& i) {
        QPageRanges r;
        r.addRange(2, 3);
        r.addPage(5);
        i.setPageRanges(r);
        i.setPrintRange(QPrinter::PageRange);
    };
    const auto faixa = [](QPrinter& i) {
        i.setPrintRange(QPrinter::PageRange);
        i.setFromTo(2, 3);
    };
    const auto todas = [](QPrinter& i) { i.setPrintRange(QPrinter::AllPages); };
    const struct {
        const char* caso;
        std::function<void(QPrinter&)> escolher;
        QStringList paginas; // empty: every page
    } casos[] = {
        {"2-3,5", lista, {"2", "3", "5"}},
        {"de 2 a 3", faixa, {"2", "3"}},
        {"todas", todas, {}},
    };
    for (const auto& c : casos) {
        const QString pdf = Pasta() + QStringLiteral("paginas-%1.pdf").arg(QString::fromLatin1(c.caso).replace(' ', '_').replace(',', '_'));
        TDialogoImpressao::DefinirManipuladorImpressao([&](QPrinter& impressora) {
            impressora.setOutputFormat(QPrinter::PdfFormat);
            impressora.setOutputFileName(pdf);
            c.escolher(impressora);
            return true;
        });
        int total = 0;
        Imprimir<TFrmQrpIndicadorSeparacao>([](TFrmQrpIndicadorSeparacao& f) { f.CdsRelatorio->Data(PacoteSeparacao(140)); },
                                            [&](TFrmVisualizarRelatorio& p) {
                                                total = p.Preparado().PaginaCount();
                                                p.ImprimirRelatorio();
                                            });
        ASSERT_GE(total, 5);
        QStringList esperadas = c.paginas;
        if (esperadas.isEmpty())
            for (int i = 1; i <= total; ++i)
                esperadas << QString::number(i);
        // the pages of the file, read back: how many, and the page number each one prints
        const QString info = Executar("pdfinfo", {pdf});
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(esperadas.size())))) << c.caso << qPrintable(info);
        QStringList impressas;
        auto achados = QRegularExpression(QStringLiteral("Pág: (\\d+)")).globalMatch(Executar("pdftotext", {pdf, "-"}));
        while (achados.hasNext())
            impressas << achados.next().captured(1);
        EXPECT_EQ(impressas, esperadas) << c.caso;
        EXPECT_TRUE(LerLog().contains(QStringLiteral("impresso: páginas %1.").arg(esperadas.join(QStringLiteral(", "))))) << c.caso;
    }
}

namespace {
double Luminancia(QColor c)
{
    const auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
}
// Contrast (WCAG) between a bar's background and the darkest pixel of a button's text.
double Contraste(const QImage& barra, const QRect& botao, QPoint fundo)
{
    const QColor f = barra.pixelColor(fundo);
    double maior = 1;
    for (int y = botao.top(); y <= botao.bottom(); ++y)
        for (int x = botao.left(); x <= botao.right(); ++x) {
            const double a = Luminancia(f), b = Luminancia(barra.pixelColor(x, y));
            maior = std::max(maior, (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05));
        }
    return maior;
}
} // namespace

TEST_F(TFormulariosImpressaoTest, PreviewBarsAreLightAndKeepFecharOnScreenAtTheSizeTheyOpenWith)
{
    Imprimir<TFrmQrpIndicadorSeparacao>(
        [](TFrmQrpIndicadorSeparacao& f) { f.CdsRelatorio->Data(PacoteSeparacao(70)); },
        [&](TFrmVisualizarRelatorio& p) {
            p.show(); // the size it opens with
            QApplication::processEvents();
            ASSERT_TRUE(p.grab().save(PastaTelas() + "TFrmVisualizarRelatorio.png"));
            for (QToolBar* barra : {p.TbrPrevia, p.TbrNavegacao}) {
                // nothing of either bar is pushed behind the overflow button
                const auto* mais = barra->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
                EXPECT_TRUE(mais == nullptr || !mais->isVisible()) << qPrintable(barra->objectName());
                for (QAction* a : barra->actions())
                    if (QWidget* w = barra->widgetForAction(a); w && a->isVisible())
                        EXPECT_TRUE(w->isVisible() && barra->rect().contains(w->geometry())) << qPrintable(a->text());
            }
            QWidget* fechar = p.TbrPrevia->widgetForAction(p.ActFechar);
            ASSERT_NE(fechar, nullptr);
            EXPECT_TRUE(fechar->isVisible());
            EXPECT_LE(fechar->mapTo(&p, QPoint(fechar->width(), 0)).x(), p.width());
            // dark text on a light bar, readable: contrast of 4.5:1 at least
            const QImage barra = p.TbrPrevia->grab().toImage();
            const QRect botao = fechar->geometry().adjusted(2, 2, -2, -2);
            const QPoint fundo(botao.left() - 12, p.TbrPrevia->height() / 2);
            EXPECT_GT(Luminancia(barra.pixelColor(fundo)), 0.6) << "a light bar";
            EXPECT_GE(Contraste(barra, botao, fundo), 4.5);
            p.hide();
        });
}

// The re-check print's figures keep clear of the vertical rules between the volume, item and
// unit groups ("300,00%|" touched the rule): every right-aligned text ends 1.5 mm or more
// before a rule that crosses its line.
TEST_F(TFormulariosImpressaoTest, RecheckFiguresKeepClearOfTheVerticalRules)
{
    const auto d = [](int dia, int h) { return QDateTime(QDate(2024, 3, dia), QTime(h, 0)); };
    const DataPacket linhas = PacoteReconferencia({
        {d(1, 8), 9999901, 1, 1, 4, 4, 40, 40, 3, 12},
        {d(1, 9), 9999902, 1, 1, 1, 1, 10, 10, 0, 0},
    });
    Imprimir<TFrmQrpSaidaReconferencia>(
        [&](TFrmQrpSaidaReconferencia& f) {
            f.CdsRelBase->Close();
            f.CdsRelBase->Data(linhas);
        },
        [&](TFrmVisualizarRelatorio& p) {
            p.AlternarGrupo(0); // the volumes too
            const TPaginaRelatorio& pg = p.Preparado().Paginas.front();
            int regras = 0, conferidos = 0;
            for (const TObjetoRelatorio& regra : pg.Objetos) {
                if (regra.Tipo != TObjetoRelatorio::otLinha || regra.Retangulo.width() > 0.01 || regra.Retangulo.height() < 1)
                    continue;
                ++regras;
                const double x = regra.Retangulo.left();
                for (const TObjetoRelatorio& t : pg.Objetos) {
                    if (t.Tipo != TObjetoRelatorio::otTexto || t.Alinhamento != 2 || t.Texto.isEmpty())
                        continue;
                    const bool mesmaLinha = t.Retangulo.top() < regra.Retangulo.bottom() && t.Retangulo.bottom() > regra.Retangulo.top();
                    if (!mesmaLinha || t.Retangulo.right() > x + 0.01 || x - t.Retangulo.right() > 5)
                        continue;
                    ++conferidos;
                    // the painter keeps the text 0.5 mm inside its box
                    EXPECT_GE(x - (t.Retangulo.right() - 0.5), 1.5) << qPrintable(t.Texto) << " before the rule at " << x;
                }
            }
            EXPECT_GE(regras, 3);
            EXPECT_GE(conferidos, 4); // the "% Erros" titles and figures, the volume codes
        });
}

namespace {
// A print engine that only keeps its properties, as Qt's CUPS engine keeps the job options
// the print dialog gave it, under the key the dialog uses (name and value pairs).
class TMotorOpcoes : public QPrintEngine {
public:
    void setProperty(PrintEnginePropertyKey chave, const QVariant& valor) override { FValores[chave] = valor; }
    QVariant property(PrintEnginePropertyKey chave) const override { return FValores.value(chave); }
    bool newPage() override { return true; }
    bool abort() override { return false; }
    int metric(QPaintDevice::PaintDeviceMetric) const override { return 1; }
    QPrinter::PrinterState printerState() const override { return QPrinter::Idle; }

private:
    QHash<int, QVariant> FValores;
};
class TImpressoraCups : public QPrinter {
public:
    TImpressoraCups() { setEngines(&Motor, nullptr); } // never painted on
    TMotorOpcoes Motor;
};
} // namespace

// What CUPS is handed besides the pages: the page list leaves the job options (the pages sent
// are the chosen ones already), every other option stays as the dialog set it.
TEST_F(TFormulariosImpressaoTest, ThePageListLeavesTheCupsJobOptionsAndTheRestStays)
{
    const auto opcoesCups = static_cast<QPrintEngine::PrintEnginePropertyKey>(0xfe00);
    const struct {
        QStringList antes, depois;
    } casos[] = {
        {{"media", "A4", "page-ranges", "2-3,5", "page-set", "odd"}, {"media", "A4", "page-set", "odd"}},
        {{"page-ranges", "2-3"}, {}},
        {{"number-up", "2"}, {"number-up", "2"}},
    };
    for (const auto& c : casos) {
        TImpressoraCups impressora;
        impressora.Motor.setProperty(opcoesCups, c.antes);
        TFrmVisualizarRelatorio::SoAsPaginasEnviadas(impressora);
        EXPECT_EQ(impressora.Motor.property(opcoesCups).toStringList(), c.depois) << qPrintable(c.antes.join(' '));
    }
    // a printer without such options (a PDF file) is left alone
    QPrinter pdf;
    pdf.setOutputFormat(QPrinter::PdfFormat);
    TFrmVisualizarRelatorio::SoAsPaginasEnviadas(pdf);
    EXPECT_FALSE(pdf.printEngine()->property(opcoesCups).isValid());
}

namespace {
// The pages a printed file holds, by the page number each one prints ("Pág: n").
QStringList PaginasImpressas(const QString& pdf)
{
    QStringList r;
    auto achados = QRegularExpression(QStringLiteral("Pág: (\\d+)")).globalMatch(Executar("pdftotext", {pdf, "-"}));
    while (achados.hasNext())
        r << achados.next().captured(1);
    return r;
}

// The page list "2-3,5", as the print dialog leaves it on the printer.
void PaginasDoisTresCinco(QPrinter& impressora)
{
    QPageRanges r;
    r.addRange(2, 3);
    r.addPage(5);
    impressora.setPageRanges(r);
    impressora.setPrintRange(QPrinter::PageRange);
}

// Runs `agir` on Qt's print dialog once it is open (the dialog of the preview's print, as a
// person meets it), then lets the dialog's own loop go on.
void NoDialogoDeImpressao(const std::function<void(QPrintDialog&)>& agir)
{
    auto* espera = new QTimer;
    espera->setInterval(20);
    QObject::connect(espera, &QTimer::timeout, [espera, agir] {
        auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible())
            return;
        espera->stop();
        espera->deleteLater();
        agir(*d);
    });
    espera->start();
}

QAbstractButton* BotaoDialogo(QPrintDialog& d, QDialogButtonBox::StandardButton qual)
{
    auto* botoes = d.findChild<QDialogButtonBox*>();
    return botoes ? botoes->button(qual) : nullptr;
}
} // namespace

// A real CUPS scheduler: a queue that accepts prints the pages asked for and the log names the
// job CUPS created; a queue that refuses jobs, one that stops taking them while the pages are
// painted (after it was asked), and a queue that does not exist (a name the printer does not
// know, which Qt used to swap silently for the default queue) print nothing anywhere, say so,
// and log no print.
TEST_F(TFormulariosImpressaoTest, OnACupsQueueOnlyAJobCupsCreatedIsLoggedAsPrinted)
{
    TCupsTeste cups;
    ASSERT_TRUE(cups.Erro().isEmpty()) << qPrintable(cups.Erro());
    cups.CriarFila("Expedicao", true);
    cups.CriarFila("Parada");
    cups.Rejeitar("Parada", "Sem papel");
    cups.CriarFila("Pintando");
    const struct {
        const char* caso;
        QString fila;
        QString mensagem; // empty: printed
    } casos[] = {
        {"aceita", "Expedicao", {}},
        {"não aceita trabalhos", "Parada", "A impressora \"Parada\" não está aceitando trabalhos: nada foi impresso."},
        {"deixa de aceitar enquanto as páginas são pintadas", "Pintando",
         "A impressora \"Pintando\" não está aceitando trabalhos: nada foi impresso."},
        {"não existe", "Removida", "A impressora \"Removida\" não foi encontrada: nada foi impresso."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TDialogoImpressao::DefinirManipuladorFila([&](QPrinter& impressora, QString& fila) {
            impressora.setPrinterName(c.fila); // Qt keeps the default queue for a name it does not know
            fila = c.fila;
            PaginasDoisTresCinco(impressora);
            return true;
        });
        bool pintando = false, rejeitou = false;
        // the wait window shows while the pages are painted: the queue stops taking jobs then
        TObservadorAguarde observador([&] {
            if (pintando && c.fila == "Pintando" && !rejeitou) {
                cups.Rejeitar("Pintando", "Manutenção");
                rejeitou = true;
            }
        });
        const qsizetype antes = LerLog().size();
        const QString mensagem = ImprimirSeparacao(140, [&] { pintando = true; });
        EXPECT_EQ(mensagem, c.mensagem);
        const QString log = LerLog().mid(antes);
        if (c.mensagem.isEmpty()) {
            ASSERT_TRUE(cups.AguardarTrabalhos());
            EXPECT_EQ(PaginasImpressas(cups.Saida(c.fila)), (QStringList{"2", "3", "5"}));
            EXPECT_TRUE(log.contains(QRegularExpression(
                QStringLiteral("\\[INFO\\] \\[TFrmVisualizarRelatorio\\] Relatório \"Indicador de Separação\" impresso: "
                               "páginas 2, 3, 5\\. Trabalho \\d+ na impressora Expedicao\\.\r\n"))))
                << qPrintable(log);
        } else {
            EXPECT_FALSE(log.contains(QStringLiteral("impresso:"))) << qPrintable(log);
            // the user's message, and CUPS's words on the same line of the log
            EXPECT_TRUE(log.contains(QStringLiteral("[ERROR] [TFrmVisualizarRelatorio] ") + c.mensagem + QStringLiteral(" | Detalhe: CUPS")))
                << qPrintable(log);
        }
        if (c.fila == "Pintando") {
            EXPECT_TRUE(rejeitou); // refused after the queue had said it accepted jobs
        }
    }
    // only the accepting queue ever got a job; the default queue got nothing for the others
    EXPECT_EQ(cups.Trabalhos().size(), 1) << qPrintable(cups.Trabalhos().join(' '));
    for (const char* fila : {"Parada", "Pintando"})
        EXPECT_FALSE(QFile::exists(cups.Saida(fila))) << fila;
}

// Through Qt's own print dialog, as a person uses it: a queue chosen in the dialog and removed
// before "Print" is clicked prints nothing, on it or on the default queue.
TEST_F(TFormulariosImpressaoTest, AQueueRemovedWhileThePrintDialogIsOpenPrintsNothingOnTheDefaultQueue)
{
    TCupsTeste cups;
    ASSERT_TRUE(cups.Erro().isEmpty()) << qPrintable(cups.Erro());
    cups.CriarFila("Expedicao", true);
    cups.CriarFila("Faturamento");
    QString mensagem;
    QStringList oferecidas;
    Imprimir<TFrmQrpIndicadorSeparacao>([](TFrmQrpIndicadorSeparacao& f) { f.CdsRelatorio->Data(PacoteSeparacao(40)); },
                                        [&](TFrmVisualizarRelatorio& p) {
                                            NoDialogoDeImpressao([&](QPrintDialog& d) {
                                                auto* impressoras = d.findChild<QComboBox*>(QStringLiteral("printers"));
                                                if (!impressoras) {
                                                    ADD_FAILURE() << "o diálogo não tem a lista de impressoras";
                                                    d.reject();
                                                    return;
                                                }
                                                for (int i = 0; i < impressoras->count(); ++i)
                                                    oferecidas << impressoras->itemText(i);
                                                impressoras->setCurrentIndex(impressoras->findText(QStringLiteral("Faturamento")));
                                                cups.Remover("Faturamento");
                                                QTest::mouseClick(BotaoDialogo(d, QDialogButtonBox::Ok), Qt::LeftButton);
                                            });
                                            try {
                                                p.ImprimirRelatorio();
                                            } catch (const EVexaErro& e) {
                                                mensagem = e.Mensagem();
                                            }
                                        });
    EXPECT_TRUE(oferecidas.contains("Expedicao") && oferecidas.contains("Faturamento")) << qPrintable(oferecidas.join('|'));
    EXPECT_EQ(mensagem, "A impressora \"Faturamento\" não foi encontrada: nada foi impresso.");
    ASSERT_TRUE(cups.AguardarTrabalhos());
    EXPECT_TRUE(cups.Trabalhos().isEmpty()) << qPrintable(cups.Trabalhos().join(' '));
    EXPECT_FALSE(QFile::exists(cups.Saida("Expedicao")));
}

// A page list Qt's dialog cannot read used to print every page (Qt takes it for "all"): typed
// in the dialog's own page box, it is refused with a message, the dialog stays open with it
// selected for correction, and nothing is printed. A list it reads prints exactly its pages.
TEST_F(TFormulariosImpressaoTest, APageListTheDialogCannotReadIsRefusedThereAndNothingIsPrinted)
{
    TCupsTeste cups;
    ASSERT_TRUE(cups.Erro().isEmpty()) << qPrintable(cups.Erro());
    cups.CriarFila("Expedicao", true);
    const struct {
        const char* digitado;
        QStringList impressas; // empty: refused
    } casos[] = {{"5-2", {}}, {"0", {}}, {"a", {}}, {"1,,2", {}}, {"2-3,5", {"2", "3", "5"}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        Caixas.clear();
        const qsizetype antes = LerLog().size();
        bool abertoAposRecusa = false, selecionado = false;
        Imprimir<TFrmQrpIndicadorSeparacao>([](TFrmQrpIndicadorSeparacao& f) { f.CdsRelatorio->Data(PacoteSeparacao(140)); },
                                            [&](TFrmVisualizarRelatorio& p) {
                                                NoDialogoDeImpressao([&](QPrintDialog& d) {
                                                    auto* paginas = d.findChild<QRadioButton*>(QStringLiteral("pagesRadioButton"));
                                                    auto* lista = d.findChild<QLineEdit*>(QStringLiteral("pagesLineEdit"));
                                                    if (!paginas || !lista) {
                                                        ADD_FAILURE() << "o diálogo não oferece a lista de páginas";
                                                        d.reject();
                                                        return;
                                                    }
                                                    QTest::mouseClick(paginas, Qt::LeftButton, {}, QPoint(5, paginas->height() / 2));
                                                    EXPECT_TRUE(paginas->isChecked());
                                                    lista->setFocus();
                                                    QTest::keyClicks(lista, QString::fromLatin1(c.digitado));
                                                    QTest::mouseClick(BotaoDialogo(d, QDialogButtonBox::Ok), Qt::LeftButton);
                                                    if (d.isVisible()) {
                                                        abertoAposRecusa = true;
                                                        selecionado = lista->selectedText() == QString::fromLatin1(c.digitado);
                                                        QTest::mouseClick(BotaoDialogo(d, QDialogButtonBox::Cancel), Qt::LeftButton);
                                                    }
                                                });
                                                p.ImprimirRelatorio();
                                            });
        const QString log = LerLog().mid(antes);
        if (c.impressas.isEmpty()) {
            EXPECT_TRUE(abertoAposRecusa);
            EXPECT_TRUE(selecionado);
            ASSERT_EQ(Caixas.size(), 1);
            EXPECT_EQ(Caixas[0].Icone, QMessageBox::Critical);
            EXPECT_TRUE(Caixas[0].Texto.startsWith(QStringLiteral("\"%1\" não é uma lista de páginas válida.").arg(c.digitado)))
                << qPrintable(Caixas[0].Texto);
            EXPECT_FALSE(log.contains(QStringLiteral("impresso:"))) << qPrintable(log);
        } else {
            EXPECT_FALSE(abertoAposRecusa);
            EXPECT_TRUE(Caixas.isEmpty());
            ASSERT_TRUE(cups.AguardarTrabalhos());
            EXPECT_EQ(PaginasImpressas(cups.Saida("Expedicao")), c.impressas);
            EXPECT_TRUE(log.contains(QStringLiteral("impresso: páginas 2, 3, 5. Trabalho"))) << qPrintable(log);
        }
    }
    // the refused lists sent nothing: one job, the one of the list it reads
    EXPECT_EQ(cups.Trabalhos().size(), 1) << qPrintable(cups.Trabalhos().join(' '));
}

// A job CUPS created is not yet a print. A job CUPS aborts (its backend failed, error policy
// abort-job), one left pending on a queue its failing backend stopped (stop-printer) and one
// CUPS holds (job-hold-until) used to be logged "impresso ... Trabalho N" with nothing said;
// a queue paused with cupsdisable took the job and kept it. Each is told now, with CUPS's
// state; the log says the job was sent, and never that it printed. A job CUPS has not finished
// in the time it is watched is told as sent, with its number.
TEST_F(TFormulariosImpressaoTest, AJobCupsAbortsStopsOrHoldsIsToldWithItsStateAndNeverLoggedAsPrinted)
{
    TCupsTeste cups;
    ASSERT_TRUE(cups.Erro().isEmpty()) << qPrintable(cups.Erro());
    cups.CriarFila("Expedicao", true);
    cups.CriarFilaComFalha("Abortando", "abort-job");
    cups.CriarFilaComFalha("Travando", "stop-printer");
    cups.CriarFila("Pausada");
    cups.Pausar("Pausada", "Troca de toner");
    cups.CriarFilaLenta("Lenta");
    const struct {
        const char* caso;
        QString fila;
        QStringList opcoes; // job options, as the dialog's job tab sets them
        int esperaMs;       // how long the job is watched (until it ends, on a loaded machine)
        QString erro;       // the message raised (a pattern; (\d+) is the job), or
        QString caixa;      // the box shown (a pattern)
        bool enviado;       // a job was created
    } casos[] = {
        {"abortado", "Abortando", {}, 120000,
         "^O trabalho (\\d+) da impressora \"Abortando\" foi abortado pelo CUPS: nada foi impresso\\.\rEstado no CUPS: "
         "trabalho aborted.*",
         {}, true},
        {"fila parada pela falha", "Travando", {}, 120000,
         "^O trabalho (\\d+) foi enviado à impressora \"Travando\", mas a impressora parou e ele não foi impresso\\.\r"
         "Estado no CUPS: trabalho pending.*; impressora stopped.*",
         {}, true},
        {"retido", "Expedicao", {"job-hold-until", "indefinite"}, 120000, {},
         "^O trabalho (\\d+) foi enviado à impressora \"Expedicao\", mas o CUPS o reteve na fila: ele só será impresso "
         "quando for liberado\\.\rEstado no CUPS: trabalho pending-held \\(job-hold-until-specified\\).*",
         true},
        {"ainda imprimindo", "Lenta", {}, 500, {},
         "^O relatório foi enviado à impressora \"Lenta\": trabalho (\\d+)\\. O CUPS ainda não o concluiu\\.\r"
         "Estado no CUPS: trabalho (pending|processing).*",
         true},
        {"pausada antes do envio", "Pausada", {}, 120000,
         "^A impressora \"Pausada\" está parada no CUPS e não imprime o que recebe: nada foi impresso\\.$", {}, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Caixas.clear();
        TFilaImpressao::DefinirEspera(c.esperaMs);
        TDialogoImpressao::DefinirManipuladorFila([&](QPrinter& impressora, QString& fila) {
            impressora.setPrinterName(c.fila);
            fila = c.fila;
            if (!c.opcoes.isEmpty())
                impressora.printEngine()->setProperty(static_cast<QPrintEngine::PrintEnginePropertyKey>(0xfe00), c.opcoes);
            PaginasDoisTresCinco(impressora);
            return true;
        });
        const qsizetype antes = LerLog().size();
        const QString mensagem = ImprimirSeparacao(140);
        const QString log = LerLog().mid(antes);
        EXPECT_FALSE(log.contains(QStringLiteral("impresso:"))) << qPrintable(log);
        QString trabalho;
        if (!c.erro.isEmpty()) {
            const QRegularExpressionMatch m = QRegularExpression(c.erro).match(mensagem);
            EXPECT_TRUE(m.hasMatch()) << qPrintable(mensagem);
            trabalho = m.captured(1);
            EXPECT_TRUE(Caixas.isEmpty());
            // the user's message on one line of the log, CUPS's words with it (in the message
            // itself, or as its detail)
            const qsizetype linha = log.indexOf(QStringLiteral("[ERROR] [TFrmVisualizarRelatorio] ") + QString(mensagem).replace('\r', ' '));
            EXPECT_GE(linha, 0) << qPrintable(log);
            EXPECT_TRUE(log.mid(linha, log.indexOf('\n', linha) - linha).contains(QStringLiteral("CUPS: "))) << qPrintable(log);
        } else {
            EXPECT_TRUE(mensagem.isEmpty()) << qPrintable(mensagem);
            ASSERT_EQ(Caixas.size(), 1);
            const QRegularExpressionMatch m = QRegularExpression(c.caixa).match(Caixas[0].Texto);
            EXPECT_TRUE(m.hasMatch()) << qPrintable(Caixas[0].Texto);
            trabalho = m.captured(1);
        }
        if (c.enviado) {
            EXPECT_FALSE(trabalho.isEmpty());
            EXPECT_TRUE(log.contains(QStringLiteral("[INFO] [TFrmVisualizarRelatorio] Relatório \"Indicador de Separação\" "
                                                    "enviado: páginas 2, 3, 5. Trabalho %1 na impressora %2.\r\n")
                                         .arg(trabalho, c.fila)))
                << qPrintable(log);
        } else {
            EXPECT_FALSE(log.contains(QStringLiteral("enviado:"))) << qPrintable(log);
        }
    }
    TFilaImpressao::DefinirEspera(10000);
    // the paused queue never got a job; the slow one prints once its printer goes on
    EXPECT_FALSE(cups.Trabalhos().join(' ').contains("Pausada")) << qPrintable(cups.Trabalhos().join(' '));
    cups.Liberar("Lenta");
    for (const char* fila : {"Expedicao", "Travando"}) // the held job, the one on the stopped queue
        cups.Comando("cancel", {"-a", fila});
    ASSERT_TRUE(cups.AguardarTrabalhos());
    EXPECT_EQ(PaginasImpressas(cups.Saida("Lenta")), (QStringList{"2", "3", "5"}));
    for (const char* fila : {"Abortando", "Travando", "Expedicao"})
        EXPECT_FALSE(QFile::exists(cups.Saida(fila))) << fila;
}

// A queue removed while the pages are painted, and CUPS gone down while the print dialog is
// open, used to get each other's message.
TEST_F(TFormulariosImpressaoTest, AQueueGoneAndCupsDownEachGetTheirOwnMessage)
{
    TCupsTeste cups;
    ASSERT_TRUE(cups.Erro().isEmpty()) << qPrintable(cups.Erro());
    cups.CriarFila("Expedicao", true);
    cups.CriarFila("Sumindo");
    const struct {
        const char* caso;
        QString fila;
        bool removerAoPintar, pararNoDialogo;
        QString mensagem;
    } casos[] = {
        {"fila removida enquanto as páginas são pintadas", "Sumindo", true, false,
         "A impressora \"Sumindo\" não foi encontrada: nada foi impresso."},
        {"CUPS parado com o diálogo aberto", "Expedicao", false, true,
         "O serviço de impressão (CUPS) não respondeu: nada foi impresso na impressora \"Expedicao\"."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TDialogoImpressao::DefinirManipuladorFila([&](QPrinter& impressora, QString& fila) {
            impressora.setPrinterName(c.fila);
            fila = c.fila;
            if (c.pararNoDialogo)
                cups.Parar();
            return true;
        });
        bool pintando = false, removida = false;
        // the wait window shows while the pages are painted: the queue is removed then
        TObservadorAguarde observador([&] {
            if (pintando && c.removerAoPintar && !removida) {
                cups.Remover(c.fila);
                removida = true;
            }
        });
        const qsizetype antes = LerLog().size();
        const QString mensagem = ImprimirSeparacao(40, [&] { pintando = true; });
        EXPECT_EQ(mensagem, c.mensagem);
        EXPECT_EQ(removida, c.removerAoPintar);
        const QString log = LerLog().mid(antes);
        EXPECT_FALSE(log.contains(QStringLiteral("impresso:"))) << qPrintable(log);
        EXPECT_TRUE(log.contains(QStringLiteral("[ERROR] [TFrmVisualizarRelatorio] ") + c.mensagem + QStringLiteral(" | Detalhe: CUPS")))
            << qPrintable(log);
    }
}

// A paper narrower than the form in page setup (Letter portrait for the landscape picking
// print) used to cut the last three columns in print and PDF without a word: page setup says
// the form does not fit and is reduced to the page, and the PDF holds every column, the last
// one included, inside its page.
TEST_F(TFormulariosImpressaoTest, APaperNarrowerThanTheFormIsToldAndTheFormIsReducedToIt)
{
    TDialogoImpressao::DefinirManipuladorPagina([](QPageLayout& l) {
        l.setPageSize(QPageSize(QPageSize::Letter));
        l.setOrientation(QPageLayout::Portrait);
        l.setMargins(QMarginsF(10, 10, 10, 10));
        return true;
    });
    const QString pdf = Pasta() + "carta.pdf";
    TDialogoArquivo::DefinirManipulador([&](const TOpcoesDialogoArquivo&) { return pdf; });
    std::unique_ptr<TFrmQrpIndicadorSeparacao> f(TfrmPadrao::Criar<TFrmQrpIndicadorSeparacao>(*Sessao));
    f->CdsRelatorio->Data(PacoteSeparacao(30));
    int paginas = 0;
    TExecucaoModal::DefinirManipulador([&](QWidget& janela) {
        auto& p = static_cast<TFrmVisualizarRelatorio&>(janela);
        p.ConfigurarPagina();
        const TRelatorioPreparado& r = p.Preparado();
        paginas = r.PaginaCount();
        for (const TPaginaRelatorio& pg : r.Paginas) {
            EXPECT_NEAR(pg.Largura, 215.9, 0.1);
            EXPECT_NEAR(pg.Altura, 279.4, 0.1);
            for (const TObjetoRelatorio& o : pg.Objetos)
                EXPECT_LE(o.Retangulo.right(), pg.Largura - 10 + 0.01) << qPrintable(o.Texto);
        }
        p.ExportarPara(f->frxPDFExport1);
        return static_cast<int>(mrCancel);
    });
    f->Button1Click();
    EXPECT_GT(paginas, 0);
    QStringList avisos;
    for (const auto& c : Caixas)
        if (c.Titulo == QStringLiteral("Configurar Página"))
            avisos << c.Texto;
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos[0], QStringLiteral("O formulário tem 277 mm de largura e o papel escolhido deixa 196 mm entre as "
                                        "margens: ele sai reduzido a 71% para caber na página."));
    // the PDF's words with their boxes, in points: the columns up to the last one, in the page
    EXPECT_TRUE(Executar("pdfinfo", {pdf}).contains("612 x 792 pts"));
    const QString caixas = Executar("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
    QStringList titulos;
    auto palavras = QRegularExpression(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\" "
                                                      "yMax=\"[\\d.]+\">([^<]*)</word>"))
                        .globalMatch(caixas);
    int lidas = 0;
    while (palavras.hasNext()) {
        const QRegularExpressionMatch m = palavras.next();
        ++lidas;
        EXPECT_LE(m.captured(2).toDouble(), 612 - 10 / 25.4 * 72 + 1) << qPrintable(m.captured(3));
        titulos << m.captured(3);
    }
    EXPECT_GT(lidas, 100);
    for (const char* t : {"Término", "Hr.Trabalhada", "Unid/Hr"})
        EXPECT_TRUE(titulos.contains(QString::fromUtf8(t))) << t;
    Executar("pdftoppm", {"-png", "-r", "70", "-f", "1", "-l", "1", "-singlefile", pdf, PastaTelas() + "TFrmQrpIndicadorSeparacao-carta-pdf"});
}
