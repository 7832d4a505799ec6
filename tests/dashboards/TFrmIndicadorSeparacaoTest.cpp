// The fractional picking indicator and its analytic view against a small picking floor:
// goal colours on the cut values, levels that cannot be read, the sector choice, the user,
// empty searches, exports, print to a PDF printer and the menu.
#include "TIndicadorSeparacaoTeste.h"

#include "dashboards/TFrmIndSeparacaoCxFechada.h"
#include "dashboards/TFrmIndicadorAnaliticoSeparacao.h"
#include "dashboards/TFrmIndicadorSeparacao.h"
#include "foundation/core/EVexaErro.h"
#include "foundation/data/TClientDataSet.h"
#include "foundation/export/TDialogoArquivo.h"
#include "foundation/data/TQuery.h"
#include "foundation/data/TdmPrincipal.h"
#include "model/receiving/TdmEnderecoSetor.h"
#include "model/shipping/TdmSaidaVolume.h"
#include "reports/TDialogoImpressao.h"
#include "reports/TFrmVisualizarRelatorio.h"
#include "shell/TAreaMdi.h"
#include "shell/TfrmPadraoPesquisar.h"
#include "shell/TfrmPrincipal.h"
#include "support/uPlanilhaTeste.h"
#include "support/uProcessoTeste.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPrinter>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTableView>
#include <QTest>

namespace {
// Fixture over TIndicadorSeparacaoTeste that adds the two steps most cases repeat: opening the
// fractional indicator over a prepared picking floor, and ticking sectors in its sector grid.
class TFrmIndicadorSeparacaoTest : public TIndicadorSeparacaoTeste {
protected:
    // PrepararSeparacao runs before the window is created, so the sector dataset is already filled
    // when Abrir returns; the sector case asserts its 8 rows right after opening.
    TFrmIndicadorSeparacao* Abrir()
    {
        PrepararSeparacao();
        return TfrmPadrao::Criar<TFrmIndicadorSeparacao>(*Sessao);
    }
    // Ticks or unticks a sector as a click in its "Ativo" cell does.
    static void ClicarSetor(TFrmIndicadorSeparacao* w, int setor)
    {
        // Every loaded sector row is scanned and each one whose code matches gets a click. A code
        // that is not loaded clicks nothing, and a second call for the same code toggles the tick
        // back off.
        for (int l = 0; l < w->CdsEnderecoSetor->RecordCount(); ++l)
            if (w->CdsEnderecoSetor->CampoNaLinha(l, "cdEnderecoSetor").AsInteger() == setor)
                w->DbgListaSetorCellClick(l, 0);
    }
};

// Colour strings, compared as they stand with what Fundo (background) and Frente (text colour)
// return for a grid cell.
const QString Verde = QStringLiteral("#008000"), Amarelo = QStringLiteral("#ffff00"),
              Vermelho = QStringLiteral("#ff0000"), Branco = QStringLiteral("#ffffff"),
              Preto = QStringLiteral("#000000"), Marinho = QStringLiteral("#000080");

// Runs f and returns the message of any EVexaErro it throws, or an empty string when f returns
// normally. Other exceptions are not caught and reach the test framework.
QString Erro(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EVexaErro& e) {
        return e.Mensagem();
    }
    return QString();
}

// The spreadsheet the export wrote, as text.
QString LerPlanilha(const QString& arquivo) { return TextoPlanilha(arquivo); }
} // namespace

