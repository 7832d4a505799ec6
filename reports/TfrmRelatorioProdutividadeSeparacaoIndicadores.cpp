/*
 * Registers a factory for this window in TCatalogoJanelas under its class name, and builds it as
 * the picking report that turns on its chart tab after the base FormCreate.
 */
#include "reports/TfrmRelatorioProdutividadeSeparacaoIndicadores.h"

#include "shell/TCatalogoJanelas.h"

namespace {
[[maybe_unused]] const bool registrado = TCatalogoJanelas::Registrar(
    QStringLiteral("TfrmRelatorioProdutividadeSeparacaoIndicadores"), [](TSessao& s) { return TfrmPadrao::Criar<TfrmRelatorioProdutividadeSeparacaoIndicadores>(s); });
}

TfrmRelatorioProdutividadeSeparacaoIndicadores::TfrmRelatorioProdutividadeSeparacaoIndicadores(TSessao& sessao, QWidget* parent) : TfrmRelatorioProdutividadeSeparacao(sessao, parent) {}

void TfrmRelatorioProdutividadeSeparacaoIndicadores::FormCreate()
{
    TfrmRelatorioProdutividadeSeparacao::FormCreate();
    ExibirGrafico();
}
