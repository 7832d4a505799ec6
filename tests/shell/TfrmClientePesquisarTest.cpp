/*
 * Tests the client lookup window against a scratch database holding four clients, two of them on
 * route 3. The tests cover typed text, name matching, the grid's columns and sort, choosing with
 * Enter, and a double click made while a later search is held on the network path. SetUp writes
 * the rows before CriarDmPrincipal runs. Coluna reads one column of whatever the grid's model
 * currently shows.
 */
#include "TShellTeste.h"

#include "foundation/data/TEntradaRetida.h"
#include "foundation/data/TdmPrincipal.h"
#include "shell/TfrmClientePesquisar.h"
#include "support/TReleTcp.h"

#include <QApplication>
#include <QTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {
class TfrmClientePesquisarTest : public TShellTeste {
protected:
    void SetUp() override
    {
        TShellTeste::SetUp();
        CriarBanco();
        // The status row uses on conflict do nothing so it may already exist. The route and client
        // rows are plain inserts and must not exist yet.
        ExecutarNoServidor(NomeBanco, QStringLiteral(
            "insert into tbRotaStatus values (1, 'Ativa') on conflict do nothing;"
            "insert into tbRota (cdRota, nmRota, cdRotaStatus) values (3, 'ZONA NORTE', 1);"
            "insert into tbCliente (cdCliente, nmCliente, cdRota, OrdemRota) values"
            " (10, 'FARMÁCIA SÃO JOÃO', 3, 1), (11, 'DROGARIA CENTRAL', 3, 2), (21, 'DROGARIA BELA VISTA', null, 0),"
            " (35, 'PERFUMARIA AROMA', null, 0)"));
        CriarDmPrincipal();
    }
    static QStringList Coluna(TfrmPadraoPesquisar& p, int coluna)
    {
        QStringList r;
        // The grid's own model is read, so after a sort the list follows the sorted order, as the
        // name check after sectionClicked relies on.
        for (int l = 0; l < p.dbgPesquisar->model()->rowCount(); ++l)
            r << p.dbgPesquisar->model()->index(l, coluna).data().toString();
        return r;
    }
};
} // namespace

