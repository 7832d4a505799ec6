/*
 * Returns the order-status rows by reopening the data module's list query.
 */
#include "model/shipping/TSaidaStatus.h"

#include "model/shipping/TdmSaidaStatus.h"

DataPacket TSaidaStatus::Listar()
{
    TQuery* q = dmSaidaStatus->qryListar;
    q->Close();
    q->Open();
    return q->Data();
}
