// The two print forms as their callers use them: rows copied into the form's dataset, the
// print action, the preview (answered by the test), its exports, print, page setup, find,
// folding of groups and save/load. Pictures of the first page of each preview go to screens/.
#include "TRelatorioTeste.h"

#include "foundation/EVexaErro.h"
#include "foundation/TClientDataSet.h"
#include "foundation/TDialogoArquivo.h"
#include "foundation/TRelogio.h"
#include "reports/TDialogoImpressao.h"
#include "reports/TFrmQrpIndicadorSeparacao.h"
#include "reports/TFrmQrpSaidaReconferencia.h"
#include "reports/TFrmVisualizarRelatorio.h"
#include "reports/TVisaoRelatorio.h"
#include "shell/TExecucaoModal.h"
#include "shell/TfrmAguarde.h"
#include "support/TAmbienteTeste.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QTreeWidget>

#include <memory>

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
