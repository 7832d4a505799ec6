#pragma once
// Data module of the loads (TCarga).
#include "foundation/TDataModule.h"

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
    TQuery* qryExcluir;
    TQuery* qryConferirVolume;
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
