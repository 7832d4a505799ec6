/*
 * Builds the product catalogue data module, fetching nineteen queries by name in the constructor:
 * searches, product fetches including one for checking, the save, batch, exit, expiring and
 * address lists, available and per-product stock, the general stock report, products without
 * movement, EAN lookups, the picking unlink and the legacy sector kind. The instance is then
 * published through dmProduto and cleared from it on destruction.
 */
#include "model/receiving/TdmProduto.h"

#include "foundation/data/TDataModules.h"

TdmProduto* dmProduto = nullptr;

namespace {
// The factory lambda creates the module on demand; its constructor, not the lambda, sets
// dmProduto.
[[maybe_unused]] const bool registrado = TDataModules::Registrar(13, QStringLiteral("dmProduto"),
                                                [] { return std::make_unique<TdmProduto>(); });
}

TdmProduto::TdmProduto() : TDataModule(QStringLiteral("dmProduto"), QStringLiteral("receiving"))
{
    qryPesquisar = Query(QStringLiteral("qryPesquisar"));
    qrySalvar = Query(QStringLiteral("qrySalvar"));
    qryListarLotes = Query(QStringLiteral("qryListarLotes"));
    qryPegarCadastro = Query(QStringLiteral("qryPegarCadastro"));
    qryPegarProduto = Query(QStringLiteral("qryPegarProduto"));
    qryEstoqueDisponivel = Query(QStringLiteral("qryEstoqueDisponivel"));
    qryPegarProdutoConferencia = Query(QStringLiteral("qryPegarProdutoConferencia"));
    qryPesquisarCadastro = Query(QStringLiteral("qryPesquisarCadastro"));
    qryListarSaidas = Query(QStringLiteral("qryListarSaidas"));
    qryRelatorioEstoqueGeral = Query(QStringLiteral("qryRelatorioEstoqueGeral"));
    qryListarVincendos = Query(QStringLiteral("qryListarVincendos"));
    QryListarEnderecos = Query(QStringLiteral("QryListarEnderecos"));
    QryEstProd = Query(QStringLiteral("QryEstProd"));
    QryListarProdutoSemMovimentacao = Query(QStringLiteral("QryListarProdutoSemMovimentacao"));
    QryProductFound = Query(QStringLiteral("QryProductFound"));
    QryListaEan = Query(QStringLiteral("QryListaEan"));
    qryDesvincularPicking = Query(QStringLiteral("qryDesvincularPicking"));
    qryListarLotesEstoque = Query(QStringLiteral("qryListarLotesEstoque"));
    QryTipoRepLegado = Query(QStringLiteral("QryTipoRepLegado"));
    dmProduto = this;
}

TdmProduto::~TdmProduto()
{
    if (dmProduto == this)
        dmProduto = nullptr;
}
