#pragma once
// Data module of the cross-docking stock (TEstoqueCrossDocking).
#include "foundation/data/TDataModule.h"

class TdmEstoqueCrossDocking : public TDataModule {
public:
    TdmEstoqueCrossDocking();
    ~TdmEstoqueCrossDocking() override;

    TQuery* qrySalvar;
    TQuery* qryListarEstoque;
};

extern TdmEstoqueCrossDocking* dmEstoqueCrossDocking;
