#pragma once
// Data module of the audit records (THistorico).
#include "foundation/data/TDataModule.h"

class TdmHistorico : public TDataModule {
public:
    TdmHistorico();
    ~TdmHistorico() override;

    TQuery* qrySalvar;
    TQuery* qryPesquisar;
    TQuery* qryListarFuncoes;
};

extern TdmHistorico* dmHistorico;
