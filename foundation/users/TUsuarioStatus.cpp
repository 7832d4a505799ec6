/*
 * Reopens the shared status query on each call and returns its rows as a packet.
 */
#include "foundation/users/TUsuarioStatus.h"

#include "foundation/users/TdmUsuarioStatus.h"

DataPacket TUsuarioStatus::ListarStatus()
{
    dmUsuarioStatus->qryListar->Close();
    dmUsuarioStatus->qryListar->Open();
    return dmUsuarioStatus->qryListar->Data();
}
