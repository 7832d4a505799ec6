// The outbound pivot reports, the re-check report and the box-status report against a real
// database: one small warehouse whose figures are worked out by hand in the comments.
#include "TJanelaPivoTeste.h"
#include "TRelatorioTeste.h"
#include "reports/TAreaCamposPivo.h"
#include "reports/TCampoCodigo.h"
#include "reports/TFrmQrpSaidaReconferencia.h"
#include "reports/TFrmVisualizarRelatorio.h"
#include "reports/TGradePivo.h"
#include "reports/TGraficoPivo.h"
#include "reports/TfrmRelatorioCaixaStatusIndicadores.h"
#include "reports/TfrmRelatorioEficienciaSeparacaoIndicadores.h"
#include "reports/TfrmRelatorioErrosConferenciaIndicadores.h"
#include "reports/TfrmRelatorioErrosSeparacaoIndicadores.h"
#include "reports/TfrmRelatorioFaltasSaidaIndicadores.h"
#include "reports/TfrmRelatorioProdutividadeConferenciaSaidaIndicadores.h"
#include "reports/TfrmRelatorioProdutividadeExpedicaoIndicadores.h"
#include "reports/TfrmRelatorioProdutividadeSeparacaoIndicadores.h"
#include "reports/TCampoCodigo.h"
#include "reports/TfrmRelatorioSaidaReconferenciaIndicadores.h"
#include "reports/uFormatoPivo.h"
#include "reports/uIndicadoresSaida.h"

#include "foundation/export/TDialogoArquivo.h"
#include "shell/TAreaMdi.h"
#include "shell/TExecucaoModal.h"
#include "shell/TfrmPrincipal.h"
#include "shell/TfrmAguarde.h"
#include "support/TTelaTeste.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QWindow>

[[maybe_unused]] static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
[[maybe_unused]] static void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << "\n    " << l.join(QStringLiteral("\n    ")).toStdString();
}

namespace {

// Sectors 1 Genéricos and 12 Perfumaria; picking addresses 1 (sector 1) and 2 (sector 12);
// products 10 DIPIRONA (address 1) and 20 SHAMPOO (address 2); users 1 Ana and 2 Bruno.
// Orders of client 1 (route 1 NORTE), one volume each:
//   700 on 10/03: 100 of product 10 asked, 57 served; Bruno checked it from 08:00:00 to
//       09:01:00 (3660 s);
//   701 on 11/03: 3 asked, 2 served; Bruno checked it within one second (0 s);
//   702 on 12/03: 10 asked, 9 served; never checked;
//   703 on 13/03: 13 of product 20 asked and served; Ana checked it on 10/03 from 10:00:00 to
//       10:00:03 (3 s), Bruno re-checked it, Ana recorded three checking errors on it.
// Goals: productivity 1200 (acceptable 50), picking efficiency at least 80.
const char* const FIXTURE = R"(
insert into tbEnderecoSetor (cdEnderecoSetor, nmEnderecoSetor, cdProdutoControle) values (1, 'Genéricos', 1), (12, 'Perfumaria', 2);
insert into tbEndereco (cdEndereco, nmEndereco, cdEnderecoSetor, cdEnderecoTipo) values
  (1, '010101001', 1, 1), (2, '020304005', 12, 1);
insert into tbProduto (cdProduto, nmProduto, cdEndereco) values (10, 'DIPIRONA', 1), (20, 'SHAMPOO', 2);
insert into tbLote (cdLote, cdProduto, nmLote) values (110, 10, 'L10'), (120, 20, 'L20');
insert into tbUsuarioPerfil (cdPerfil, nmPerfil) values (1, 'Conferentes') on conflict do nothing;
insert into tbUsuario (cdUsuario, nmUsuario, Senha, cdPerfil, cdUsuarioStatus) values (1, 'Ana', 'x', 1, 1), (2, 'Bruno', 'x', 1, 1);
insert into tbCaixaTipo (cdCaixaTipo, nmCaixaTipo, vlUnitario) values (1, 'Caixa Plástica', 38.50);
insert into tbRota (cdRota, nmRota, cdRotaStatus) values (1, 'NORTE', 1);
insert into tbCliente (cdCliente, nmCliente, cdRota) values (1, 'FARMÁCIA UM', 1);
insert into tbParametro (cdParametro, nmParametro, vlParametro) values
  (901, 'saiEficienciaMinima', '80'), (902, 'saiIndicadoresProdutividadeMeta', '1200'),
  (903, 'saiIndicadoresProdutividadeAceitavel', '50'), (904, 'endMascaraPicking', 'L.00.00.000;0;_');
insert into tbSaidaVolumeErroTipo (cdErroTipo, nmErroTipo) values (1, 'Produto trocado');
insert into tbSaida (cdSaida, dtSaida, nrDocumento, cdSaidaTipo, cdSaidaStatus, cdCliente) values
  (700, '2025-03-10', 'PV700', 1, 5, 1), (701, '2025-03-11', 'PV701', 1, 5, 1),
  (702, '2025-03-12', 'PV702', 1, 5, 1), (703, '2025-03-13', 'PV703', 1, 5, 1);
insert into tbSaidaProduto (cdSaida, cdProduto, qtSolicitada) values (700, 10, 100), (701, 10, 3), (702, 10, 10), (703, 20, 13);
insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) values
  (7001, 700, 1, 1, 8), (7011, 701, 1, 1, 8), (7021, 702, 1, 1, 8), (7031, 703, 1, 1, 8);
insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada, qtAtendida) values
  (7001, 10, 100, 57), (7011, 10, 3, 2), (7021, 10, 10, 9), (7031, 20, 13, 13);
insert into tbSaidaVolumeLote (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtAtendida) values
  (7001, 110, 4, 1, 100, 57), (7011, 110, 4, 1, 3, 2), (7021, 110, 4, 1, 10, 9), (7031, 120, 4, 2, 13, 13);