// The cut values are inclusive. A rate equal to the goal (150) is green, equal to the acceptable
// level (120) is yellow, and only a rate below the acceptable level is red. Both the analytic and
// the synthetic grids follow the same rule.
TEST_F(TFrmIndicadorSeparacaoTest, GoalColoursFallOnTheCutValuesInBothForms)
{
    TFrmIndicadorSeparacao* w = Abrir();
    w->Pesquisar(); // both dates blank: every day from 1900 to 3000
    // Six analytic rows, one for each picker and day in the prepared floor, as listed in the
    // analitico table below.
    EXPECT_EQ(w->GrpIndicadorSeparacao->title(), QStringLiteral("> Registros: 6 <"));
    // The search fills the goal and acceptable fields from the parameters
    // saiIndicadorSeparacaoMeta and saiIndicadorSeparacaoAceitavel, which the next case rewrites
    // in tbParametro.
    EXPECT_EQ(w->EdtMeta->text(), QStringLiteral("150"));
    EXPECT_EQ(w->EdtAceitavel->text(), QStringLiteral("120"));

    // One expected analytic row. nivel is the background of the level columns; separada is the
    // text colour of "Un Separada", which is judged apart from the level.
    struct Caso {
        const char* usuario;
        const char* data;
        const char* unidHr;
        QString nivel;           // user columns and "Unid/Hr"
        QString separada;        // text of "Un Separada"
    };
    // Traced against goal 150 and acceptable 120: 160 and 150 are at or above 150, so green. 149
    // and 120 are below 150 but at or above 120, so yellow. 119 is below 120, so red.
    const Caso analitico[] = {
        {"Ana Silva", "2024-03-04", "160", Verde, Preto},
        {"Ana Silva", "2024-03-05", "150", Verde, Preto},   // at the goal
        {"Bruno Souza", "2024-03-04", "149", Amarelo, Preto}, // just below it
        {"Bruno Souza", "2024-03-05", "120", Amarelo, Preto}, // at the acceptable level
        {"Carla Oliveira", "2024-03-04", "119", Vermelho, Vermelho}, // below it, and short
        {"Diego Santos", "2024-03-05", "200", Verde, Preto},
    };
    const QTableView* g = w->DbgIndicadorSeparacao;
    ASSERT_EQ(g->model()->rowCount(), 6);
    for (const Caso& c : analitico) {
        SCOPED_TRACE(std::string(c.usuario) + " " + c.data);
        // The row is found by user and date, not by position, so the grid's sort order does not
        // matter. If no row matches, l stays -1 and the ASSERT ends that case.
        int l = -1;
        for (int i = 0; i < g->model()->rowCount() && l < 0; ++i)
            if (Texto(g, i, "Usuário") == c.usuario && Texto(g, i, "Data") == c.data)
                l = i;
        ASSERT_GE(l, 0);
        EXPECT_EQ(Texto(g, l, "Unid/Hr"), c.unidHr);
        // Only these three columns carry the level colour; every other column must stay white,
        // whatever the level.
        for (const char* titulo : {"Cd.Usuário", "Usuário", "Unid/Hr"})
            EXPECT_EQ(Fundo(g, l, titulo), c.nivel) << titulo;
        for (const char* titulo : {"Data", "Volumes", "Vol/Hora", "Un Atendida", "Un Separada", "Início", "Término",
                                   "Hr.Trabalho"})
            EXPECT_EQ(Fundo(g, l, titulo), Branco) << titulo;
        // The "Un Separada" text turns red only on Carla's row, where fewer units were picked than
        // served (122 served, 119 picked, as the print case shows). It does not follow the level
        // colour.
        EXPECT_EQ(Frente(g, l, "Un Separada"), c.separada);
        EXPECT_EQ(Frente(g, l, "Un Atendida"), Preto);
    }

    // synthetic: the period's units over the period's hours
    w->ChkAnalitico->setChecked(false);
    // Unticking the box does not reload on its own here; a new search is needed before the
    // synthetic grid is filled and shown.
    w->Pesquisar();
    // Both grids live in the same group box, and each search shows one of them and hides the
    // other.
    EXPECT_FALSE(w->DbgIndicadorSeparacao->isVisibleTo(w->GrpIndicadorSeparacao));
    EXPECT_TRUE(w->DbgIndSeparacaoSintetico->isVisibleTo(w->GrpIndicadorSeparacao));
    const QTableView* s = w->DbgIndSeparacaoSintetico;
    // The synthetic form has one row per user. Ana: 310 units over 2 hours gives 155, which is
    // green because it is at least 150. Bruno: 269 over 2 hours is 134.5, shown as 134, which is
    // yellow because it lies between 120 and 149.
    const struct {
        const char* usuario;
        const char* unidHr;
        const char* horas;
        QString nivel;
    } sintetico[] = {
        {"Ana Silva", "155", "0d 02:00:00", Verde},      // 310 units in 2 hours
        {"Bruno Souza", "134", "0d 02:00:00", Amarelo},  // 269 in 2 hours
        {"Carla Oliveira", "119", "0d 01:00:00", Vermelho},
        {"Diego Santos", "200", "0d 01:00:00", Verde},
    };
    // The group title counts the rows of the form on display: 4 users here against the 6 analytic
    // rows.
    EXPECT_EQ(w->GrpIndicadorSeparacao->title(), QStringLiteral("> Registros: 4 <"));
    for (const auto& c : sintetico) {
        const int l = Linha(s, "Usuário", c.usuario);
        ASSERT_GE(l, 0) << c.usuario;
        EXPECT_EQ(Texto(s, l, "Unid/Hr"), c.unidHr) << c.usuario;
        EXPECT_EQ(Texto(s, l, "Hr.Trabalho"), c.horas) << c.usuario;
        EXPECT_EQ(Fundo(s, l, "Cd.Usuário"), c.nivel) << c.usuario;
        EXPECT_EQ(Fundo(s, l, "Unid/Hr"), c.nivel) << c.usuario;
        EXPECT_EQ(Fundo(s, l, "Volumes"), Branco) << c.usuario;
    }
    // the analytic rows stay loaded behind the synthetic grid
    EXPECT_EQ(w->CdsIndicadorSeparacao->RecordCount(), 6);
}

