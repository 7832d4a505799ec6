/*
 * Reads and changes the stock held at storage addresses. Each function binds its parameters by
 * name on one of the shared data module's queries. Salvar goes through the shared balance helper.
 * Most listings open their query through AbrirConsulta, while PegarEstoqueProduto reads one field
 * and closes again. ListarEstoque turns blank address bounds into a range before binding.
 * SalvarRetorno executes a statement instead of opening rows.
 */
#include "model/receiving/TEstoqueProducao.h"

#include "foundation/data/TQuery.h"
#include "foundation/text/uFuncoes.h"
#include "model/receiving/TdmEstoqueProducao.h"
#include "model/receiving/uEstoque.h"

int TEstoqueProducao::Salvar(int pCodigoEndereco, int pCodigoLote, int pQuantidade)
{
    return AplicarAlteracaoSaldo(*dmEstoqueProducao->qrySalvar,
                                 {{"pCdEndereco", pCodigoEndereco}, {"pCdLote", pCodigoLote}, {"pQtLote", pQuantidade}});
}

int TEstoqueProducao::PegarEstoqueProduto(qint64 pCodigoProduto, const QString& pEndereco)
{
    TQuery& q = *dmEstoqueProducao->qryPegarEstoqueProduto;
    q.Close();
    q.ParamByName(QStringLiteral("pCdProduto")).Value = pCodigoProduto;
    q.ParamByName(QStringLiteral("pNmEndereco")).Value = pEndereco;
    q.Open();
    // Reads the field from the current row of the opened query; closing afterwards leaves the
    // query ready for the next call.
    const int estoque = q.FieldByName(QStringLiteral("qtEstoque")).AsInteger();
    q.Close();
    return estoque;
}

DataPacket TEstoqueProducao::ListarEstoque(const QString& pCodigoProduto, const QString& pLote,
                                           const QString& pEnderecoInicial, const QString& pEnderecoFinal,
                                           const QString& pCodigoSetor)
{
    // The branches below treat a bound of "%" as blank.
    QString inicial = FiltroTexto(pEnderecoInicial);
    QString final_ = FiltroTexto(pEnderecoFinal);
    const QString todos = QStringLiteral("%");
    // Example: both bounds blank give the range "0" to "999999999999". First bound "A1" with the
    // last blank gives "A1" to "A1", a single address. The reverse case works the same way.
    if (inicial == todos && final_ == todos) {
        inicial = QStringLiteral("0");
        final_ = QStringLiteral("999999999999");
    } else if (inicial == todos) {
        inicial = final_;
    } else if (final_ == todos) {
        final_ = inicial;
    }
    TQuery& q = *dmEstoqueProducao->qryListarEstoque;
    q.Close();
    // The product and sector get FiltroTexto's "like" pattern. The batch gets FiltroNome's,
    // matching numbers that contain the text.
    q.ParamByName(QStringLiteral("pCdProduto")).Value = FiltroTexto(pCodigoProduto);
    q.ParamByName(QStringLiteral("pNmLote")).Value = FiltroNome(pLote);
    q.ParamByName(QStringLiteral("pEndInicial")).Value = inicial;
    q.ParamByName(QStringLiteral("pEndFinal")).Value = final_;
    q.ParamByName(QStringLiteral("pCdEnderecoSetor")).Value = FiltroTexto(pCodigoSetor);
    return AbrirConsulta(q);
}

DataPacket TEstoqueProducao::ListarLotes(qint64 pCodigoProduto, int pCodigoEndereco)
{
    TQuery& q = *dmEstoqueProducao->qryListarLotes;
    q.Close();
    q.ParamByName(QStringLiteral("pCdProduto")).Value = pCodigoProduto;
    q.ParamByName(QStringLiteral("pCdEndereco")).Value = pCodigoEndereco;
    return AbrirConsulta(q);
}

DataPacket TEstoqueProducao::PegarEstoqueConsultaColetor(const QString& vEndereco, const QString& vProduto)
{
    TQuery& q = *dmEstoqueProducao->QryEstoqueConsultaColetor;
    q.Close();
    q.ParamByName(QStringLiteral("pCdProduto")).Value = vProduto;
    q.ParamByName(QStringLiteral("pEndereco")).Value = vEndereco;
    return AbrirConsulta(q);
}

DataPacket TEstoqueProducao::GetEstoqueByProdEnd(qint64 pCdProduto, const QString& pNmEndereco, int pAddEspera)
{
    TQuery& q = *dmEstoqueProducao->QryGetEstoqueByProdEnd;
    q.Close();
    q.ParamByName(QStringLiteral("pCdProduto")).Value = pCdProduto;
    q.ParamByName(QStringLiteral("pNmEndereco")).Value = pNmEndereco;
    q.ParamByName(QStringLiteral("pAddEspera")).Value = pAddEspera;
    return AbrirConsulta(q);
}

DataPacket TEstoqueProducao::GetEstoqueExportaERP(qint64 pCdProduto, int pCdSetor)
{
    Q_UNUSED(pCdSetor)
    TQuery& q = *dmEstoqueProducao->QryEstoqueExpERP;
    q.Close();
    q.ParamByName(QStringLiteral("pCdProduto")).Value = pCdProduto;
    return AbrirConsulta(q);
}

DataPacket TEstoqueProducao::GetConsEstDisponivel(int pCdEndereco, int pCdLote)
{
    TQuery& q = *dmEstoqueProducao->QryConsEstDisponivel;
    q.Close();
    q.ParamByName(QStringLiteral("pCdEndereco")).Value = pCdEndereco;
    q.ParamByName(QStringLiteral("pCdLote")).Value = pCdLote;
    return AbrirConsulta(q);
}

// The dashboard and alert queries take no parameters; AbrirConsulta opens them as they are.
DataPacket TEstoqueProducao::DhsEstoque() { return AbrirConsulta(*dmEstoqueProducao->QryDhsEstoque); }

DataPacket TEstoqueProducao::AlertaProdVenc() { return AbrirConsulta(*dmEstoqueProducao->QryAlertaProdVenc); }

void TEstoqueProducao::SalvarRetorno(const QString& pXML)
{
    // Not closed first: ExecSQL runs the statement without opening rows, inside whatever
    // transaction the caller holds.
    TQuery& q = *dmEstoqueProducao->qrySalvarRetorno;
    q.ParamByName(QStringLiteral("pXML")).Value = pXML;
    q.ExecSQL();
}
