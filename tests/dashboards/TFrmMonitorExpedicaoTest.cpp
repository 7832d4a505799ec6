/*
 * Tests of the dispatch monitor window against a test database that PrepararBanco fills at the
 * start of each test. Some tests feed packets built in memory by Def, Pacote and Totais straight
 * into the window's datasets, then read back its labels and row backgrounds. Others drive it as a
 * user would: searching, ticking the timer by calling Timer1Timer directly, changing filters,
 * opening the client lookup, exporting, or opening it from the main window's menu. The rest cut
 * the database off or lock a table to check that a failed timed refresh leaves the shown figures
 * as they were.
 */
#include "TMonitorTeste.h"

#include "dashboards/TFrmMonitorExpedicao.h"
#include "foundation/data/DataPacket.h"
#include "foundation/core/EVexaErro.h"
#include "foundation/data/TClientDataSet.h"
#include "foundation/export/TDialogoArquivo.h"
#include "shell/TfrmAguarde.h"
#include "shell/TfrmClientePesquisar.h"
#include "shell/TAreaMdi.h"
#include "shell/TfrmPrincipal.h"
#include "support/TObservadorAguarde.h"
#include "support/TSessaoTeste.h"

#include <QBrush>
#include <QFile>
#include <QSet>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {
// All setup, the database, the window and the log and box captures, comes from TMonitorTeste; this
// fixture adds nothing.
class TFrmMonitorExpedicaoTest : public TMonitorTeste {};

// Only the name and the type are set; every other member of the definition keeps its default.
TCampoDef Def(const char* nome, TTipoCampo tipo)
{
    TCampoDef c;
    c.Nome = QString::fromLatin1(nome);
    c.Tipo = tipo;
    return c;
}

// The builder takes the fields first, then each row in the order given. A row's values are matched
// to the fields by position, so each test's row lambdas list their values in the same order as its
// Def list.
DataPacket Pacote(const QList<TCampoDef>& campos, const QList<QVariantList>& linhas)
{
    DataPacket::Construtor b(campos);
    for (const QVariantList& l : linhas)
        b.AdicionarLinha(l);
    return b.Concluir();
}

// Builds the totals packet as pairs of Status and Total. For example {{0, 4}, {99, 57}} gives two
// rows, (0, 4) and (99, 57).
DataPacket Totais(const QList<QPair<int, qint64>>& linhas)
{
    QList<QVariantList> l;
    for (const auto& [status, total] : linhas)
        l << QVariantList{status, total};
    return Pacote({Def("Status", TTipoCampo::ftInteger), Def("Total", TTipoCampo::ftLargeint)}, l);
}

// The background of each row of a grid ("" where the grid keeps its own).
QStringList Fundos(QTableView* grade)
{
    // Only column 0 is read, so a colour is checked per row, not per cell.
    QStringList r;
    for (int l = 0; l < grade->model()->rowCount(); ++l) {
        const QVariant v = grade->model()->index(l, 0).data(Qt::BackgroundRole);
        // A row without a BackgroundRole value gives an empty string. Otherwise QColor::name gives
        // lowercase #rrggbb, which is why the expected colours below are written that way.
        r << (v.isValid() ? v.value<QBrush>().color().name() : QString());
    }
    return r;
}

// Returns the message of an EVexaErro thrown by f, or an empty string when nothing is thrown; any
// other exception escapes to the test.
QString Erro(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EVexaErro& e) {
        return e.Mensagem();
    }
    return QString();
}
} // namespace

// Tiles and shares for the first case: demand 11 = 4 (status 0) + 3 (4) + 3 (5) + 1 (6). Status 6
// is the cancelled tile, giving 1/11 = 9,09%. Status 0 is pending, giving 4/11 = 36,36%. The
// status 99 row is not part of the demand: its total, 57, is the SKU tile. Shares use a decimal
// comma and two places.
TEST_F(TFrmMonitorExpedicaoTest, TilesAndSharesFromTheTotals)
{
    PrepararBanco();
    TFrmMonitorExpedicao* w = CriarMonitor();
    struct Caso {
        QList<QPair<int, qint64>> totais;
        QStringList numeros; // Demanda, Cancelado, Pendente, Em Expedição, Expedido, SKU
        QStringList partes;  // Cancelado, Pendente, Em Expedição, Expedido
    };
    const QList<Caso> casos = {
        {{{0, 4}, {4, 3}, {5, 3}, {6, 1}, {99, 57}},
         {"11", "1", "4", "3", "3", "57"},
         {"9,09%", "36,36%", "27,27%", "27,27%"}},
        {{{5, 2}, {99, 10}}, {"2", "0", "0", "0", "2", "10"}, {"0,00%", "0,00%", "0,00%", "100,00%"}},
        // no order: every tile 0, the shares keep their texts
        {{{99, 0}}, {"0", "0", "0", "0", "0", "0"}, {"%", "%", "%", "%"}},
        // a status class outside the query's (NULL reads as 0) counts as pending
        {{{0, 1}, {3, 2}, {6, 1}, {99, 0}}, {"4", "1", "3", "0", "0", "0"}, {"25,00%", "75,00%", "0,00%", "0,00%"}},
    };
    // Limpar runs before each case so that one case's labels cannot leak into the next.
    for (const Caso& c : casos) {
        w->Limpar();
        // Data replaces the dataset's content with the packet, so CalcularIndicadores reads only
        // this case's totals.
        w->CdsMonitor->Data(Totais(c.totais));
        w->CalcularIndicadores();
        const QStringList numeros = {w->LblDemanda->text(), w->LblCancelado->text(), w->LblPendente->text(),
                                     w->LblEmExpedicao->text(), w->LblExpedido->text(), w->LblSku->text()};
        const QStringList partes = {w->LblCancPerc->text(), w->LblPendPerc->text(), w->LblEmExpPerc->text(),
                                    w->LblExpPerc->text()};
        EXPECT_EQ(numeros, c.numeros) << c.numeros.join(' ').toStdString();
        EXPECT_EQ(partes, c.partes) << c.numeros.join(' ').toStdString();
    }

    // Demanda 0 after a refresh with orders: the shares keep the previous values
    w->CdsMonitor->Data(Totais({{0, 1}, {5, 3}, {99, 8}}));
    // Totals 0→1 and 5→3 give demand 4, shipped 3/4 = 75,00% and pending 1/4 = 25,00%. The next
    // call with demand 0 must leave these shares alone rather than divide by zero.
    w->CalcularIndicadores();
    w->CdsMonitor->Data(Totais({{99, 0}}));
    w->CalcularIndicadores();
    EXPECT_EQ(w->LblDemanda->text(), QStringLiteral("0"));
    EXPECT_EQ(w->LblExpPerc->text(), QStringLiteral("75,00%"));
    EXPECT_EQ(w->LblPendPerc->text(), QStringLiteral("25,00%"));
}

