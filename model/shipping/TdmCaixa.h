#pragma once
// Data module of the returnable boxes (TCaixa): lookups, life-cycle updates and reports.
#include "foundation/data/TDataModule.h"

class TdmCaixa : public TDataModule {
public:
    TdmCaixa();
    ~TdmCaixa() override;

    TQuery* qryPegar;
    TQuery* qryInserir;
    TQuery* qryExcluir;
    TQuery* qryRegistrarEmLoja;
    TQuery* qryRegistrarRetorno;
    TQuery* qryRetirar;
    TQuery* qryPesquisar;
    TQuery* qryRelatorioStatus;
    TQuery* qryRelRastreamentoStatus;
    TQuery* qryRelCaixaSitRotaCli;
};

extern TdmCaixa* dmCaixa;
