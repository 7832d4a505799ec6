/*
 * Reopens the shared list query so each call returns the current status rows.
 */
#include "foundation/TUsuarioStatus.h"

#include "foundation/TdmUsuarioStatus.h"

DataPacket TUsuarioStatus::ListarStatus()
{
    dmUsuarioStatus->qryListar->Close();
    dmUsuarioStatus->qryListar->Open();
    return dmUsuarioStatus->qryListar->Data();
}