TEST_F(TFrmMonitorExpedicaoTest, RowColoursFollowStatusAndCut)
{
    PrepararBanco();
    TFrmMonitorExpedicao* w = CriarMonitor();
    const QString vermelho = QStringLiteral("#ff0000"), branco = QStringLiteral("#ffffff"),
                  cinza = QStringLiteral("#ebebeb"), amarelo = QStringLiteral("#ffff51");

    // orders: cancelled red whatever its row, others alternate (odd rows grey)
    auto saida = [](qint64 cd, int status) {
        // Values in the order of the Def list below; the status is the last field and drives the
        // colour.
        return QVariantList{cd, QDateTime(QDate(2024, 1, 31), QTime()), "Venda", "ROTA", 10, "CLIENTE", 701, status};
    };
    w->CdsSaidas->Data(Pacote({Def("CdSaida", TTipoCampo::ftLargeint), Def("DtSaida", TTipoCampo::ftDateTime),
                               Def("nmSaidaTipo", TTipoCampo::ftString), Def("NmRota", TTipoCampo::ftString),
                               Def("CdCliente", TTipoCampo::ftInteger), Def("NmCliente", TTipoCampo::ftString),
                               Def("cdCarga", TTipoCampo::ftInteger), Def("CdSaidaStatus", TTipoCampo::ftInteger)},
                              {saida(1, 5), saida(2, 6), saida(3, 1), saida(4, 4), saida(5, 6)}));
    // Rows (1,5), (2,6), (3,1), (4,4), (5,6) sit at indices 0 to 4. Indices 1 and 4 have status 6
    // and are red even where index 4 would be grey. The rest alternate: indices 0 and 2 are grey,
    // index 3 is white.
    EXPECT_EQ(Fundos(w->dbgSaidas), (QStringList{cinza, vermelho, cinza, branco, vermelho}));

    // volumes: status 11 red
    auto volume = [](qint64 cd, int status) {
        // The ninth value is cdVolumeStatus, the field the colour follows. cdCaixa is left null.
        return QVariantList{cd, 1, "Separado", 5001, "Caixa", QVariant(), 0.5, 1.25, status, 1};
    };
    w->CdsVolumes->Data(Pacote({Def("cdVolume", TTipoCampo::ftLargeint), Def("nrVolume", TTipoCampo::ftInteger),
                                Def("NmVolumeStatus", TTipoCampo::ftString), Def("cdSaida", TTipoCampo::ftLargeint),
                                Def("NmCaixaTipo", TTipoCampo::ftString), Def("cdCaixa", TTipoCampo::ftLargeint),
                                Def("Volume", TTipoCampo::ftBCD), Def("PesoVlm", TTipoCampo::ftBCD),
                                Def("cdVolumeStatus", TTipoCampo::ftInteger), Def("cdCaixaTipo", TTipoCampo::ftInteger)},
                               {volume(1, 11), volume(2, 10), volume(3, 3)}));
    // Index 0 has status 11 and is red. Index 1 is white and index 2 is grey, the same even-grey
    // alternation as the orders.
    EXPECT_EQ(Fundos(w->DbgVolumes), (QStringList{vermelho, branco, cinza}));

    // clients: no cut white, nothing served red, a partial cut light yellow
    auto cliente = [](int cd, qint64 solicitada, qint64 atendida) {
        // Corte is derived as requested minus served, as the database would give it.
        return QVariantList{cd, "CLIENTE", "ROTA", 1, solicitada, atendida, solicitada - atendida, 2};
    };
    w->CdsClientes->Data(Pacote({Def("CdCliente", TTipoCampo::ftInteger), Def("NmCliente", TTipoCampo::ftString),
                                 Def("NmRota", TTipoCampo::ftString), Def("TotPed", TTipoCampo::ftLargeint),
                                 Def("QtSolicitada", TTipoCampo::ftLargeint), Def("QtAtendida", TTipoCampo::ftLargeint),
                                 Def("Corte", TTipoCampo::ftLargeint), Def("Volumes", TTipoCampo::ftLargeint)},
                                {cliente(1, 10, 10), cliente(2, 10, 0), cliente(3, 10, 7), cliente(4, 0, 0)}));
    // (10,10) has cut 0 and is white. (10,0) has its cut equal to the request and is red. (10,7)
    // has cut 3 and is yellow. (0,0) has cut 0 and is white, not red, so "no cut" is decided
    // before "cut equals request". Clients do not alternate grey.
    EXPECT_EQ(Fundos(w->DbgClientes), (QStringList{branco, vermelho, amarelo, branco}));

    // loads: one colour per status; a status outside 1-7 keeps the grid's own background
    QList<QVariantList> cargas;
    // Statuses 1 to 7 each map to their own colour; 9 is there to check the fallback.
    for (int status : {1, 2, 3, 4, 5, 6, 7, 9})
        cargas << QVariantList{700 + status, QVariant(), "ROTA", "Caminhão", "ABC", "Motorista", 1.0, 1.0, status};
    w->CdsCargas->Data(Pacote({Def("CdCarga", TTipoCampo::ftInteger), Def("dtExpedicao", TTipoCampo::ftDateTime),
                               Def("nmRota", TTipoCampo::ftString), Def("nmCaminhao", TTipoCampo::ftString),
                               Def("Placa", TTipoCampo::ftString), Def("nmMotorista", TTipoCampo::ftString),
                               Def("PesoCarga", TTipoCampo::ftBCD), Def("VolumeCarga", TTipoCampo::ftBCD),
                               Def("CdCargaStatus", TTipoCampo::ftInteger)},
                              cargas));
    // The last entry is an empty string because status 9 yields no BackgroundRole, leaving the
    // grid's own background.
    EXPECT_EQ(Fundos(w->DbgCargas), (QStringList{branco, "#ffffbb", "#ffff00", "#c4ffff", "#00ffff", "#bbffbb",
                                                 "#00bb00", QString()}));

    // the product rows come from the database: each line's colour agrees with its cut
    w->SelecionarAba(TFrmMonitorExpedicao::TabProduto);
    // Selecting the tab is what loads the product rows from the database.
    ASSERT_GT(w->CdsProdutos->RecordCount(), 0);
    const QStringList fundos = Fundos(w->DbgProdutos);
    QSet<QString> vistas;
    for (int l = 0; l < w->CdsProdutos->RecordCount(); ++l) {
        const qint64 corte = w->CdsProdutos->CampoNaLinha(l, "Corte").AsLargeInt();
        const qint64 solicitada = w->CdsProdutos->CampoNaLinha(l, "QtSolicitada").AsLargeInt();
        // The same rule as for clients: cut 0 is white, a cut equal to the request is red,
        // anything else is yellow.
        const QString esperado = corte == 0 ? branco : corte == solicitada ? vermelho : amarelo;
        EXPECT_EQ(fundos[l], esperado) << l;
        vistas << esperado;
    }
    // Guards against a vacuous loop: the data must hold all three cases, or the colour check
    // proves little.
    EXPECT_EQ(vistas.size(), 3); // the floor has whole, partial and total cuts
}

