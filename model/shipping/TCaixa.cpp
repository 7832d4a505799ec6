/*
 * Loads a returnable box from its row, changes its status, and runs the box search and the three
 * box reports, all through the shared dmCaixa queries. Ler builds the box object that both lookups
 * return. Every status change goes through AlterarStatus, which binds the box code and executes
 * the query the caller picked. The three reports share AbrirRelatorio, which turns the typed dates
 * into bounds and binds the filters.
 */
#include "model/shipping/TCaixa.h"

#include "foundation/data/EBancoDados.h"
#include "foundation/text/TConversao.h"
#include "foundation/log/TLoggerSingleton.h"
#include "foundation/data/TQuery.h"
#include "model/shipping/TdmCaixa.h"

#include <QVariant>

namespace {
// Log prefix passed to Registrar and ErroSemPrefixo.
const QString CLASSE = QStringLiteral("TCaixa");

// A date typed in the workstation's short format as "yyyy-mm-dd"; blank is no bound (NULL).
QVariant DataOuNulo(const QString& pTexto)
{
    const QString texto = pTexto.trimmed();
    if (texto.isEmpty())
        return QVariant();
    // Handed on as ISO text, so the query never depends on the workstation's date format.
    return TConversao::TextoParaData(texto).toString(QStringLiteral("yyyy-MM-dd"));
}
} // namespace

std::unique_ptr<TCaixa> TCaixa::Ler(qint64 pCodigo, bool pExigir)
{
    TQuery* q = dmCaixa->qryPegar;
    q->Close();
    q->ParamByName(QStringLiteral("pCdCaixa")).Value = pCodigo;
    q->Open();
    auto c = std::make_unique<TCaixa>();
    // The status object is created before the empty check, so Status() on any returned box is
    // never null, even for a code without row.
    c->FStatus = std::make_unique<TCaixaStatus>();
    if (q->IsEmpty()) {
        if (pExigir)
            ErroSemPrefixo(CLASSE, QStringLiteral("Código da Caixa não encontrado!"));
        // Overrides the type reference's initial -1, so a missing box reports type code 0.
        c->FTipo.SetCodigo(0);
        return c;
    }
    c->FCodigo = q->FieldByName(QStringLiteral("cdCaixa")).AsLargeInt();
    c->FTipo.SetCodigo(q->FieldByName(QStringLiteral("cdCaixaTipo")).AsInteger());
    c->FStatus->SetCodigo(q->FieldByName(QStringLiteral("cdCaixaStatus")).AsInteger());
    c->FStatus->SetNome(q->FieldByName(QStringLiteral("nmCaixaStatus")).AsString());
    // Reason code 0 means the box has no withdrawal reason, and MotivoRetirada() stays null.
    const int motivo = q->FieldByName(QStringLiteral("cdCaixaMotivoRetirada")).AsInteger();
    if (motivo != 0)
        c->FMotivoRetirada = std::make_unique<TCaixaMotivoRetirada>(
            motivo, q->FieldByName(QStringLiteral("nmCaixaMotivoRetirada")).AsString());
    return c;
}

std::unique_ptr<TCaixa> TCaixa::PegarCaixa(qint64 pCodigo) { return Ler(pCodigo, true); }

std::unique_ptr<TCaixa> TCaixa::GetCaixa(qint64 pCodigo) { return Ler(pCodigo, false); }

void TCaixa::InserirCaixa(int pCodigoTipo, qint64 pCodigoCaixa)
{
    try {
        TQuery* q = dmCaixa->qryInserir;
        q->ParamByName(QStringLiteral("pCdCaixaTipo")).Value = pCodigoTipo;
        q->ParamByName(QStringLiteral("pCdCaixa")).Value = pCodigoCaixa;
        q->ExecSQL();
    } catch (const std::exception& e) {
        // The same exception is rethrown after logging, so callers still see its original type.
        Registrar(CLASSE, MensagemDe(e), llError);
        throw;
    }
}

void TCaixa::ExcluirCaixa(qint64 pCodigoCaixa)
{
    try {
        TQuery* q = dmCaixa->qryExcluir;
        q->ParamByName(QStringLiteral("pCdCaixa")).Value = pCodigoCaixa;
        q->ExecSQL();
    } catch (const EBancoDados& e) {
        // Only a foreign-key violation, a row elsewhere still naming the box, becomes the refusal
        // text.
        if (!e.ViolacaoChaveEstrangeira())
            throw;
        Registrar(CLASSE, QStringLiteral("Operação não permitida! Esta Caixa possui histórico de uso e não pode ser exluída."),
                  llError);
        throw EVexaErro(
            QStringLiteral("Operação não permitida!\rEsta Caixa possui histórico de uso e não pode ser excluída. "));
    }
}