insert into tbSaidaVolumeHistorico (cdVolume, cdVolumeStatus, cdUsuario, DataHora) values
  (7001, 5, 2, '2025-03-10 08:00:00'), (7001, 6, 2, '2025-03-10 09:01:00'),
  (7031, 5, 1, '2025-03-10 10:00:00'), (7031, 6, 1, '2025-03-10 10:00:03'),
  (7011, 5, 2, '2025-03-11 08:00:00.100'), (7011, 6, 2, '2025-03-11 08:00:00.900'),
  (7031, 102, 2, '2025-03-13 11:00');
insert into tbSaidaVolumeErroConferencia (cdErroConferencia, dtErroConferencia, cdVolume, cdProduto, cdErroTipo, cdUsuario) values
  (1, '2025-03-13', 7031, 20, 1, 1), (2, '2025-03-13', 7031, 20, 1, 1), (3, '2025-03-13', 7031, 20, 1, 1);
)";

const QColor LIMA(0, 255, 0), AMARELO(255, 255, 0), VERMELHO(255, 0, 0);

class TRelatoriosSaidaTest : public TJanelaPivoTeste {
protected:
    void SetUp() override
    {
        TJanelaPivoTeste::SetUp();
        CriarBanco();
        ExecutarNoServidor(NomeBanco, FIXTURE);
        CriarDmPrincipal();
    }
    void TearDown() override
    {
        TExecucaoModal::DefinirManipulador({});
        TJanelaPivoTeste::TearDown();
    }
    // The grid's cell of the row read `linha` (see Linha) under the data field `dado`
    // (columns: the year's data fields in order).
    struct TCelula {
        QString Texto;
        std::optional<QColor> Cor;
    };
    static TCelula Celula(TfrmPadraoRelatorioCubo* j, const QString& linha, int dado)
    {
        const TLayoutPivo* l = j->cboRelatorio->Layout();
        if (!l)
            return {QStringLiteral("(sem dados)"), {}};
        const int r = Linha(*l, linha);
        if (r < 0)
            return {QStringLiteral("(sem a linha %1)").arg(linha), {}};
        return {l->Texto(r, dado), l->Cor(r, dado)};
    }
    // Every row of the grid: its header path and the texts of its cells, "|"-separated.
    static QStringList Grade(TfrmPadraoRelatorioCubo* j)
    {
        QStringList r;
        const TLayoutPivo* l = j->cboRelatorio->Layout();
        if (!l)
            return r;
        for (int i = 0; i < static_cast<int>(l->Linhas().size()); ++i) {
            QStringList partes;
            for (const TCelulaCabecalhoPivo& c : l->CabecalhosLinha())
                if (c.Linha <= i && i < c.Linha + c.Linhas && !c.Texto.isEmpty())
                    partes << c.Texto;
            QStringList celulas{partes.join('/')};
            for (int c = 0; c < static_cast<int>(l->Colunas().size()); ++c)
                celulas << l->Texto(i, c);
            r << celulas.join('|');
        }
        return r;
    }
    // The menu variant searched over a period, with pictures of both tabs.
    template <class T>
    T* Pesquisado(const QString& de, const QString& ate, const QString& foto)
    {
        T* j = Abrir<T>();
        Periodo(j, de, ate);
        j->Pesquisar();
        Foto(j, foto);
        j->pgcRelatorio->setCurrentWidget(j->pgGrafico);
        Foto(j, foto + QStringLiteral("-Grafico"));
        j->pgcRelatorio->setCurrentWidget(j->pgRelatorio);
        return j;
    }
};

} // namespace

TEST(TIndicadoresSaidaTest, FiguresAreWorkedOutInWholeNumbers)
{
    const struct {
        qint64 segundos;
        const char* texto;
    } tempos[] = {{3660, "01:01:00"}, {3725, "01:02:05"}, {360000, "100:00:00"}, {0, "00:00:00"}, {59, "00:00:59"}};
    for (const auto& t : tempos)
        EXPECT_EQ(TempoHoras(t.segundos), t.texto) << t.segundos;
    const struct {
        qint64 unidades, segundos, porHora;
    } taxas[] = {{13, 3, 15600}, {7260, 3600, 7260}, {100, 7201, 49}, {5, 0, 0}, {0, 10, 0}};
    for (const auto& t : taxas)
        EXPECT_EQ(UnidadesPorHora(t.unidades, t.segundos), t.porHora) << t.unidades << " em " << t.segundos;
    const struct {
        qint64 parte, todo;
        const char* texto;
    } partes[] = {{57, 100, "57,00%"}, {2, 3, "66,66%"}, {3, 3, "100,00%"}, {1, 0, "0,00%"}, {29, 100, "29,00%"}};
    for (const auto& p : partes)
        EXPECT_EQ(FormatarValorPivo(PercentualCortado(p.parte, p.todo), "0.00%"), p.texto) << p.parte << "/" << p.todo;
}

