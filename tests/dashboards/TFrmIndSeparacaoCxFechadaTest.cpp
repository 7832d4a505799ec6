// The closed-box picking indicator against a small picking floor: the fixed levels 180 and
// 140 volumes per hour on their cut values in both forms, the short "Un Separada" cell, the
// period and the export of the form shown.
#include "TIndicadorSeparacaoTeste.h"

#include "dashboards/TFrmIndSeparacaoCxFechada.h"
#include "foundation/core/EVexaErro.h"
#include "foundation/data/TClientDataSet.h"
#include "foundation/export/TDialogoArquivo.h"
#include "support/uPlanilhaTeste.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringDecoder>
#include <QTableView>

namespace {
// Fixture for the closed-box indicator, built on the shared separation test base, which supplies
// the session and the grid helpers Linha, Texto, Fundo, Frente and Pasta.
class TFrmIndSeparacaoCxFechadaTest : public TIndicadorSeparacaoTeste {
protected:
    // Each test calls this once; PrepararSeparacao runs first, then TfrmPadrao::Criar builds the
    // window for the base's session.
    TFrmIndSeparacaoCxFechada* Abrir()
    {
        PrepararSeparacao();
        return TfrmPadrao::Criar<TFrmIndSeparacaoCxFechada>(*Sessao);
    }
};

// Expected cell colours, compared as #rrggbb text with what Fundo and Frente return.
const QString Verde = QStringLiteral("#008000"), Amarelo = QStringLiteral("#ffff00"),
              Vermelho = QStringLiteral("#ff0000"), Branco = QStringLiteral("#ffffff"),
              Preto = QStringLiteral("#000000");
} // namespace

TEST_F(TFrmIndSeparacaoCxFechadaTest, FixedLevelsColourWholeRowsOnTheirCutValues)
{
    TFrmIndSeparacaoCxFechada* w = Abrir();
    EXPECT_EQ(w->EdtMeta->text(), QStringLiteral("180"));
    EXPECT_EQ(w->EdtAceitavel->text(), QStringLiteral("140"));
    EXPECT_EQ(w->Label2->text(), QStringLiteral("Vol/Hr"));
    // One checker on each side of each cut: 180 reaches the goal and is green, 179 and 140 sit in
    // the acceptable band and are yellow, and 139 falls below it and is red, so both limits are
    // inclusive.
    const struct {
        const char* usuario;
        const char* volHora;
        QString fundo;
        bool curta;
    } casos[] = {
        {"Eduarda Pereira", "180", Verde, false},
        {"Fábio Lima", "179", Amarelo, false},
        {"Gabriela Carvalho", "140", Amarelo, false},
        {"Heitor Ferreira", "139", Vermelho, true},
    };
    // The same checks run on the analytic and the synthetic grid; ChkAnaliticoClick switches which
    // grid is shown before the search.
    for (bool analitico : {true, false}) {
        SCOPED_TRACE(analitico);
        w->ChkAnalitico->setChecked(analitico);
        w->ChkAnaliticoClick();
        w->Pesquisar(); // both dates blank
        const QTableView* g = analitico ? w->DbgIndSeparacaoCxFechada : w->DbgIndSepCxFechSintetico;
        EXPECT_TRUE(g->isVisibleTo(w->GrpIndicadorSeparacao));
        EXPECT_EQ(w->GrpIndicadorSeparacao->title(), QStringLiteral("> Registros: 4 <"));
        // the levels are the window's own, whatever the rows carry
        EXPECT_EQ(w->EdtMeta->text(), QStringLiteral("180"));
        const int colunas = g->model()->columnCount();
        // The analytic grid has 11 columns and the synthetic one 8; the colour loop walks
        // whichever one is shown.
        EXPECT_EQ(colunas, analitico ? 11 : 8);
        for (const auto& c : casos) {
            SCOPED_TRACE(c.usuario);
            const int l = Linha(g, "Usuário", QString::fromUtf8(c.usuario));
            ASSERT_GE(l, 0);
            EXPECT_EQ(Texto(g, l, "Vol/Hora"), c.volHora);
            EXPECT_EQ(Texto(g, l, "Volumes"), c.volHora); // one hour worked
            EXPECT_EQ(Texto(g, l, "Hr.Trabalho"), QStringLiteral("0d 01:00:00"));
            // Every cell of a row takes its level colour with black text; the only exception is
            // the "Un Separada" cell of a row below the acceptable level, which stays white with
            // red text.
            for (int col = 0; col < colunas; ++col) {
                const QString titulo = g->model()->headerData(col, Qt::Horizontal).toString();
                if (titulo == QStringLiteral("Un Separada") && c.curta) {
                    EXPECT_EQ(Fundo(g, l, titulo), Branco);
                    EXPECT_EQ(Frente(g, l, titulo), Vermelho);
                } else {
                    EXPECT_EQ(Fundo(g, l, titulo), c.fundo) << qPrintable(titulo);
                    EXPECT_EQ(Frente(g, l, titulo), Preto) << qPrintable(titulo);
                }
            }
        }
    }
    // the analytic form's day is the order's, its start and end the checking's moments
    const QTableView* a = w->DbgIndSeparacaoCxFechada;
    const int l = Linha(a, "Usuário", "Eduarda Pereira");
    // Data shows the order's day, while Início and Término show the checking moments, one hour
    // apart.
    EXPECT_EQ(Texto(a, l, "Data"), QStringLiteral("2024-03-04"));
    EXPECT_EQ(Texto(a, l, "Início"), QStringLiteral("04/03/2024 10:00:00"));
    EXPECT_EQ(Texto(a, l, "Término"), QStringLiteral("04/03/2024 11:00:00"));
    // Unid/Hr is Vol/Hora times the units per box: 180 × 6 = 1080.
    EXPECT_EQ(Texto(a, l, "Unid/Hr"), QStringLiteral("1080")); // six units a box
}

