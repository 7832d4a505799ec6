/*
 * Builds the stock-movement data module: the save, batch locking, daily and monthly dashboard
 * queries, the movement and internal-movement histories, and the stock balance on a date. The
 * instance publishes itself through dmMovimentacao.
 */
#include "model/receiving/TdmMovimentacao.h"

#include "foundation/data/TDataModules.h"

TdmMovimentacao* dmMovimentacao = nullptr;

namespace {
[[maybe_unused]] const bool registrado = TDataModules::Registrar(21, QStringLiteral("dmMovimentacao"),
                                                [] { return std::make_unique<TdmMovimentacao>(); });
}

TdmMovimentacao::TdmMovimentacao() : TDataModule(QStringLiteral("dmMovimentacao"), QStringLiteral("receiving"))
{
    qrySalvar = Query(QStringLiteral("qrySalvar"));
    qryTravarLotes = Query(QStringLiteral("qryTravarLotes"));
    qryDshMovDiaria = Query(QStringLiteral("qryDshMovDiaria"));
    qryDshMovMensal = Query(QStringLiteral("qryDshMovMensal"));
    qryHistoricoMovimentacao = Query(QStringLiteral("qryHistoricoMovimentacao"));
    qryHistoricoMovimentacaoInterna = Query(QStringLiteral("qryHistoricoMovimentacaoInterna"));
    qrySaldoEstoqueNaData = Query(QStringLiteral("qrySaldoEstoqueNaData"));
    dmMovimentacao = this;
}

TdmMovimentacao::~TdmMovimentacao()
{
    // Cleared only when it still names this instance, so a newer module stays reachable.
    if (dmMovimentacao == this)
        dmMovimentacao = nullptr;
}
