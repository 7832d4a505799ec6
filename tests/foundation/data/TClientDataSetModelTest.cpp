/*
 * Checks that TClientDataSetModel shows a TClientDataSet as a Qt table: a packet is loaded, a
 * model is built over the table, and headers, cells and roles are read through the usual
 * QAbstractItemModel calls. Changes made on the table (visibility, labels, index, filter, editing,
 * closing, destruction) must reach the model. Sort requests from the model or a QTableView must
 * reach the table. QAbstractItemModelTester runs in fatal mode, so any inconsistent signal or
 * count aborts the test.
 */
#include "foundation/data/TClientDataSetModel.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QSignalSpy>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

// Id is declared invisible and the other fields carry labels and formats; row 2 has NULL in Qtd
// and Dt, which gives empty cells and a null-first sort key.
DataPacket Pacote()
{
    DataPacket::Construtor b({{"Id", TTipoCampo::ftInteger, 0, "", "", false},
                              {"Nome", TTipoCampo::ftString, 20, "Cliente", "", true},
                              {"Qtd", TTipoCampo::ftInteger, 0, "Quantidade", "#,##0", true},
                              {"Pct", TTipoCampo::ftFloat, 0, "", "0.00%", true},
                              {"Dt", TTipoCampo::ftDateTime, 0, "Data", "dd/mm/yyyy hh:nn", true}});
    // 1500 under "#,##0" is expected as "1.500", and 12.345 under "0.00%" as "12,35%": rounded,
    // with no scaling by 100.
    b.AdicionarLinha({1, "Beta", 1500, 12.345, QDateTime(QDate(2024, 1, 5), QTime(9, 7))});
    b.AdicionarLinha({2, "Alfa", QVariant(), 100.0, QVariant()});
    b.AdicionarLinha({3, "Gama", 7, 0.5, QDateTime(QDate(2024, 2, 1), QTime(0, 0))});
    return b.Concluir();
}

// DisplayRole text, the formatted value that the cell checks compare.
QString Celula(const QAbstractItemModel& m, int l, int c) { return m.data(m.index(l, c)).toString(); }

