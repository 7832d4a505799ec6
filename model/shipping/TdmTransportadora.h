/*
 * Declares TdmTransportadora with its five statement pointers and the global dmTransportadora
 * through which other code reaches them.
 */
#pragma once
#include "foundation/data/TDataModule.h"

class TdmTransportadora : public TDataModule {
public:
    TdmTransportadora();
    ~TdmTransportadora() override;

    TQuery* qryPesquisar;
    TQuery* qryPegar;
    TQuery* qrySalvar;
    TQuery* qryExcluir;
    TQuery* qryVinculos;
};

extern TdmTransportadora* dmTransportadora;
