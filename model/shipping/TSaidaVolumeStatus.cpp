/*
 * Looks up one outbound volume status by code through the status module's query and returns it as
 * a new object owned by the caller.
 */
#include "model/shipping/TSaidaVolumeStatus.h"

#include "foundation/core/EVexaErro.h"
#include "model/shipping/TdmSaidaVolumeStatus.h"

std::unique_ptr<TSaidaVolumeStatus> TSaidaVolumeStatus::PegarStatus(int pCodigo)
{
    TQuery* q = dmSaidaVolumeStatus->qryPegar;
    q->Close();
    q->ParamByName(QStringLiteral("pCdVolumeStatus")).Value = pCodigo;
    q->Open();
    // No row means the code is unknown.
    if (q->IsEmpty())
        throw EVexaErro(QStringLiteral("Código do Status do Volume inválido!"));
    return std::make_unique<TSaidaVolumeStatus>(q->FieldByName(QStringLiteral("cdVolumeStatus")).AsInteger(),
                                                q->FieldByName(QStringLiteral("nmVolumeStatus")).AsString());
}
