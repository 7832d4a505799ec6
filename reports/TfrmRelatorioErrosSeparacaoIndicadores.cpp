/*
 * The menu entry for the picking errors report: the same report, with ExibirGrafico called after
 * the base FormCreate.
 */
#include "reports/TfrmRelatorioErrosSeparacaoIndicadores.h"

#include "shell/TCatalogoJanelas.h"

namespace {
// Runs at static initialisation so the catalogue can create this window by its class name.
[[maybe_unused]] const bool registrado = TCatalogoJanelas::Registrar(
    QStringLiteral("TfrmRelatorioErrosSeparacaoIndicadores"), [](TSessao& s) { return TfrmPadrao::Criar<TfrmRelatorioErrosSeparacaoIndicadores>(s); });
}

TfrmRelatorioErrosSeparacaoIndicadores::TfrmRelatorioErrosSeparacaoIndicadores(TSessao& sessao, QWidget* parent) : TfrmRelatorioErrosSeparacao(sessao, parent) {}

void TfrmRelatorioErrosSeparacaoIndicadores::FormCreate()
{
    TfrmRelatorioErrosSeparacao::FormCreate();
    // Runs after the base FormCreate has finished.
    ExibirGrafico();
}