TEST_F(TFrmMonitorExpedicaoTest, ProductsShowPickingAddressAndUnit)
{
    PrepararBanco();
    TFrmMonitorExpedicao* w = CriarMonitor();
    w->SelecionarAba(TFrmMonitorExpedicao::TabProduto);
    TClientDataSet* t = w->CdsProdutos;
    // Locate takes a compound key, with names separated by ';' and one value per name. Product
    // 1001 appears once per packaging size.
    ASSERT_TRUE(t->Locate("CdProduto;qtEmbalagem", QVariantList{1001, 12}));
    EXPECT_EQ(t->FieldByName("Endereco").AsString(), QStringLiteral("A.02.03.004"));
    // A package of 12 shows as "Cx(12)", while the single unit below shows as "Un".
    EXPECT_EQ(t->FieldByName("Unidade").AsString(), QStringLiteral("Cx(12)"));
    ASSERT_TRUE(t->Locate("CdProduto;qtEmbalagem", QVariantList{1001, 1}));
    EXPECT_EQ(t->FieldByName("Unidade").AsString(), QStringLiteral("Un"));
    QStringList titulos;
    for (int c = 0; c < w->DbgProdutos->model()->columnCount(); ++c)
        titulos << w->DbgProdutos->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{"Cód.Prod", "Produto", "Picking", "Embalagem", "Solicitada", "Unid", "Atendida", "Corte"}));
    const auto alinhamento = [w](int c) {
        return w->DbgProdutos->model()->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
    };
    // Columns 4, 5 and 1 are Solicitada, Unid and Produto in the title list above.
    EXPECT_TRUE(alinhamento(4) & Qt::AlignRight);   // Solicitada
    EXPECT_TRUE(alinhamento(5) & Qt::AlignHCenter); // Unid
    EXPECT_TRUE(alinhamento(1) & Qt::AlignLeft);    // Produto

    // a title click sorts the tab's rows by that column
    Q_EMIT w->DbgProdutos->horizontalHeader()->sectionClicked(7);
    for (int l = 1; l < t->RecordCount(); ++l)
        EXPECT_LE(t->CampoNaLinha(l - 1, "Corte").AsLargeInt(), t->CampoNaLinha(l, "Corte").AsLargeInt());
}

