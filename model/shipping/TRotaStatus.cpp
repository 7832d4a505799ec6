/*
 * Lists route statuses by reopening dmRotaStatus's qryListar.
 */
#include "model/shipping/TRotaStatus.h"

#include "model/shipping/TdmRotaStatus.h"

DataPacket TRotaStatus::ListarStatus()
{
    TQuery* q = dmRotaStatus->qryListar;
    q->Close();
    q->Open();
    return q->Data();
}
