#include "model/shipping/TdmSaidaVolume.h"

#include "foundation/TDataModules.h"

TdmSaidaVolume* dmSaidaVolume = nullptr;

namespace {
[[maybe_unused]] const bool registrado = TDataModules::Registrar(38, QStringLiteral("dmSaidaVolume"),
                                                [] { return std::make_unique<TdmSaidaVolume>(); });
}

TdmSaidaVolume::TdmSaidaVolume() : TDataModule(QStringLiteral("dmSaidaVolume"), QStringLiteral("shipping"))
{
    QryIndicadorSeparacao = Query(QStringLiteral("QryIndicadorSeparacao"));
    QryIndSeparacaoSintetico = Query(QStringLiteral("QryIndSeparacaoSintetico"));
    QryIndAnaliticoSep = Query(QStringLiteral("QryIndAnaliticoSep"));
    QryIndicadorRota = Query(QStringLiteral("QryIndicadorRota"));
    QryIndSeparacaoCxFechada = Query(QStringLiteral("QryIndSeparacaoCxFechada"));
    QryIndSepCxFechSintetico = Query(QStringLiteral("QryIndSepCxFechSintetico"));
    dmSaidaVolume = this;
}

TdmSaidaVolume::~TdmSaidaVolume()
{
    if (dmSaidaVolume == this)
        dmSaidaVolume = nullptr;
}
