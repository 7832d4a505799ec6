/*
 * Prepares a report by rendering its model over the data supplier's packet, or an empty packet
 * when none is set, with its variables, images, title, current time and expanded groups, and shows
 * the result in a modal preview.
 */
#include "reports/TRelatorio.h"

#include "foundation/text/TRelogio.h"
#include "reports/TFrmVisualizarRelatorio.h"
#include "shell/TfrmPadrao.h"

#include <memory>

TRelatorioPreparado TRelatorio::Preparar(const QSet<int>& gruposExpandidos) const
{
    TOpcoesRenderizacao o;
    o.Variaveis = Variaveis;
    o.Imagens = Imagens;
    o.Agora = TRelogio::Agora();
    o.GruposExpandidos = gruposExpandidos;
    o.Titulo = Titulo;
    QStringList ausentes;
    TRelatorioPreparado r = TRenderizadorRelatorio::Renderizar(Modelo, Dados ? Dados() : DataPacket(), o, &ausentes);
    // Missing fields are reported only when there are any and a handler is set.
    if (!ausentes.isEmpty() && CamposAusentes)
        CamposAusentes(ausentes);
    return r;
}

void TRelatorio::ShowReport(TSessao& sessao)
{
    // The unique_ptr releases the preview once the modal call returns.
    std::unique_ptr<TFrmVisualizarRelatorio> previa(TfrmPadrao::Criar<TFrmVisualizarRelatorio>(sessao));
    previa->Mostrar(this, Preparar());
    previa->ExibirModal();
}