TEST_F(TRelatoriosSaidaTest, CheckingProductivityTimesRatesSharesAndColoursEachCellFromItsSums)
{
    auto* j = Pesquisado<TfrmRelatorioProdutividadeConferenciaSaidaIndicadores>("10/03/2025", "11/03/2025",
                                                                               "TfrmRelatorioProdutividadeConferenciaSaida");
    EXPECT_EQ(j->windowTitle(), "Relatório de Produtividade da Conferência de Saída");
    EXPECT_DOUBLE_EQ(j->vgProdutividadeMeta, 1200);
    EXPECT_DOUBLE_EQ(j->vgProdutividadeAceitavel, 50);
    // Unidades | Tempo | Prod. (u/h) | Part. (%) of the year's 72 units. The day of the 10th:
    // 70 units in 3663 s, 68 an hour; the whole: 72 units in 3663 s, 70 an hour.
    EXPECT_EQ(Grade(j), (QStringList{"Março/10/Ana|13|00:00:03|15.600|18,06%",
                                     "Março/10/Bruno|57|01:01:00|56|79,17%",
                                     "Março/10 Total|70|01:01:03|68|97,22%",
                                     "Março/11/Bruno|2|00:00:00|0|2,78%",
                                     "Março/11 Total|2|00:00:00|0|2,78%",
                                     "Março Total|72|01:01:03|70|100,00%",
                                     "Total Geral|72|01:01:03|70|100,00%"}));
    const struct {
        const char* linha;
        std::optional<QColor> cor;
    } cores[] = {{"Março/10/Ana", LIMA}, {"Março/10/Bruno", AMARELO}, {"Março/10 Total", AMARELO},
                 {"Março/11/Bruno", std::nullopt}, {"Total Geral", AMARELO}};
    for (const auto& c : cores)
        EXPECT_EQ(Celula(j, c.linha, 2).Cor, c.cor) << c.linha;
    EXPECT_EQ(Celula(j, "Março/10/Ana", 0).Cor, std::nullopt); // only the rate is coloured
    // The day comes from the Data text of each row.
    ASSERT_TRUE(j->cdsRelatorio().has_value());
    const DataPacket& p = *j->cdsRelatorio();
    EXPECT_EQ(p.Campo(p.IndiceCampoObrigatorio("Data")).Tipo, TTipoCampo::ftString);
    const struct {
        const char* texto;
        QDate dia;
    } textos[] = {{"10/03/2025", QDate(2025, 3, 10)}, {"2025-03-11T00:00:00.000", QDate(2025, 3, 11)},
                  {" 31/12/2024", QDate(2024, 12, 31)}, {"31/02/2025", QDate()}, {"", QDate()}};
    for (const auto& t : textos)
        EXPECT_EQ(TfrmRelatorioProdutividadeConferenciaSaida::DiaDoTexto(t.texto), t.dia) << t.texto;

    // A goal that is no number stops the search before the data call: the grid keeps its rows.
    ExecutarNoServidor(NomeBanco, "update tbParametro set vlParametro = 'mil' where cdParametro = 902");
    EXPECT_EQ(Mensagem([&] { j->Pesquisar(); }), "[TfrmRelatorioProdutividadeConferenciaSaidaIndicadores] O parâmetro "
                                                 "saiIndicadoresProdutividadeMeta não contém um número válido: \"mil\".");
    EXPECT_EQ(Celula(j, "Total Geral", 0).Texto, "72");
    EXPECT_EQ(TfrmAguarde::Pedidos(), 0);
}

TEST_F(TRelatoriosSaidaTest, PickingEfficiencyCutsTheServedShareAndColoursItAgainstTheMinimum)
{
    auto* j = Pesquisado<TfrmRelatorioEficienciaSeparacaoIndicadores>("10/03/2025", "13/03/2025",
                                                                      "TfrmRelatorioEficienciaSeparacao");
    EXPECT_EQ(j->vgEficienciaMinima, 80);
    // requested | served | efficiency; the month: 81 of 126 is 64,285... cut to 64,28
    EXPECT_EQ(Grade(j), (QStringList{"Março/10|100|57|57,00%", "Março/11|3|2|66,66%", "Março/12|10|9|90,00%",
                                     "Março/13|13|13|100,00%", "Março Total|126|81|64,28%", "Total Geral|126|81|64,28%"}));
    const struct {
        const char* linha;
        QColor cor;
    } cores[] = {{"Março/10", VERMELHO}, {"Março/12", AMARELO}, {"Março/13", LIMA}, {"Março Total", VERMELHO}};
    for (const auto& c : cores)
        EXPECT_EQ(Celula(j, c.linha, 2).Cor, c.cor) << c.linha;
    // 100 % is green whatever the minimum; a cell that asked for nothing shows 0 uncoloured.
    j->vgEficienciaMinima = 100;
    EXPECT_EQ(Celula(j, "Março/13", 2).Cor, LIMA);
    EXPECT_EQ(Celula(j, "Março/12", 2).Cor, VERMELHO);
    DataPacket::Construtor b({{"cdSaida", TTipoCampo::ftLargeint}, {"dtSaida", TTipoCampo::ftDateTime},
                              {"nmSaidaTipo", TTipoCampo::ftString}, {"cdCliente", TTipoCampo::ftInteger},
                              {"nmCliente", TTipoCampo::ftString}, {"cdRota", TTipoCampo::ftInteger},
                              {"nmRota", TTipoCampo::ftString}, {"nmEnderecoSetor", TTipoCampo::ftString},
                              {"qtSolicitada", TTipoCampo::ftInteger}, {"qtAtendida", TTipoCampo::ftInteger}});
    b.AdicionarLinha({1, QDateTime(QDate(2025, 3, 14), QTime()), "Venda", 1, "X", 1, "NORTE", "Genéricos", 0, 0});
    j->cboRelatorio->DefinirDados(b.Concluir());
    EXPECT_EQ(Celula(j, "Março/14", 2).Texto, "0,00%");
    EXPECT_EQ(Celula(j, "Março/14", 2).Cor, std::nullopt);

    ExecutarNoServidor(NomeBanco, "update tbParametro set vlParametro = '80,5' where cdParametro = 901");
    EXPECT_EQ(Mensagem([&] { j->Pesquisar(); }), "[TfrmRelatorioEficienciaSeparacaoIndicadores] O parâmetro "
                                                 "saiEficienciaMinima não contém um número inteiro válido: \"80,5\".");
    EXPECT_TRUE(j->cboRelatorio->TemDados());
}

