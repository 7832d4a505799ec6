/*
 * Registers a factory for this window in TCatalogoJanelas under its class name. The window is the
 * per-user receiving report, and it shows its chart tab once the inherited FormCreate has run.
 */
#include "reports/TfrmRelatorioProdutividadeEntradaIndividualIndicadores.h"

#include "shell/TCatalogoJanelas.h"

namespace {
[[maybe_unused]] const bool registrado =
    TCatalogoJanelas::Registrar(QStringLiteral("TfrmRelatorioProdutividadeEntradaIndividualIndicadores"), [](TSessao& s) {
        return TfrmPadrao::Criar<TfrmRelatorioProdutividadeEntradaIndividualIndicadores>(s);
    });
}

TfrmRelatorioProdutividadeEntradaIndividualIndicadores::TfrmRelatorioProdutividadeEntradaIndividualIndicadores(TSessao& sessao, QWidget* parent)
    : TfrmRelatorioProdutividadeEntradaIndividual(sessao, parent)
{
}

void TfrmRelatorioProdutividadeEntradaIndividualIndicadores::FormCreate()
{
    TfrmRelatorioProdutividadeEntradaIndividual::FormCreate();
    ExibirGrafico();
}
