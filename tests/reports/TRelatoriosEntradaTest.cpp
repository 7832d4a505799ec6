#include "reports/TfrmRelatorioEficienciaEntradaIndicadores.h"
#include "reports/TfrmRelatorioProdutividadeEntradaGeralIndicadores.h"
#include "reports/TfrmRelatorioProdutividadeEntradaIndividualIndicadores.h"
#include "reports/TGradePivo.h"
#include "reports/TGraficoPivo.h"

#include "foundation/EVexaErro.h"
#include "foundation/TAplicacao.h"
#include "foundation/TDialogoArquivo.h"
#include "foundation/TRelogio.h"
#include "shell/TCatalogoJanelas.h"
#include "shell/TfrmAguarde.h"
#include "support/TAmbienteTeste.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

namespace {

// Invoice 1: entered 03/03/2025, checked 05/03/2025 (25 + 7 units, by Ana); invoice 2:
// entered 04/03/2025, open (12 units).
const char* const FIXTURE = R"(
insert into tbParametro (cdParametro, nmParametro, vlParametro) values
  (9001, 'entIndicadoresEficienciaMeta', '70'), (9002, 'entIndicadoresEficienciaAceitavel', '50,5')
  on conflict (cdParametro) do update set vlParametro = excluded.vlParametro;
insert into tbUsuarioPerfil (cdPerfil, nmPerfil) values (1, 'Conferentes') on conflict do nothing;
insert into tbUsuario (cdUsuario, nmUsuario, Senha, cdPerfil, cdUsuarioStatus) values (1, 'Ana', 'x', 1, 1);
insert into tbProduto (cdProduto, nmProduto, Embalagem) values (1, 'Dipirona', 10), (2, 'Soro', 0);
insert into tbLote (cdLote, cdProduto, nmLote) values (11, 1, 'L1'), (21, 2, 'L2');
insert into tbFornecedor (cdFornecedor, nmFornecedor) values (1, 'Alfa'), (2, 'Beta');
insert into tbEntradaTipo (cdEntradaTipo, nmEntradaTipo) values (1, 'Compra');
insert into tbEntrada (cdEntrada, dtEntrada, nrNotaFiscal, dtConferencia, cdEntradaTipo, cdEntradaStatus, cdFornecedor) values
  (1, '2025-03-03 10:00', '1001', '2025-03-05 14:00', 1, 2, 1),
  (2, '2025-03-04 09:00', '1002', null, 1, 1, 2);
insert into tbEntradaProduto (cdEntrada, cdProduto, qtNotaFiscal, qtEntrada, qtSegregada, qtDevolvida) values
  (1, 1, 25, 25, 0, 0), (1, 2, 7, 7, 0, 0), (2, 1, 12, 0, 0, 0);
insert into tbEntradaLote (cdEntrada, cdLote, cdUsuario, qtEntrada) values (1, 11, 1, 25), (1, 21, 1, 7);
)";

class TRelatoriosEntradaTest : public TAmbienteTeste {
protected:
    void SetUp() override
    {
        TAmbienteTeste::SetUp();
        TRelogio::DefinirFonte([this] { return FAgora; });
        Sessao = std::make_unique<TSessao>(nullptr);
    }
    void TearDown() override
    {
        while (TfrmAguarde::Pedidos() > 0)
            TfrmAguarde::Fechar();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TfrmPadrao*>(w))
                delete w;
        Sessao.reset();
        TDialogoArquivo::DefinirManipulador({});
        TRelogio::DefinirFonte({});
        TAmbienteTeste::TearDown();
    }
    void ComDados()
    {
        CriarBanco();
        ExecutarNoServidor(NomeBanco, FIXTURE);
        CriarDmPrincipal();
    }
    template <class T>
    T* Abrir()
    {
        auto* janela = qobject_cast<T*>(TCatalogoJanelas::Fabrica(QString::fromLatin1(T::staticMetaObject.className()))(*Sessao));
        janela->resize(1000, 700);
        return janela;
    }
    static void Periodo(TfrmPadraoRelatorioCubo* j, const QString& de, const QString& ate)
    {
        j->edtDataInicial->setText(de);
        j->edtDataFinal->setText(ate);
    }
    static QString Mensagem(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const EVexaErro& e) {
            return e.Mensagem();
        }
        return QStringLiteral("(nenhum erro)");
    }
    void Foto(QWidget* janela, const QString& nome)
    {
        const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/../screens/");
        QDir().mkpath(pasta);
        janela->show();
        QCoreApplication::sendPostedEvents();
        ASSERT_TRUE(janela->grab().save(pasta + nome + QStringLiteral(".png")));
    }

    QDateTime FAgora{QDate(2025, 3, 17), QTime(10, 0)};
    std::unique_ptr<TSessao> Sessao;
};

} // namespace

