/*
 * Declares TdmCaminhao with five query pointers set by its constructor, plus the global
 * dmCaminhao.
 */
#pragma once
#include "foundation/data/TDataModule.h"

class TdmCaminhao : public TDataModule {
public:
    TdmCaminhao();
    ~TdmCaminhao() override;

    TQuery* qryPesquisar;
    TQuery* qryPegar;
    TQuery* qrySalvar;
    TQuery* qryExcluir;
    TQuery* qryVinculos;
};

extern TdmCaminhao* dmCaminhao;
