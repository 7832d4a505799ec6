/*
 * Searches, loads, checks, saves and deletes box types through the dmCaixaTipo queries.
 * PegarTipoCaixa fills every field from one row. Salvar runs Validar, recomputes the volume from
 * the three dimensions with CalcularVolume, builds the audit remark and hands the insert or update
 * to SalvarComHistorico. Excluir hands its delete to ExcluirComHistorico along with the refusal
 * text.
 */
#include "model/shipping/TCaixaTipo.h"

#include "foundation/entity/THistorico.h"
#include "foundation/data/TQuery.h"
#include "model/shipping/TdmCaixaTipo.h"

#include <cmath>
#include <limits>

namespace {
const QString CLASSE = QStringLiteral("TCaixaTipo");
}

DataPacket TCaixaTipo::Pesquisar(const QString& pCodigo, const QString& pNome, const QString& pRastrear,
                                 const QString& pStatus)
{
    TQuery* q = dmCaixaTipo->qryPesquisar;
    q->Close();
    q->ParamByName(QStringLiteral("pCdCaixaTipo")).Value = FiltroTexto(pCodigo);
    // Only the name goes through FiltroNome; code, tracking flag and status use FiltroTexto.
    q->ParamByName(QStringLiteral("pNmCaixaTipo")).Value = FiltroNome(pNome);
    q->ParamByName(QStringLiteral("pRastrear")).Value = FiltroTexto(pRastrear);
    q->ParamByName(QStringLiteral("pCdCaixaTipoStatus")).Value = FiltroTexto(pStatus);
    q->Open();
    return q->Data();
}

std::unique_ptr<TCaixaTipo> TCaixaTipo::PegarTipoCaixa(int pCodigo)
{
    TQuery* q = dmCaixaTipo->qryPegar;
    q->Close();
    q->ParamByName(QStringLiteral("pCdCaixaTipo")).Value = pCodigo;
    q->Open();
    if (q->IsEmpty())
        NaoEncontrado(CLASSE, QStringLiteral("Código do Tipo de Caixa não encontrado!"));
    auto t = std::make_unique<TCaixaTipo>();
    t->FCodigo = q->FieldByName(QStringLiteral("cdCaixaTipo")).AsInteger();
    t->FNome = q->FieldByName(QStringLiteral("nmCaixaTipo")).AsString();
    t->FAltura = q->FieldByName(QStringLiteral("Altura")).AsInteger();
    t->FLargura = q->FieldByName(QStringLiteral("Largura")).AsInteger();
    t->FComprimento = q->FieldByName(QStringLiteral("Comprimento")).AsInteger();
    t->FVolume = q->FieldByName(QStringLiteral("Volume")).AsInteger();
    t->FAproveitamento = q->FieldByName(QStringLiteral("Aproveitamento")).AsInteger();
    t->FPeso = q->FieldByName(QStringLiteral("Peso")).AsInteger();
    t->FCapacidade = q->FieldByName(QStringLiteral("Capacidade")).AsInteger();
    t->FQtdLacre = q->FieldByName(QStringLiteral("qtLacre")).AsInteger();
    // The unit value is the only column read as a real; every other measure is an integer.
    t->FValorUnitario = q->FieldByName(QStringLiteral("vlUnitario")).AsFloat();
    // Only a stored 1 counts as tracked; 0 or any other value reads as false.
    t->FRastrear = q->FieldByName(QStringLiteral("Rastrear")).AsInteger() == 1;
    t->FStatus = std::make_unique<TCaixaTipoStatus>(q->FieldByName(QStringLiteral("cdCaixaTipoStatus")).AsInteger(),
                                                    q->FieldByName(QStringLiteral("nmCaixaTipoStatus")).AsString());
    return t;
}

int TCaixaTipo::CalcularVolume(int pAltura, int pLargura, int pComprimento) const
{
    qint64 volume = 0;
    // |a * b| < 2^62 for 32-bit factors, so only the second product can overflow
    const bool estourou = __builtin_mul_overflow(static_cast<qint64>(pAltura) * pLargura,
                                                 static_cast<qint64>(pComprimento), &volume);
    // The negatives are checked after the product, so the same raise covers both causes. Example:
    // 40 x 30 x 50 gives 60000, while 2000 x 2000 x 1000 gives 4000000000, above 2147483647, and
    // is refused; a zero dimension passes with volume 0.
    if (estourou || pAltura < 0 || pLargura < 0 || pComprimento < 0 || volume > std::numeric_limits<int>::max())
        LogErrorRaise(QStringLiteral("Volume do Tipo de Caixa inválido!\rVerifique a Altura, a Largura e o Comprimento."));
    return static_cast<int>(volume);
}

