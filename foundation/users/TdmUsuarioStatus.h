#pragma once
// Query of the user statuses.
#include "foundation/data/TDataModule.h"

class TdmUsuarioStatus : public TDataModule {
public:
    TdmUsuarioStatus();
    ~TdmUsuarioStatus() override;

    TQuery* qryListar;
};

extern TdmUsuarioStatus* dmUsuarioStatus;