TEST_F(TFrmMonitorExpedicaoTest, RefreshRunsOnlyWhileTheTotalsAreShown)
{
    PrepararBanco();
    TFrmMonitorExpedicao* w = CriarMonitor();
    // opened: the first refresh comes from the timer
    EXPECT_TRUE(w->Timer1->isActive());
    // The timer runs every 30000 ms, so the tests call Timer1Timer directly instead of waiting.
    EXPECT_EQ(w->Timer1->interval(), 30000);
    // Totals are not loaded at opening; the first timer tick loads them.
    EXPECT_FALSE(w->CdsMonitor->Active());
    EXPECT_EQ(w->vgAtalhos(), TAtalhos(aPesquisar));

    // A direct tick loads the totals and the orders: demand 11 and 11 order rows.
    w->Timer1Timer();
    EXPECT_TRUE(w->CdsMonitor->Active());
    EXPECT_EQ(w->LblDemanda->text(), QStringLiteral("11"));
    EXPECT_EQ(w->CdsSaidas->RecordCount(), 11);
    EXPECT_TRUE(w->Timer1->isActive());

    // every filter change stops the refresh until the next Pesquisar
    const QList<std::function<void()>> mudancas = {
        [w] { w->EdtDtInicio->setText(QStringLiteral("30/01/2024")); },
        [w] { w->EdtDtFinal->setText(QStringLiteral("31/01/2024")); },
        [w] { w->EdtCdCargaIni->setText(QStringLiteral("701")); },
        [w] { w->EdtCdCargafin->setText(QStringLiteral("709")); },
        [w] { w->EdtCdRotaIni->setText(QStringLiteral("3")); },
        [w] { w->EdtCdRotaFin->setText(QStringLiteral("5")); },
        [w] { w->EdtCdCliente->setText(QStringLiteral("10")); },
        [w] { w->CbUnidade->setCurrentIndex(1); },
    };
    // Each iteration first searches, which restarts the timer and fills the datasets. It then sets
    // a client name so that the name's clearing can be seen, and applies one change. Changes are
    // never undone, so they pile up.
    for (int i = 0; i < mudancas.size(); ++i) {
        w->Pesquisar();
        w->LblCliente->setText(QStringLiteral("FARMÁCIA SÃO JOÃO"));
        ASSERT_TRUE(w->Timer1->isActive()) << i;
        mudancas[i]();
        EXPECT_FALSE(w->Timer1->isActive()) << i;
        EXPECT_FALSE(w->CdsMonitor->Active()) << i;
        EXPECT_FALSE(w->CdsSaidas->Active()) << i;
        EXPECT_TRUE(w->LblCliente->text().isEmpty()) << i;
    }
    // F5 reads the new filters: client 10, routes 3 to 5, loads 701 to 709, the 30th and 31st
    w->Pesquisar();
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_EQ(w->LblDemanda->text(), QStringLiteral("3")); // 5001, 5006 and 5012
    EXPECT_EQ(w->CdsSaidas->RecordCount(), 3);
    // Every request for the wait window was matched by a release.
    EXPECT_EQ(TfrmAguarde::Pedidos(), 0);
}

TEST_F(TFrmMonitorExpedicaoTest, LimparKeepsTheRouteRange)
{
    PrepararBanco();
    TFrmMonitorExpedicao* w = CriarMonitor();
    w->EdtDtInicio->setText(QStringLiteral("30/01/2024"));
    w->EdtDtFinal->setText(QStringLiteral("31/01/2024"));
    w->EdtCdCargaIni->setText(QStringLiteral("1"));
    w->EdtCdCargafin->setText(QStringLiteral("0"));
    w->EdtCdRotaIni->setText(QStringLiteral("3"));
    w->EdtCdRotaFin->setText(QStringLiteral("5"));
    w->EdtCdCliente->setText(QStringLiteral("12"));
    // Leaving the code field looks the client up and holds its object, checked below.
    w->EdtCdClienteExit();
    w->Pesquisar();
    ASSERT_EQ(w->LblDemanda->text(), QStringLiteral("1"));
    ASSERT_NE(w->ObjCliente(), nullptr);

    w->Limpar();
    EXPECT_EQ(w->EdtCdRotaIni->text(), QStringLiteral("3"));
    EXPECT_EQ(w->EdtCdRotaFin->text(), QStringLiteral("5"));
    for (QLineEdit* e : {w->EdtCdCargaIni, w->EdtCdCargafin, w->EdtCdCliente})
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
    // The input mask shows an empty date as blanks around the slashes.
    EXPECT_EQ(w->EdtDtInicio->displayText(), QStringLiteral("  /  /    "));
    EXPECT_EQ(w->EdtDtFinal->displayText(), QStringLiteral("  /  /    "));
    EXPECT_EQ(w->ObjCliente(), nullptr);
    EXPECT_FALSE(w->Timer1->isActive());
    for (QLabel* l : {w->LblDemanda, w->LblCancelado, w->LblPendente, w->LblEmExpedicao, w->LblExpedido, w->LblSku, w->LblCliente})
        EXPECT_TRUE(l->text().isEmpty()) << l->objectName().toStdString();
    for (QLabel* l : {w->LblCancPerc, w->LblPendPerc, w->LblEmExpPerc, w->LblExpPerc})
        EXPECT_EQ(l->text(), QStringLiteral("%"));

    // empty dates are today: routes 3 to 5 only (client 13 is on route 7)
    w->Pesquisar();
    EXPECT_EQ(w->LblDemanda->text(), QStringLiteral("9"));
    for (int l = 0; l < w->CdsSaidas->RecordCount(); ++l)
        EXPECT_NE(w->CdsSaidas->CampoNaLinha(l, "CdCliente").AsInteger(), 13);
}

