/*
 * Lists the load statuses from the data module's query, closing it before and after reading.
 */
#include "model/shipping/TCargaStatus.h"

#include "foundation/data/TQuery.h"
#include "model/shipping/TdmCargaStatus.h"

DataPacket TCargaStatus::ListarStatus()
{
    TQuery* q = dmCargaStatus->qryListar;
    q->Close();
    q->Open();
    DataPacket r = q->Data();
    q->Close();
    return r;
}