// A goal or acceptable level that is not a plain integer turns off the level colours for the whole
// grid. The search logs one warning quoting both raw texts, and repainting adds no further
// warnings.
TEST_F(TFrmIndicadorSeparacaoTest, UnreadableLevelsLeaveTheColoursOutAndAreLoggedOnce)
{
    TFrmIndicadorSeparacao* w = Abrir();
    // Each case writes both parameters. legivel says whether both texts are read as integers:
    // words, an empty text and a decimal comma are rejected, while blanks around a number are not.
    const struct {
        const char* meta;
        const char* aceitavel;
        bool legivel;
    } casos[] = {
        {"cento e cinquenta", "120", false},
        {"150", "", false},
        {"150,5", "120", false},
        {" 150 ", "120", true}, // blanks around a number are no obstacle
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.meta) + " / " + c.aceitavel);
        // The parameters are written straight to the database between searches, and each Pesquisar
        // reads them again, so every case sees only its own pair.
        ExecutarNoServidor(NomeBanco, QStringLiteral("update tbParametro set vlParametro = '%1' where nmParametro = "
                                                     "'saiIndicadorSeparacaoMeta'; update tbParametro set vlParametro = "
                                                     "'%2' where nmParametro = 'saiIndicadorSeparacaoAceitavel'")
                                          .arg(QString::fromUtf8(c.meta), QString::fromUtf8(c.aceitavel)));
        // The count is taken before the search, so each case measures only the warnings its own
        // search adds.
        const int antes = LinhasLog(QStringLiteral("não é um número inteiro"));
        w->Pesquisar();
        // The goal field shows the parameter's raw text even when that text cannot be read as a
        // number.
        EXPECT_EQ(w->EdtMeta->text(), QString::fromUtf8(c.meta));
        const QTableView* g = w->DbgIndicadorSeparacao;
        ASSERT_EQ(g->model()->rowCount(), 6);
        // painting reads the cells again and again: it never raises and never logs
        w->resize(1000, 500);
        for (int vez = 0; vez < 3; ++vez)
            EXPECT_FALSE(w->grab().isNull());
        QStringList fundos;
        for (int l = 0; l < 6; ++l)
            fundos << Fundo(g, l, "Unid/Hr");
        if (c.legivel) {
            EXPECT_TRUE(fundos.contains(Verde) && fundos.contains(Amarelo) && fundos.contains(Vermelho));
            EXPECT_EQ(LinhasLog(QStringLiteral("não é um número inteiro")), antes);
        } else {
            // Unreadable levels: all six "Unid/Hr" cells are white, with no level colour at all.
            EXPECT_EQ(fundos, QStringList(6, Branco));
            // Exactly one more line. The three grabs above repaint every cell, so a warning
            // written once per painted cell would push this count past one.
            EXPECT_EQ(LinhasLog(QStringLiteral("não é um número inteiro")), antes + 1);
            // The warning quotes both raw texts, including the one that could be read.
            EXPECT_TRUE(LerLog().contains(QStringLiteral("[WARN] [TFrmIndicadorSeparacao] Meta \"%1\" ou Aceitável "
                                                         "\"%2\" não é um número inteiro")
                                              .arg(QString::fromUtf8(c.meta), QString::fromUtf8(c.aceitavel))));
        }
        // the short picker keeps his red figure either way
        EXPECT_EQ(Frente(g, Linha(g, "Usuário", "Carla Oliveira"), "Un Separada"), Vermelho);
    }
}

// With no rows, export and print both raise an EVexaErro before any file is asked for. This holds
// after an empty search in either form and in a window that never searched.
TEST_F(TFrmIndicadorSeparacaoTest, EmptySearchesExportsAndPrintsSayThereIsNothing)
{
    TFrmIndicadorSeparacao* w = Abrir();
    w->Pesquisar();
    ASSERT_FALSE(w->EdtMeta->text().isEmpty());
    // Both messages share the window prefix and the "Operação inválida!" line, followed by a
    // carriage return and the reason.
    const QString exportar = QStringLiteral("[TFrmIndicadorSeparacao] Operação inválida!\rNão existem registros para "
                                            "serem exportados.");
    const QString imprimir = QStringLiteral("[TFrmIndicadorSeparacao] Operação inválida!\rNão existem registros para "
                                            "gerar relatório.");
    // This file handler fails the test if it is ever called, so the errors must come before any
    // file dialog would open.
    TDialogoArquivo::DefinirManipulador([](const TOpcoesDialogoArquivo&) {
        ADD_FAILURE() << "nenhum arquivo deveria ser pedido";
        return QString();
    });

    // a day without picking, in each form
    w->EdtDtInicio->setText(QStringLiteral("06/03/2024"));
    w->EdtDtFinal->setText(QStringLiteral("06/03/2024"));
    for (bool analitico : {true, false}) {
        SCOPED_TRACE(analitico);
        w->ChkAnalitico->setChecked(analitico);
        w->Pesquisar();
        EXPECT_EQ(w->GrpIndicadorSeparacao->title(), QStringLiteral("> Registros: 0 <"));
        // A search that finds nothing also empties the goal and acceptable fields.
        EXPECT_EQ(w->EdtMeta->text(), QString());
        EXPECT_EQ(w->EdtAceitavel->text(), QString());
        EXPECT_EQ(Erro([w] { w->Exportar(); }), exportar);
    }
    // the last analytic search found nothing: nothing to print, whichever form is shown
    EXPECT_EQ(Erro([w] { w->Imprimir(); }), imprimir);
    w->ChkAnalitico->setChecked(true);
    EXPECT_EQ(Erro([w] { w->Imprimir(); }), imprimir);
    // Four errors were logged: the two exports in the loop and the two prints after it.
    EXPECT_EQ(LinhasLog(QStringLiteral("[ERROR] [TFrmIndicadorSeparacao] Operação inválida!")), 4);
    // The failing handler is replaced before the fresh window below is exercised.
    TDialogoArquivo::DefinirManipulador({});

    // a window that never searched has nothing to print or export either
    TFrmIndicadorSeparacao* nova = TfrmPadrao::Criar<TFrmIndicadorSeparacao>(*Sessao);
    EXPECT_EQ(Erro([nova] { nova->Imprimir(); }), imprimir);
    EXPECT_EQ(Erro([nova] { nova->Exportar(); }), exportar);
}