TEST_F(TFrmMonitorExpedicaoTest, ClientLookupPutsTheChosenCodeAndName)
{
    PrepararBanco();
    TFrmMonitorExpedicao* w = CriarMonitor();
    // Registers a reply for the next modal window. The reply casts it to the lookup, searches the
    // text, picks the given row and confirms. The cast on a reference throws std::bad_cast if a
    // different window opens.
    auto escolher = [this](const QString& texto, int linha) {
        Responder([texto, linha](QWidget& j) {
            auto& p = dynamic_cast<TfrmClientePesquisar&>(j);
            p.edtPesquisar->setText(texto);
            p.ExecutarPesquisa();
            p.dbgPesquisar->setCurrentIndex(p.dbgPesquisar->model()->index(linha, 0));
            p.SelecionarRegistro();
            return p.result();
        });
    };
    escolher(QStringLiteral("DROGARIA"), 1); // 11 DROGARIA CENTRAL, 13 DROGARIA LITORAL
    w->btnPesquisarClick();
    EXPECT_EQ(w->EdtCdCliente->text(), QStringLiteral("13"));
    EXPECT_EQ(w->LblCliente->text(), QStringLiteral("DROGARIA LITORAL"));
    // Kept to check that a client object is held after a lookup.
    const TCliente* primeiro = w->ObjCliente();
    ASSERT_NE(primeiro, nullptr);

    escolher(QStringLiteral("FARMA BEM"), 0);
    w->btnPesquisarClick();
    EXPECT_EQ(w->EdtCdCliente->text(), QStringLiteral("12"));
    EXPECT_EQ(w->LblCliente->text(), QStringLiteral("FARMA BEM CENTRO"));

    // cancelling the lookup changes nothing
    Responder([](QWidget&) { return 0; });
    w->btnPesquisarClick();
    EXPECT_EQ(w->EdtCdCliente->text(), QStringLiteral("12"));
    EXPECT_EQ(w->LblCliente->text(), QStringLiteral("FARMA BEM CENTRO"));

    // an unknown code leaves the name blank and raises the client's message
    w->EdtCdCliente->setText(QStringLiteral("999"));
    // Called directly, the exit handler throws the client's message as an EVexaErro rather than
    // showing it in a box.
    EXPECT_EQ(Erro([w] { w->EdtCdClienteExit(); }), QStringLiteral("Código do Cliente não encontrado!"));
    EXPECT_TRUE(w->LblCliente->text().isEmpty());
}

TEST_F(TFrmMonitorExpedicaoTest, QueryErrorIsRaisedWithTheWindowPrefixAndClosesTheWaitWindow)
{
    PrepararBanco();
    TFrmMonitorExpedicao* w = CriarMonitor();
    w->EdtDtInicio->setText(QStringLiteral("31/02/2024"));
    // The invalid date fails inside the search. The error comes back with the window's prefix.
    EXPECT_EQ(Erro([w] { w->Pesquisar(); }),
              QStringLiteral("[TFrmMonitorExpedicao] Ocorre um erro: '31/02/2024' não é uma data válida"));
    // The wait window was released even though the search threw.
    EXPECT_EQ(TfrmAguarde::Pedidos(), 0);
    EXPECT_FALSE(w->CdsMonitor->Active());
    EXPECT_EQ(LinhasLog(QStringLiteral("[TFrmMonitorExpedicao] Ocorre um erro")), 1);
}

TEST_F(TFrmMonitorExpedicaoTest, ExportsATabOnlyWhenItHasRows)
{
    PrepararBanco();
    TFrmMonitorExpedicao* w = CriarMonitor();
    QStringList pedidos;
    const QString arquivo = Pasta() + QStringLiteral("cargas.xls");
    TDialogoArquivo::DefinirManipulador([&](const TOpcoesDialogoArquivo& o) {
        pedidos << o.Titulo;
        return arquivo;
    });
    // The totals were never loaded, so no dialog is asked for.
    w->ExportarAba(TFrmMonitorExpedicao::TabCarga); // never loaded
    EXPECT_TRUE(pedidos.isEmpty());
    w->SelecionarAba(TFrmMonitorExpedicao::TabCarga);
    // Selecting the tab loads it: 7 loads in the test data.
    ASSERT_EQ(w->CdsCargas->RecordCount(), 7);
    w->BtnExportarAba[TFrmMonitorExpedicao::TabCarga]->click();
    TDialogoArquivo::DefinirManipulador({});
    EXPECT_EQ(pedidos, QStringList{QStringLiteral("Exportar Consulta")});
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The first two bytes are skipped and the rest is read as UTF-16 text in the host's byte
    // order.
    const QString texto = QString::fromUtf16(reinterpret_cast<const char16_t*>(f.readAll().constData() + 2));
    EXPECT_TRUE(texto.contains(QStringLiteral("Motorista")));
    EXPECT_TRUE(texto.contains(QStringLiteral("RVX-4A21")));
    // The status column is hidden in the grid and must not reach the file either.
    EXPECT_FALSE(texto.contains(QStringLiteral("CdCargaStatus"))); // hidden columns stay out
}

