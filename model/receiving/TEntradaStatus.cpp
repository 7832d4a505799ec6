/*
 * Returns the status rows by closing and reopening the data module's list query.
 */
#include "model/receiving/TEntradaStatus.h"

#include "foundation/data/TQuery.h"
#include "model/receiving/TdmEntradaStatus.h"

DataPacket TEntradaStatus::ListarStatus()
{
    TQuery* q = dmEntradaStatus->qryListarStatus;
    q->Close();
    q->Open();
    return q->Data();
}