// Ticked sectors become the search filter. For each combination, the per-picker, per-day served
// totals must match sums that the database computes directly from the lines of the products in
// those sectors.
TEST_F(TFrmIndicadorSeparacaoTest, TickedSectorsChooseTheLinesThatCount)
{
    TFrmIndicadorSeparacao* w = Abrir();
    // The sector grid lists 8 sectors as soon as the window opens.
    ASSERT_EQ(w->CdsEnderecoSetor->RecordCount(), 8);
    // the lines' totals per picker and day, added up by the database outside the program
    auto somas = [this](const QString& setores) {
        QStringList r;
        // The array parameter arrives as text such as "{3,7}" and is cast to int[]. Each result
        // line reads "user date total", where total is Separado times qtEmbalagem summed over the
        // matching lines.
        const DataPacket p = dmPrincipal->GetDataSet(
            QStringLiteral("select Vp.CdUsuario || ' ' || to_char(Vp.DataHora, 'yyyy-mm-dd') || ' ' || "
                           "sum(Vp.Separado * Vp.qtEmbalagem) as t from tbSaidaVolumeProduto Vp "
                           "join vwProduto Prd on Prd.cdProduto = Vp.cdProduto "
                           "where Prd.cdEnderecoSetor = any(cast(:s as int[])) "
                           "group by Vp.CdUsuario, to_char(Vp.DataHora, 'yyyy-mm-dd') order by 1"),
            {setores})->Data();
        for (int l = 0; l < p.RecordCount(); ++l)
            r << p.Texto(l, 0);
        return r;
    };
    // The same "user date total" strings are built from the window's dataset, using QtAtendida as
    // the total, then sorted so the two lists compare without depending on row order.
    auto linhas = [w] {
        QStringList r;
        for (int l = 0; l < w->CdsIndicadorSeparacao->RecordCount(); ++l)
            r << QStringLiteral("%1 %2 %3")
                     .arg(w->CdsIndicadorSeparacao->CampoNaLinha(l, "CdUsuario").AsString(),
                          w->CdsIndicadorSeparacao->CampoNaLinha(l, "Data").AsString(),
                          w->CdsIndicadorSeparacao->CampoNaLinha(l, "QtAtendida").AsString());
        r.sort();
        return r;
    };

    // The clicks build on each other, because the ticks stay between cases. Trace: 3 and 7 give
    // {3,7}; clicking 3 again leaves {7}; clicking 7 and 5 leaves {5}, a sector with no picking;
    // clicking 5 again leaves none ticked, with no filter and all eight sectors counted.
    const struct {
        QList<int> cliques;
        const char* filtro;
        const char* setores;
    } casos[] = {
        {{}, "", "{1,2,3,4,5,6,7,8}"}, // none ticked: every sector
        {{3, 7}, "(Prd.CdEnderecoSetor in ( 3, 7))", "{3,7}"},
        {{3}, "(Prd.CdEnderecoSetor in ( 7))", "{7}"},       // a second click unticks
        {{7, 5}, "(Prd.CdEnderecoSetor in ( 5))", "{5}"},    // a sector without picking
        {{5}, "", "{1,2,3,4,5,6,7,8}"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.filtro);
        for (int setor : c.cliques)
            ClicarSetor(w, setor);
        w->Pesquisar();
        // vFiltroPesq keeps the exact filter text, with a blank after "in (" and after each comma,
        // and stays empty when no sector is ticked.
        EXPECT_EQ(w->vFiltroPesq, QString::fromLatin1(c.filtro));
        EXPECT_EQ(linhas(), somas(QString::fromLatin1(c.setores)));
    }

    // the analytic view of a row takes the same sectors
    ClicarSetor(w, 7);
    w->Pesquisar();
    const int carla = Linha(w->DbgIndicadorSeparacao, "Usuário", "Carla Oliveira");
    ASSERT_GE(carla, 0);
    w->DbgIndicadorSeparacaoDblClick(carla);
    // The double click does not return the view; it is reached through the static pointer on its
    // class.
    TFrmIndicadorAnaliticoSeparacao* v = TFrmIndicadorAnaliticoSeparacao::FrmIndicadorAnaliticoSeparacao;
    ASSERT_NE(v, nullptr);
    ASSERT_GT(v->CdsIndAnaliticoSep->RecordCount(), 0);
    for (int l = 0; l < v->CdsIndAnaliticoSep->RecordCount(); ++l)
        EXPECT_EQ(v->CdsIndAnaliticoSep->CampoNaLinha(l, "CdProduto").AsInteger(), 200); // the sector 7 product
}

// A user code shows that user's name when focus leaves the field and limits the search to that
// user. An unknown code shows a message box, and the lookup button writes the chosen code back.
TEST_F(TFrmIndicadorSeparacaoTest, UserCodeShowsTheNameAndLimitsTheSearch)
{
    TFrmIndicadorSeparacao* w = Abrir();
    // The window is shown and made active so that the focus moves below produce the focus changes
    // that run the name lookup.
    w->show();
    QApplication::setActiveWindow(w);
    EXPECT_TRUE(w->LblUsuario->text().isEmpty());

    // leaving the code shows the name; typing blanks it again
    w->EdtCdUsuario->setFocus();
    w->EdtCdUsuario->setText(QStringLiteral("102"));
    w->EdtDtInicio->setFocus();
    EXPECT_EQ(w->LblUsuario->text(), QStringLiteral("Bruno Souza"));
    w->Pesquisar();
    // Bruno has two analytic rows, one for each of the two days.
    EXPECT_EQ(w->GrpIndicadorSeparacao->title(), QStringLiteral("> Registros: 2 <"));
    for (int l = 0; l < w->CdsIndicadorSeparacao->RecordCount(); ++l)
        EXPECT_EQ(w->CdsIndicadorSeparacao->CampoNaLinha(l, "CdUsuario").AsInteger(), 102);

    // an unknown code: the users' message in a box, no name
    w->EdtCdUsuario->setFocus();
    // The key press appends a digit to "102", giving a code that no user has. Typing alone already
    // clears the shown name.
    QTest::keyClick(w->EdtCdUsuario, Qt::Key_9);
    EXPECT_TRUE(w->LblUsuario->text().isEmpty());
    w->EdtDtInicio->setFocus();
    // Caixas collects the message boxes shown so far; only this lookup has shown one.
    ASSERT_EQ(Caixas.size(), 1);
    EXPECT_EQ(Caixas[0].Texto, QStringLiteral("Usuário não encontrado!"));
    EXPECT_TRUE(w->LblUsuario->text().isEmpty());

    // the lookup fills the code with the chosen user and shows his name
    Responder([](QWidget& janela) {
        auto& pesquisa = dynamic_cast<TfrmPadraoPesquisar&>(janela);
        pesquisa.edtPesquisar->setText(QStringLiteral("Carla"));
        pesquisa.ExecutarPesquisa();
        return pesquisa.cdsPesquisar->RecordCount() == 1 ? static_cast<int>(QDialog::Accepted)
                                                         : static_cast<int>(QDialog::Rejected);
    });
    // Accepting the lookup writes code 103 into the field and shows the name, with no focus move
    // needed.
    w->BitBtn2Click();
    EXPECT_EQ(w->EdtCdUsuario->text(), QStringLiteral("103"));
    EXPECT_EQ(w->LblUsuario->text(), QStringLiteral("Carla Oliveira"));
    // cancelled: the code stays, the name is shown again
    Responder([](QWidget&) { return static_cast<int>(QDialog::Rejected); });
    w->BitBtn2Click();
    EXPECT_EQ(w->EdtCdUsuario->text(), QStringLiteral("103"));
    EXPECT_EQ(w->LblUsuario->text(), QStringLiteral("Carla Oliveira"));
    // 0 is every user, without a name
    w->EdtCdUsuario->setText(QStringLiteral("0"));
    w->ExibirUsuario();
    EXPECT_TRUE(w->LblUsuario->text().isEmpty());
    w->Pesquisar();
    EXPECT_EQ(w->CdsIndicadorSeparacao->RecordCount(), 6);
}

