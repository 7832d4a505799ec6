#pragma once
// The parameters of a query, taken from the ":name" markers of its text. A parameter that
// was never assigned binds NULL.
#include "foundation/text/TTipoCampo.h"

#include <QList>
#include <QString>
#include <QVariant>

struct TSqlParametro {
    QString Name;
    QVariant Value;
    TTipoCampo DataType = TTipoCampo::ftUnknown;
};

class TSqlParametros {
public:
    int Count() const { return static_cast<int>(FItens.size()); }
    TSqlParametro& Items(int i) { return FItens[i]; }
    const TSqlParametro& Items(int i) const { return FItens[i]; }
    TSqlParametro* FindParam(const QString& nome);
    // Raises "Parâmetro 'X' não encontrado." when the statement has no such marker.
    TSqlParametro& ParamByName(const QString& nome);
    void Clear() { FItens.clear(); }

    // Rebuilds the list from marker names, keeping the values of the names that remain.
    void Atualizar(const QStringList& nomes);

private:
    QList<TSqlParametro> FItens;
};
