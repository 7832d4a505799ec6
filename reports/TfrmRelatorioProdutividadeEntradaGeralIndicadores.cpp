/*
 * Registers a factory for this window in TCatalogoJanelas under its class name, and builds it as
 * the general receiving report with its chart tab shown after the base set-up.
 */
#include "reports/TfrmRelatorioProdutividadeEntradaGeralIndicadores.h"

#include "shell/TCatalogoJanelas.h"

namespace {
[[maybe_unused]] const bool registrado =
    TCatalogoJanelas::Registrar(QStringLiteral("TfrmRelatorioProdutividadeEntradaGeralIndicadores"), [](TSessao& s) {
        return TfrmPadrao::Criar<TfrmRelatorioProdutividadeEntradaGeralIndicadores>(s);
    });
}

TfrmRelatorioProdutividadeEntradaGeralIndicadores::TfrmRelatorioProdutividadeEntradaGeralIndicadores(TSessao& sessao, QWidget* parent)
    : TfrmRelatorioProdutividadeEntradaGeral(sessao, parent)
{
}

void TfrmRelatorioProdutividadeEntradaGeralIndicadores::FormCreate()
{
    TfrmRelatorioProdutividadeEntradaGeral::FormCreate();
    ExibirGrafico();
}
