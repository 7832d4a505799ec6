#pragma once
// Data module of the box withdrawal reasons (TCaixaMotivoRetirada).
#include "foundation/data/TDataModule.h"

class TdmCaixaMotivoRetirada : public TDataModule {
public:
    TdmCaixaMotivoRetirada();
    ~TdmCaixaMotivoRetirada() override;

    TQuery* qryPesquisar;
    TQuery* qryPegarPorNome;
    TQuery* qrySalvar;
    TQuery* qryExcluir;
};

extern TdmCaixaMotivoRetirada* dmCaixaMotivoRetirada;