// Every grid dataset must carry the declared type and size of each same-named field of the query
// that feeds it. A user name longer than 50 characters must arrive whole.
TEST_F(TFrmIndicadorSeparacaoTest, GridsTakeTypesAndSizesFromTheStatementsTheyShow)
{
    // a user name longer than the 50 characters the grids once declared
    const QString longo = QStringLiteral("Ana Silva de Albuquerque Cavalcanti Bezerra de Menezes Wanderley");
    ASSERT_GT(longo.size(), 50);
    TFrmIndicadorSeparacao* f = Abrir();
    // The name is changed after the window opens but before any search, so every form loaded below
    // reads the long name.
    ExecutarNoServidor(NomeBanco, QStringLiteral("update tbUsuario set nmUsuario = '%1' where cdUsuario = 101").arg(longo));
    auto* c = TfrmPadrao::Criar<TFrmIndSeparacaoCxFechada>(*Sessao);
    // every form loaded: the synthetic ones first, the analytic ones last (the view opens on them)
    for (bool analitico : {false, true}) {
        f->ChkAnalitico->setChecked(analitico);
        f->Pesquisar();
        c->ChkAnalitico->setChecked(analitico);
        c->Pesquisar();
    }
    // Row 0 is double-clicked only to open the analytic view, whose dataset is checked with the
    // others.
    f->DbgIndicadorSeparacaoDblClick(0);
    const TFrmIndicadorAnaliticoSeparacao* v = TFrmIndicadorAnaliticoSeparacao::FrmIndicadorAnaliticoSeparacao;
    ASSERT_NE(v, nullptr);

    // colunas is the number of dataset fields that have a declared counterpart. Computed fields
    // have none and are skipped, so they do not count.
    const struct {
        const char* nome;
        const TClientDataSet* tabela;
        const TQuery* consulta;
        int colunas; // grid columns of the statement's fields (UnidHr and VolHora are computed)
    } grades[] = {
        {"fractional analytic", f->CdsIndicadorSeparacao, dmSaidaVolume->QryIndicadorSeparacao, 11},
        {"fractional synthetic", f->CdsIndSeparacaoSintetico, dmSaidaVolume->QryIndSeparacaoSintetico, 9},
        {"closed-box analytic", c->CdsIndSeparacaoCxFechada, dmSaidaVolume->QryIndSeparacaoCxFechada, 10},
        {"closed-box synthetic", c->CdsIndSepCxFechSintetico, dmSaidaVolume->QryIndSepCxFechSintetico, 8},
        {"analytic view", v->CdsIndAnaliticoSep, dmSaidaVolume->QryIndAnaliticoSep, 7},
        {"sectors", f->CdsEnderecoSetor, dmEnderecoSetor->qryPesquisar, 2},
    };
    for (const auto& g : grades) {
        SCOPED_TRACE(g.nome);
        int vistas = 0;
        // Names are matched without regard to case. A dataset field with no declared match is
        // neither checked nor counted.
        for (const TCampoDef& campo : g.tabela->Campos()) {
            const auto declarado =
                std::find_if(g.consulta->CamposDeclarados.begin(), g.consulta->CamposDeclarados.end(),
                             [&campo](const TCampoDef& d) { return d.Nome.compare(campo.Nome, Qt::CaseInsensitive) == 0; });
            if (declarado == g.consulta->CamposDeclarados.end())
                continue;
            ++vistas;
            EXPECT_EQ(campo.Tipo, declarado->Tipo) << qPrintable(campo.Nome);
            EXPECT_EQ(campo.Tamanho, declarado->Tamanho) << qPrintable(campo.Nome);
        }
        // The count makes sure real comparisons happened. A table matching no declared field would
        // otherwise pass with no checks at all.
        EXPECT_EQ(vistas, g.colunas);
    }

    // the whole name, in the grid and in the dataset
    const QTableView* a = f->DbgIndicadorSeparacao;
    EXPECT_GE(Linha(a, "Usuário", longo), 0);
    // NmUsuario is 255 wide, which the loop above also requires to equal the size declared by the
    // query.
    EXPECT_EQ(f->CdsIndicadorSeparacao->FieldByName("NmUsuario").Size(), 255);
}