TEST(TClientDataSetModelTest, ShowsVisibleFieldsWithLabelsAndFormattedCells)
{
    TClientDataSet t;
    t.Data(Pacote());
    TClientDataSetModel m(&t);
    QAbstractItemModelTester verificador(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);

    // Model columns are the visible fields only, so Nome is column 0; Pct has an empty label and
    // its header falls back to the field name.
    ASSERT_EQ(m.columnCount(), 4); // "Id" is hidden
    ASSERT_EQ(m.rowCount(), 3);
    const QStringList titulos{"Cliente", "Quantidade", "Pct", "Data"};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(m.headerData(c, Qt::Horizontal).toString(), titulos[c]);
    EXPECT_EQ(Celula(m, 0, 0), "Beta");
    EXPECT_EQ(Celula(m, 0, 1), "1.500");
    EXPECT_EQ(Celula(m, 0, 2), "12,35%");
    EXPECT_EQ(Celula(m, 0, 3), "05/01/2024 09:07");
    EXPECT_EQ(Celula(m, 1, 1), ""); // NULL
    EXPECT_EQ(Celula(m, 1, 3), "");
    // EditRole gives the raw typed value rather than the formatted text.
    EXPECT_EQ(m.data(m.index(0, 1), Qt::EditRole), QVariant(1500));
    EXPECT_TRUE(m.data(m.index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    EXPECT_TRUE(m.data(m.index(0, 0), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignLeft);
    EXPECT_EQ(m.NomeCampo(1), "Qtd");
    // The name is matched without regard to case; a hidden field has no column and gives -1.
    EXPECT_EQ(m.ColunaDoCampo("dt"), 3);
    EXPECT_EQ(m.ColunaDoCampo("Id"), -1);

    // The model follows field changes without being rebuilt: with Id visible again, Pct becomes
    // column 3.
    t.FieldByName("Id").SetVisible(true);
    t.FieldByName("Pct").SetDisplayLabel("Percentual");
    EXPECT_EQ(m.columnCount(), 5);
    EXPECT_EQ(m.headerData(3, Qt::Horizontal).toString(), "Percentual");
}

TEST(TClientDataSetModelTest, StylingFunctionColoursCellsByTheirRow)
{
    TClientDataSet t;
    t.Data(Pacote());
    TClientDataSetModel m(&t);
    // With no styling function set, the style roles return an invalid QVariant.
    EXPECT_FALSE(m.data(m.index(0, 0), Qt::BackgroundRole).isValid());
    QSignalSpy mudou(&m, &QAbstractItemModel::dataChanged);
    // Frente feeds ForegroundRole, Fundo feeds BackgroundRole and Fonte feeds FontRole; a member
    // left unset leaves that role invalid.
    m.DefinirEstilizador([&t](int linha, const QString& campo) {
        TEstiloCelula e;
        if (campo == "Qtd")
            e.Frente = t.CampoNaLinha(linha, "Qtd").AsInteger() >= 1000 ? QColor(Qt::green) : QColor(Qt::red);
        if (t.CampoNaLinha(linha, "Nome").AsString() == "Alfa") {
            e.Fundo = QColor(Qt::yellow);
            QFont f;
            f.setBold(true);
            e.Fonte = f;
        }
        return e;
    });
    // Setting the function emits one dataChanged so views repaint.
    EXPECT_EQ(mudou.count(), 1);
    // Row 0 is Beta with Qtd 1500, which is at least 1000, so it is green; row 2 is Gama with 7,
    // so it is red.
    EXPECT_EQ(m.data(m.index(0, 1), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::green));
    EXPECT_EQ(m.data(m.index(2, 1), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_FALSE(m.data(m.index(0, 0), Qt::ForegroundRole).isValid());
    EXPECT_EQ(m.data(m.index(1, 0), Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::yellow));
    EXPECT_TRUE(m.data(m.index(1, 2), Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(m.data(m.index(0, 2), Qt::FontRole).isValid());

    // the rows move: the colours follow them, not the old positions
    t.SetIndexFieldNames("Nome");
    // After sorting by Nome, Alfa is row 0, and the function is asked again with the new row
    // number.
    EXPECT_EQ(m.data(m.index(0, 0), Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::yellow));
    EXPECT_FALSE(m.data(m.index(1, 0), Qt::BackgroundRole).isValid());
}

TEST(TClientDataSetModelTest, FollowsSortingFilteringAndEditing)
{
    TClientDataSet t;
    t.Data(Pacote());
    TClientDataSetModel m(&t);
    QAbstractItemModelTester verificador(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QTableView grade;
    grade.setModel(&m);
    grade.setSortingEnabled(true);

    // Sorting model column 0 sets the table index to that column's field name.
    m.sort(0);
    EXPECT_EQ(t.IndexFieldNames(), "Nome");
    EXPECT_EQ(Celula(m, 0, 0), "Alfa");
    grade.sortByColumn(1, Qt::AscendingOrder);
    EXPECT_EQ(t.IndexFieldNames(), "Qtd");
    // Qtd ascending gives Alfa (NULL), then Gama (7), then Beta (1500).
    EXPECT_EQ(Celula(m, 0, 0), "Alfa"); // NULL first
    EXPECT_EQ(Celula(m, 2, 0), "Beta");

    // Only Beta passes, because 7 fails and NULL matches no comparison.
    t.SetFilter("Qtd > 10");
    t.SetFiltered(true);
    EXPECT_EQ(m.rowCount(), 1);

    t.SetFiltered(false);
    QSignalSpy mudou(&m, &QAbstractItemModel::dataChanged);
    // With the index cleared, RecNo 3 is Gama in loading order, which is model row 2.
    t.SetIndexFieldNames("");
    t.SetRecNo(3);
    t.Edit();
    t.FieldByName("Nome").SetAsString("Delta");
    t.Post();
    ASSERT_EQ(mudou.count(), 1);
    EXPECT_EQ(mudou.at(0).at(0).value<QModelIndex>().row(), 2);
    EXPECT_EQ(Celula(m, 2, 0), "Delta");

    t.Append();
    t.FieldByName("Nome").SetAsString("Epsilon");
    t.Post();
    EXPECT_EQ(m.rowCount(), 4);
    t.Delete();
    t.Delete();
    EXPECT_EQ(m.rowCount(), 2);

    // While controls are disabled the model hears nothing; the later reset brings the row count
    // down.
    t.DisableControls();
    t.EmptyDataSet();
    EXPECT_EQ(m.rowCount(), 2); // told later, and reading stale rows is harmless
    EXPECT_EQ(Celula(m, 1, 0), "");
    t.EnableControls();
    EXPECT_EQ(m.rowCount(), 0);

    t.Data(Pacote());
    EXPECT_EQ(m.rowCount(), 3);
    // Closing the table empties both the rows and the columns.
    t.Close();
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(m.columnCount(), 0);
}

TEST(TClientDataSetModelTest, OutlivesItsTable)
{
    // The model holds the table by pointer and must cope with the table being destroyed: no rows,
    // invalid data, and sort does nothing.
    auto t = std::make_unique<TClientDataSet>();
    t->Data(Pacote());
    TClientDataSetModel m(t.get());
    EXPECT_EQ(m.rowCount(), 3);
    t.reset();
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_FALSE(m.data(m.index(0, 0)).isValid());
    m.sort(0);
}

} // namespace
