/*
 * Builds the segregated-stock data module: the save and stock list, a lookup by product and
 * address, a movement save, and three write-off queries for fetch, post and post-clear. The
 * instance is published through dmEstoqueSegregado once all seven are fetched.
 */
#include "model/receiving/TdmEstoqueSegregado.h"

#include "foundation/data/TDataModules.h"

TdmEstoqueSegregado* dmEstoqueSegregado = nullptr;

namespace {
[[maybe_unused]] const bool registrado = TDataModules::Registrar(20, QStringLiteral("dmEstoqueSegregado"),
                                                [] { return std::make_unique<TdmEstoqueSegregado>(); });
}

TdmEstoqueSegregado::TdmEstoqueSegregado() : TDataModule(QStringLiteral("dmEstoqueSegregado"), QStringLiteral("receiving"))
{
    qrySalvar = Query(QStringLiteral("qrySalvar"));
    qryListarEstoque = Query(QStringLiteral("qryListarEstoque"));
    QryGetEstoqueByProdEnd = Query(QStringLiteral("QryGetEstoqueByProdEnd"));
    QrySalvarMovimentacao = Query(QStringLiteral("QrySalvarMovimentacao"));
    QryGetBaixa = Query(QStringLiteral("QryGetBaixa"));
    QryPostBaixa = Query(QStringLiteral("QryPostBaixa"));
    QryPostBaixaLimpar = Query(QStringLiteral("QryPostBaixaLimpar"));
    dmEstoqueSegregado = this;
}

TdmEstoqueSegregado::~TdmEstoqueSegregado()
{
    // Compared first so an older instance's destruction cannot null the pointer to a newer one.
    if (dmEstoqueSegregado == this)
        dmEstoqueSegregado = nullptr;
}