// The analytic view is a single window reused for each picker. It colours the difference between
// served and picked units, can show only the diverging lines, exports, and is freed when its
// reload fails.
TEST_F(TFrmIndicadorSeparacaoTest, AnalyticViewOpensOnceColoursDivergencesAndReloads)
{
    TFrmIndicadorSeparacao* w = Abrir();
    w->Pesquisar();
    const QTableView* g = w->DbgIndicadorSeparacao;
    w->DbgIndicadorSeparacaoDblClick(Linha(g, "Usuário", "Carla Oliveira"));
    QPointer<TFrmIndicadorAnaliticoSeparacao> v = TFrmIndicadorAnaliticoSeparacao::FrmIndicadorAnaliticoSeparacao;
    ASSERT_FALSE(v.isNull());
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Indicador Analítico de Separação - Carla Oliveira"));
    // Carla has 7 lines. With lines on display, the view offers only export on its toolbar.
    EXPECT_EQ(v->Label1->text(), QStringLiteral("Registro(s): 7"));
    EXPECT_EQ(v->vgAtalhos().toInt(), TAtalhos(aExportar).toInt());

    // "Qtd.Separada": bold, red when below what was served, navy when above, white when equal
    const QTableView* d = v->DbgIndicadorSeparacao;
    QStringList fundos;
    for (int l = 0; l < d->model()->rowCount(); ++l) {
        // The expected colour comes from comparing the two quantities. For example, 10 served and
        // 8 picked gives red, 8 served and 10 picked gives navy, and equal quantities give white.
        const qint64 atendida = v->CdsIndAnaliticoSep->CampoNaLinha(l, "qtAtendida").AsLargeInt();
        const qint64 separado = v->CdsIndAnaliticoSep->CampoNaLinha(l, "Separado").AsLargeInt();
        const QString esperado = atendida > separado ? Vermelho : atendida < separado ? Marinho : Branco;
        EXPECT_EQ(Fundo(d, l, "Qtd.Separada"), esperado) << l;
        EXPECT_EQ(Fundo(d, l, "Qtd.Atendida"), Branco) << l;
        // The header check pins column 4 to "Qtd.Separada" so that the bold check reads the right
        // column.
        const int coluna = 4;
        ASSERT_EQ(d->model()->headerData(coluna, Qt::Horizontal).toString(), QStringLiteral("Qtd.Separada"));
        EXPECT_TRUE(d->model()->index(l, coluna).data(Qt::FontRole).value<QFont>().bold());
        fundos << esperado;
    }
    // One short line and one over line among Carla's seven.
    EXPECT_EQ(fundos.count(Vermelho), 1);
    EXPECT_EQ(fundos.count(Marinho), 1);

    v->CheckBox1->setChecked(true);
    v->CheckBox1Click();
    // With the box ticked, 2 lines remain: the one red line and the one navy line counted above.
    EXPECT_EQ(v->Label1->text(), QStringLiteral("Registro(s): 2"));

    // another picker: the same view, loaded again; his lines hold no divergence
    w->DbgIndicadorSeparacaoDblClick(Linha(g, "Usuário", "Ana Silva"));
    // The same object is reloaded for another picker; no second view is created.
    EXPECT_EQ(TFrmIndicadorAnaliticoSeparacao::FrmIndicadorAnaliticoSeparacao, v.data());
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Indicador Analítico de Separação - Ana Silva"));
    EXPECT_EQ(v->Label1->text(), QStringLiteral("Registro(s): 0"));
    EXPECT_EQ(v->vgAtalhos().toInt(), 0); // nothing shown, nothing offered to export
    EXPECT_EQ(Erro([&] { v->Exportar(); }),
              QStringLiteral("[TFrmIndicadorAnaliticoSeparacao] Operação inválida!\rNão existem registros para serem "
                             "exportados."));
    // Unticking shows all 8 of Ana's lines, and export is offered again.
    v->CheckBox1->setChecked(false);
    v->CheckBox1Click();
    EXPECT_EQ(v->Label1->text(), QStringLiteral("Registro(s): 8"));
    EXPECT_EQ(v->vgAtalhos().toInt(), TAtalhos(aExportar).toInt());

    // its export writes the lines and goes back to the first one
    const QString arquivo = Pasta() + "analitico.xls";
    TDialogoArquivo::DefinirManipulador([&](const TOpcoesDialogoArquivo&) { return arquivo; });
    // The dataset is moved to its last record first, so RecNo 1 afterwards shows that Exportar
    // returns to the first record.
    v->CdsIndAnaliticoSep->Last();
    v->Exportar();
    TDialogoArquivo::DefinirManipulador({});
    EXPECT_EQ(v->CdsIndAnaliticoSep->RecNo(), 1);
    const QString planilha = LerPlanilha(arquivo);
    // Each column title must appear as a whole cell text, between the tags of the written sheet.
    for (const char* titulo : {"Volume", "Cód.Prod.", "Produto", "Qtd.Atendida", "Qtd.Separada", "Data"})
        EXPECT_TRUE(planilha.contains(QStringLiteral(">%1<").arg(QString::fromUtf8(titulo)))) << titulo;
    EXPECT_EQ(planilha.count(QStringLiteral("INSULINA NPH 100UI/ML 10ML")), 3);
    EXPECT_TRUE(planilha.contains(QStringLiteral("04-03-2024")));

    // a failing query frees the view and reports the error with the indicator's prefix
    ExecutarNoServidor(NomeBanco, "alter table tbSaidaVolumeProduto rename to tbSaidaVolumeProdutoX");
    const QString erro = Erro([&] { w->DbgIndicadorSeparacaoDblClick(0); });
    ExecutarNoServidor(NomeBanco, "alter table tbSaidaVolumeProdutoX rename to tbSaidaVolumeProduto");
    // The error carries the indicator window's prefix, not the analytic view's.
    EXPECT_TRUE(erro.startsWith(QStringLiteral("[TFrmIndicadorSeparacao] "))) << qPrintable(erro);
    // The failure deletes the view and clears its static pointer, so the next double click creates
    // a new one.
    EXPECT_TRUE(v.isNull());
    EXPECT_EQ(TFrmIndicadorAnaliticoSeparacao::FrmIndicadorAnaliticoSeparacao, nullptr);
    w->DbgIndicadorSeparacaoDblClick(0); // and a new one opens next time
    EXPECT_NE(TFrmIndicadorAnaliticoSeparacao::FrmIndicadorAnaliticoSeparacao, nullptr);
}

