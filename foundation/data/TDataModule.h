#pragma once
// Base of the data modules: a named set of queries loaded from the program's resources.
// ":/<pasta>/<Modulo>.json" describes the module (default connection, and per query its
// connection, parameter types and declared fields); ":/<pasta>/<Modulo>/<Query>.sql" holds
// each query's text. The module owns its queries; it owns no connection.
#include "foundation/data/TQuery.h"

#include <QString>

#include <map>
#include <memory>

class TDataModule {
public:
    TDataModule(const QString& nome, const QString& pasta);
    virtual ~TDataModule();
    TDataModule(const TDataModule&) = delete;
    TDataModule& operator=(const TDataModule&) = delete;

    const QString& Nome() const { return FNome; }
    // The query of that name (ignoring case); raises when the module has none.
    TQuery* Query(const QString& nome) const;
    bool TemQuery(const QString& nome) const;
    QStringList NomesQueries() const;

protected:
    // For the modules that write a query's text in code.
    TQuery* AdicionarQuery(const QString& nome, const QString& conexao);

private:
    QString FNome;
    std::map<QString, std::unique_ptr<TQuery>> FQueries; // by lower-case name
    void Carregar(const QString& pasta);
};
