#pragma once
// Data module of the stock movements (TMovimentacao).
#include "foundation/data/TDataModule.h"

class TdmMovimentacao : public TDataModule {
public:
    TdmMovimentacao();
    ~TdmMovimentacao() override;

    TQuery* qrySalvar;
    TQuery* qryTravarLotes;
    TQuery* qryDshMovDiaria;
    TQuery* qryDshMovMensal; // also the month's top list (pLimite)
    TQuery* qryHistoricoMovimentacao;
    TQuery* qryHistoricoMovimentacaoInterna;
    TQuery* qrySaldoEstoqueNaData;
};

extern TdmMovimentacao* dmMovimentacao;