TEST_F(TFrmIndSeparacaoCxFechadaTest, PeriodUserAndExportOfTheFormShown)
{
    TFrmIndSeparacaoCxFechada* w = Abrir();
    const QString exportar = QStringLiteral("[TFrmIndSeparacaoCxFechada] Operação inválida!\rNão existem registros para "
                                            "serem exportados.");
    // Runs f and returns the EVexaErro message, or an empty string when nothing was thrown, so the
    // comparison fails visibly if Exportar stops refusing.
    auto erro = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const EVexaErro& e) {
            return e.Mensagem();
        }
        return QString();
    };
    // a period without checking, in each form: nothing to export
    for (const auto& [inicio, fim] : {std::pair{"05/03/2024", "31/12/2024"}, std::pair{"01/01/2024", "03/03/2024"}}) {
        w->EdtDtInicio->setText(QString::fromLatin1(inicio));
        w->EdtDtFinal->setText(QString::fromLatin1(fim));
        for (bool analitico : {true, false}) {
            w->ChkAnalitico->setChecked(analitico);
            w->Pesquisar();
            // In either form, export refuses an empty result with the message above.
            EXPECT_EQ(w->GrpIndicadorSeparacao->title(), QStringLiteral("> Registros: 0 <")) << inicio;
            EXPECT_EQ(erro([w] { w->Exportar(); }), exportar);
        }
    }
    // the day itself, one checker
    w->EdtDtInicio->setText(QStringLiteral("04/03/2024"));
    // With only the start date set, the search still finds the rows of the 4th; user code 107 then
    // narrows them to one checker.
    w->EdtDtFinal->clear();
    w->EdtCdUsuario->setText(QStringLiteral("107"));
    // ExibirUsuario looks up the typed code and shows the checker's name; 107 is the checker on
    // the 140 line of the first test.
    w->ExibirUsuario();
    EXPECT_EQ(w->LblUsuario->text(), QStringLiteral("Gabriela Carvalho"));
    const QString arquivo = Pasta() + "caixa.xls";
    // The file dialog is replaced by a handler that always returns the same path, so Exportar
    // writes without user input, and both forms overwrite the same file.
    TDialogoArquivo::DefinirManipulador([&](const TOpcoesDialogoArquivo&) { return arquivo; });
    for (bool analitico : {true, false}) {
        SCOPED_TRACE(analitico);
        w->ChkAnalitico->setChecked(analitico);
        w->Pesquisar();
        EXPECT_EQ(w->GrpIndicadorSeparacao->title(), QStringLiteral("> Registros: 1 <"));
        w->Exportar();
        // The exported file is read back as text; cells are matched as >text< so that words inside
        // tags do not count.
        const QString planilha = TextoPlanilha(arquivo);
        ASSERT_FALSE(planilha.isEmpty());
        EXPECT_TRUE(planilha.contains(QStringLiteral(">Gabriela Carvalho<")));
        EXPECT_TRUE(planilha.contains(QStringLiteral(">Vol/Hora<")));
        // Término appears only in the analytic export; the internal status column appears in
        // neither, and other checkers are filtered out.
        EXPECT_EQ(planilha.contains(QStringLiteral(">Término<")), analitico);
        EXPECT_FALSE(planilha.contains(QStringLiteral("CdVolumeStatus")));
        EXPECT_FALSE(planilha.contains(QStringLiteral("Eduarda")));
    }
    // Restores the default dialog so later tests are not answered with this path.
    TDialogoArquivo::DefinirManipulador({});
    // no print: the toolbar does not offer it and the command does nothing
    EXPECT_FALSE(w->vgAtalhos().testFlag(aImprimir));
    // Imprimir must not throw even though the toolbar does not offer it.
    EXPECT_NO_THROW(w->Imprimir());
}
