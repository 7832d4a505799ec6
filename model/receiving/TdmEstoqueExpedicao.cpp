/*
 * Builds the dispatch-area stock data module: two queries for the balance save and the stock list,
 * then six queries for the dispatch monitor. All eight are looked up by name in the constructor
 * before dmEstoqueExpedicao is set, and the destructor clears that pointer only while it still
 * names this instance.
 */
#include "model/receiving/TdmEstoqueExpedicao.h"

#include "foundation/data/TDataModules.h"

TdmEstoqueExpedicao* dmEstoqueExpedicao = nullptr;

namespace {
[[maybe_unused]] const bool registrado = TDataModules::Registrar(23, QStringLiteral("dmEstoqueExpedicao"),
                                                [] { return std::make_unique<TdmEstoqueExpedicao>(); });
}

TdmEstoqueExpedicao::TdmEstoqueExpedicao() : TDataModule(QStringLiteral("dmEstoqueExpedicao"), QStringLiteral("receiving"))
{
    qrySalvar = Query(QStringLiteral("qrySalvar"));
    qryListarEstoque = Query(QStringLiteral("qryListarEstoque"));
    // QryMonitor and its five companions by Saidas, Volumes, Produtos, Cargas and Clientes.
    QryMonitor = Query(QStringLiteral("QryMonitor"));
    QryMonitorSaidas = Query(QStringLiteral("QryMonitorSaidas"));
    QryMonitorVolumes = Query(QStringLiteral("QryMonitorVolumes"));
    QryMonitorProdutos = Query(QStringLiteral("QryMonitorProdutos"));
    QryMonitorCargas = Query(QStringLiteral("QryMonitorCargas"));
    QryMonitorClientes = Query(QStringLiteral("QryMonitorClientes"));
    dmEstoqueExpedicao = this;
}

TdmEstoqueExpedicao::~TdmEstoqueExpedicao()
{
    if (dmEstoqueExpedicao == this)
        dmEstoqueExpedicao = nullptr;
}
