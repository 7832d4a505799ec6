#include "model/shipping/TSaidaVolume.h"

#include "foundation/TConversao.h"
#include "foundation/TLoggerSingleton.h"
#include "foundation/TQuery.h"
#include "foundation/uDepuracao.h"
#include "model/shipping/TdmSaidaVolume.h"

#include <QStringList>

const QString TSaidaVolume::ArquivoSqlSeparacao = QStringLiteral("IndSeparacaoFrac.Sql");

namespace {

// Filter lines of the statements that take the sector condition.
constexpr int LinhaFiltroSeparacao = 20;
constexpr int LinhaFiltroSintetico = 21;
constexpr int LinhaFiltroAnalitico = 10;
// QryIndicadorSeparacao: the goal columns (line 11) are copied into the earlier variant kept
// in the statement's closing comment (line 30), so the saved text shows both alike.
constexpr int LinhaMetas = 11;
constexpr int LinhaMetasVariante = 30;

QString DataSql(const QString& texto)
{
    return TConversao::TextoParaData(texto).toString(QStringLiteral("yyyy-MM-dd"));
}

void DefinirPeriodo(TQuery& q, const QString& pDataInicial, const QString& pDataFinal, int pCdUsuario)
{
    q.ParamByName(QStringLiteral("pData1")).Value = DataSql(pDataInicial);
    q.ParamByName(QStringLiteral("pData2")).Value = DataSql(pDataFinal);
    q.ParamByName(QStringLiteral("pCdUsuario")).Value = pCdUsuario;
}

void DefinirFiltro(TQuery& q, int linha, const QList<int>& pSetores)
{
    const QString filtro = TSaidaVolume::FiltroSetores(pSetores);
    q.SQL[linha] = filtro.isEmpty() ? QStringLiteral(" -- ") : QStringLiteral(" and ") + filtro;
}

DataPacket Abrir(TQuery& q)
{
    q.Open();
    return q.Data();
}

} // namespace

QString TSaidaVolume::FiltroSetores(const QList<int>& pSetores)
{
    if (pSetores.isEmpty())
        return {};
    QStringList codigos;
    for (int setor : pSetores)
        codigos.append(QString::number(setor));
    return QStringLiteral("(Prd.CdEnderecoSetor in ( %1))").arg(codigos.join(QStringLiteral(", ")));
}

DataPacket TSaidaVolume::IndicadorSeparacao(const QString& pDataInicial, const QString& pDataFinal, int pCdUsuario,
                                            const QList<int>& pSetores)
{
    TQuery& q = *dmSaidaVolume->QryIndicadorSeparacao;
    q.Close();
    DefinirPeriodo(q, pDataInicial, pDataFinal, pCdUsuario);
    DefinirFiltro(q, LinhaFiltroSeparacao, pSetores);
    q.SQL[LinhaMetasVariante] = q.SQL[LinhaMetas];
    GravarSql(q, ArquivoSqlSeparacao, QStringLiteral("TSaidaVolume"));
    return Abrir(q);
}

DataPacket TSaidaVolume::IndSeparacaoSintetico(const QString& pDataInicial, const QString& pDataFinal, int pCdUsuario,
                                               const QList<int>& pSetores)
{
    TQuery& q = *dmSaidaVolume->QryIndSeparacaoSintetico;
    q.Close();
    DefinirPeriodo(q, pDataInicial, pDataFinal, pCdUsuario);
    DefinirFiltro(q, LinhaFiltroSintetico, pSetores);
    return Abrir(q);
}

DataPacket TSaidaVolume::IndAnaliticoSep(const QString& pDataInicial, const QString& pDataFinal, int pCdUsuario,
                                         const QList<int>& pSetores)
{
    TQuery& q = *dmSaidaVolume->QryIndAnaliticoSep;
    q.Close();
    q.ParamByName(QStringLiteral("pData1")).Value = pDataInicial;
    q.ParamByName(QStringLiteral("pData2")).Value = pDataFinal;
    q.ParamByName(QStringLiteral("pCdUsuario")).Value = pCdUsuario;
    DefinirFiltro(q, LinhaFiltroAnalitico, pSetores);
    if (DepuradorPresente())
        GravarSql(q, QStringLiteral("IndAnaliticoSep.Sql"), QStringLiteral("TSaidaVolume"));
    return Abrir(q);
}

DataPacket TSaidaVolume::IndicadorRota(const QString& pDataInicial)
{
    TQuery& q = *dmSaidaVolume->QryIndicadorRota;
    q.Close();
    q.ParamByName(QStringLiteral("pData")).Value = DataSql(pDataInicial);
    return Abrir(q);
}

DataPacket TSaidaVolume::IndSeparacaoCxFechada(const QString& pDataInicial, const QString& pDataFinal, int pCdUsuario)
{
    TQuery& q = *dmSaidaVolume->QryIndSeparacaoCxFechada;
    q.Close();
    DefinirPeriodo(q, pDataInicial, pDataFinal, pCdUsuario);
    return Abrir(q);
}

DataPacket TSaidaVolume::IndSepCxFechSintetico(const QString& pDataInicial, const QString& pDataFinal, int pCdUsuario)
{
    TQuery& q = *dmSaidaVolume->QryIndSepCxFechSintetico;
    q.Close();
    DefinirPeriodo(q, pDataInicial, pDataFinal, pCdUsuario);
    return Abrir(q);
}
