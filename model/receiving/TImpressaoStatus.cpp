/*
 * Lists the print statuses of receiving invoices by reopening the data module's query and
 * returning its rows.
 */
#include "model/receiving/TImpressaoStatus.h"

#include "foundation/data/TQuery.h"
#include "model/receiving/TdmImpressaoStatus.h"

DataPacket TImpressaoStatus::ListarStatus()
{
    TQuery* q = dmImpressaoStatus->qryListarStatus;
    q->Close();
    q->Open();
    return q->Data();
}
