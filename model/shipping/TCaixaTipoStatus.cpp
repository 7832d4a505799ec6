/*
 * Returns the rows of the list query, closed and reopened on each call.
 */
#include "model/shipping/TCaixaTipoStatus.h"

#include "model/shipping/TdmCaixaTipoStatus.h"

DataPacket TCaixaTipoStatus::ListarStatus()
{
    TQuery* q = dmCaixaTipoStatus->qryListar;
    q->Close();
    q->Open();
    return q->Data();
}