// Each check raises at the first failing field, so a type with two bad fields reports only the
// first one in the order below.
void TCaixaTipo::Validar() const
{
    // The usable percentage must be above zero, while weight, capacity and seals below accept
    // zero.
    if (FAproveitamento <= 0)
        LogErrorRaise(QStringLiteral("Aproveitamento do Tipo de Caixa inválido!"));
    // a value the column (numeric(19,2)) holds: no NaN (the database would keep it, and every
    // sum of values with it), no infinity, nothing below zero
    if (!std::isfinite(FValorUnitario) || FValorUnitario < 0 || FValorUnitario >= 1e17)
        LogErrorRaise(QStringLiteral("Valor Unitário do Tipo de Caixa inválido!"));
    if (FPeso < 0)
        LogErrorRaise(QStringLiteral("Peso do Tipo de Caixa inválido!"));
    if (FCapacidade < 0)
        LogErrorRaise(QStringLiteral("Capacidade do Tipo de Caixa inválida!"));
    if (FQtdLacre < 0)
        LogErrorRaise(QStringLiteral("Quantidade de Lacres do Tipo de Caixa inválida!"));
    // Only a type whose status object exists with code 2 is checked for active links; Vinculado
    // true refuses the save.
    if (FStatus && FStatus->Codigo() == 2) {
        TQuery* q = dmCaixaTipo->qryVinculos;
        q->Close();
        q->ParamByName(QStringLiteral("pCdCaixaTipo")).Value = FCodigo;
        q->Open();
        if (q->FieldByName(QStringLiteral("Vinculado")).AsBoolean())
            LogErrorRaise(QStringLiteral("Operação não permitida!\rEste Tipo de Caixa possui vínculos com Rotas, "
                                         "Saídas ou Caixas que estão ativas."));
    }
}

void TCaixaTipo::Salvar(THistorico& pHistorico)
{
    Validar();
    // Runs after Validar and overwrites whatever SetVolume held, so the saved volume always
    // matches the dimensions.
    FVolume = CalcularVolume(FAltura, FLargura, FComprimento);
    pHistorico.SetObservacao((FCodigo == 0 ? QStringLiteral("Cadastro de novo Tipo de Caixa: ")
                                           : QStringLiteral("Alteração do Cadastro do Tipo de Caixa: "))
                             + FNome);
    SalvarComHistorico(FCodigo, pHistorico, [this] {
        TQuery* q = dmCaixaTipo->qrySalvar;
        q->ParamByName(QStringLiteral("pCdCaixaTipo")).Value = FCodigo;
        q->ParamByName(QStringLiteral("pNmCaixaTipo")).Value = FNome;
        q->ParamByName(QStringLiteral("pAltura")).Value = FAltura;
        q->ParamByName(QStringLiteral("pLargura")).Value = FLargura;
        q->ParamByName(QStringLiteral("pComprimento")).Value = FComprimento;
        q->ParamByName(QStringLiteral("pVolume")).Value = FVolume;
        q->ParamByName(QStringLiteral("pAproveitamento")).Value = FAproveitamento;
        q->ParamByName(QStringLiteral("pPeso")).Value = FPeso;
        q->ParamByName(QStringLiteral("pCapacidade")).Value = FCapacidade;
        q->ParamByName(QStringLiteral("pQtLacre")).Value = FQtdLacre;
        // Sent as text with four decimals: 12.5 is bound as "12.5000".
        q->ParamByName(QStringLiteral("pVlUnitario")).Value = QString::number(FValorUnitario, 'f', 4);
        q->ParamByName(QStringLiteral("pRastrear")).Value = FRastrear ? 1 : 0;
        // A type without a status object is saved with status 1.
        q->ParamByName(QStringLiteral("pCdCaixaTipoStatus")).Value = FStatus ? FStatus->Codigo() : 1;
        return AbrirSalvar(*q, QStringLiteral("cdCaixaTipo"));
    });
}

void TCaixaTipo::Excluir(int pCodigo, THistorico& pHistorico)
{
    // The last text is what ExcluirComHistorico raises when the delete fails, as with
    // ExcluirSemEnderecos.
    ExcluirComHistorico(
        CLASSE, pCodigo, pHistorico, QStringLiteral("Exclusão do Cadastro do Tipo de Caixa"),
        [pCodigo] {
            TQuery* q = dmCaixaTipo->qryExcluir;
            q->ParamByName(QStringLiteral("pCdCaixaTipo")).Value = pCodigo;
            q->ExecSQL();
        },
        QStringLiteral("Operação inválida!\rExistem vínculos que impedem a exclusão deste Tipo de Caixa."));
}