TEST_F(TRelatoriosSaidaTest, ShortagesAndPickingProductivityShowTheAddressThroughThePickingMask)
{
    auto* f = Pesquisado<TfrmRelatorioFaltasSaidaIndicadores>("10/03/2025", "13/03/2025", "TfrmRelatorioFaltasSaida");
    EXPECT_EQ(f->windowTitle(), "Relatório de Faltas da Saída");
    EXPECT_EQ(f->vgMascaraPicking, "L.00.00.000;0;_");
    // not printed | automatic | checking | pending | cancelled | total
    EXPECT_EQ(Grade(f), (QStringList{"Março/10/DIPIRONA|0|0|43|0|0|43", "Março/10 Total|0|0|43|0|0|43",
                                     "Março/11/DIPIRONA|0|0|1|0|0|1", "Março/11 Total|0|0|1|0|0|1",
                                     "Março/12/DIPIRONA|0|0|1|0|0|1", "Março/12 Total|0|0|1|0|0|1",
                                     "Março Total|0|0|45|0|0|45", "Total Geral|0|0|45|0|0|45"}));
    ASSERT_TRUE(f->cdsRelatorio().has_value());
    const DataPacket& faltas = *f->cdsRelatorio();
    EXPECT_EQ(faltas.Texto(0, faltas.IndiceCampoObrigatorio("Endereco")), "A.01.01.001");

    auto* s = Pesquisado<TfrmRelatorioProdutividadeSeparacaoIndicadores>("10/03/2025", "13/03/2025",
                                                                        "TfrmRelatorioProdutividadeSeparacao");
    EXPECT_EQ(Grade(s), (QStringList{"Março/10/010101|1|57", "Março/10/020304|1|13", "Março/10 Total|2|70",
                                     "Março/11/010101|1|2", "Março/11 Total|1|2", "Março Total|3|72",
                                     "Total Geral|3|72"}));
    // The masked address is a field the user drags into the rows.
    const TMotorPivo& m = s->cboRelatorio->Motor();
    ASSERT_TRUE(s->cboRelatorio->MoverCampo(m.IndiceCampo("Endereço"), TAreaPivo::Linha, 0));
    EXPECT_EQ(Celula(s, "B.03.04.005/Março/10/020304", 1).Texto, "13");
}

TEST_F(TRelatoriosSaidaTest, RecheckFiltersByTheUserTheLabelNamesAndComputesItsPercentages)
{
    auto* j = Abrir<TfrmRelatorioSaidaReconferenciaIndicadores>();
    EXPECT_EQ(j->windowTitle(), "Relatório de Reconferência das Saídas");
    EXPECT_EQ(TfrmPadraoRelatorioCubo::TextoData(j->edtDataInicial), "17/03/2025");
    EXPECT_EQ(TfrmPadraoRelatorioCubo::TextoData(j->edtDataFinal), "17/03/2025");
    EXPECT_EQ(j->pgcRelatorio->tabText(2), "Análise Gráfica da Reconferência");
    EXPECT_TRUE(j->pgcRelatorio->isTabVisible(1));
    EXPECT_EQ(j->pgcRelatorio->currentWidget(), j->pgRelatorio);
    ASSERT_GE(j->CbEndSetor->count(), 3);
    EXPECT_EQ(j->CbEndSetor->itemText(0), "<< TODOS >>");
    EXPECT_EQ(Mensagem([&] { j->Imprimir(); }),
              "[TfrmRelatorioSaidaReconferenciaIndicadores] Operação inválida!\rNão existem dados para gerar relatório.");

    // The filter and the label always agree.
    const struct {
        const char* digitado;
        const char* filtro;
        const char* nome;
    } usuarios[] = {{"", "%", ""},        {" 2 ", "2", "Bruno"}, {"1", "1", "Ana"},   {"abc", "%", ""},
                    {"-1", "%", ""},      {"0", "%", ""},       {"2x", "%", ""},     {"007", "7", ""}};
    for (const auto& u : usuarios) {
        j->EdtCdUsuario->setText(u.digitado);
        EXPECT_EQ(j->FiltroUsuario(), u.filtro) << u.digitado;
        if (QString(u.digitado) == "007")
            EXPECT_EQ(Mensagem([&] { j->EdtCdUsuarioExit(); }), "Usuário não encontrado!");
        else
            j->EdtCdUsuarioExit();
        EXPECT_EQ(j->LblUsuario->text(), u.nome) << u.digitado;
    }
    j->CbEndSetor->setCurrentIndex(0);
    EXPECT_EQ(j->SetorSelecionado(), 0);
    j->CbEndSetor->setCurrentText("12 Perfumaria");
    EXPECT_EQ(j->SetorSelecionado(), 12);

    j->EdtCdUsuario->clear();
    j->CbEndSetor->setCurrentIndex(0);
    Periodo(j, "10/03/2025", "13/03/2025");
    j->Pesquisar();
    // Vol. Conf. | Reconf. | % | Erros | % | Itens Conf. | Reconf. | % | Erros | % | Unid.
    // Conf. | Reconf. | %: the 12th checked nothing; on the 13th 3 item errors among 1
    // re-checked item make 100 %.
    EXPECT_EQ(Grade(j), (QStringList{
                            "Março/10|1|0|0,00%|0|0,00%|1|0|0,00%|0|0,00%|57|0|0,00%",
                            "Março/11|1|0|0,00%|0|0,00%|1|0|0,00%|0|0,00%|2|0|0,00%",
                            "Março/12|0|0|0,00%|0|0,00%|0|0|0,00%|0|0,00%|0|0|0,00%",
                            "Março/13|1|1|100,00%|1|100,00%|1|1|100,00%|3|100,00%|13|13|100,00%",
                            "Março Total|3|1|33,33%|1|100,00%|3|1|33,33%|3|100,00%|72|13|18,06%",
                            "Total Geral|3|1|33,33%|1|100,00%|3|1|33,33%|3|100,00%|72|13|18,06%",
                        }));
    Foto(j, "TfrmRelatorioSaidaReconferencia");
    j->pgcRelatorio->setCurrentWidget(j->pgGrafico);
    Foto(j, "TfrmRelatorioSaidaReconferencia-Grafico");

    // Only the volumes holding a product of the sector.
    j->CbEndSetor->setCurrentText("12 Perfumaria");
    j->Pesquisar();
    EXPECT_EQ(Celula(j, "Total Geral", 0).Texto, "1");
}

namespace {
// The rows of a chart dataset: "label=value@colour".
QStringList Pontos(const DataPacket& p)
{
    QStringList r;
    for (int l = 0; l < p.RecordCount(); ++l)
        r << p.Texto(l, 0) + "=" + p.Texto(l, 1) + "@" + p.Texto(l, 2);
    return r;
}
} // namespace

