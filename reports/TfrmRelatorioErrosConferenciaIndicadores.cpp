/*
 * The menu entry for the checking errors report: the same report, with ExibirGrafico called after
 * the base FormCreate.
 */
#include "reports/TfrmRelatorioErrosConferenciaIndicadores.h"

#include "shell/TCatalogoJanelas.h"

namespace {
// Runs at static initialisation so the catalogue can create this window by its class name.
[[maybe_unused]] const bool registrado = TCatalogoJanelas::Registrar(
    QStringLiteral("TfrmRelatorioErrosConferenciaIndicadores"), [](TSessao& s) { return TfrmPadrao::Criar<TfrmRelatorioErrosConferenciaIndicadores>(s); });
}

TfrmRelatorioErrosConferenciaIndicadores::TfrmRelatorioErrosConferenciaIndicadores(TSessao& sessao, QWidget* parent) : TfrmRelatorioErrosConferencia(sessao, parent) {}

void TfrmRelatorioErrosConferenciaIndicadores::FormCreate()
{
    TfrmRelatorioErrosConferencia::FormCreate();
    // Runs after the base FormCreate has finished.
    ExibirGrafico();
}
