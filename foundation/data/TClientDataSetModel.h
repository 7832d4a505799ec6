#pragma once
// Shows a TClientDataSet in a QTableView: one column per visible field, titled with its
// display label, cells with the field's display text (right-aligned for numbers), colours
// and fonts from the screen's styling function, and sorting by a column through the table's
// index (always ascending). Follows every change of the table.
#include "foundation/data/TClientDataSet.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

struct TEstiloCelula {
    QColor Fundo;  // invalid: the grid's own
    QColor Frente; // invalid: the grid's own
    std::optional<QFont> Fonte;
};

class TClientDataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Row of the view and field name of the cell; reading other fields of the row:
    // Tabela()->CampoNaLinha(linha, "Campo").
    using TEstilizador = std::function<TEstiloCelula(int linha, const QString& campo)>;

    explicit TClientDataSetModel(TClientDataSet* tabela, QObject* parent = nullptr);

    TClientDataSet* Tabela() const { return FTabela; }
    void DefinirEstilizador(TEstilizador estilizador);

    // Field shown in a column (-1 outside), and column of a field (-1 when hidden or absent).
    int CampoDaColuna(int coluna) const;
    QString NomeCampo(int coluna) const;
    int ColunaDoCampo(const QString& nome) const;

    int rowCount(const QModelIndex& pai = QModelIndex()) const override;
    int columnCount(const QModelIndex& pai = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    void sort(int coluna, Qt::SortOrder ordem = Qt::AscendingOrder) override;

private:
    QPointer<TClientDataSet> FTabela;
    TEstilizador FEstilizador;
    std::vector<int> FColunas; // visible fields
    int FLinhas = 0;

    void Recarregar();
};
