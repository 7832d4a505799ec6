#pragma once
// A grid's model seen through one that aligns the column titles as the screens want them:
// titles of numeric fields to the right, chosen fields (title and cells) centred, the rest
// to the left. Rows and columns are the source's own.
#include <QIdentityProxyModel>
#include <QStringList>

class TModeloTitulosAlinhados : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Fields shown centred (case ignored).
    void DefinirCentralizados(const QStringList& campos) { FCentralizados = campos; }

    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;

private:
    bool Centralizado(int coluna) const;
    QStringList FCentralizados;
};
