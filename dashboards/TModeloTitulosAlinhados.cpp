/*
 * Column alignment is set through a proxy over the grid's model. Centralizado looks up the source
 * column's field name among the chosen fields. headerData centres the titles of those columns and
 * aligns to the right the titles of integer, float or BCD fields. data centres only the cells of
 * the chosen fields and hands every other role to the source.
 */
#include "dashboards/TModeloTitulosAlinhados.h"

#include "foundation/data/TClientDataSetModel.h"

bool TModeloTitulosAlinhados::Centralizado(int coluna) const
{
    // With a source that is not a TClientDataSetModel there are no field names, so no column is
    // centred.
    const auto* origem = qobject_cast<const TClientDataSetModel*>(sourceModel());
    return origem && FCentralizados.contains(origem->NomeCampo(coluna), Qt::CaseInsensitive);
}

QVariant TModeloTitulosAlinhados::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && papel == Qt::TextAlignmentRole && sourceModel()) {
        if (Centralizado(secao))
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        // a title sits where its cells do: numbers to the right
        const auto* origem = qobject_cast<const TClientDataSetModel*>(sourceModel());
        bool direita = false;
        // A column without a field (index below 0), or a source without a table, keeps a
        // left-aligned title.
        if (origem && origem->Tabela() && origem->CampoDaColuna(secao) >= 0) {
            const TTipoCampo t = origem->Tabela()->Campo(origem->CampoDaColuna(secao)).Tipo;
            direita = t == TTipoCampo::ftSmallint || t == TTipoCampo::ftInteger || t == TTipoCampo::ftLargeint
                      || t == TTipoCampo::ftFloat || t == TTipoCampo::ftBCD;
        }
        return QVariant::fromValue(Qt::Alignment(Qt::AlignVCenter | (direita ? Qt::AlignRight : Qt::AlignLeft)));
    }
    return QIdentityProxyModel::headerData(secao, orientacao, papel);
}

QVariant TModeloTitulosAlinhados::data(const QModelIndex& indice, int papel) const
{
    if (papel == Qt::TextAlignmentRole && indice.isValid() && Centralizado(indice.column()))
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return QIdentityProxyModel::data(indice, papel);
}
