// Pictures of the picking indicators and of the analytic view over the small picking floor,
// written to the screens folder for a person to look at.
#include "TIndicadorSeparacaoTeste.h"

#include "dashboards/TFrmIndSeparacaoCxFechada.h"
#include "dashboards/TFrmIndicadorAnaliticoSeparacao.h"
#include "dashboards/TFrmIndicadorSeparacao.h"
#include "foundation/startup/TAplicacao.h"
#include "foundation/data/TClientDataSet.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>

namespace {
// Renders the fractioned-picking and closed-box picking indicator windows, plus the analytic
// window opened from the first, and saves each as a PNG under PastaTelas(). The fixture first runs
// the base TIndicadorSeparacaoTeste SetUp and then PrepararSeparacao, so every test starts with
// the prepared picking data. Each test builds its window through TfrmPadrao::Criar over the shared
// Sessao, sets filters and calls Pesquisar. It then passes the window and the grid to check to
// Salvar, which refuses an empty grid. Synthetic views are taken on the same window by unchecking
// ChkAnalitico and searching again.
class TTelasIndicadorSeparacaoTest : public TIndicadorSeparacaoTeste {
protected:
    void SetUp() override
    {
        TIndicadorSeparacaoTeste::SetUp();
        PrepararSeparacao();
    }
    // Once the window has drawn its rows.
    static void Salvar(QWidget* janela, QTableView* grade, const QString& nome)
    {
        janela->show();
        QApplication::setActiveWindow(janela);
        grade->setFocus();
        // Row 1 is made current while the grid has the focus, so the picture shows a highlighted
        // current row that is not the first. On a one-row grid this index is invalid and nothing
        // is selected.
        grade->setCurrentIndex(grade->model()->index(1, 0));
        // Posted events are delivered and then processed, so layout and painting are finished
        // before the grab.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        ASSERT_GT(grade->model()->rowCount(), 0) << qPrintable(nome);
        const QPixmap foto = janela->grab();
        ASSERT_FALSE(foto.isNull());
        ASSERT_TRUE(foto.save(PastaTelas() + nome + QStringLiteral(".png"))) << qPrintable(nome);
    }
};
} // namespace

TEST_F(TTelasIndicadorSeparacaoTest, IndicadorFracionados)
{
    auto* w = TfrmPadrao::Criar<TFrmIndicadorSeparacao>(*Sessao);
    w->resize(1280, 560);
    // Clicks column 0 of the sector grid only on rows whose cdEnderecoSetor is 3, 4 or 7; the
    // other sectors are left untouched.
    for (int l = 0; l < w->CdsEnderecoSetor->RecordCount(); ++l) {
        const int setor = w->CdsEnderecoSetor->CampoNaLinha(l, "cdEnderecoSetor").AsInteger();
        if (setor == 3 || setor == 4 || setor == 7)
            w->DbgListaSetorCellClick(l, 0);
    }
    w->EdtDtInicio->setText(QStringLiteral("04/03/2024"));
    w->EdtDtFinal->setText(QStringLiteral("05/03/2024"));
    w->Pesquisar();
    Salvar(w, w->DbgIndicadorSeparacao, QStringLiteral("TFrmIndicadorSeparacao"));

    // The synthetic search runs on the same window with ChkAnalitico off and EdtCdUsuario set to
    // 0, and is captured from the other grid.
    w->ChkAnalitico->setChecked(false);
    w->EdtCdUsuario->setText(QStringLiteral("0"));
    w->Pesquisar();
    Salvar(w, w->DbgIndSeparacaoSintetico, QStringLiteral("TFrmIndicadorSeparacao-sintetico"));

    w->ChkAnalitico->setChecked(true);
    // The click handler is called explicitly after the box is checked. The double click on the row
    // found by Linha in the Usuário column then opens the analytic view.
    w->ChkAnaliticoClick();
    w->DbgIndicadorSeparacaoDblClick(Linha(w->DbgIndicadorSeparacao, "Usuário", "Carla Oliveira"));
    // The analytic window is reached through its static FrmIndicadorAnaliticoSeparacao pointer,
    // which must be set once the double click has run, or the test stops here.
    TFrmIndicadorAnaliticoSeparacao* v = TFrmIndicadorAnaliticoSeparacao::FrmIndicadorAnaliticoSeparacao;
    ASSERT_NE(v, nullptr);
    v->resize(820, 360);
    Salvar(v, v->DbgIndicadorSeparacao, QStringLiteral("TFrmIndicadorAnaliticoSeparacao"));
}

TEST_F(TTelasIndicadorSeparacaoTest, IndicadorCaixaFechada)
{
    auto* w = TfrmPadrao::Criar<TFrmIndSeparacaoCxFechada>(*Sessao);
    w->resize(1280, 400);
    w->Pesquisar();
    Salvar(w, w->DbgIndSeparacaoCxFechada, QStringLiteral("TFrmIndSeparacaoCxFechada"));
    // The same window is searched again with ChkAnalitico off, and the synthetic grid is the one
    // captured.
    w->ChkAnalitico->setChecked(false);
    w->Pesquisar();
    Salvar(w, w->DbgIndSepCxFechSintetico, QStringLiteral("TFrmIndSeparacaoCxFechada-sintetico"));
}
