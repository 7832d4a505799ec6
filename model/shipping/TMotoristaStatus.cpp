/*
 * Lists the driver statuses by reopening dmMotoristaStatus's qryListar.
 */
#include "model/shipping/TMotoristaStatus.h"

#include "model/shipping/TdmMotoristaStatus.h"

DataPacket TMotoristaStatus::ListarStatus()
{
    TQuery* q = dmMotoristaStatus->qryListar;
    q->Close();
    q->Open();
    return q->Data();
}