// Every status-change query takes the box code as pCdCaixa. Any other parameter, such as
// RetirarCaixa's reason, must be bound before this call, because ExecSQL runs here.
void TCaixa::AlterarStatus(TQuery& pQry, qint64 pCodigoCaixa)
{
    pQry.ParamByName(QStringLiteral("pCdCaixa")).Value = pCodigoCaixa;
    pQry.ExecSQL();
}

// No handler here: a failure reaches the caller unlogged, unlike in RegistrarRetorno.
void TCaixa::RegistrarEmLoja(qint64 pCodigoCaixa) { AlterarStatus(*dmCaixa->qryRegistrarEmLoja, pCodigoCaixa); }

void TCaixa::RegistrarRetorno(qint64 pCodigoCaixa)
{
    try {
        AlterarStatus(*dmCaixa->qryRegistrarRetorno, pCodigoCaixa);
    } catch (const std::exception& e) {
        const QString msg = QStringLiteral("Erro: ") + MensagemDe(e);
        Registrar(CLASSE, msg, llError);
        throw EVexaErro(msg);
    }
}

void TCaixa::RetirarCaixa(int pCodigoMotivo, qint64 pCodigoCaixa)
{
    TQuery* q = dmCaixa->qryRetirar;
    q->ParamByName(QStringLiteral("pCdCaixaMotivoRetirada")).Value = pCodigoMotivo;
    AlterarStatus(*q, pCodigoCaixa);
}

DataPacket TCaixa::Pesquisar(qint64 pCodigoInicial, qint64 pCodigoFinal)
{
    TQuery* q = dmCaixa->qryPesquisar;
    q->Close();
    q->ParamByName(QStringLiteral("pCdCaixaInicial")).Value = pCodigoInicial;
    q->ParamByName(QStringLiteral("pCdCaixaFinal")).Value = pCodigoFinal;
    q->Open();
    // qryPesquisar is left open after its rows are taken, unlike the report queries below.
    return q->Data();
}

// Example: a blank pDtInicio with pDtFinal set gives a NULL start bound and a real end bound.
DataPacket TCaixa::AbrirRelatorio(TQuery& pQry, const QString& pDtInicio, const QString& pDtFinal, int pCdCaixaStatus,
                                  int pCdCliente, int pCdRota)
{
    // the dates are read before the query is touched, so a bad one changes nothing
    const QVariant inicio = DataOuNulo(pDtInicio);
    const QVariant fim = DataOuNulo(pDtFinal);
    pQry.Close();
    pQry.ParamByName(QStringLiteral("pDtInicio")).Value = inicio;
    pQry.ParamByName(QStringLiteral("pDtFinal")).Value = fim;
    if (pCdCaixaStatus >= 0) // the route and client summary has no status filter
        pQry.ParamByName(QStringLiteral("pCdCaixaStatus")).Value = pCdCaixaStatus;
    pQry.ParamByName(QStringLiteral("pCdCliente")).Value = pCdCliente;
    pQry.ParamByName(QStringLiteral("pCdRota")).Value = pCdRota;
    pQry.Open();
    DataPacket dados = pQry.Data();
    pQry.Close(); // the data module keeps no copy of the rows once the report has them
    return dados;
}

DataPacket TCaixa::RelatorioStatus(const QString& pDtInicio, const QString& pDtFinal, int pCdCaixaStatus,
                                   int pCdCliente, int pCdRota)
{
    return AbrirRelatorio(*dmCaixa->qryRelatorioStatus, pDtInicio, pDtFinal, pCdCaixaStatus, pCdCliente, pCdRota);
}

DataPacket TCaixa::RelRastreamentoStatus(const QString& pDtInicio, const QString& pDtFinal, int pCdCaixaStatus,
                                         int pCdCliente, int pCdRota)
{
    return AbrirRelatorio(*dmCaixa->qryRelRastreamentoStatus, pDtInicio, pDtFinal, pCdCaixaStatus, pCdCliente,
                          pCdRota);
}

DataPacket TCaixa::RelCaixaSitRotaCli(int pCdRota, int pCdCliente, const QString& pDataInicial,
                                      const QString& pDataFinal)
{
    // Takes route and client in the reverse of AbrirRelatorio's order and reorders them here; -1
    // leaves the status parameter unbound.
    return AbrirRelatorio(*dmCaixa->qryRelCaixaSitRotaCli, pDataInicial, pDataFinal, -1, pCdCliente, pCdRota);
}
