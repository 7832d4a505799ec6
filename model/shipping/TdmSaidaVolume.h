#pragma once
// Data module of the shipped volumes (TSaidaVolume): the picking indicator queries.
#include "foundation/TDataModule.h"

class TdmSaidaVolume : public TDataModule {
public:
    TdmSaidaVolume();
    ~TdmSaidaVolume() override;

    // Line 20 of QryIndicadorSeparacao, 21 of QryIndSeparacaoSintetico and 10 of
    // QryIndAnaliticoSep hold the sector condition of each call.
    TQuery* QryIndicadorSeparacao;
    TQuery* QryIndSeparacaoSintetico;
    TQuery* QryIndAnaliticoSep;
    TQuery* QryIndicadorRota;
    TQuery* QryIndSeparacaoCxFechada;
    TQuery* QryIndSepCxFechSintetico;
};

extern TdmSaidaVolume* dmSaidaVolume;
