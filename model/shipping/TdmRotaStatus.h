/*
 * Declares TdmRotaStatus, its list query pointer and global dmRotaStatus.
 */
#pragma once
#include "foundation/data/TDataModule.h"

class TdmRotaStatus : public TDataModule {
public:
    TdmRotaStatus();
    ~TdmRotaStatus() override;

    TQuery* qryListar;
};

extern TdmRotaStatus* dmRotaStatus;
