/*
 * Returns the order-type rows by reopening the data module's list query.
 */
#include "model/shipping/TSaidaTipo.h"

#include "model/shipping/TdmSaidaTipo.h"

DataPacket TSaidaTipo::ListarTipos()
{
    TQuery* q = dmSaidaTipo->qryListar;
    q->Close();
    q->Open();
    return q->Data();
}
