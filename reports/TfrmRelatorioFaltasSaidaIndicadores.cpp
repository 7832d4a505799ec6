/*
 * The menu entry for the outbound shortages report: the same report, with ExibirGrafico called
 * after the base FormCreate.
 */
#include "reports/TfrmRelatorioFaltasSaidaIndicadores.h"

#include "shell/TCatalogoJanelas.h"

namespace {
// Runs at static initialisation so the catalogue can create this window by its class name.
[[maybe_unused]] const bool registrado = TCatalogoJanelas::Registrar(
    QStringLiteral("TfrmRelatorioFaltasSaidaIndicadores"), [](TSessao& s) { return TfrmPadrao::Criar<TfrmRelatorioFaltasSaidaIndicadores>(s); });
}

TfrmRelatorioFaltasSaidaIndicadores::TfrmRelatorioFaltasSaidaIndicadores(TSessao& sessao, QWidget* parent) : TfrmRelatorioFaltasSaida(sessao, parent) {}

void TfrmRelatorioFaltasSaidaIndicadores::FormCreate()
{
    TfrmRelatorioFaltasSaida::FormCreate();
    // Runs after the base FormCreate has finished.
    ExibirGrafico();
}
