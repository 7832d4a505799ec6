/*
 * Lists stock-area types by reopening the data module's query and returning its rows.
 */
#include "model/receiving/TEstoqueTipo.h"

#include "model/receiving/TdmEstoqueTipo.h"

DataPacket TEstoqueTipo::ListarTipos()
{
    TQuery* q = dmEstoqueTipo->qryListarTipos;
    q->Close();
    q->Open();
    return q->Data();
}
