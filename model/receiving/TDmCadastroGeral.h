#pragma once
// The general data module: statements that the sector, address-type and address classes write
// in code (every user clears the text and writes its own lines, with every value bound), and
// the generic search OpenSearch, which runs a caller's statement on the second connection into
// a new in-memory table.
#include "foundation/data/TDataModule.h"

#include <QStringList>
#include <QVariantMap>

#include <memory>

class TClientDataSet;

class TDmCadastroGeral : public TDataModule {
public:
    TDmCadastroGeral();
    ~TDmCadastroGeral() override;

    TQuery* QrySalvar;    // saves (shared connection)
    TQuery* qryExcluir;   // deletes and the address block (shared connection)
    TQuery* qryVinculos;  // link checks before a delete (shared connection)
    TQuery* QryPesquisar; // searches (second connection)

    // Closes the query and replaces its text by these lines; the parameters are those of the
    // new text, unassigned (NULL) until the caller sets them.
    static TQuery* Preparar(TQuery* pQry, const QStringList& pLinhas);

    // Runs the caller's statement (the lines, in order; ":name" markers take the values of
    // pParametros by name) and returns a new in-memory table with a copy of its rows; the
    // caller owns it.
    std::unique_ptr<TClientDataSet> OpenSearch(const QStringList& Codigo, const QVariantMap& pParametros = {});
};

extern TDmCadastroGeral* DmCadastroGeral;
