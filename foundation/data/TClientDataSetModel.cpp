/*
 * Adapts a TClientDataSet to Qt's table model. Recarregar caches the visible fields as columns and
 * the view's row count whenever the table signals a reorganisation, while LinhaAlterada only
 * repaints one row. Cells are read through CampoNaLinha, so model rows are rows of the table's
 * view. Sorting a column sets the table's index, and the table's reorganisation then resets the
 * model.
 */
#include "foundation/data/TClientDataSetModel.h"

#include <QBrush>

namespace {
// Numeric types decide which cells are right-aligned.
bool Numerico(TTipoCampo t)
{
    switch (t) {
    case TTipoCampo::ftSmallint:
    case TTipoCampo::ftInteger:
    case TTipoCampo::ftLargeint:
    case TTipoCampo::ftFloat:
    case TTipoCampo::ftBCD:
        return true;
    default:
        return false;
    }
}
} // namespace

TClientDataSetModel::TClientDataSetModel(TClientDataSet* tabela, QObject* parent)
    : QAbstractTableModel(parent), FTabela(tabela)
{
    if (tabela) {
        connect(tabela, &TClientDataSet::DadosReorganizados, this, &TClientDataSetModel::Recarregar);
        connect(tabela, &TClientDataSet::LinhaAlterada, this, [this](int linha) {
            // Rows outside the count cached at the last reset are ignored, so a change announced
            // before the model resets never names an index the view does not have.
            if (linha >= 0 && linha < FLinhas && !FColunas.empty())
                Q_EMIT dataChanged(index(linha, 0), index(linha, static_cast<int>(FColunas.size()) - 1));
        });
        connect(tabela, &QObject::destroyed, this, &TClientDataSetModel::Recarregar);
    }
    // With a null or inactive table, the model starts with no rows and no columns.
    Recarregar();
}

void TClientDataSetModel::DefinirEstilizador(TEstilizador estilizador)
{
    FEstilizador = std::move(estilizador);
    // Every cell is marked changed so that views ask again for colours and fonts; this is skipped
    // on an empty model, where index(-1, ...) would be invalid.
    if (FLinhas > 0 && !FColunas.empty())
        Q_EMIT dataChanged(index(0, 0), index(FLinhas - 1, static_cast<int>(FColunas.size()) - 1));
}

// Hidden fields get no column: fields A (visible), B (hidden) and C (visible) give FColunas {0,
// 2}.
void TClientDataSetModel::Recarregar()
{
    beginResetModel();
    FColunas.clear();
    FLinhas = 0;
    if (FTabela && FTabela->Active()) {
        for (int c = 0; c < FTabela->FieldCount(); ++c)
            if (FTabela->Campo(c).Visivel)
                FColunas.push_back(c);
        FLinhas = FTabela->RecordCount();
    }
    endResetModel();
}

int TClientDataSetModel::CampoDaColuna(int coluna) const
{
    return coluna >= 0 && coluna < static_cast<int>(FColunas.size()) ? FColunas[static_cast<size_t>(coluna)] : -1;
}

QString TClientDataSetModel::NomeCampo(int coluna) const
{
    const int c = CampoDaColuna(coluna);
    return c < 0 || !FTabela ? QString() : FTabela->Campo(c).Nome;
}

int TClientDataSetModel::ColunaDoCampo(const QString& nome) const
{
    if (!FTabela)
        return -1;
    // IndiceCampo gives -1 for an unknown name, and FColunas never holds -1, so the loop then also
    // ends in -1.
    const int campo = FTabela->IndiceCampo(nome);
    for (size_t i = 0; i < FColunas.size(); ++i)
        if (FColunas[i] == campo)
            return static_cast<int>(i);
    return -1;
}

int TClientDataSetModel::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : FLinhas; }

int TClientDataSetModel::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : static_cast<int>(FColunas.size());
}

QVariant TClientDataSetModel::data(const QModelIndex& indice, int papel) const
{
    // The row is checked against the cached count, not the table's current RecordCount, so a read
    // between a table change and the reset stays within what the view knows.
    if (!FTabela || !indice.isValid() || indice.row() >= FLinhas)
        return QVariant();
    const int campo = CampoDaColuna(indice.column());
    // The field is checked again because fields may change before Recarregar runs.
    if (campo < 0 || campo >= FTabela->FieldCount())
        return QVariant();
    switch (papel) {
    case Qt::DisplayRole:
        return FTabela->CampoNaLinha(indice.row(), campo).DisplayText();
    case Qt::EditRole:
        return FTabela->CampoNaLinha(indice.row(), campo).Value();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignVCenter)
                                   | (Numerico(FTabela->Campo(campo).Tipo) ? Qt::AlignRight : Qt::AlignLeft));
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::FontRole: {
        if (!FEstilizador)
            return QVariant();
        // The styler gets the field name, not the column, so it does not depend on hidden fields
        // or column order.
        const TEstiloCelula e = FEstilizador(indice.row(), NomeCampo(indice.column()));
        if (papel == Qt::FontRole)
            return e.Fonte ? QVariant(*e.Fonte) : QVariant();
        const QColor& cor = papel == Qt::BackgroundRole ? e.Fundo : e.Frente;
        // An invalid colour returns no value, which leaves the view's own colour.
        return cor.isValid() ? QVariant(QBrush(cor)) : QVariant();
    }
    default:
        return QVariant();
    }
}

QVariant TClientDataSetModel::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    // Vertical headers and roles other than display go to the base class.
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole || !FTabela)
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    const int campo = CampoDaColuna(secao);
    if (campo < 0)
        return QVariant();
    const TCampoDef& c = FTabela->Campo(campo);
    return c.Rotulo.isEmpty() ? c.Nome : c.Rotulo;
}

// The requested order is ignored because the table's index sorts ascending only. An empty name
// (column out of range) leaves the order unchanged.
void TClientDataSetModel::sort(int coluna, Qt::SortOrder)
{
    const QString nome = NomeCampo(coluna);
    if (!nome.isEmpty())
        FTabela->SetIndexFieldNames(nome);
}
