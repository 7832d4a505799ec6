// The check-in performance report against a real database: a column per sector between the
// operator and the total, the grid emptied by a change of date, printing and exporting.
#include "dashboards/TFrmRelatorioDesempenhoCheckIn.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/data/TClientDataSet.h"
#include "foundation/data/TClientDataSetModel.h"
#include "foundation/export/TDialogoArquivo.h"
#include "shell/TCatalogoJanelas.h"
#include "shell/TSessao.h"
#include "support/TAmbienteTeste.h"
#include "support/uPlanilhaTeste.h"
#include "support/TFixturePainelEntrada.h"
#include "support/TTelaTeste.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QFontMetrics>
#include <QPointer>
#include <QTableView>

namespace {

// Each test gets a new database filled with the check-in fixture, runs from the test folder so
// files written by relative path land there, and gets the report from the window catalogue's
// factory under the fixture's own session.
class TFrmRelatorioDesempenhoCheckInTest : public TAmbienteTeste {
protected:
    void SetUp() override
    {
        TAmbienteTeste::SetUp();
        CriarBanco();
        ExecutarNoServidor(NomeBanco, FixturePainelEntrada);
        // The previous working directory is kept so TearDown can put it back; without that, later
        // tests would run inside this test's folder.
        FPastaAnterior = QDir::currentPath();
        QDir::setCurrent(Pasta());
        CriarDmPrincipal();
        // qobject_cast yields null if the factory's window is not this class, so the QPointer
        // stays null rather than holding a wrong type.
        Janela = qobject_cast<TFrmRelatorioDesempenhoCheckIn*>(
            TCatalogoJanelas::Fabrica(QStringLiteral("TFrmRelatorioDesempenhoCheckIn"))(Sessao));
        Janela->resize(900, 420);
    }
    void TearDown() override
    {
        // The window is deleted before the base TearDown runs; the QPointer clears itself, and
        // deleting a null pointer does nothing.
        delete Janela.data();
        // Clears the file-dialog handler the export test sets, so later tests do not receive its
        // fixed path.
        TDialogoArquivo::DefinirManipulador({});
        QDir::setCurrent(FPastaAnterior);
        TAmbienteTeste::TearDown();
    }
    // Both fields are set as text; as the first test shows, editing a date alone empties the grid,
    // so a call drops any earlier search.
    void Periodo(const QString& de, const QString& ate)
    {
        Janela->EdtDataInicial->setText(de);
        Janela->EdtDataFinal->setText(ate);
    }
    // Titles come from whatever model the grid holds at the moment, so after a date change this
    // reads the emptied model.
    QStringList Titulos() const
    {
        QStringList t;
        const QAbstractItemModel* m = Janela->DbgDesempenhoCheckIN->model();
        for (int c = 0; c < m->columnCount(); ++c)
            t << m->headerData(c, Qt::Horizontal).toString();
        return t;
    }
    // Only EVexaErro is caught; other exceptions still fail the test. A call that throws nothing
    // returns "(nenhum erro)", which fails the comparison and shows that nothing was refused.
    static QString Mensagem(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const EVexaErro& e) {
            return e.Mensagem();
        }
        return QStringLiteral("(nenhum erro)");
    }

    TSessao Sessao{nullptr};
    QPointer<TFrmRelatorioDesempenhoCheckIn> Janela;

private:
    QString FPastaAnterior;
};

} // namespace

