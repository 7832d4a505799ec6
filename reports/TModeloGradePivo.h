#pragma once
// Table model of the pivot grid: the column-header rows, then one row per visible row item;
// the row-header columns, then one column per visible column item. Header cells are ordinary
// cells (the view spans them); colours, fonts and alignment follow the report style.
#include "reports/TLayoutPivo.h"

#include <QAbstractTableModel>
#include <QHash>

class TModeloGradePivo : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void DefinirLayout(const TLayoutPivo* layout);
    int rowCount(const QModelIndex& = {}) const override;
    int columnCount(const QModelIndex& = {}) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;
    // The header cell at a model position (its top-left corner or inside its span); null if none.
    const TCelulaCabecalhoPivo* Cabecalho(int linha, int coluna, bool* deLinha = nullptr) const;

private:
    const TLayoutPivo* FLayout = nullptr;
    QHash<quint64, const TCelulaCabecalhoPivo*> FLinhas, FColunas; // by every covered cell
};
