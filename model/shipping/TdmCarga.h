#pragma once
// Data module of the loads (TCarga).
#include "foundation/data/TDataModule.h"

class TdmCarga : public TDataModule {
public:
    TdmCarga();
    ~TdmCarga() override;

    TQuery* qryPegar;
    TQuery* qryRelatorioProdutividade;
    TQuery* qryStatus;
    TQuery* qryAlterarStatus;
    TQuery* qrySalvar;
    TQuery* qryLimparEscolhas;
    TQuery* qrySalvarTipos;
    TQuery* qrySalvarSetores;
    TQuery* qrySalvarClientes;
    TQuery* qrySalvarSaidas;
    // the orders a save touches, locked with the loads they are on
    TQuery* qryTravarEscolha;
    TQuery* qryExcluir;
    TQuery* qryConferirVolume;
    // checks before a scan and a save: the volume's order on the load, order codes that name none
    TQuery* qryVolumeDaCarga;
    TQuery* qrySaidasInexistentes;
    TQuery* qryValidarConferencia;
    TQuery* qryTravarSaidas;
    TQuery* qryRegistrarVolumePeso;
    TQuery* qryLimparConferencia;
    TQuery* qryPesquisar;
    TQuery* QryRelatorioCargaStatus;
    TQuery* qryFiltrarSaidas;
    TQuery* qryListarClientes;
    TQuery* qryListarSetores;
    TQuery* qryListarTipos;
    TQuery* qryListarSaidas;
    TQuery* qryListarSaidasConferencia;
    TQuery* qryListarClientesRegistroEntrega;
    TQuery* qryAcompanharCarregamento;
    TQuery* qryAcompanharCarregamentoRota;
    TQuery* qryAcompanharCarregamentoCarga;
    TQuery* qryAcompanharCarregamentoCliente;
    TQuery* qryAcompanharCarregamentoSaida;
};

extern TdmCarga* dmCarga;