TEST_F(TFrmRelatorioDesempenhoCheckInTest, OneColumnPerSectorBetweenTheOperatorAndTheTotal)
{
    EXPECT_EQ(Janela->windowTitle(), "Desempenho do CheckIn");
    EXPECT_EQ(Janela->vgAtalhos(), TAtalhos(aPesquisar));
    EXPECT_EQ(Janela->LblRegistro->text(), "0");
    Periodo("01/03/2024", "31/03/2024");
    Janela->Pesquisar();
    // Sector columns sit between "Operador" and "TotalSKU"; both "A" and "A (4)" are expected, so
    // the two titles stay distinct.
    EXPECT_EQ(Titulos(), QStringList({"Cód.Oper.", "Operador", "Setor 0", "A", "D'ÁGUA", "A (4)", "Setor 5", "TotalSKU"}));
    // the designed widths, or wider where the title needs it in the program's style: every
    // title whole
    const QHeaderView* h = Janela->DbgDesempenhoCheckIN->horizontalHeader();
    const QList<int> larguras{60, 120, 70, 70, 70, 70, 70, 70};
    // Each column must reach its designed width and its header's size hint, and it keeps exactly
    // the designed width wherever the hint fits within it.
    for (int c = 0; c < larguras.size(); ++c) {
        EXPECT_GE(h->sectionSize(c), larguras[c]) << c;
        EXPECT_GE(h->sectionSize(c), h->sectionSizeHint(c)) << qPrintable(Titulos()[c]);
        if (h->sectionSizeHint(c) <= larguras[c])
            EXPECT_EQ(h->sectionSize(c), larguras[c]) << c;
    }
    EXPECT_GT(h->sectionSize(0), 60) << "\"Cód.Oper.\" does not fit 60 pixels in the style's header";
    EXPECT_EQ(Janela->LblRegistro->text(), "3");
    EXPECT_EQ(Janela->vgAtalhos(), TAtalhos(aPesquisar | aExportar));
    const QAbstractItemModel* m = Janela->DbgDesempenhoCheckIN->model();
    // Row 1 is Bruno: 7 in column 4 (D'ÁGUA) and 18 in the total column.
    EXPECT_EQ(m->data(m->index(1, 1)).toString(), "Bruno");
    EXPECT_EQ(m->data(m->index(1, 4)).toString(), "7"); // Bruno in D'ÁGUA
    EXPECT_EQ(m->data(m->index(1, 7)).toString(), "18");
    // odd and even rows in their shades, black text
    EXPECT_EQ(m->data(m->index(0, 3), Qt::BackgroundRole).value<QBrush>().color(), QColor(0xE8, 0xE8, 0xFF));
    EXPECT_EQ(m->data(m->index(1, 3), Qt::BackgroundRole).value<QBrush>().color(), QColor(0xCA, 0xCA, 0xFF));
    EXPECT_EQ(m->data(m->index(1, 3), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::black));
    EXPECT_TRUE(SalvarTela(Janela, "TFrmRelatorioDesempenhoCheckIn"));

    // A change of date empties the grid until the next search.
    Janela->EdtDataFinal->setText("30/03/2024");
    // One edited date deactivates the dataset, resets the count to "0" and leaves only the search
    // shortcut, so export is off until the next search.
    EXPECT_FALSE(Janela->CdsDesempenhoCheckIn->Active());
    EXPECT_EQ(Janela->LblRegistro->text(), "0");
    EXPECT_EQ(Janela->vgAtalhos(), TAtalhos(aPesquisar));
    EXPECT_EQ(Janela->DbgDesempenhoCheckIN->model()->rowCount(), 0);

    // Both dates blank: the whole history.
    Periodo("", "");
    Janela->Pesquisar();
    EXPECT_EQ(Janela->LblRegistro->text(), "3");
    EXPECT_EQ(Janela->CdsDesempenhoCheckIn->CampoNaLinha(0, QStringLiteral("TotalSKU")).AsInteger(), 135);
}