TEST_F(TRelatoriosSaidaTest, RecheckAnalysisPageLabelsItsPercentagesAndIsBuiltWhenItsTabShows)
{
    auto* j = Abrir<TfrmRelatorioSaidaReconferenciaIndicadores>();
    j->resize(1200, 900);
    j->show();
    j->pgcRelatorio->setCurrentWidget(j->TbsAnaliseGraph); // nothing searched: no page
    EXPECT_FALSE(j->WebCharts1.PaginaDesenhada(0));
    Periodo(j, "10/03/2025", "13/03/2025");
    j->Pesquisar(); // with the tab showing, the search builds the page
    const QString c = "227,233,235", a = "30,182,203";
    EXPECT_EQ(Pontos(j->CdsVolConferido), (QStringList{"Conferidos=3@" + c, "ReConferidos 33,33%=1@" + a}));
    EXPECT_EQ(Pontos(j->CdsItensConferido), (QStringList{"Conferidos=3@" + c, "ReConferidos 33,33%=1@" + a}));
    EXPECT_EQ(Pontos(j->CdsUnidConferido), (QStringList{"Conferida=72@" + c, "ReConferida 18,06%=13@" + a}));
    EXPECT_EQ(Pontos(j->CdsVolumesLines), (QStringList{"Demanda=4@" + c, "Conferido=3@" + a, "ReConferido=1@" + a}));
    EXPECT_EQ(Pontos(j->CdsVolErros), (QStringList{"Reconferidos=1@" + c, "Erros 100,00%=1@" + a}));
    EXPECT_EQ(Pontos(j->CdsItensErros), (QStringList{"Reconferidos=1@" + c, "Erros 300,00%=3@" + a}));
    const QString html = j->WebCharts1.HTML();
    QStringList nomes;
    for (const char* n : {"Análise Reconferência de Volumes", "Volumes conferido", "Itens Conferido", "Unidades Conferida",
                          "Análise dos Volumes", "Análise de Erros"}) {
        EXPECT_GE(html.indexOf(QString::fromUtf8(n)), 0) << n;
        nomes << QString::fromUtf8(n);
    }
    // in the page's order: title, the three doughnuts, the volumes' line, the errors
    for (int i = 1; i < nomes.size(); ++i)
        EXPECT_LT(html.indexOf(nomes[i - 1]), html.indexOf(nomes[i])) << nomes[i].toStdString();
    EXPECT_TRUE(SalvarTela(j, "TfrmRelatorioSaidaReconferencia-Analise", j->WebBrowser1));

    // Ana re-checked nothing: every base of 0 labels 0,00 %.
    j->EdtCdUsuario->setText("1");
    j->pgcRelatorio->setCurrentWidget(j->pgRelatorio);
    j->Pesquisar();
    j->pgcRelatorio->setCurrentWidget(j->TbsAnaliseGraph);
    EXPECT_EQ(Pontos(j->CdsVolConferido), (QStringList{"Conferidos=1@" + c, "ReConferidos 0,00%=0@" + a}));
    EXPECT_EQ(Pontos(j->CdsVolErros), (QStringList{"Reconferidos=0@" + c, "Erros 0,00%=1@" + a}));
    EXPECT_EQ(Pontos(j->CdsItensErros), (QStringList{"Reconferidos=0@" + c, "Erros 0,00%=3@" + a}));
}

TEST_F(TRelatoriosSaidaTest, RecheckPrintsItsRowsThroughThePrintForm)
{
    auto* j = Abrir<TfrmRelatorioSaidaReconferenciaIndicadores>();
    Periodo(j, "10/03/2025", "13/03/2025");
    j->Pesquisar();
    QStringList textos;
    int previas = 0;
    TExecucaoModal::DefinirManipulador([&](QWidget& janela) {
        if (auto* p = qobject_cast<TFrmVisualizarRelatorio*>(&janela)) {
            ++previas;
            textos = p->Preparado().Textos(0);
            p->resize(1200, 820);
            p->show();
            QApplication::processEvents();
            EXPECT_TRUE(p->grab().save(PastaTelas() + "TFrmQrpSaidaReconferencia-relatorio.png"));
            p->hide();
        }
        return static_cast<int>(mrCancel);
    });
    j->Imprimir();
    EXPECT_EQ(previas, 1);
    // each day with its figures, as the grid shows them
    const int dia = static_cast<int>(textos.indexOf("13/03/2025"));
    ASSERT_GE(dia, 0) << textos.join('|').toStdString();
    EXPECT_EQ(textos.mid(dia, 14), (QStringList{"13/03/2025", "1", "1", "100,00%", "1", "100,00%", "1", "1", "100,00%",
                                                "3", "100,00%", "13", "13", "100,00%"}));
    EXPECT_TRUE(j->findChildren<TFrmQrpSaidaReconferencia*>().isEmpty()); // freed after the preview
}

