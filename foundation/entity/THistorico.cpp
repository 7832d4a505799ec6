/*
 * Writes and reads audit records through the three queries of the shared history data module, so
 * dmHistorico must exist before any call. Each method closes its query before setting parameters,
 * because the queries are shared and may still hold an earlier result. Salvar only executes its
 * statement, leaving any transaction to the caller, while the two readers open their query and
 * return its data.
 */
#include "foundation/entity/THistorico.h"

#include "foundation/entity/TdmHistorico.h"
#include "foundation/text/uDataHora.h"

void THistorico::Salvar()
{
    TQuery* q = dmHistorico->qrySalvar;
    q->Close();
    q->ParamByName(QStringLiteral("pCdUsuario")).Value = FCodigoUsuario;
    q->ParamByName(QStringLiteral("pCdFuncao")).Value = FCodigoFuncao;
    q->ParamByName(QStringLiteral("pCdRegistro")).Value = FCodigoRegistro;
    // the reading as given, also on a day when the workstation's clock skipped that time
    const QDateTime dataHora = ComoParede(FDataHora);
    q->ParamByName(QStringLiteral("pDataHora")).Value =
        dataHora.isValid() ? dataHora.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
    q->ParamByName(QStringLiteral("pEstacao")).Value = FEstacao;
    q->ParamByName(QStringLiteral("pModulo")).Value = FModulo;
    q->ParamByName(QStringLiteral("pVersao")).Value = FVersao;
    q->ParamByName(QStringLiteral("pObservacao")).Value = FObservacao;
    q->ExecSQL();
}

DataPacket THistorico::Pesquisar(qint64 pCodigoFuncao, qint64 pCodigoRegistro)
{
    TQuery* q = dmHistorico->qryPesquisar;
    q->Close();
    q->ParamByName(QStringLiteral("pCdFuncao")).Value = pCodigoFuncao;
    q->ParamByName(QStringLiteral("pCdRegistro")).Value = pCodigoRegistro;
    q->Open();
    return q->Data();
}

DataPacket THistorico::ListarFuncoes()
{
    TQuery* q = dmHistorico->qryListarFuncoes;
    q->Close();
    q->Open();
    return q->Data();
}
