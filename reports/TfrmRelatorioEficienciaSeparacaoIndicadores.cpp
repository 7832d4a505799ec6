/*
 * The menu entry for the picking efficiency report: the same report, with ExibirGrafico called
 * after the base FormCreate.
 */
#include "reports/TfrmRelatorioEficienciaSeparacaoIndicadores.h"

#include "shell/TCatalogoJanelas.h"

namespace {
// Runs at static initialisation so the catalogue can create this window by its class name.
[[maybe_unused]] const bool registrado = TCatalogoJanelas::Registrar(
    QStringLiteral("TfrmRelatorioEficienciaSeparacaoIndicadores"), [](TSessao& s) { return TfrmPadrao::Criar<TfrmRelatorioEficienciaSeparacaoIndicadores>(s); });
}

TfrmRelatorioEficienciaSeparacaoIndicadores::TfrmRelatorioEficienciaSeparacaoIndicadores(TSessao& sessao, QWidget* parent) : TfrmRelatorioEficienciaSeparacao(sessao, parent) {}

void TfrmRelatorioEficienciaSeparacaoIndicadores::FormCreate()
{
    TfrmRelatorioEficienciaSeparacao::FormCreate();
    // Runs after the base FormCreate has finished.
    ExibirGrafico();
}
