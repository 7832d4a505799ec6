/*
 * Registers a factory for this window in TCatalogoJanelas under its class name, and builds it as
 * the dispatch report that turns on its chart tab after the base FormCreate.
 */
#include "reports/TfrmRelatorioProdutividadeExpedicaoIndicadores.h"

#include "shell/TCatalogoJanelas.h"

namespace {
[[maybe_unused]] const bool registrado = TCatalogoJanelas::Registrar(
    QStringLiteral("TfrmRelatorioProdutividadeExpedicaoIndicadores"), [](TSessao& s) { return TfrmPadrao::Criar<TfrmRelatorioProdutividadeExpedicaoIndicadores>(s); });
}

TfrmRelatorioProdutividadeExpedicaoIndicadores::TfrmRelatorioProdutividadeExpedicaoIndicadores(TSessao& sessao, QWidget* parent) : TfrmRelatorioProdutividadeExpedicao(sessao, parent) {}

void TfrmRelatorioProdutividadeExpedicaoIndicadores::FormCreate()
{
    TfrmRelatorioProdutividadeExpedicao::FormCreate();
    ExibirGrafico();
}
