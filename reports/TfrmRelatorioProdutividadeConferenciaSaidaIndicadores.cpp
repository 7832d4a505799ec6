/*
 * Registers a factory for this window in TCatalogoJanelas under its class name, and builds it as
 * the checking-productivity report with its chart tab turned on.
 */
#include "reports/TfrmRelatorioProdutividadeConferenciaSaidaIndicadores.h"

#include "shell/TCatalogoJanelas.h"

namespace {
[[maybe_unused]] const bool registrado = TCatalogoJanelas::Registrar(
    QStringLiteral("TfrmRelatorioProdutividadeConferenciaSaidaIndicadores"), [](TSessao& s) { return TfrmPadrao::Criar<TfrmRelatorioProdutividadeConferenciaSaidaIndicadores>(s); });
}

TfrmRelatorioProdutividadeConferenciaSaidaIndicadores::TfrmRelatorioProdutividadeConferenciaSaidaIndicadores(TSessao& sessao, QWidget* parent) : TfrmRelatorioProdutividadeConferenciaSaida(sessao, parent) {}

void TfrmRelatorioProdutividadeConferenciaSaidaIndicadores::FormCreate()
{
    TfrmRelatorioProdutividadeConferenciaSaida::FormCreate();
    // Runs after the inherited set-up, so the chart is shown over a report that is already built.
    ExibirGrafico();
}