TEST_F(TRelatoriosEntradaTest, MenuVariantsOpenOnTheCurrentMonthWithTheChartTabBehindTheGrid)
{
    auto* j = Abrir<TfrmRelatorioProdutividadeEntradaGeralIndicadores>();
    EXPECT_EQ(j->windowTitle(), "Relatório de Produtividade da Entrada - Geral");
    EXPECT_EQ(TfrmPadraoRelatorioCubo::TextoData(j->edtDataInicial), "01/03/2025");
    EXPECT_EQ(TfrmPadraoRelatorioCubo::TextoData(j->edtDataFinal), "17/03/2025");
    EXPECT_TRUE(j->pgcRelatorio->isTabVisible(1));
    EXPECT_EQ(j->pgcRelatorio->currentWidget(), j->pgRelatorio);
    EXPECT_EQ(j->lblTempo->text(), "Tempo: 00:00:00");
    EXPECT_EQ(j->vgAtalhos(), TAtalhos(aPesquisar | aImprimir | aExportar));
    j->edtDataInicial->clear();
    EXPECT_EQ(TfrmPadraoRelatorioCubo::TextoData(j->edtDataInicial), "  /  /    ");

    FAgora = QDateTime(QDate(2025, 4, 1), QTime(8, 0));
    auto* e = Abrir<TfrmRelatorioEficienciaEntradaIndicadores>();
    EXPECT_EQ(TfrmPadraoRelatorioCubo::TextoData(e->edtDataInicial), TfrmPadraoRelatorioCubo::TextoData(e->edtDataFinal));
    EXPECT_EQ(e->pgcRelatorio->tabText(1), "Análise Gráfica");
    EXPECT_TRUE(e->pgcRelatorio->isTabVisible(1));
    EXPECT_TRUE(TCatalogoJanelas::Existe("TfrmRelatorioProdutividadeEntradaIndividualIndicadores"));
}

TEST_F(TRelatoriosEntradaTest, ExportBeforeAnySearchIsRefused)
{
    auto* j = Abrir<TfrmRelatorioProdutividadeEntradaIndividualIndicadores>();
    EXPECT_EQ(Mensagem([&] { j->Exportar(); }),
              "[TfrmRelatorioProdutividadeEntradaIndividualIndicadores] Operação inválida!\rNão existem registros para "
              "serem exportados.");
}

TEST_F(TRelatoriosEntradaTest, EfficiencyColoursEachCellAgainstTheGoalsOfTheParameters)
{
    ComDados();
    auto* j = Abrir<TfrmRelatorioEficienciaEntradaIndicadores>();
    Periodo(j, "03/03/2025", "05/03/2025");
    j->Pesquisar();
    EXPECT_DOUBLE_EQ(j->vgEficienciaMeta, 70);
    EXPECT_DOUBLE_EQ(j->vgEficienciaAceitavel, 50.5); // decimal comma accepted
    const TLayoutPivo* l = j->cboRelatorio->Layout();
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->Linhas().size(), 5u); // 3, 4, 5, Março Total, Total Geral
    const int ef = 6;                  // year 2025 x the seventh data field
    EXPECT_EQ(l->Texto(0, ef), "0,00%");
    EXPECT_EQ(l->Cor(0, ef), QColor(Qt::red));
    EXPECT_EQ(l->Texto(2, ef), "72,73%"); // 32 of 44 units
    EXPECT_EQ(l->Cor(2, ef), QColor(0, 255, 0));
    EXPECT_EQ(l->Texto(3, ef), "26,67%"); // the month: 32 of 120, not the average of the days
    const struct {
        double valor;
        QColor cor;
    } limites[] = {{70, QColor(0, 255, 0)}, {69.99, QColor(255, 255, 0)}, {50.5, QColor(255, 255, 0)}, {50.49, QColor(255, 0, 0)}};
    for (const auto& c : limites)
        EXPECT_EQ(TfrmRelatorioEficienciaEntrada::CorEficiencia(c.valor, 70, 50.5), c.cor) << c.valor;
    // The page of the seven series.
    EXPECT_EQ(j->CdsEficiencia.RecordCount(), 3);
    EXPECT_EQ(j->CdsEficUnidades.Texto(2, 1), "44");
    Foto(j, "RelatorioEficienciaEntrada");
    j->pgcRelatorio->setCurrentIndex(1);
    Foto(j, "RelatorioEficienciaEntrada_Grafico");

    ExecutarNoServidor(NomeBanco, "update tbParametro set vlParametro = 'noventa' where cdParametro = 9001");
    EXPECT_EQ(Mensagem([&] { j->Pesquisar(); }),
              "[TfrmRelatorioEficienciaEntradaIndicadores] O parâmetro entIndicadoresEficienciaMeta não contém um "
              "número válido: \"noventa\".");
}

