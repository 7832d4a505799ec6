#pragma once
// Data module of the errors found in volumes (TSaidaVolumeErro): recording checking and picking
// errors and their reports.
#include "foundation/data/TDataModule.h"

class TdmSaidaVolumeErro : public TDataModule {
public:
    TdmSaidaVolumeErro();
    ~TdmSaidaVolumeErro() override;

    TQuery* qryRegistrarErroConferencia;
    TQuery* qryRegistrarErroSeparacao;
    TQuery* qryRelatorioErrosConferencia;
    TQuery* qryRelatorioErrosSeparacao;
};

extern TdmSaidaVolumeErro* dmSaidaVolumeErro;
