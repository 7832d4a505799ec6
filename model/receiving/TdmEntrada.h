/*
 * Declares the data module that holds the receiving invoice's named queries as public pointer
 * fields, and the one global pointer through which other code reaches it. The fields fall into
 * runs: report and chart queries first, then dashboard queries, then the invoice's own work
 * (fetch, status change, save, checking, lists, searches, labels), and last the checks run before
 * checking work and confirmation. The class adds no methods beyond its constructor and destructor,
 * so every behaviour lives in the queries it points to; callers pick a query by its field through
 * dmEntrada.
 */
#pragma once
// Data module of the receiving invoice (TEntrada): the invoice, its checking work, lists,
// searches and labels, and its report, indicator and dashboard queries.
#include "foundation/data/TDataModule.h"

// The destructor is marked override, so TDataModule's destructor is virtual and deleting the
// module through a base-class pointer still runs this class's destructor.
class TdmEntrada : public TDataModule {
public:
    TdmEntrada();
    ~TdmEntrada() override;

    // Report and chart queries; the efficiency ones come as report and graph pairs per invoice,
    // per day and per month, and the divergent-batch report has product and batch companions.
    TQuery* qryRelatorioEficiencia;
    TQuery* QryGrafEficienciaNotas;
    TQuery* qryRelatorioEficienciaDiario;
    TQuery* QryGrafEficienciaDiaria;
    TQuery* qryRelatorioEficienciaMensal;
    TQuery* QryGraphEficienciaMensal;
    TQuery* QryRelatorioProducao;
    TQuery* QryRelatorioProducaoExcl;
    TQuery* QryRelatorioProducaoVolume;
    TQuery* QryRelatorioProducaoTempo;
    TQuery* qryRelatorioProdutividadeGeral;
    TQuery* qryRelatorioProdutividadeIndividual;
    TQuery* qryRelatorioProdutividadeIndividualDiario;
    TQuery* qryRelatorioProdutividadeIndividualMensal;
    TQuery* qryRelatorioEntradaPorProduto;
    TQuery* qryRelatorioLotesDivergentes;
    TQuery* qryRelatorioLotesDivergentesProdutos;
    TQuery* qryRelatorioLotesDivergentesLotes;
    TQuery* qryValidadeMinima;
    // Dashboard queries.
    TQuery* QryDhsEntradaAnual;
    TQuery* QryDshEntraMesSetor;
    TQuery* QryDshDevolucaoMesSetor;
    TQuery* QryDshSegregadoMesSetor;
    TQuery* QryDhsEntrPorUsuario;
    TQuery* QryDhsEntrPorSetor;
    TQuery* QryDesempenhoCheckIn;
    TQuery* QryDhsEntrada01;
    TQuery* QryAcompanhamentoCheckIn;
    // The invoice itself, its checking work, lists, searches and labels.
    TQuery* qryPegar;
    TQuery* qryAtualizarStatus;
    TQuery* qryReler;
    TQuery* qrySalvarEntrada;
    TQuery* qryProcessarRetorno;
    TQuery* qryLimparLotesValidadeMinima;
    TQuery* qrySalvarLote;
    TQuery* qrySalvarSegregado;
    TQuery* qrySalvarDevolucao;
    TQuery* qryExcluir;
    TQuery* qryAlterarTipoEntrada;
    TQuery* qryAlterarImpressaoStatus;
    TQuery* qryRegistrarChegada;
    TQuery* qryGetEntradaRegChegada;
    TQuery* qryTravarProduto;
    TQuery* qryTotalLote;
    TQuery* qryTotalSegregado;
    TQuery* qryTotalDevolvido;
    TQuery* qryConferirLote;
    TQuery* qryConferirSegregado;
    TQuery* qryConferirDevolucao;
    TQuery* qryAtualizarQuantidades;
    TQuery* qryExcluirLote;
    TQuery* qryExcluirSegregado;
    TQuery* qryExcluirDevolucao;
    TQuery* qryLimparConferencia;
    TQuery* qryConferirLoteAbaixoValidadeMinima;
    TQuery* qryVerificarValidades;
    TQuery* qryUpdConferenciaLote;
    TQuery* qryCheckControleSNGPC;
    TQuery* qrySavePrinEtqSNGPC;
    TQuery* qryPesquisar;
    TQuery* QryPesquisarColetor;
    TQuery* qryListarProdutos;
    TQuery* qryListarLotes;
    TQuery* qryListarSegregados;
    TQuery* qryListarDevolvidos;
    TQuery* QryListarProdutoLote;
    TQuery* qryListarUsuariosLote;
    TQuery* qryListarUsuariosSegregado;
    TQuery* qryListarUsuariosDevolucao;
    TQuery* qryPlanilhaCegaProdutos;
    TQuery* qryPlanilhaCegaLotes;
    TQuery* qryPlanilhaCegaEANs;
    TQuery* qryAcompanharConferencia;
    TQuery* qryAcompanharConferenciaFornecedor;
    TQuery* qryAcompanharConferenciaPedido;
    TQuery* QryEntradaDetalhe;
    TQuery* QryEntradaDetalheLotes;
    TQuery* QryEspelhoEntrada;
    TQuery* QryEtqControlados;
    TQuery* QryEtqControladosEstoque;
    TQuery* QryAnaliseMovEntradaSaida;
    TQuery* qryLoteProduto;
    // checks before checking work and before the confirmation
    TQuery* qryLotePorCodigo;
    TQuery* qryLotesForaDaEntrada;
    TQuery* qryLotesAnunciadosSemCadastro;
    TQuery* qryTravarLotes;
    TQuery* qryMovimentosEntrada;
};

// Shared by every file that includes this header; it is a plain pointer that may be null, so check
// it before dereferencing.
extern TdmEntrada* dmEntrada;
