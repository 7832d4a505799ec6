/*
 * Checks the route search dialog end to end: a new database gets four routes, the main data module
 * is created, and a search for "zona" must show three rows with code, name and status columns. The
 * double-clicked route's code then becomes the dialog's accepted result.
 */
#include "TShellTeste.h"

#include "shell/TfrmRotaPesquisar.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace {
class TfrmRotaPesquisarTest : public TShellTeste {};
} // namespace

TEST_F(TfrmRotaPesquisarTest, ListsRoutesOfEveryStatusByName)
{
    CriarBanco();
    ExecutarNoServidor(NomeBanco, QStringLiteral(
        "insert into tbRota (cdRota, nmRota, cdRotaStatus) values"
        " (3, 'ZONA NORTE', 1), (4, 'ZONA SUL', 2), (12, 'CENTRO', 1), (7, 'ZONA LESTE', 1)"));
    CriarDmPrincipal();
    TfrmRotaPesquisar p;
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Pesquisar Rotas"));
    p.edtPesquisar->setText(QStringLiteral("zona"));
    // Only ZONA NORTE, ZONA SUL and ZONA LESTE contain the text although it is typed in lower
    // case, so CENTRO (12) is left out.
    p.ExecutarPesquisa();
    EXPECT_EQ(p.lblTotal->text(), QStringLiteral("Total de registros: 3"));
    QStringList titulos, linhas;
    for (int c = 0; c < p.dbgPesquisar->model()->columnCount(); ++c)
        titulos << p.dbgPesquisar->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{"Código", "Rota", "Status"}));
    for (int l = 0; l < p.dbgPesquisar->model()->rowCount(); ++l)
        linhas << p.dbgPesquisar->model()->index(l, 0).data().toString() + " "
                      + p.dbgPesquisar->model()->index(l, 2).data().toString();
    // Rows come in code order, 3, 4, 7, with status 1 shown as Ativa and 2 as Inativa.
    EXPECT_EQ(linhas, (QStringList{"3 Ativa", "4 Inativa", "7 Ativa"}));
    // the chosen row: double click on the third
    p.dbgPesquisar->setCurrentIndex(p.dbgPesquisar->model()->index(2, 1));
    Q_EMIT p.dbgPesquisar->doubleClicked(p.dbgPesquisar->currentIndex());
    EXPECT_EQ(p.result(), QDialog::Accepted);
    // Index 2 is the third row in code order, so the chosen route is 7, ZONA LESTE.
    EXPECT_EQ(p.ValorAtual(QStringLiteral("cdRota")).toInt(), 7);
}
