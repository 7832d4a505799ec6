/*
 * Builds the storage-address stock data module, fetching eleven queries by name: the product stock
 * fetch, the save and its return-save, batch and stock lists, lookups by collector and by product
 * and address, available stock, the ERP export, the dashboard and the expiry alert.
 */
#include "model/receiving/TdmEstoqueProducao.h"

#include "foundation/data/TDataModules.h"

TdmEstoqueProducao* dmEstoqueProducao = nullptr;

namespace {
[[maybe_unused]] const bool registrado = TDataModules::Registrar(19, QStringLiteral("dmEstoqueProducao"),
                                                [] { return std::make_unique<TdmEstoqueProducao>(); });
}

TdmEstoqueProducao::TdmEstoqueProducao() : TDataModule(QStringLiteral("dmEstoqueProducao"), QStringLiteral("receiving"))
{
    qryPegarEstoqueProduto = Query(QStringLiteral("qryPegarEstoqueProduto"));
    qrySalvar = Query(QStringLiteral("qrySalvar"));
    qryListarLotes = Query(QStringLiteral("qryListarLotes"));
    qryListarEstoque = Query(QStringLiteral("qryListarEstoque"));
    QryEstoqueConsultaColetor = Query(QStringLiteral("QryEstoqueConsultaColetor"));
    QryGetEstoqueByProdEnd = Query(QStringLiteral("QryGetEstoqueByProdEnd"));
    QryEstoqueExpERP = Query(QStringLiteral("QryEstoqueExpERP"));
    qrySalvarRetorno = Query(QStringLiteral("qrySalvarRetorno"));
    QryConsEstDisponivel = Query(QStringLiteral("QryConsEstDisponivel"));
    QryDhsEstoque = Query(QStringLiteral("QryDhsEstoque"));
    QryAlertaProdVenc = Query(QStringLiteral("QryAlertaProdVenc"));
    // Published only after all eleven lookups, so code reading dmEstoqueProducao finds every query
    // pointer set.
    dmEstoqueProducao = this;
}

TdmEstoqueProducao::~TdmEstoqueProducao()
{
    if (dmEstoqueProducao == this)
        dmEstoqueProducao = nullptr;
}
