#include "model/shipping/TCarga.h"

#include "foundation/TQuery.h"
#include "model/shipping/TdmCarga.h"

std::unique_ptr<TCarga> TCarga::PegarCarga(int pCodigo)
{
    TQuery* q = dmCarga->qryPegar;
    q->Close();
    q->ParamByName(QStringLiteral("pCdCarga")).Value = pCodigo;
    q->Open();
    if (q->IsEmpty())
        ErroSemPrefixo(QStringLiteral("TCarga"), QStringLiteral("Código da Carga não encontrado!"));
    auto c = std::make_unique<TCarga>();
    c->FCodigo = q->FieldByName(QStringLiteral("cdCarga")).AsInteger();
    c->FDataInicial = q->FieldByName(QStringLiteral("dtInicial")).AsDateTime();
    c->FDataFinal = q->FieldByName(QStringLiteral("dtFinal")).AsDateTime();
    c->FStatus = std::make_unique<TCargaStatus>(q->FieldByName(QStringLiteral("cdCargaStatus")).AsInteger(),
                                                q->FieldByName(QStringLiteral("nmCargaStatus")).AsString());
    c->FVolumeCaminhao = q->FieldByName(QStringLiteral("VolumeCaminhao")).AsLargeInt();
    c->FCapacidadeCaminhao = q->FieldByName(QStringLiteral("CapacidadeCaminhao")).AsLargeInt();
    c->FVolumeCarga = q->FieldByName(QStringLiteral("VolumeCarga")).AsLargeInt();
    c->FPesoCarga = q->FieldByName(QStringLiteral("PesoCarga")).AsLargeInt();
    c->FDataExpedicao = q->FieldByName(QStringLiteral("dtExpedicao")).AsDateTime();
    c->FRota.SetCodigo(q->FieldByName(QStringLiteral("cdRota")).AsInteger());
    c->FMotorista.SetCodigo(q->FieldByName(QStringLiteral("cdMotorista")).AsInteger());
    c->FCaminhao.SetCodigo(q->FieldByName(QStringLiteral("cdCaminhao")).AsInteger());
    return c;
}

DataPacket TCarga::RelatorioProdutividade(const QString& pDataInicial, const QString& pDataFinal)
{
    const TPeriodo p = ValidarPeriodo(QStringLiteral("TCarga"), pDataInicial, pDataFinal);
    TQuery* q = dmCarga->qryRelatorioProdutividade;
    q->Close();
    q->ParamByName(QStringLiteral("pDataInicial")).Value = p.InicialSql();
    q->ParamByName(QStringLiteral("pDataFinal")).Value = p.FinalSql();
    q->Open();
    DataPacket r = q->Data();
    q->Close();
    return r;
}
