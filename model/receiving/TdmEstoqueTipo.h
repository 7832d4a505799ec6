#pragma once
// Data module of the stock-area types (TEstoqueTipo).
#include "foundation/data/TDataModule.h"

class TdmEstoqueTipo : public TDataModule {
public:
    TdmEstoqueTipo();
    ~TdmEstoqueTipo() override;

    TQuery* qryListarTipos;
};

extern TdmEstoqueTipo* dmEstoqueTipo;
