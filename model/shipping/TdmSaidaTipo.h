/*
 * Declares TdmSaidaTipo, its one listing query and the global dmSaidaTipo.
 */
#pragma once
#include "foundation/data/TDataModule.h"

class TdmSaidaTipo : public TDataModule {
public:
    TdmSaidaTipo();
    ~TdmSaidaTipo() override;

    TQuery* qryListar;
};

extern TdmSaidaTipo* dmSaidaTipo;
