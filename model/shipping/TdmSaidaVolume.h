#pragma once
// Data module of the shipped volumes (TSaidaVolume): the picking indicator queries and the
// statements of the volume's life cycle.
#include "foundation/data/TDataModule.h"

class TdmSaidaVolume : public TDataModule {
public:
    TdmSaidaVolume();
    ~TdmSaidaVolume() override;

    // The three picking statements take the sectors bound, as an array (pSetores).
    TQuery* QryIndicadorSeparacao;
    TQuery* QryIndSeparacaoSintetico;
    TQuery* QryIndAnaliticoSep;
    TQuery* QryIndicadorRota;
    TQuery* QryIndSeparacaoCxFechada;
    TQuery* QryIndSepCxFechSintetico;

    // life cycle
    TQuery* qryPegar;
    TQuery* qryCriarVolume;
    TQuery* qryAtualizarStatus;
    TQuery* qryAlterarStatus;
    TQuery* qryAtualizarQuantidadesAtendidas;
    TQuery* qryLimparLotes;
    TQuery* qryFinalizarConferencia;
    TQuery* qryLimparConferencia;
    TQuery* qryLimparLacres;
    TQuery* qryCancelarItens;
    TQuery* qryDesvincularCaixa;
    TQuery* qryDesvincularCarga;
    TQuery* qryRegistrarReconferencia;
    TQuery* qryCancelarReconferencia;
    TQuery* qryAjustarExpedicao;
    TQuery* qryExpedirVolume;
    TQuery* QryCancelarSeparacao;
    TQuery* qryCancelarConferencia;
    TQuery* qryVincularCaixa;
    TQuery* qryTravarCaixa;
    TQuery* qryCaixaComOutroVolume;
    TQuery* qryValidarLacre;
    TQuery* qryTravarLacres;
    TQuery* qryInserirLacre;
    TQuery* qryInserirLote;
    TQuery* qryInserirLotes;
    TQuery* qryReservarLotes;

    // picking and checking work
    TQuery* qryInserirProduto;
    // what the picking and checking work is checked against before it writes
    TQuery* qryValidarProduto;
    TQuery* qryValidarLote;
    TQuery* qryIniciarConferencia;
    TQuery* qryConferirItem;
    TQuery* qryLimparConferenciaProduto;
    TQuery* qryVerificarCrossDocking;
    TQuery* qryConferirItemCrossDocking;
    TQuery* qryInserirConferencia;
    TQuery* qrySalvaItemSeparacao;
    TQuery* qryCriarVolumeExtra;
    TQuery* QryCriarVolumeExtraColetor;
    TQuery* QrySalvaAjusteLoteColetor;
    TQuery* qryGetSeparacaoVolumePrd;

    // lists of one volume
    TQuery* qryListarLacres;
    TQuery* qryListarConferenciaLotes;
    TQuery* qryListarConferenciaProdutos;
    TQuery* qryGetVolumeLotes;

    // pick lists, order status and divergence prints
    TQuery* qryListarItens;
    TQuery* qryListarItensImpressao;
    TQuery* qryListarEstoquePendenciaConferencia;
    TQuery* qryRelatorioQuebraLote;
    TQuery* qryValidarUsuarioConferencia;
    TQuery* QryGetVolumeStatus;
    TQuery* qryRelatorioStatus;
    TQuery* qryRelatorioAnaliseUsuario;
    TQuery* qryImpressaoDivergencia;
    TQuery* qryImpressaoDivergenciaAtualizaStatus;
    TQuery* qryImpressaoDivergenciaEstoque;
    TQuery* qryImpressaoDivergenciaProdutos;
    // run through dmPrincipal->GetDataSet (its caller gets an open query of its own)
    TQuery* qryGetDadosImpressaoDivergencia;
};

extern TdmSaidaVolume* dmSaidaVolume;