// The database drops the monitor's sessions and refuses new ones for a while: every timed
// refresh fails with one line in the log and no box, the figures stay, the timer goes on,
// and the first refresh after the database is back shows the new figures.
TEST_F(TFrmMonitorExpedicaoTest, SurvivesTheDatabaseGoingAwayAndComingBack)
{
    PrepararBanco();
    TFrmMonitorExpedicao* w = CriarMonitor();
    w->Pesquisar();
    ASSERT_EQ(w->LblDemanda->text(), QStringLiteral("11"));
    const QString expedido = w->LblExpPerc->text();
    const int saidas = w->CdsSaidas->RecordCount();

    // Refuses new sessions to the database, so a reconnect cannot succeed.
    ExecutarNoServidor(QStringLiteral("postgres"),
                       QStringLiteral("alter database %1 with allow_connections false").arg(NomeBanco));
    // Ends the sessions already open, including the monitor's, so the next statement fails.
    ExecutarNoServidor(QStringLiteral("postgres"),
                       QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity where datname = '%1'")
                           .arg(NomeBanco));
    const QString erro = QStringLiteral("[TFrmMonitorExpedicao] Ocorre um erro");
    for (int intervalo = 1; intervalo <= 3; ++intervalo) {
        w->Timer1Timer();
        EXPECT_EQ(LinhasLog(erro), intervalo);
        // The count of "ERROR" lines equals the count of refreshes, so each failed refresh writes
        // only its one line.
        EXPECT_EQ(LinhasLog(QStringLiteral("ERROR")), intervalo);
        EXPECT_EQ(w->LblDemanda->text(), QStringLiteral("11"));
        EXPECT_EQ(w->LblExpPerc->text(), expedido);
        EXPECT_EQ(w->CdsSaidas->RecordCount(), saidas);
        EXPECT_TRUE(w->Timer1->isActive());
        // No wait window stays requested after a failure.
        EXPECT_EQ(TfrmAguarde::Pedidos(), 0);
    }
    EXPECT_TRUE(Caixas.isEmpty());

    ExecutarNoServidor(QStringLiteral("postgres"),
                       QStringLiteral("alter database %1 with allow_connections true").arg(NomeBanco));
    ExecutarNoServidor(NomeBanco, QStringLiteral("insert into tbSaida (cdSaida, dtSaida, cdSaidaTipo, cdSaidaStatus, "
                                                 "cdCliente) values (5020, '2024-01-31', 1, 5, 12)"));
    // With new sessions allowed again, this tick connects anew. Order 5020 has status 5, a shipped
    // order, so demand goes 11→12 and shipped goes 3→4.
    w->Timer1Timer();
    EXPECT_EQ(LinhasLog(erro), 3);
    EXPECT_EQ(w->LblDemanda->text(), QStringLiteral("12"));
    EXPECT_EQ(w->LblExpedido->text(), QStringLiteral("4"));
    EXPECT_EQ(w->CdsSaidas->RecordCount(), saidas + 1);
    EXPECT_TRUE(w->Timer1->isActive());
}

// A timed refresh whose totals are read but whose orders' statement fails (their status table
// locked by maintenance until the refresh's deadline) keeps every figure as it was, tiles and
// orders alike, with its one line in the log and no box; the next one brings both. A period
// without orders shows no box on a timed refresh either: the tiles show the zeros.
TEST_F(TFrmMonitorExpedicaoTest, AFailedTimedRefreshKeepsTheTilesAndTheOrdersSilently)
{
    PrepararBanco();
    TFrmMonitorExpedicao* w = CriarMonitor();
    w->Pesquisar();
    ASSERT_EQ(w->LblDemanda->text(), QStringLiteral("11"));
    const int saidas = w->CdsSaidas->RecordCount();
    ASSERT_GT(saidas, 0);
    ExecutarNoServidor(NomeBanco, QStringLiteral("insert into tbSaida (cdSaida, dtSaida, cdSaidaTipo, cdSaidaStatus, "
                                                 "cdCliente) values (5020, '2024-01-31', 1, 5, 12)"));
    const QString erro = QStringLiteral("[TFrmMonitorExpedicao] Ocorre um erro");
    {
        // A separate session, independent of the monitor's. The lock is taken inside an open
        // transaction and lasts until that transaction ends.
        TSessaoTeste manutencao(NomeBanco);
        manutencao.Executar(QStringLiteral("begin; lock table tbSaidaTipo in access exclusive mode"));
        // The totals can still be read; the orders' statement waits on the locked status table
        // until the refresh gives up.
        w->Timer1Timer();
        EXPECT_EQ(LinhasLog(erro), 1);
        EXPECT_EQ(LinhasLog(QStringLiteral("ERROR")), 1);
        // The new totals, 12, were read but are not shown. Tiles and orders are applied together
        // or not at all.
        EXPECT_EQ(w->LblDemanda->text(), QStringLiteral("11")) << "new totals over the old orders";
        EXPECT_EQ(w->CdsSaidas->RecordCount(), saidas);
        EXPECT_TRUE(w->CdsSaidas->Active());
        EXPECT_TRUE(w->Timer1->isActive());
        EXPECT_TRUE(Caixas.isEmpty());
    }
    // Outside the block the lock is gone; this tick brings both the new total and the new order.
    w->Timer1Timer();
    EXPECT_EQ(LinhasLog(erro), 1);
    EXPECT_EQ(w->LblDemanda->text(), QStringLiteral("12"));
    EXPECT_EQ(w->CdsSaidas->RecordCount(), saidas + 1);

    // Dates with no orders, read directly by the tick. The tiles must show zeros, with no box and
    // no error line.
    w->EdtDtInicio->setText(QStringLiteral("01/01/2020"));
    w->EdtDtFinal->setText(QStringLiteral("02/01/2020"));
    w->Timer1Timer();
    EXPECT_TRUE(Caixas.isEmpty()) << "a box every 30 seconds";
    EXPECT_EQ(w->LblDemanda->text(), QStringLiteral("0"));
    EXPECT_EQ(w->CdsSaidas->RecordCount(), 0);
    EXPECT_EQ(LinhasLog(erro), 1);
}

