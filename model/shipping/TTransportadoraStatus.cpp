/*
 * Returns the rows of the status module's list query, reopened on every call.
 */
#include "model/shipping/TTransportadoraStatus.h"

#include "model/shipping/TdmTransportadoraStatus.h"

DataPacket TTransportadoraStatus::ListarStatus()
{
    TQuery* q = dmTransportadoraStatus->qryListar;
    q->Close();
    q->Open();
    return q->Data();
}
