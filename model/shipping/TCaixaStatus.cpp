/*
 * Lists every box status through dmCaixaStatus's qryListar, reopened on each call.
 */
#include "model/shipping/TCaixaStatus.h"

#include "model/shipping/TdmCaixaStatus.h"

DataPacket TCaixaStatus::ListarStatus()
{
    TQuery* q = dmCaixaStatus->qryListar;
    q->Close();
    q->Open();
    return q->Data();
}