// A supervisor types in another window of the main window while the monitor refreshes on
// its timer: no wait window comes up (it would disable every window and take the focus), the
// other window stays active with its focus, and the figures are refreshed all the same. A
// refresh the user asks for (F5) still shows it.
TEST_F(TFrmMonitorExpedicaoTest, TimedRefreshShowsNoWaitWindowAndLeavesTheFocusWhereItIs)
{
    PrepararBanco();
    auto* principal = new TfrmPrincipal(nullptr);
    principal->DefinirLoginAoMostrar(false);
    principal->show();
    QApplication::setActiveWindow(principal);
    // The menu entry opens the monitor inside the main window and sets the class's static pointer,
    // read next.
    principal->ItemMenu(QStringLiteral("TFrmMonitorExpedicao"))->trigger();
    TFrmMonitorExpedicao* w = TFrmMonitorExpedicao::FrmMonitorExpedicao;
    ASSERT_NE(w, nullptr);
    {
        // Scoped so that it counts only the wait windows of this explicit search.
        TObservadorAguarde pedida;
        w->Pesquisar();
        EXPECT_GT(pedida.Aparicoes(), 0);
    }
    ASSERT_EQ(w->LblDemanda->text(), QStringLiteral("11"));
    // Once the wait window closes, the main window must be active again before focus can be
    // checked.
    ASSERT_TRUE(QTest::qWaitForWindowActive(principal)); // given back by the wait window

    auto* trabalho = new QWidget;
    auto* campo = new QLineEdit(trabalho);
    // A second subwindow with a text field stands in for the other work the supervisor is typing
    // in.
    QMdiSubWindow* outra = principal->AreaMdi()->addSubWindow(trabalho);
    outra->show();
    principal->AreaMdi()->setActiveSubWindow(outra);
    campo->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), campo);

    TObservadorAguarde automatica;
    for (int tique = 1; tique <= 2; ++tique) {
        SCOPED_TRACE(tique);
        // Each tick adds one order (5021, then 5022), so demand 12 and then 13 proves the refresh
        // really ran.
        ExecutarNoServidor(NomeBanco, QStringLiteral("insert into tbSaida (cdSaida, dtSaida, cdSaidaTipo, cdSaidaStatus, "
                                                     "cdCliente) values (%1, '2024-01-31', 1, 5, 12)")
                                          .arg(5020 + tique));
        w->Timer1Timer();
        QCoreApplication::processEvents();
        EXPECT_EQ(w->LblDemanda->text(), QString::number(11 + tique));
        EXPECT_EQ(automatica.Aparicoes(), 0);
        EXPECT_EQ(TfrmAguarde::Pedidos(), 0);
        // A wait window would disable the main window; it must stay enabled with the same
        // subwindow and field holding the focus.
        EXPECT_TRUE(principal->isEnabled());
        EXPECT_EQ(QApplication::activeWindow(), principal);
        EXPECT_EQ(principal->AreaMdi()->activeSubWindow(), outra);
        EXPECT_EQ(QApplication::focusWidget(), campo);
    }
}

// The spreadsheet is written under the wait window; the save dialog before it and the notice
// after it are not.
TEST_F(TFrmMonitorExpedicaoTest, ExportsWriteTheirFileUnderTheWaitWindow)
{
    PrepararBanco();
    TFrmMonitorExpedicao* w = CriarMonitor();
    w->Pesquisar();
    w->SelecionarAba(TFrmMonitorExpedicao::TabCarga);
    // The same checks run for a tab export and for the toolbar's totals export.
    const struct {
        const char* caso;
        std::function<void()> exportar;
    } casos[] = {
        {"aba Cargas", [w] { w->BtnExportarAba[TFrmMonitorExpedicao::TabCarga]->click(); }},
        {"totais (barra de ferramentas)", [w] { w->Exportar(); }},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString arquivo = Pasta() + QStringLiteral("exportacao%1.xls").arg(++n);
        // Starts true, so the test also fails if the dialog handler is never called.
        bool dialogoSobAguarde = true;
        TDialogoArquivo::DefinirManipulador([&](const TOpcoesDialogoArquivo&) {
            dialogoSobAguarde = TfrmAguarde::Atual() != nullptr;
            return arquivo;
        });
        QList<bool> arquivoAoAparecer;
        // Runs each time a wait window appears and records whether the file exists at that moment.
        // Exactly one appearance, with no file yet, is expected.
        TObservadorAguarde aguarde([&] { arquivoAoAparecer << QFile::exists(arquivo); });
        // Cleared so that only this export's notice is counted.
        Caixas.clear();
        c.exportar();
        TDialogoArquivo::DefinirManipulador({});
        EXPECT_FALSE(dialogoSobAguarde);
        EXPECT_EQ(arquivoAoAparecer, QList<bool>{false}) << "the wait window comes up before the file is written";
        EXPECT_TRUE(QFile::exists(arquivo));
        EXPECT_EQ(TfrmAguarde::Pedidos(), 0);
        ASSERT_EQ(Caixas.size(), 1);
        EXPECT_EQ(Caixas[0].Texto, QStringLiteral("Exportação realizada com sucesso!"));
    }
}

