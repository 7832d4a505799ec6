/*
 * Records checking and picking errors for products of a volume and reads their reports over a date
 * period, all through queries of the dmSaidaVolumeErro module, which must be built before any
 * call. Two local helpers hold the shared steps: one binds volume, product and error type and
 * executes; the other validates the dates and opens a report. Each public method only picks which
 * module query to hand them.
 */
#include "model/shipping/TSaidaVolumeErro.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/data/TQuery.h"
#include "foundation/text/uFuncoes.h"
#include "model/shipping/TdmSaidaVolumeErro.h"

namespace {

void Gravar(TQuery& q, qint64 pCodigoVolume, qint64 pCodigoProduto, int pCodigoTipo)
{
    q.Close();
    q.ParamByName(QStringLiteral("pCdVolume")).Value = pCodigoVolume;
    q.ParamByName(QStringLiteral("pCdProduto")).Value = pCodigoProduto;
    q.ParamByName(QStringLiteral("pCdErroTipo")).Value = pCodigoTipo;
    q.ExecSQL();
}

DataPacket Relatorio(TQuery& q, const QString& pDataInicial, const QString& pDataFinal)
{
    const QDate inicial = ConverterData(pDataInicial, QStringLiteral("Data Inicial"));
    const QDate final_ = ConverterData(pDataFinal, QStringLiteral("Data Final"));
    // Equal dates pass and give a one-day period, while 10/03 to 09/03 is rejected before the
    // query is touched.
    if (final_ < inicial)
        throw EVexaErro(QStringLiteral("Datas inválidas!\rA Data Inicial não pode ser maior que a Data Final"));
    const TPeriodo periodo{inicial, final_};
    q.Close();
    q.ParamByName(QStringLiteral("pDataInicial")).Value = periodo.InicialSql();
    q.ParamByName(QStringLiteral("pDataFinal")).Value = periodo.FinalSql();
    q.Open();
    // The data is taken before closing, so the module's query is left closed for its next user.
    DataPacket dados = q.Data();
    q.Close();
    return dados;
}

} // namespace

void TSaidaVolumeErro::RegistrarErroConferencia(qint64 pCodigoVolume, qint64 pCodigoProduto, int pCodigoTipo)
{
    Gravar(*dmSaidaVolumeErro->qryRegistrarErroConferencia, pCodigoVolume, pCodigoProduto, pCodigoTipo);
}

void TSaidaVolumeErro::RegistrarErroSeparacao(qint64 pCodigoVolume, qint64 pCodigoProduto, int pCodigoTipo)
{
    Gravar(*dmSaidaVolumeErro->qryRegistrarErroSeparacao, pCodigoVolume, pCodigoProduto, pCodigoTipo);
}

DataPacket TSaidaVolumeErro::RelatorioErrosConferencia(const QString& pDataInicial, const QString& pDataFinal)
{
    return Relatorio(*dmSaidaVolumeErro->qryRelatorioErrosConferencia, pDataInicial, pDataFinal);
}

DataPacket TSaidaVolumeErro::RelatorioErrosSeparacao(const QString& pDataInicial, const QString& pDataFinal)
{
    return Relatorio(*dmSaidaVolumeErro->qryRelatorioErrosSeparacao, pDataInicial, pDataFinal);
}
