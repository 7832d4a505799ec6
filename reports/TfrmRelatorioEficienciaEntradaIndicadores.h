#pragma once
// What the menu opens: the efficiency report whose chart tab, "Análise Gráfica", shows the
// page of the seven efficiency series (invoices, volumes and units received and checked, and
// the daily efficiency).
#include "reports/TfrmRelatorioEficienciaEntrada.h"

class TfrmRelatorioEficienciaEntradaIndicadores : public TfrmRelatorioEficienciaEntrada {
    Q_OBJECT
public:
    explicit TfrmRelatorioEficienciaEntradaIndicadores(TSessao& sessao, QWidget* parent = nullptr);
    DataPacket CdsEficienciaNotas, CdsEficNotasConf, CdsEficVolumes, CdsEficVolumesConf, CdsEficUnidades,
        CdsEficUnidadesConf, CdsEficiencia;
protected:
    void FormCreate() override;
    void PesquisarRegistros() override;
    void GerarGraficos();

private:
    QWidget* FPagina = nullptr;
};