TEST_F(TFrmMonitorExpedicaoTest, MissingPickingMaskFailsTheOpening)
{
    PrepararBanco();
    // Without the picking mask parameter, opening the monitor must throw an EVexaErro.
    ExecutarNoServidor(NomeBanco, QStringLiteral("delete from tbParametro where nmParametro = 'endMascaraPicking'"));
    EXPECT_FALSE(Erro([this] { CriarMonitor(); }).isEmpty());
    // A failed opening leaves no registered instance.
    EXPECT_EQ(TFrmMonitorExpedicao::FrmMonitorExpedicao, nullptr);
}

TEST_F(TFrmMonitorExpedicaoTest, TheMenuEntryOpensTheMonitorOnce)
{
    PrepararBanco();
    auto* principal = new TfrmPrincipal(nullptr);
    principal->DefinirLoginAoMostrar(false);
    principal->show();
    QAction* item = principal->ItemMenu(QStringLiteral("TFrmMonitorExpedicao"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_EQ(item->text(), QStringLiteral("Monitor da Expedição"));
    EXPECT_TRUE(principal->mnExpedicao->actions().contains(item));
    item->trigger();
    auto* aberta = TFrmMonitorExpedicao::FrmMonitorExpedicao;
    ASSERT_NE(aberta, nullptr);
    // A second trigger must reuse the open monitor, not make another.
    item->trigger();
    EXPECT_EQ(TFrmMonitorExpedicao::FrmMonitorExpedicao, aberta);
    EXPECT_EQ(principal->findChildren<TFrmMonitorExpedicao*>().size(), 1);
    EXPECT_EQ(principal->AreaMdi()->subWindowList().size(), 1);

    // closing frees it (and the client it held) and the next request opens a new one
    QPointer<TFrmMonitorExpedicao> fechada(aberta);
    aberta->EdtCdCliente->setText(QStringLiteral("10"));
    aberta->EdtCdClienteExit();
    aberta->Fechar();
    // Fechar leaves deletion to the event loop. Processing deferred deletes here frees the window
    // before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fechada.isNull());
    EXPECT_EQ(TFrmMonitorExpedicao::FrmMonitorExpedicao, nullptr);
    // With the static pointer cleared, the entry opens a fresh monitor.
    item->trigger();
    EXPECT_NE(TFrmMonitorExpedicao::FrmMonitorExpedicao, nullptr);
}

TEST_F(TFrmMonitorExpedicaoTest, LeavingTheClientCodeShowsTheName)
{
    PrepararBanco();
    TFrmMonitorExpedicao* w = CriarMonitor();
    w->show();
    QApplication::setActiveWindow(w);
    w->EdtCdCliente->setFocus();
    w->EdtCdCliente->setText(QStringLiteral("11"));
    // Editing the code only blanks the name; the lookup waits for focus to leave.
    EXPECT_TRUE(w->LblCliente->text().isEmpty()); // typing only blanks it
    w->EdtCdRotaIni->setFocus();
    EXPECT_EQ(w->LblCliente->text(), QStringLiteral("DROGARIA CENTRAL"));

    // an unknown code: the client's message in a box, the name blank
    w->EdtCdCliente->setFocus();
    w->EdtCdCliente->setText(QStringLiteral("404"));
    // Reached through a focus change, an unknown code shows its message in a box instead of
    // throwing as in the direct call of the lookup test.
    w->EdtCdRotaIni->setFocus();
    EXPECT_TRUE(w->LblCliente->text().isEmpty());
    ASSERT_EQ(Caixas.size(), 1);
    EXPECT_EQ(Caixas[0].Texto, QStringLiteral("Código do Cliente não encontrado!"));
}

// The timer's refresh leaves the orders' columns as they were (measured by the last search, or
// widened by the user); the user's search measures them again.
TEST_F(TFrmMonitorExpedicaoTest, TimedRefreshKeepsTheOrdersColumnsAndASearchMeasuresThemAgain)
{
    PrepararBanco();
    TFrmMonitorExpedicao* w = CriarMonitor();
    w->resize(1400, 700);
    w->show();
    w->Pesquisar();
    QHeaderView* titulos = w->dbgSaidas->horizontalHeader();
    int rota = -1;
    // Finds the column titled "Rota"; the last matching column wins if there were several.
    for (int c = 0; c < w->dbgSaidas->model()->columnCount(); ++c)
        if (w->dbgSaidas->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Rota"))
            rota = c;
    ASSERT_GE(rota, 0);
    const int medida = titulos->sectionSize(rota);
    // Widened by 150 as a user would drag it, so that a remeasure would show.
    titulos->resizeSection(rota, medida + 150);
    QList<int> antes;
    for (int c = 0; c < titulos->count(); ++c)
        antes << titulos->sectionSize(c);

    // The timer's refresh reloads the 11 orders but must leave every width, including the widened
    // one, as it was.
    w->Timer1Timer();
    QCoreApplication::processEvents();
    ASSERT_EQ(w->CdsSaidas->RecordCount(), 11);
    QList<int> depois;
    for (int c = 0; c < titulos->count(); ++c)
        depois << titulos->sectionSize(c);
    EXPECT_EQ(depois, antes);

    // An explicit search measures the columns again, so "Rota" returns to the measured width.
    w->Pesquisar();
    EXPECT_EQ(titulos->sectionSize(rota), medida);
}
