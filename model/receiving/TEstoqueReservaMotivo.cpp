/*
 * Lists every stock-reservation reason by closing and reopening the data module's query, so each
 * call reads current rows.
 */
#include "model/receiving/TEstoqueReservaMotivo.h"

#include "model/receiving/TdmEstoqueReservaMotivo.h"

DataPacket TEstoqueReservaMotivo::Listar()
{
    TQuery* q = dmEstoqueReservaMotivo->qryListar;
    q->Close();
    q->Open();
    return q->Data();
}
