/*
 * Loads, searches and saves batches. Each lookup runs a keyed query, and LerLote copies its single
 * row into a new TLote. Each listing binds its filters and returns the rows. A save first calls
 * Validar, which tidies the number and takes the code of a batch already holding that number. It
 * then runs one save statement inside a savepoint scope that is retried on deadlock. Alterar wraps
 * Salvar and refuses a number that another batch already has.
 */
#include "model/receiving/TLote.h"

#include "foundation/data/EBancoDados.h"
#include "foundation/text/TConversao.h"
#include "foundation/data/TQuery.h"
#include "foundation/text/TRelogio.h"
#include "foundation/data/TTransacao.h"
#include "foundation/text/uFuncoes.h"
#include "foundation/data/uImpasse.h"
#include "model/receiving/TdmLote.h"
#include "model/receiving/uEstoque.h"

#include <QRegularExpression>

namespace {
const QString CLASSE = QStringLiteral("TLote");
// Shown to the user in place of the database's message when the failure is not one of the save's
// own refusals.
const QString FALHA_SCRIPT = QStringLiteral("Não foi possível Alterar o Lote!!!");

// Only the date is kept. Example: 2024-03-05 14:30 gives "2024-03-05", and an invalid date-time
// gives an empty text.
QString DataSql(const QDateTime& valor) { return valor.isValid() ? valor.date().toString(Qt::ISODate) : QString(); }
} // namespace

// The product is loaded only when first needed, by passing its code as text to PegarProduto.
TLote::TLote() : FProduto([](qint64 codigo) { return TProduto::PegarProduto(QString::number(codigo)); }) {}

// ---------------------------------------------------------------------------------------------
// Lookups and listings

namespace {
std::unique_ptr<TLote> LerLote(TQuery& pQry)
{
    // An empty result raises before any field is read.
    pQry.Open();
    if (pQry.IsEmpty())
        TPadrao::ErroSemPrefixo(CLASSE, QStringLiteral("Lote não encontrado!"));
    try {
        // A field that fails to convert is raised again under the class name with its own message.
        auto lote = std::make_unique<TLote>();
        lote->SetCodigo(pQry.FieldByName(QStringLiteral("cdLote")).AsInteger());
        lote->SetLote(pQry.FieldByName(QStringLiteral("nmLote")).AsString());
        lote->SetDataFabricacao(pQry.FieldByName(QStringLiteral("dtFabricacao")).AsDateTime());
        lote->SetDataVencimento(pQry.FieldByName(QStringLiteral("dtVencimento")).AsDateTime());
        lote->SetCodigoProduto(pQry.FieldByName(QStringLiteral("cdProduto")).AsLargeInt());
        pQry.Close();
        return lote;
    } catch (const std::exception& e) {
        // ErroSemPrefixo raises, so the function leaves here without a return value.
        TPadrao::ErroSemPrefixo(CLASSE, TPadrao::MensagemDe(e));
    }
}
} // namespace

std::unique_ptr<TLote> TLote::PegarLote(int pCodigo)
{
    TQuery& q = *dmLote->qryPegarLoteCodigo;
    q.Close();
    q.ParamByName(QStringLiteral("pCdLote")).Value = pCodigo;
    return LerLote(q);
}

std::unique_ptr<TLote> TLote::PegarLote(qint64 pCodigoProduto, const QString& pLote)
{
    TQuery& q = *dmLote->qryPegarLoteDescricao;
    q.Close();
    q.ParamByName(QStringLiteral("pCdProduto")).Value = pCodigoProduto;
    q.ParamByName(QStringLiteral("pNmLote")).Value = pLote;
    return LerLote(q);
}

DataPacket TLote::ListarLotes(qint64 pCodigoProduto) { return TProduto::ListarLotes(pCodigoProduto); }

DataPacket TLote::PegarLoteEspera(const QString& pCdProduto)
{
    TQuery& q = *dmLote->QryPegarLoteEspera;
    q.Close();
    q.ParamByName(QStringLiteral("pCdProduto")).Value = pCdProduto;
    return AbrirConsulta(q);
}

DataPacket TLote::Pesquisar(qint64 pCodigoProduto, const QString& pLote, const QString& pDataVencimento)
{
    // Checked before the query runs: a code of 0 or below would match no product.
    if (pCodigoProduto <= 0)
        ErroSemPrefixo(CLASSE, QStringLiteral("Código do Produto inválido!"));
    // With blanks removed and an empty result replaced by "%", a blank filter matches every batch
    // number.
    QString lote = RemoverEspacos(pLote);
    if (lote.isEmpty())
        lote = QStringLiteral("%");
    QString vencimento = QStringLiteral("%");
    static const QRegularExpression digito(QStringLiteral("\\d"));
    // Only a text containing a digit filters by date, so an empty input mask such as "__/__/____"
    // means any date.
    if (pDataVencimento.contains(digito)) {
        QDate data;
        try {
            data = TConversao::TextoParaData(pDataVencimento);
        } catch (const std::exception&) {
            // The conversion error is replaced by a message of this class, so the user sees which
            // field was wrong.
            ErroSemPrefixo(CLASSE, QStringLiteral("Data de Vencimento inválida!"));
        }
        vencimento = data.toString(Qt::ISODate);
    }
    TQuery& q = *dmLote->qryPesquisar;
    q.Close();
    q.ParamByName(QStringLiteral("pCdProduto")).Value = pCodigoProduto;
    q.ParamByName(QStringLiteral("pNmLote")).Value = lote;
    q.ParamByName(QStringLiteral("pDtVencimento")).Value = vencimento;
    return AbrirConsulta(q);
}

