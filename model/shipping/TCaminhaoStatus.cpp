/*
 * Returns the rows of the list query, closed and reopened on each call.
 */
#include "model/shipping/TCaminhaoStatus.h"

#include "model/shipping/TdmCaminhaoStatus.h"

DataPacket TCaminhaoStatus::ListarStatus()
{
    TQuery* q = dmCaminhaoStatus->qryListar;
    q->Close();
    q->Open();
    return q->Data();
}