TEST_F(TfrmClientePesquisarTest, TypedTextBecomesCapitalsAndNamesMatchByContaining)
{
    TfrmClientePesquisar p;
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Pesquisar Clientes"));
    EXPECT_EQ(p.lblPesquisar->text(), QStringLiteral("Nome"));
    p.edtPesquisar->setFocus();
    // The keys are sent as real key events so the field's conversion to capitals applies as it
    // would for a user typing.
    QTest::keyClicks(p.edtPesquisar, QStringLiteral("droga"));
    EXPECT_EQ(p.edtPesquisar->text(), QStringLiteral("DROGA"));
    p.ExecutarPesquisa();
    // The typed text is contained in the names of clients 11 and 21 only, and they come out in
    // code order.
    EXPECT_EQ(Coluna(p, 0), (QStringList{"11", "21"}));
    EXPECT_EQ(p.lblTotal->text(), QStringLiteral("Total de registros: 2"));

    // the grid shows code and name only; the client's route is never part of it
    EXPECT_EQ(p.dbgPesquisar->model()->columnCount(), 2);
    EXPECT_EQ(p.dbgPesquisar->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
    EXPECT_EQ(p.dbgPesquisar->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Cliente"));
    // A negative index means the route is not even loaded into the dataset, not just hidden from
    // the grid.
    EXPECT_LT(p.cdsPesquisar->IndiceCampo(QStringLiteral("cdRota")), 0);

    // accented names are found by their accented text
    p.edtPesquisar->setText(QStringLiteral("JOÃO"));
    p.ExecutarPesquisa();
    // The accented text matches by containment, and client 10 is the only name with it.
    EXPECT_EQ(Coluna(p, 1), (QStringList{"FARMÁCIA SÃO JOÃO"}));
}

TEST_F(TfrmClientePesquisarTest, EnterOnTheSortedGridChoosesTheRowUnderTheCursor)
{
    TfrmClientePesquisar p;
    p.edtPesquisar->setText(QStringLiteral("A"));
    p.ExecutarPesquisa();
    // The letter A appears in all four names.
    ASSERT_EQ(Coluna(p, 0), (QStringList{"10", "11", "21", "35"}));
    // Emitting the signal runs the grid's sort handler without a mouse. Column 1 sorts by name,
    // putting client 21 first and client 11 second.
    Q_EMIT p.dbgPesquisar->horizontalHeader()->sectionClicked(1); // by name
    EXPECT_EQ(Coluna(p, 1).first(), QStringLiteral("DROGARIA BELA VISTA"));
    p.dbgPesquisar->setCurrentIndex(p.dbgPesquisar->model()->index(1, 0));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Return on the grid accepts the dialog with the current row, which is row 1 of the sorted
    // view, client 11.
    QApplication::sendEvent(p.dbgPesquisar, &enter);
    EXPECT_EQ(p.result(), QDialog::Accepted);
    EXPECT_EQ(p.ValorAtual(QStringLiteral("cdCliente")).toInt(), 11); // DROGARIA CENTRAL
}

// A double click on a row of the previous results, made through the window system while a new
// search waits on the path (the lookup empties its grid when it searches, and the new results
// put another client at that height): it chooses nothing, and the user is told.
TEST_F(TfrmClientePesquisarTest, ADoubleClickDuringANewSearchChoosesNoClientTheUserDidNotSee)
{
    // Traffic to the server goes through the relay, so the test can hold the next search on the
    // path.
    TReleTcp rele(Servidor.Host, Servidor.Porta);
    EscreverUdlBanco(QStringLiteral("127.0.0.1"), rele.Porta());
    // The connection opens before the relay is held, so only the search itself waits.
    dmPrincipal->AbrirConexao();
    TfrmClientePesquisar p;
    p.resize(600, 400);
    p.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
    QApplication::setActiveWindow(&p);
    p.edtPesquisar->setText(QStringLiteral("DROGA"));
    p.ExecutarPesquisa();
    ASSERT_EQ(Coluna(p, 0), (QStringList{"11", "21"}));
    // The centre of row 1 (client 21) in the old results, in dialog coordinates, is saved here to
    // be double-clicked later.
    const QPoint linha =
        p.dbgPesquisar->viewport()->mapTo(&p, p.dbgPesquisar->visualRect(p.dbgPesquisar->model()->index(1, 0)).center());
    p.edtPesquisar->setText(QStringLiteral("A"));
    // This baseline counts only the input this test gets discarded.
    const int descartados = TEntradaRetida::Descartados();
    // Both timers fire inside the held search, since the release at 600 ms is what lets
    // ExecutarPesquisa return. The double click at 200 ms therefore arrives while the search is
    // still waiting.
    QTimer::singleShot(200, [&] { QTest::mouseDClick(p.windowHandle(), Qt::LeftButton, {}, linha); });
    QTimer::singleShot(600, [&] { rele.Soltar(); });
    rele.Segurar();
    p.ExecutarPesquisa();
    // In the new results, row 1 is client 11, so a click replayed now would choose a client the
    // user never saw there.
    ASSERT_EQ(Coluna(p, 0), (QStringList{"10", "11", "21", "35"}));
    // Pending events are run so any replayed click would already have acted before the checks.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_NE(p.result(), QDialog::Accepted) << "chose client " << p.ValorAtual(QStringLiteral("cdCliente")).toInt();
    EXPECT_EQ(TEntradaRetida::Descartados() - descartados, 1) << "one note for the double click";
    EXPECT_TRUE(TEntradaRetida::UltimoAviso().startsWith(QStringLiteral("Clique descartado: ")));
}