// The export writes whichever form is on display, with that form's columns and rows, and then goes
// back to the first row. It reports success in a message box after each export.
TEST_F(TFrmIndicadorSeparacaoTest, ExportWritesTheFormShownAndGoesBackToTheFirstRow)
{
    TFrmIndicadorSeparacao* w = Abrir();
    const QString arquivo = Pasta() + "indicador.xls";
    // The handler also checks the dialog title on each call, and returns the same path, so each
    // round overwrites the previous sheet.
    TDialogoArquivo::DefinirManipulador([&](const TOpcoesDialogoArquivo& o) {
        EXPECT_EQ(o.Titulo, QStringLiteral("Exportar Consulta"));
        return arquivo;
    });
    for (bool analitico : {true, false}) {
        SCOPED_TRACE(analitico);
        w->ChkAnalitico->setChecked(analitico);
        w->Pesquisar();
        TClientDataSet* t = analitico ? w->CdsIndicadorSeparacao : w->CdsIndSeparacaoSintetico;
        t->Last();
        w->Exportar();
        EXPECT_EQ(t->RecNo(), 1);
        const QString planilha = LerPlanilha(arquivo);
        for (const char* titulo : {"Cd.Usuário", "Usuário", "Volumes", "Vol/Hora", "Un Atendida", "Un Separada",
                                   "Hr.Trabalho", "Unid/Hr"})
            EXPECT_TRUE(planilha.contains(QStringLiteral(">%1<").arg(QString::fromUtf8(titulo)))) << titulo;
        // Only the analytic form has the "Início" column. Ana has one row per day there (2) but a
        // single synthetic row.
        EXPECT_EQ(planilha.contains(QStringLiteral(">Início<")), analitico);
        EXPECT_EQ(planilha.count(QStringLiteral(">Ana Silva<")), analitico ? 2 : 1);
        // The text "IndSepMet" must never reach the sheet.
        EXPECT_FALSE(planilha.contains(QStringLiteral("IndSepMet")));
        // Caixas is not cleared between rounds, so it holds one success box after the first export
        // and two after the second.
        EXPECT_EQ(Caixas.size(), analitico ? 1 : 2);
        EXPECT_EQ(Caixas.last().Texto, QStringLiteral("Exportação realizada com sucesso!"));
    }
    TDialogoArquivo::DefinirManipulador({});
}

