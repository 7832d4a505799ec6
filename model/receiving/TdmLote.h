/*
 * Declares the batch data module's six query pointers and the global dmLote through which callers
 * reach them.
 */
#pragma once
// Data module of the batches (TLote).
#include "foundation/data/TDataModule.h"

class TdmLote : public TDataModule {
public:
    TdmLote();
    ~TdmLote() override;

    TQuery* qrySalvar;
    TQuery* qryPegarLoteCodigo;
    TQuery* qryPegarLoteDescricao;
    TQuery* qryPesquisar;
    TQuery* qryRelatorioEstoqueGeral;
    TQuery* QryPegarLoteEspera;
};

extern TdmLote* dmLote;