// The three cases cover a period with no check-ins, day 32 in the start date and 31 February in
// the end date. Each must leave the count at "0" and only the search shortcut.
TEST_F(TFrmRelatorioDesempenhoCheckInTest, PeriodsWithoutCheckInOrWithABadDateAreRefused)
{
    const struct {
        QString de, ate, mensagem;
    } casos[] = {
        {"01/01/2022", "31/01/2022", "Não há dados de CheckIn nesse período!"},
        {"32/01/2024", "31/03/2024", "Data Inicial inválida!"},
        {"01/03/2024", "31/02/2024", "Data Final inválida!"},
    };
    for (const auto& c : casos) {
        Periodo(c.de, c.ate);
        EXPECT_EQ(Mensagem([&] { Janela->Pesquisar(); }), c.mensagem) << c.de.toStdString();
        EXPECT_EQ(Janela->LblRegistro->text(), "0");
        EXPECT_EQ(Janela->vgAtalhos(), TAtalhos(aPesquisar));
    }
}

TEST_F(TFrmRelatorioDesempenhoCheckInTest, PrintingIsNotThereYetAndTheExportWritesTheGrid)
{
    Janela->Imprimir();
    ASSERT_EQ(Caixas.size(), 1);
    EXPECT_EQ(Caixas[0].Texto, "Relatório em Desenvolvimento.");

    int dialogos = 0;
    // Stands in for the file dialog: it counts each time it is asked and answers with a fixed path
    // in the test folder.
    TDialogoArquivo::DefinirManipulador([&](const TOpcoesDialogoArquivo&) {
        ++dialogos;
        return Pasta() + "checkin.xls";
    });
    Janela->Exportar(); // nothing searched: nothing happens
    EXPECT_EQ(dialogos, 0);

    Periodo("01/03/2024", "31/03/2024");
    Janela->Pesquisar();
    Janela->Exportar();
    EXPECT_EQ(dialogos, 1);
    const QString texto = TextoPlanilha(Pasta() + "checkin.xls");
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_TRUE(texto.contains("Cód.Oper.")) << texto.left(400).toStdString();
    // The spreadsheet text may hold the apostrophe as an XML entity or as itself, so either form
    // is accepted.
    EXPECT_TRUE(texto.contains("D&apos;ÁGUA") || texto.contains("D'ÁGUA"));
    EXPECT_TRUE(texto.contains("A (4)"));
    // After the export, the dataset is still active and the grid still shows its 3 rows.
    EXPECT_TRUE(Janela->CdsDesempenhoCheckIn->Active()); // the grid has its table back
    EXPECT_EQ(Janela->DbgDesempenhoCheckIN->model()->rowCount(), 3);
}

// Two long sector names that begin alike: each title is shown whole, so the columns can be told
// apart (cut to their middles they both read "mentos").
TEST_F(TFrmRelatorioDesempenhoCheckInTest, LongSectorTitlesAreShownWhole)
{
    // Sector 1 is renamed with a leading "PICKING "; the title the test expects leaves that word
    // out.
    ExecutarNoServidor(NomeBanco, "update tbEnderecoSetor set nmEnderecoSetor = 'PICKING Medicamentos Genéricos' where cdEnderecoSetor = 1;"
                                  "update tbEnderecoSetor set nmEnderecoSetor = 'Medicamentos de Referência' where cdEnderecoSetor = 3;");
    Periodo("01/03/2024", "31/03/2024");
    Janela->Pesquisar();
    const QStringList titulos = Titulos();
    ASSERT_TRUE(titulos.contains(QStringLiteral("Medicamentos Genéricos"))) << qPrintable(titulos.join('|'));
    ASSERT_TRUE(titulos.contains(QStringLiteral("Medicamentos de Referência"))) << qPrintable(titulos.join('|'));
    const QHeaderView* h = Janela->DbgDesempenhoCheckIN->horizontalHeader();
    const QFontMetrics fm(h->font());
    // Each section must be wider than its title's advance in the header font, so no title is cut.
    for (int c = 0; c < titulos.size(); ++c)
        EXPECT_GT(h->sectionSize(c), fm.horizontalAdvance(titulos[c])) << qPrintable(titulos[c]);
    Janela->resize(1366 - 40, 600);
    EXPECT_TRUE(SalvarTela(Janela, "TFrmRelatorioDesempenhoCheckIn-detail"));
}
