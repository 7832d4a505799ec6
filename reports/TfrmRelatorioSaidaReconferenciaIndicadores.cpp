/*
 * Registers this report under its class name, so the menu can open it. On form creation it runs
 * the base report's setup and then shows the chart.
 */
#include "reports/TfrmRelatorioSaidaReconferenciaIndicadores.h"

#include "shell/TCatalogoJanelas.h"

namespace {
[[maybe_unused]] const bool registrado = TCatalogoJanelas::Registrar(
    QStringLiteral("TfrmRelatorioSaidaReconferenciaIndicadores"), [](TSessao& s) { return TfrmPadrao::Criar<TfrmRelatorioSaidaReconferenciaIndicadores>(s); });
}

TfrmRelatorioSaidaReconferenciaIndicadores::TfrmRelatorioSaidaReconferenciaIndicadores(TSessao& sessao, QWidget* parent) : TfrmRelatorioSaidaReconferencia(sessao, parent) {}

void TfrmRelatorioSaidaReconferenciaIndicadores::FormCreate()
{
    // The base setup runs first, so ExibirGrafico acts on a form that is already fully set up.
    TfrmRelatorioSaidaReconferencia::FormCreate();
    ExibirGrafico();
}