// Printing always takes the analytic rows, even with the synthetic form shown. The preview prints
// to a PDF printer and quick-exports a PDF into the report folder, then closes with its print
// form.
TEST_F(TFrmIndicadorSeparacaoTest, PrintsTheAnalyticRowsToAPdfPrinterWhicheverFormIsShown)
{
    TFrmIndicadorSeparacao* w = Abrir();
    w->Pesquisar();
    w->ChkAnalitico->setChecked(false);
    // The analytic rows were loaded by the first search and remain in their dataset after this
    // synthetic search.
    w->Pesquisar(); // the synthetic form is shown; the print takes the analytic rows

    const QString pdf = Pasta() + "impressora.pdf";
    // Every printer the print dialog would offer is set to write a PDF to this file, and true lets
    // the print go ahead.
    TDialogoImpressao::DefinirManipuladorImpressao([&](QPrinter& impressora) {
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(pdf);
        return true;
    });
    int previas = 0;
    // This answer runs for the preview window. It checks its texts, prints, quick-exports and
    // saves a screenshot, then closes the preview with mrCancel.
    Responder([&](QWidget& janela) {
        auto* p = qobject_cast<TFrmVisualizarRelatorio*>(&janela);
        EXPECT_NE(p, nullptr);
        if (!p)
            return static_cast<int>(mrCancel);
        ++previas;
        EXPECT_EQ(p->windowTitle(), QStringLiteral("Visualização - Indicador de Separação"));
        // Textos(0) lists the texts of the first page in order, so the five texts after Carla's
        // name are her row's columns.
        const QStringList t = p->Preparado().Textos(0);
        // the analytic row of Carla: day, 3 volumes, 3 per hour, 122 served, 119 picked
        const int carla = t.indexOf(QStringLiteral("Carla Oliveira"));
        EXPECT_GE(carla, 0);
        if (carla >= 0) {
            EXPECT_EQ(t.mid(carla + 1, 5), (QStringList{"2024-03-04", "3", "3", "122", "119"}));
        }
        EXPECT_EQ(t.count(QStringLiteral("Ana Silva")), 2);
        // the header's figures come from the parameters of those names, the footer names the user
        EXPECT_EQ(t.mid(t.indexOf(QStringLiteral("Unid/Hr:")) + 1, 1), QStringList{"150"});
        EXPECT_EQ(t.mid(t.indexOf(QStringLiteral("Unid/Erro:")) + 1, 1), QStringList{"1000"});
        EXPECT_EQ(t.last(), QStringLiteral("Usuário: Supervisor Demonstração"));
        // Printing goes to the PDF printer set above; the quick export writes the Relatorio file
        // checked after the print.
        p->ImprimirRelatorio();
        p->ExportacaoRapida();
        p->resize(1200, 820);
        p->show();
        QApplication::processEvents();
        EXPECT_TRUE(p->grab().save(PastaTelas() + QStringLiteral("TFrmIndicadorSeparacao-impressao.png")));
        p->hide();
        return static_cast<int>(mrCancel);
    });
    w->Imprimir();
    TDialogoImpressao::DefinirManipuladorImpressao({});
    EXPECT_EQ(previas, 1);

    // pdfinfo must report a single page. pdftotext with "-layout" writes the text to standard
    // output, given "-".
    const QString info = Executar("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << qPrintable(info);
    const QString texto = Executar("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(texto.contains(QStringLiteral("Indicador de Separação")));
    for (const char* nome : {"Ana Silva", "Bruno Souza", "Carla Oliveira", "Diego Santos"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(nome))) << nome;
    EXPECT_TRUE(texto.contains(QStringLiteral("2024-03-05")));
    // the quick export proposes the print's caption + ".Pdf" in the report folder
    const QString exportado = Pasta() + QStringLiteral("Relatorio/Indicador de Separação.Pdf");
    ASSERT_TRUE(QFile::exists(exportado));
    EXPECT_TRUE(Executar("pdftotext", {exportado, "-"}).contains(QStringLiteral("Carla Oliveira")));
    // the print form is gone with its preview
    EXPECT_TRUE(w->findChildren<TfrmPadrao*>().isEmpty());
}

// Each menu entry opens its indicator once inside the main window's MDI area, with its own
// toolbar. The analytic view also opens there, and closing a window clears its static pointer so
// that the menu can open a new one.
TEST_F(TFrmIndicadorSeparacaoTest, MenuEntriesOpenEachIndicatorOnceWithItsToolbar)
{
    PrepararSeparacao();
    // The main window is shown without the login prompt.
    auto* principal = new TfrmPrincipal(nullptr);
    principal->DefinirLoginAoMostrar(false);
    principal->show();
    const struct {
        const char* classe;
        const char* texto;
        TAtalhos atalhos;
    } casos[] = {
        {"TFrmIndicadorSeparacao", "Indicador de Separação Fracionados", TAtalhos(aPesquisar) | aImprimir | aExportar},
        {"TFrmIndSeparacaoCxFechada", "Indicador de Separação Caixa Fechada", TAtalhos(aPesquisar) | aExportar},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.classe);
        QAction* item = principal->ItemMenu(QString::fromLatin1(c.classe));
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isEnabled());
        EXPECT_EQ(item->text(), QString::fromUtf8(c.texto));
        EXPECT_TRUE(principal->mnSaida->actions().contains(item));
        item->trigger();
        QWidget* aberta = principal->Janelas().Janela(QString::fromLatin1(c.classe));
        ASSERT_NE(aberta, nullptr);
        // A second trigger brings back the same window rather than opening another.
        item->trigger();
        EXPECT_EQ(principal->Janelas().Janela(QString::fromLatin1(c.classe)), aberta);
        EXPECT_EQ(static_cast<TfrmPadrao*>(aberta)->vgAtalhos().toInt(), c.atalhos.toInt());
        EXPECT_EQ(aberta->windowTitle(), QString::fromUtf8(c.texto));
    }
    // Two subwindows, one for each indicator.
    EXPECT_EQ(principal->AreaMdi()->subWindowList().size(), 2);
    // The class's static pointer refers to the window the menu opened.
    EXPECT_EQ(TFrmIndicadorSeparacao::FrmIndicadorSeparacao, principal->Janelas().Janela("TFrmIndicadorSeparacao"));

    // the analytic view opens inside the main window too, and closes with the others
    TFrmIndicadorSeparacao* w = TFrmIndicadorSeparacao::FrmIndicadorSeparacao;
    w->Pesquisar();
    w->DbgIndicadorSeparacaoDblClick(0);
    QPointer<TFrmIndicadorAnaliticoSeparacao> v = TFrmIndicadorAnaliticoSeparacao::FrmIndicadorAnaliticoSeparacao;
    ASSERT_FALSE(v.isNull());
    // The view's parent is an MDI subwindow, so it opens in the main window's area.
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(v->parentWidget()), nullptr);
    EXPECT_EQ(principal->AreaMdi()->subWindowList().size(), 3);
    // Another double click reuses the view, so the number of subwindows stays at 3.
    w->DbgIndicadorSeparacaoDblClick(1);
    EXPECT_EQ(principal->AreaMdi()->subWindowList().size(), 3);

    // closing frees the window and clears its global; the menu opens a new one
    QPointer<TFrmIndicadorSeparacao> fechada(w);
    w->Fechar();
    // The deletion after Fechar waits in the event queue; posting the deferred deletes now lets
    // the QPointer and the static pointer be checked immediately.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fechada.isNull());
    EXPECT_EQ(TFrmIndicadorSeparacao::FrmIndicadorSeparacao, nullptr);
    v->Fechar();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(v.isNull());
    EXPECT_EQ(TFrmIndicadorAnaliticoSeparacao::FrmIndicadorAnaliticoSeparacao, nullptr);
    // With the static pointer cleared, the menu opens a new indicator.
    principal->ItemMenu("TFrmIndicadorSeparacao")->trigger();
    EXPECT_NE(TFrmIndicadorSeparacao::FrmIndicadorSeparacao, nullptr);
}