TEST_F(TRelatoriosEntradaTest, SearchTimesItselfAndAFailedSearchKeepsTheTimeAndLeavesTheGridEmpty)
{
    ComDados();
    auto* j = Abrir<TfrmRelatorioProdutividadeEntradaGeralIndicadores>();
    Periodo(j, "01/03/2025", "31/03/2025");
    // The search reads the clock first at its start; any later reading is 1 h 2 min 5 s on.
    int chamadas = 0;
    TRelogio::DefinirFonte([&] { return FAgora.addSecs(chamadas++ == 0 ? 0 : 3725); });
    j->Pesquisar();
    EXPECT_EQ(j->lblTempo->text(), "Tempo: 01:02:05");
    ASSERT_TRUE(j->cdsRelatorio().has_value());
    EXPECT_EQ(j->cdsRelatorio()->RecordCount(), 1);
    EXPECT_EQ(TfrmAguarde::Pedidos(), 0);

    Periodo(j, "32/03/2025", "31/03/2025");
    EXPECT_EQ(Mensagem([&] { j->Pesquisar(); }), "Data Inicial inválida!");
    EXPECT_EQ(j->lblTempo->text(), "Tempo: 01:02:05");
    EXPECT_FALSE(j->cdsRelatorio().has_value());
    EXPECT_FALSE(j->cboRelatorio->TemDados());
    EXPECT_EQ(TfrmAguarde::Pedidos(), 0);
}

TEST_F(TRelatoriosEntradaTest, ExportWritesTheGridAsXlsOrTheChartAsJpegAndAsksBeforeReplacing)
{
    ComDados();
    auto* j = Abrir<TfrmRelatorioProdutividadeEntradaIndividualIndicadores>();
    Periodo(j, "01/03/2025", "31/03/2025");
    j->Pesquisar();
    Foto(j, "RelatorioProdutividadeEntradaIndividual");
    QString escolhido = Pasta() + "vendas.txt";
    QList<TOpcoesDialogoArquivo> pedidos;
    TDialogoArquivo::DefinirManipulador([&](const TOpcoesDialogoArquivo& o) {
        pedidos << o;
        return escolhido;
    });
    j->Exportar();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].Titulo, "Exportar Relatório");
    EXPECT_EQ(pedidos[0].Filtro, "Planilhas Excel|*.xls");
    QFile xls(Pasta() + "vendas.xls");
    ASSERT_TRUE(xls.open(QIODevice::ReadOnly));
    EXPECT_EQ(xls.read(8), QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    xls.close();
    EXPECT_FALSE(QFile::exists(Pasta() + "vendas.txt"));
    EXPECT_TRUE(Caixas.isEmpty());

    // Again: the question names the file really written; "No" keeps it.
    QFile::resize(Pasta() + "vendas.xls", 10);
    RespostaPergunta = QMessageBox::No;
    j->Exportar();
    ASSERT_EQ(Caixas.size(), 1);
    EXPECT_TRUE(Caixas[0].Texto.contains(Pasta() + "vendas.xls"));
    EXPECT_EQ(QFile(Pasta() + "vendas.xls").size(), 10);

    j->pgcRelatorio->setCurrentWidget(j->pgGrafico);
    Foto(j, "RelatorioProdutividadeEntradaIndividual_Grafico");
    escolhido = Pasta() + "grafico.jpg";
    j->Exportar();
    EXPECT_EQ(pedidos.last().Titulo, "Exportar Gráfico");
    QFile jpg(escolhido);
    ASSERT_TRUE(jpg.open(QIODevice::ReadOnly));
    EXPECT_EQ(jpg.read(3), QByteArray("\xFF\xD8\xFF", 3));

    escolhido.clear(); // cancelled: nothing happens
    j->Exportar();
}

TEST_F(TRelatoriosEntradaTest, GeneralReportScreens)
{
    ComDados();
    auto* j = Abrir<TfrmRelatorioProdutividadeEntradaGeralIndicadores>();
    Periodo(j, "01/03/2025", "31/03/2025");
    j->Pesquisar();
    const TLayoutPivo* l = j->cboRelatorio->Layout();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->Texto(static_cast<int>(l->Linhas().size()) - 1, 3), "32"); // units, grand total
    EXPECT_EQ(j->chrRelatorio->Categorias(), QStringList({"Março - 5"}));
    Foto(j, "RelatorioProdutividadeEntradaGeral");
    j->pgcRelatorio->setCurrentWidget(j->pgGrafico);
    Foto(j, "RelatorioProdutividadeEntradaGeral_Grafico");
}
