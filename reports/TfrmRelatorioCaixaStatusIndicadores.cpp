/*
 * Registers the menu variant in the window catalogue under its class name; after the report's own
 * setup it moves the period to the right and shows the chart tab.
 */
#include "reports/TfrmRelatorioCaixaStatusIndicadores.h"

#include "shell/TCatalogoJanelas.h"

namespace {
[[maybe_unused]] const bool registrado = TCatalogoJanelas::Registrar(
    QStringLiteral("TfrmRelatorioCaixaStatusIndicadores"), [](TSessao& s) { return TfrmPadrao::Criar<TfrmRelatorioCaixaStatusIndicadores>(s); });
}

TfrmRelatorioCaixaStatusIndicadores::TfrmRelatorioCaixaStatusIndicadores(TSessao& sessao, QWidget* parent) : TfrmRelatorioCaixaStatus(sessao, parent) {}

void TfrmRelatorioCaixaStatusIndicadores::FormCreate()
{
    TfrmRelatorioCaixaStatus::FormCreate();
    PeriodoADireita();
    ExibirGrafico();
}
