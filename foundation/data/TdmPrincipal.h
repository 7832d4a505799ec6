#pragma once
// The main data module: the two sessions with the warehouse database, both built from the
// connection file next to the executable, the clock set from the server at start-up, the
// statement log, and the ad-hoc statements of the business classes that bring their SQL.
#include "foundation/data/TConexao.h"
#include "foundation/data/TDataModule.h"

#include <QVariantList>

#include <memory>

class TdmPrincipal : public TDataModule {
public:
    // Connects and sets the clock. On a connection failure raises EEncerrarPrograma with "Erro
    // de conexão com Banco de Dados." (and the server's reason under it when the server refused
    // the login or has no such database): the start-up shows it.
    TdmPrincipal();
    ~TdmPrincipal() override;

    TConexao cntPrincipal{QStringLiteral("cntPrincipal")};
    TConexao FDConnection1{QStringLiteral("FDConnection1")};
    TQuery* qryData;
    TQuery* QryAutorizhedNewVersion;

    void ExecuteSql(const QString& Sql, const QVariantList& Parameters = {});
    QVariant ExecuteScalar(const QString& Sql, const QVariant& DefaultIfNull, const QVariantList& Params = {});
    // An open query over the statement's rows; the caller owns it.
    std::unique_ptr<TQuery> GetDataSet(const QString& Sql, const QVariantList& Parameters = {});
    void LogADOQuery(TQuery& pQry);

    // Closes and opens the main connection from the connection file; the second connection
    // is rebuilt once the first is open.
    void AbrirConexao();

    // "a=5, b=NULL" (values of parameters named like a password are masked).
    static QString ListaParametros(TQuery& pQry);

private:
    QString vlPath;
    QString FRecusaSegundaSessao; // what the server said when it refused the second session
    QString FRecusaArquivo;       // why the connection file could not be read
    void DataModuleCreate();
    void Desregistrar();
    void cntPrincipalAfterConnect();
    void cntPrincipalWillExecute(const QString& texto);
    bool ConectarFireDAC();
    void SincronizarRelogio();
};

extern TdmPrincipal* dmPrincipal;