// Boxes of type 1 (38,50 each): 9001 available and 9002 at a store, never used; 9003
// withdrawn; 9004 occupied, used by the volumes of orders 700 and 701 (its latest); 9005 in
// transit with the volume of order 702.
TEST_F(TRelatoriosSaidaTest, BoxStatusCountsEachBoxWhereItIsForTheChosenFilters)
{
    ExecutarNoServidor(NomeBanco, R"(
insert into tbCaixaMotivoRetirada values (1, 'Quebrada');
insert into tbCaixa values (9001, 1, 1, null), (9002, 1, 3, null), (9003, 1, 4, 1), (9004, 1, 2, null), (9005, 1, 5, null);
update tbSaidaVolume set cdCaixa = 9004 where cdVolume in (7001, 7011);
update tbSaidaVolume set cdCaixa = 9005 where cdVolume = 7021;
)");
    auto* j = Abrir<TfrmRelatorioCaixaStatusIndicadores>();
    EXPECT_EQ(j->windowTitle(), "Relatório de Status das Caixas de Separação");
    EXPECT_EQ(TfrmPadraoRelatorioCubo::TextoData(j->edtDataInicial), "  /  /    ");
    EXPECT_EQ(TfrmPadraoRelatorioCubo::TextoData(j->edtDataFinal), "  /  /    ");
    ASSERT_GE(j->cbbStatus->count(), 6);
    EXPECT_EQ(j->cbbStatus->currentText(), "Todos");
    EXPECT_EQ(j->cbbStatus->itemText(2), "Ocupada");
    EXPECT_EQ(j->StatusSelecionado(), 0);
    j->cbbStatus->setCurrentIndex(2);
    EXPECT_EQ(j->StatusSelecionado(), 2);
    j->cbbStatus->setCurrentIndex(0);

    // The names follow the codes: cleared while typing, shown on leaving, refused when unknown.
    j->CbCdRota->setText("1");
    j->CbCdRotaExit(j->CampoRota);
    EXPECT_EQ(j->LblRota->text(), "NORTE");
    j->CbCdRota->setText("12");
    EXPECT_EQ(j->LblRota->text(), "");
    EXPECT_EQ(Mensagem([&] { j->CbCdRotaExit(j->CampoRota); }), "Código da Rota não encontrado!");
    j->CbCdCliente->setText("1");
    j->CbCdRotaExit(j->CampoCliente);
    EXPECT_EQ(j->LblCliente->text(), "FARMÁCIA UM");
    j->CbCdRota->setText("abc");
    EXPECT_EQ(j->CampoRota->Codigo(), 0);
    j->CbCdRota->clear();
    j->CbCdCliente->clear();

    // Qtd. | Valor per status; the occupied box once, with its latest order's volume.
    j->Pesquisar();
    EXPECT_EQ(Grade(j), (QStringList{"Disponível|1|38,50", "Em Loja|1|38,50", "Em Trânsito|1|38,50", "Ocupada|1|38,50",
                                     "Retirada|1|38,50", "Total Geral|5|192,50"}));
    ASSERT_TRUE(j->cdsRelatorio().has_value());
    const DataPacket& p = *j->cdsRelatorio();
    QStringList ocupada;
    for (int l = 0; l < p.RecordCount(); ++l)
        if (p.Inteiro(l, p.IndiceCampoObrigatorio("cdCaixa")) == 9004)
            ocupada << p.Texto(l, p.IndiceCampoObrigatorio("cdSaida"));
    EXPECT_EQ(ocupada, QStringList{"701"});
    Foto(j, "TfrmRelatorioCaixaStatus");
    j->pgcRelatorio->setCurrentWidget(j->pgGrafico);
    Foto(j, "TfrmRelatorioCaixaStatus-Grafico");
    j->pgcRelatorio->setCurrentWidget(j->pgRelatorio);

    // A bound on either side leaves out the boxes without an order.
    const struct {
        const char *de, *ate;
        QStringList linhas;
    } periodos[] = {{"12/03/2025", "", {"Em Trânsito|1|38,50", "Total Geral|1|38,50"}},
                    {"", "11/03/2025", {"Ocupada|1|38,50", "Total Geral|1|38,50"}}};
    for (const auto& c : periodos) {
        Periodo(j, c.de, c.ate);
        j->Pesquisar();
        EXPECT_EQ(Grade(j), c.linhas) << c.de << "-" << c.ate;
    }
    Periodo(j, "", "");
    j->cbbStatus->setCurrentIndex(2);
    j->CbCdCliente->setText("1");
    j->Pesquisar();
    EXPECT_EQ(Grade(j), (QStringList{"Ocupada|1|38,50", "Total Geral|1|38,50"}));
    // the order's date in its own short form
    ASSERT_TRUE(j->cboRelatorio->MoverCampo(j->cboRelatorio->Motor().IndiceCampo("Dt. Saída"), TAreaPivo::Linha, 1));
    EXPECT_EQ(Grade(j), (QStringList{"Ocupada/11/03/25|1|38,50", "Ocupada Total|1|38,50", "Total Geral|1|38,50"}));
}

// At the size each pivot report opens with, every field header of every strip reads whole:
// the box-status report's ten filter fields wrap onto a second line instead of being cut to
// "Cód. Ca", "Mot. Re", "Cód. Sa".
TEST_F(TRelatoriosSaidaTest, EveryFieldHeaderReadsWholeAtTheOpeningSize)
{
    QStringList cortados;
    for (const char* classe : {"TfrmRelatorioCaixaStatusIndicadores", "TfrmRelatorioEficienciaEntradaIndicadores",
                               "TfrmRelatorioEficienciaSeparacaoIndicadores", "TfrmRelatorioErrosConferenciaIndicadores",
                               "TfrmRelatorioErrosSeparacaoIndicadores", "TfrmRelatorioFaltasSaidaIndicadores",
                               "TfrmRelatorioProdutividadeConferenciaSaidaIndicadores",
                               "TfrmRelatorioProdutividadeEntradaGeralIndicadores",
                               "TfrmRelatorioProdutividadeEntradaIndividualIndicadores",
                               "TfrmRelatorioProdutividadeExpedicaoIndicadores",
                               "TfrmRelatorioProdutividadeSeparacaoIndicadores",
                               "TfrmRelatorioSaidaReconferenciaIndicadores"}) {
        TfrmPadraoRelatorioCubo* j = AbrirNoTamanhoInicial(QString::fromLatin1(classe));
        ASSERT_NE(j, nullptr) << classe;
        j->show();
        QCoreApplication::processEvents();
        auto* areas = j->cboRelatorio->findChild<TAreaCamposPivo*>();
        ASSERT_NE(areas, nullptr);
        for (TAreaPivo area : {TAreaPivo::Filtro, TAreaPivo::Coluna, TAreaPivo::Linha, TAreaPivo::Dados}) {
            const QRect faixa = areas->Faixa(area)->rect();
            for (QWidget* h : areas->Cabecalhos(area)) {
                const QString texto = static_cast<QLabel*>(h)->text();
                if (h->width() < h->sizeHint().width() || !faixa.contains(h->geometry()))
                    cortados << QStringLiteral("%1: %2 (%3 de %4)").arg(classe, texto).arg(h->width()).arg(h->sizeHint().width());
            }
        }
        if (QString::fromLatin1(classe) == "TfrmRelatorioCaixaStatusIndicadores")
            Foto(j, "TfrmRelatorioCaixaStatus-abertura");
        j->hide();
    }
    EXPECT_EQ(cortados, QStringList());
}

