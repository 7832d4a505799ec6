/*
 * Lists the checking types by reopening the shared list query and returning its rows.
 */
#include "model/receiving/TEntradaTipoConferencia.h"

#include "foundation/data/TQuery.h"
#include "model/receiving/TdmEntradaTipoConferencia.h"

DataPacket TEntradaTipoConferencia::ListarTipos()
{
    TQuery* q = dmEntradaTipoConferencia->qryListarTipos;
    q->Close();
    q->Open();
    return q->Data();
}