DataPacket TLote::RelatorioEstoqueGeral(const QString& pProduto, const QString& pLote)
{
    return ListarPorProdutoLote(*dmLote->qryRelatorioEstoqueGeral, pProduto, pLote);
}

// ---------------------------------------------------------------------------------------------
// Save

void TLote::Validar()
{
    // Only negatives are refused: 0 is the code of a batch not yet saved.
    if (FCodigo < 0)
        LogErrorRaise(QStringLiteral("Código do Lote inválido!"));
    FLote = RemoverEspacos(FLote);
    if (FLote.isEmpty())
        LogErrorRaise(QStringLiteral("Informe o Número do Lote!"));
    // Written as a negation so that equal dates are refused too: expiry must come strictly after
    // manufacture.
    if (!(FDataVencimento > FDataFabricacao))
        LogErrorRaise(QStringLiteral("A Data de Fabricação deve ser menor que a Data de Vencimento!"));
    // A missing manufacture date skips this check.
    if (FDataFabricacao.isValid() && FDataFabricacao > TRelogio::Agora())
        LogErrorRaise(QStringLiteral("A Data de Fabricação não pode ser maior que a Data Atual!"));
    if (!FProduto.Carregada())
        LogErrorRaise(QStringLiteral("Informe o Produto ao qual este Lote pertence!"));
    // The number is compared exactly, after blanks are removed. A match overwrites FCodigo, which
    // is how Alterar detects a number that is already taken.
    const DataPacket lotes = TProduto::ListarLotes(FProduto.Codigo());
    const int nome = lotes.IndiceCampoObrigatorio(QStringLiteral("nmLote"));
    const int codigo = lotes.IndiceCampoObrigatorio(QStringLiteral("cdLote"));
    for (int i = 0; i < lotes.RecordCount(); ++i)
        if (lotes.Texto(i, nome) == FLote) {
            FCodigo = static_cast<int>(lotes.Inteiro(i, codigo));
            break;
        }
}

void TLote::Alterar()
{
    // The code is kept before Validar runs. If Validar changes it, another batch of the product
    // holds the number. Example: batch 10 renamed to a number held by batch 12 makes FCodigo 12;
    // it is set back to 10 and the change is refused.
    const int codigo = FCodigo;
    Validar();
    if (FCodigo != codigo) {
        FCodigo = codigo;
        LogErrorRaise(QStringLiteral("Alteração inválida!\rExiste outro Lote cadastrado com essa descrição"));
    }
    // Salvar runs Validar again, which now keeps the same code.
    Salvar();
}

void TLote::Salvar()
{
    Validar();
    // An empty old number is taken as the current one, so the save creates the batch or changes
    // its dates rather than renumbering.
    if (FLoteAntigo.trimmed().isEmpty())
        FLoteAntigo = FLote;
    try {
        // a renumbering waits for the movements of the batch (and they for it) on the batch's
        // row; a deadlock with a wider transaction runs the save again
        RepetirSeImpasse([&] {
            TTransacao transacao(TTransacao::PontoDeSalvamento);
            TQuery& q = *dmLote->qrySalvar;
            q.Close();
            q.ParamByName(QStringLiteral("pCdProduto")).Value = FProduto.Codigo();
            q.ParamByName(QStringLiteral("pNmLote")).Value = FLote.trimmed();
            q.ParamByName(QStringLiteral("pNmLoteAntigo")).Value = FLoteAntigo.trimmed();
            q.ParamByName(QStringLiteral("pDtFabricacao")).Value = DataSql(FDataFabricacao);
            q.ParamByName(QStringLiteral("pDtVencimento")).Value = DataSql(FDataVencimento);
            q.ParamByName(QStringLiteral("pUsuario")).Value = FUsuario;
            q.Open();
            // The code is read before Close, and stored only after Commit, so a failed attempt
            // leaves Codigo as it was.
            const int codigo = q.FieldByName(QStringLiteral("cdLote")).AsInteger();
            q.Close();
            transacao.Commit();
            FCodigo = codigo;
        });
    } catch (const EBancoDados& e) {
        // the save's own refusals (a number to change that no batch of the product has) and a
        // text the database cannot take (a NUL character) are shown as they are, so the user
        // can correct them; anything else as the plain message, the log keeping the cause
        const bool recusa = e.SqlState().startsWith(QLatin1String("P0")) || e.SqlState() == QLatin1String("22021");
        // Example: SQLSTATE P0001 shows its own message as it is; 23505 shows the fixed text and
        // logs the database message in parentheses.
        LogError(recusa ? e.Mensagem() : FALHA_SCRIPT + QStringLiteral(" (") + e.Mensagem() + QLatin1Char(')'));
        throw EVexaErro(recusa ? e.Mensagem() : FALHA_SCRIPT, e);
    } catch (const std::exception& e) {
        // A failure that is not from the database keeps its own message, both in the log and in
        // what is raised.
        const QString mensagem = MensagemDe(e);
        LogError(mensagem);
        throw EVexaErro(mensagem, e);
    }
}