// Products that begin alike read apart in the shortages report as it opens: the product level
// is as wide as its longest name (within the widest a row header grows).
TEST_F(TRelatoriosSaidaTest, ShortagesOfProductsThatBeginAlikeReadApartAtTheOpeningSize)
{
    ExecutarNoServidor(NomeBanco, R"(
insert into tbProduto (cdProduto, nmProduto, cdEndereco) values
  (30, 'Amoxicilina 500mg cápsulas c/ 21', 1), (31, 'Amoxicilina 875mg + clavulanato c/ 14', 1),
  (32, 'Amoxicilina 250mg/5ml suspensão oral 150ml', 1);
insert into tbLote (cdLote, cdProduto, nmLote) values (130, 30, 'L30'), (131, 31, 'L31'), (132, 32, 'L32');
insert into tbSaida (cdSaida, dtSaida, nrDocumento, cdSaidaTipo, cdSaidaStatus, cdCliente) values (704, '2025-03-12', 'PV704', 1, 5, 1);
insert into tbSaidaProduto (cdSaida, cdProduto, qtSolicitada) values (704, 30, 10), (704, 31, 10), (704, 32, 10);
insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) values (7041, 704, 1, 1, 8);
insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada, qtAtendida) values
  (7041, 30, 10, 8), (7041, 31, 10, 7), (7041, 32, 10, 6);
insert into tbSaidaVolumeLote (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtAtendida) values
  (7041, 130, 4, 1, 10, 8), (7041, 131, 4, 1, 10, 7), (7041, 132, 4, 1, 10, 6);
)");
    TfrmPadraoRelatorioCubo* f = AbrirNoTamanhoInicial("TfrmRelatorioFaltasSaidaIndicadores");
    ASSERT_NE(f, nullptr);
    Periodo(f, "10/03/2025", "13/03/2025");
    f->Pesquisar();
    Foto(f, "TfrmRelatorioFaltasSaida-abertura");
    QTableView* t = f->cboRelatorio->Tabela();
    QFont negrito = t->font();
    negrito.setBold(true);
    const QFontMetrics medida(negrito);
    QStringList vistos; // the product names as the grid draws them at their column's width
    for (int r = 0; r < t->model()->rowCount(); ++r) {
        const QString texto = t->model()->index(r, 2).data().toString();
        if (!texto.startsWith("Amoxicilina"))
            continue;
        vistos << medida.elidedText(texto, Qt::ElideRight, t->columnWidth(2) - 8);
    }
    vistos.sort();
    EXPECT_EQ(vistos, (QStringList{"Amoxicilina 250mg/5ml suspensão oral 150ml", "Amoxicilina 500mg cápsulas c/ 21",
                                   "Amoxicilina 875mg + clavulanato c/ 14"}));
}

// Every report entry of "Saída" and "Expedição" whose window is part of the program is enabled
// and opens its window once, however often it is chosen; the re-check report spans the main
// window's width less 30 pixels, at the top, 5 pixels from the left.
TEST_F(TRelatoriosSaidaTest, MenuEntriesOpenEachReportOnce)
{
    auto* principal = new TfrmPrincipal(nullptr);
    principal->DefinirLoginAoMostrar(false);
    principal->setGeometry(0, 0, 1600, 900);
    principal->show();
    // A person chooses from the menu once the window stands at the size the window system gave
    // it (maximised, here the screen's); the offscreen platform hands that size over with the
    // next events, and a report opened before then is sized from the window as it was.
    ASSERT_TRUE(QTest::qWaitFor([principal] { return principal->geometry() == principal->windowHandle()->geometry(); }))
        << principal->width() << " x " << principal->windowHandle()->width();
    const char* const construidos[] = {"TfrmRelatorioEficienciaSeparacaoIndicadores",
                                       "TfrmRelatorioFaltasSaidaIndicadores",
                                       "TfrmRelatorioProdutividadeConferenciaSaidaIndicadores",
                                       "TfrmRelatorioProdutividadeSeparacaoIndicadores",
                                       "TfrmRelatorioSaidaReconferenciaIndicadores",
                                       "TfrmRelatorioCaixaStatusIndicadores",
                                       "TfrmRelatorioErrosConferenciaIndicadores",
                                       "TfrmRelatorioErrosSeparacaoIndicadores",
                                       "TfrmRelatorioProdutividadeExpedicaoIndicadores"};
    for (const char* classe : construidos)
        EXPECT_TRUE(TCatalogoJanelas::Existe(classe)) << classe;
    for (const char* classe : construidos) {
        SCOPED_TRACE(classe);
        QAction* item = principal->ItemMenu(classe);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        item->trigger();
        QWidget* janela = principal->Janelas().Janela(classe);
        ASSERT_NE(janela, nullptr);
        EXPECT_STREQ(janela->metaObject()->className(), classe);
    }
    EXPECT_EQ(principal->AreaMdi()->subWindowList().size(), 9);
    // its frame, in the MDI area, with four other reports open before it: nothing past the area
    QWidget* reconferencia = principal->Janelas().Janela("TfrmRelatorioSaidaReconferenciaIndicadores");
    ASSERT_NE(reconferencia, nullptr);
    auto* quadro = qobject_cast<QMdiSubWindow*>(reconferencia->parentWidget());
    ASSERT_NE(quadro, nullptr);
    EXPECT_EQ(quadro->geometry().width(), principal->width() - 30);
    EXPECT_EQ(quadro->geometry().topLeft(), QPoint(5, 0));
    EXPECT_TRUE(principal->AreaMdi()->viewport()->rect().contains(quadro->geometry())) << quadro->geometry().x();
    // chosen again while another report is in front: the same place and width
    principal->ItemMenu("TfrmRelatorioFaltasSaidaIndicadores")->trigger();
    principal->ItemMenu("TfrmRelatorioSaidaReconferenciaIndicadores")->trigger();
    EXPECT_EQ(quadro->geometry().topLeft(), QPoint(5, 0));
    EXPECT_EQ(quadro->geometry().width(), principal->width() - 30);
    delete principal;
}

