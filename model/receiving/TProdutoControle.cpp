/*
 * Reads control types through the shared queries of dmProdutoControle: a listing of every type, or
 * one type looked up by code into a new object.
 */
#include "model/receiving/TProdutoControle.h"

#include "model/receiving/TdmProdutoControle.h"

DataPacket TProdutoControle::ListarControles()
{
    TQuery* q = dmProdutoControle->qryListar;
    q->Close();
    q->Open();
    return q->Data();
}

std::unique_ptr<TProdutoControle> TProdutoControle::PegarProdutoControle(int pCodigo)
{
    TQuery* q = dmProdutoControle->QryPegarProdutoControle;
    q->Close();
    q->ParamByName(QStringLiteral("pCdProdutoControle")).Value = pCodigo;
    q->Open();
    auto c = std::make_unique<TProdutoControle>(q->FieldByName(QStringLiteral("CdProdutoControle")).AsInteger(),
                                                q->FieldByName(QStringLiteral("NmProdutoControle")).AsString());
    // The code and name are read into the new object before this close, so the shared query is
    // free for the next call.
    q->Close();
    return c;
}
