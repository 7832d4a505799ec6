/*
 * Builds the box data module, binding its ten queries by name, and publishes it through the global
 * dmCaixa; a factory is registered with TDataModules while this file's statics initialize.
 */
#include "model/shipping/TdmCaixa.h"

#include "foundation/data/TDataModules.h"

TdmCaixa* dmCaixa = nullptr;

namespace {
[[maybe_unused]] const bool registrado = TDataModules::Registrar(39, QStringLiteral("dmCaixa"),
                                                [] { return std::make_unique<TdmCaixa>(); });
}

TdmCaixa::TdmCaixa() : TDataModule(QStringLiteral("dmCaixa"), QStringLiteral("shipping"))
{
    qryPegar = Query(QStringLiteral("qryPegar"));
    qryInserir = Query(QStringLiteral("qryInserir"));
    qryExcluir = Query(QStringLiteral("qryExcluir"));
    qryRegistrarEmLoja = Query(QStringLiteral("qryRegistrarEmLoja"));
    qryRegistrarRetorno = Query(QStringLiteral("qryRegistrarRetorno"));
    qryRetirar = Query(QStringLiteral("qryRetirar"));
    qryPesquisar = Query(QStringLiteral("qryPesquisar"));
    qryRelatorioStatus = Query(QStringLiteral("qryRelatorioStatus"));
    qryRelRastreamentoStatus = Query(QStringLiteral("qryRelRastreamentoStatus"));
    qryRelCaixaSitRotaCli = Query(QStringLiteral("qryRelCaixaSitRotaCli"));
    // Set last, so the global never points at a half-built module.
    dmCaixa = this;
}

TdmCaixa::~TdmCaixa()
{
    // Cleared only if still pointing here, so destroying a replaced module does not unpublish its
    // successor.
    if (dmCaixa == this)
        dmCaixa = nullptr;
}