// Checking errors: Ana's three "Produto trocado" on the 13th's volume, Bruno's "Falta" on the
// 10th's. Picking errors: one "Falta" at address 1 on the 10th, two "Produto trocado" at
// address 2 on the 13th. Load 1 (route 1) left on 14/03 with orders 700 and 701: two rows of
// one client on that day.
TEST_F(TRelatoriosSaidaTest, ErrorAndDispatchReportsTotalTheirColumnsAndCountTheRowsOfAClient)
{
    ExecutarNoServidor(NomeBanco, R"(
insert into tbSaidaVolumeErroTipo (cdErroTipo, nmErroTipo) values (2, 'Falta');
insert into tbSaidaVolumeErroConferencia (cdErroConferencia, dtErroConferencia, cdVolume, cdProduto, cdErroTipo, cdUsuario) values
  (4, '2025-03-10', 7001, 10, 2, 2);
insert into tbSaidaVolumeErroSeparacao (cdErroSeparacao, dtErroSeparacao, cdVolume, cdProduto, cdEndereco, cdErroTipo) values
  (1, '2025-03-10', 7001, 10, 1, 2), (2, '2025-03-13', 7031, 20, 2, 1), (3, '2025-03-13', 7031, 20, 2, 1);
insert into tbCarga (cdCarga, cdCargaStatus, cdRota, dtExpedicao) values (1, 1, 1, '2025-03-14 18:30');
update tbSaida set cdCarga = 1 where cdSaida in (700, 701);
insert into tbCliente (cdCliente, nmCliente, cdRota) values (2, 'DROGARIA DOIS', 1);
)");
    auto* c = Pesquisado<TfrmRelatorioErrosConferenciaIndicadores>("10/03/2025", "13/03/2025", "TfrmRelatorioErrosConferencia");
    EXPECT_EQ(c->windowTitle(), "Relatório de Erros da Conferência");
    // columns: 2025 / Falta, Produto trocado, "2025 Total", "Total Geral"
    EXPECT_EQ(Grade(c), (QStringList{"Março/10/Bruno|1||1|1", "Março/10 Total|1||1|1", "Março/13/Ana||3|3|3",
                                     "Março/13 Total||3|3|3", "Março Total|1|3|4|4", "Total Geral|1|3|4|4"}));
    const TMotorPivo& m = c->cboRelatorio->Motor();
    EXPECT_FALSE(c->cboRelatorio->MoverCampo(m.IndiceCampo("Usuário"), TAreaPivo::Dados, 1));
    EXPECT_FALSE(c->cboRelatorio->MoverCampo(m.IndiceCampo("Qt. Erros"), TAreaPivo::Linha, 0));

    auto* s = Pesquisado<TfrmRelatorioErrosSeparacaoIndicadores>("10/03/2025", "13/03/2025", "TfrmRelatorioErrosSeparacao");
    EXPECT_EQ(s->windowTitle(), "Relatório de Erros da Separação");
    EXPECT_EQ(Grade(s), (QStringList{"Março/10|1||1|1", "Março/13||2|2|2", "Março Total|1|2|3|3", "Total Geral|1|2|3|3"}));

    auto* e = Pesquisado<TfrmRelatorioProdutividadeExpedicaoIndicadores>("14/03/2025", "14/03/2025",
                                                                        "TfrmRelatorioProdutividadeExpedicao");
    EXPECT_EQ(e->windowTitle(), "Relatório de Produtividade da Expedição");
    // Clientes | Saídas | Volumes | Unidades
    EXPECT_EQ(Grade(e), (QStringList{"Março/14|1|2|2|59", "Março Total|1|2|2|59", "Total Geral|1|2|2|59"}));
    ExecutarNoServidor(NomeBanco, "update tbSaida set cdCliente = 2 where cdSaida = 701");
    e->Pesquisar();
    EXPECT_EQ(Celula(e, "Total Geral", 0).Texto, "2"); // one row per client
}

namespace {
// The dark marks of a button's caption, counted along its middle row: "..." gives 3.
int MarcasEscuras(QPushButton* botao)
{
    const QImage imagem = botao->grab().toImage();
    int melhor = 0;
    for (int y = imagem.height() / 3; y < imagem.height() * 2 / 3 + 2 && y < imagem.height(); ++y) {
        int marcas = 0;
        bool dentro = false;
        for (int x = 2; x < imagem.width() - 2; ++x) {
            const bool escuro = qGray(imagem.pixel(x, y)) < 110;
            if (escuro && !dentro)
                ++marcas;
            dentro = escuro;
        }
        melhor = std::max(melhor, marcas);
    }
    return melhor;
}
} // namespace

// The lookup buttons of the re-check and box-status reports show their three dots whole under
// the program's style (its buttons' padding left room for one).
TEST_F(TRelatoriosSaidaTest, LookupButtonsShowTheirThreeDots)
{
    auto* reconferencia = Abrir<TfrmRelatorioSaidaReconferenciaIndicadores>();
    auto* caixas = Abrir<TfrmRelatorioCaixaStatusIndicadores>();
    for (auto* campo : {reconferencia->CampoUsuario, caixas->CampoRota, caixas->CampoCliente}) {
        campo->window()->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(campo->Botao->text(), "...");
        EXPECT_EQ(MarcasEscuras(campo->Botao), 3) << qPrintable(campo->Edit->objectName());
    }
}
