/*
 * Finds, loads, checks, saves and deletes trucks through the queries of dmCaminhao. In memory the
 * body dimensions are metres and the capacity is a whole count. The table keeps whole centimetres
 * and thousandths, so PegarCaminhao divides by 100 and 1000, and Salvar multiplies back through
 * Centimetros and "* 1000". Salvar first recomputes the volume in cubic centimetres, then runs
 * Validar, then writes inside SalvarComHistorico. Validar in turn calls Pesquisar to look for the
 * same plate on another truck.
 */
#include "model/shipping/TCaminhao.h"

#include "foundation/entity/THistorico.h"
#include "foundation/data/TQuery.h"
#include "foundation/text/uFuncoes.h"
#include "model/shipping/TdmCaminhao.h"

#include <cmath>
#include <limits>

namespace {
const QString CLASSE = QStringLiteral("TCaminhao");

// Metres to the table's whole centimetres; -1 for what no body can measure.
qint64 Centimetros(float metros)
{
    // The value is rounded rather than truncated because floats land just below whole centimetres.
    // For example, 2.29f is 2.28999996…, which gives 228.999996 cm: truncating would store 228,
    // and rounding stores 229.
    const double cm = std::round(static_cast<double>(metros) * 100.0);
    // NaN and infinities fail isfinite, and negatives are refused. The 1e12 cap keeps the cast to
    // qint64 in range and tells the caller "invalid" through -1.
    if (!std::isfinite(cm) || cm < 0 || cm > 1e12)
        return -1;
    return static_cast<qint64>(cm);
}
} // namespace

DataPacket TCaminhao::Pesquisar(const QString& pCodigo, const QString& pNome, const QString& pPlaca,
                                const QString& pStatus, const QString& pCodigoTransportadora)
{
    // The query object is shared by every call, so it is closed before its parameters are rebound
    // and the query is reopened.
    TQuery* q = dmCaminhao->qryPesquisar;
    q->Close();
    q->ParamByName(QStringLiteral("pCdCaminhao")).Value = FiltroTexto(pCodigo);
    q->ParamByName(QStringLiteral("pNmCaminhao")).Value = FiltroNome(pNome);
    q->ParamByName(QStringLiteral("pPlaca")).Value = FiltroNome(pPlaca);
    q->ParamByName(QStringLiteral("pCdCaminhaoStatus")).Value = FiltroTexto(pStatus);
    q->ParamByName(QStringLiteral("pCdTransportadora")).Value = FiltroTexto(pCodigoTransportadora);
    q->Open();
    return q->Data();
}

std::unique_ptr<TCaminhao> TCaminhao::PegarCaminhao(int pCodigo)
{
    TQuery* q = dmCaminhao->qryPegar;
    q->Close();
    q->ParamByName(QStringLiteral("pCdCaminhao")).Value = pCodigo;
    q->Open();
    if (q->IsEmpty())
        NaoEncontrado(CLASSE, QStringLiteral("Código do Caminhão não encontrado!"));
    auto c = std::make_unique<TCaminhao>();
    c->FCodigo = q->FieldByName(QStringLiteral("cdCaminhao")).AsInteger();
    c->FNome = q->FieldByName(QStringLiteral("nmCaminhao")).AsString();
    c->FPlaca = q->FieldByName(QStringLiteral("Placa")).AsString();
    // Stored centimetres become metres: 240 gives 2.4.
    c->FAltura = static_cast<float>(q->FieldByName(QStringLiteral("Altura")).AsFloat() / 100.0);
    c->FLargura = static_cast<float>(q->FieldByName(QStringLiteral("Largura")).AsFloat() / 100.0);
    c->FComprimento = static_cast<float>(q->FieldByName(QStringLiteral("Comprimento")).AsFloat() / 100.0);
    // The volume stays in cubic centimetres as stored; Volume() converts it only when read.
    c->FVolumeCm3 = q->FieldByName(QStringLiteral("Volume")).AsLargeInt();
    c->FAproveitamento = q->FieldByName(QStringLiteral("Aproveitamento")).AsInteger();
    // Integer division drops any stored fraction: 12345 gives 12, and a later Salvar writes 12000.
    c->FCapacidade = q->FieldByName(QStringLiteral("Capacidade")).AsLargeInt() / 1000;
    c->FStatus = std::make_unique<TCaminhaoStatus>(q->FieldByName(QStringLiteral("cdCaminhaoStatus")).AsInteger(),
                                                   q->FieldByName(QStringLiteral("nmCaminhaoStatus")).AsString());
    // Only the carrier's code is set here; the carrier object is left to the TReferencia.
    c->FTransportadora.SetCodigo(q->FieldByName(QStringLiteral("cdTransportadora")).AsInteger());
    return c;
}

qint64 TCaminhao::CalcularVolumeCm3(float pAltura, float pLargura, float pComprimento) const
{
    // With 2.5 x 2.4 x 7 m, the centimetres are 250, 240 and 700, so al = 60000 and volume =
    // 42,000,000 cm³.
    const qint64 a = Centimetros(pAltura), l = Centimetros(pLargura), c = Centimetros(pComprimento);
    qint64 al = 0, volume = 0;
    // Each of the two products is checked with __builtin_mul_overflow. Dimensions of up to 1e12 cm
    // each could still exceed qint64 once multiplied, and any -1 from Centimetros is caught here
    // too.
    if (a < 0 || l < 0 || c < 0 || __builtin_mul_overflow(a, l, &al) || __builtin_mul_overflow(al, c, &volume))
        LogErrorRaise(QStringLiteral("Dimensões do Baú inválidas!\rVerifique a Altura, a Largura e o Comprimento."));
    return volume;
}

float TCaminhao::CalcularVolume(float pAltura, float pLargura, float pComprimento) const
{
    // Cubic centimetres to cubic metres in double: 42,000,000 gives 42.
    return static_cast<float>(static_cast<double>(CalcularVolumeCm3(pAltura, pLargura, pComprimento)) / 1000000.0);
}

void TCaminhao::Validar() const
{
    // A carrier code of 0 means no carrier has been chosen.
    if (FTransportadora.Codigo() == 0)
        LogErrorRaise(QStringLiteral("Informe a Transportadora!"));
    if (FAproveitamento <= 0)
        LogErrorRaise(QStringLiteral("Aproveitamento do Baú inválido!"));
    if (FCapacidade < 0)
        LogErrorRaise(QStringLiteral("Capacidade do Baú inválida!"));
    // This bound keeps "FCapacidade * 1000" in Salvar from overflowing qint64.
    if (FCapacidade > std::numeric_limits<qint64>::max() / 1000)
        LogErrorRaise(QStringLiteral("Capacidade do Baú inválida!"));
    // The link check runs only when the truck is being set to status 2. A truck with no status
    // object skips it.
    if (FStatus && FStatus->Codigo() == 2) {
        TQuery* q = dmCaminhao->qryVinculos;
        q->Close();
        q->ParamByName(QStringLiteral("pCdCaminhao")).Value = FCodigo;
        q->Open();
        if (q->FieldByName(QStringLiteral("Vinculado")).AsBoolean())
            LogErrorRaise(QStringLiteral("Operação não permitida!\rEste Caminhão possui vínculos com Rotas ou "
                                         "Cargas que estão ativas."));
    }
    // Only plates with at least one digit are checked for uniqueness. A blank plate or one made
    // only of letters returns here without any search.
    const QString placa = RemoverEspacos(FPlaca);
    bool temDigito = false;
    for (const QChar ch : placa)
        temDigito = temDigito || ch.isDigit();
    if (!temDigito)
        return;
    // The search filters on the plate alone. A row carrying this truck's own code is skipped, so
    // re-saving a truck passes. A new truck (code 0) conflicts with any row that is returned.
    const DataPacket outros = Pesquisar(QString(), QString(), FPlaca, QString(), QString());
    const int cCodigo = outros.IndiceCampoObrigatorio(QStringLiteral("cdCaminhao"));
    // The error is raised on the first foreign row, so the message names only that truck and its
    // carrier.
    for (int l = 0; l < outros.RecordCount(); ++l) {
        if (outros.Inteiro(l, cCodigo) == FCodigo)
            continue;
        LogErrorRaise(QStringLiteral("Operação não permitida!\rA Placa informada já está cadastrada para outro Caminhão.\r\r"
                                     "Código: %1\rNome: %2\rTransportadora: %3")
                          .arg(outros.Inteiro(l, cCodigo))
                          .arg(outros.Texto(l, outros.IndiceCampoObrigatorio(QStringLiteral("nmCaminhao"))),
                               outros.Texto(l, outros.IndiceCampoObrigatorio(QStringLiteral("nmTransportadora")))));
    }
}

void TCaminhao::Salvar(THistorico& pHistorico)
{
    // The volume is computed before Validar, so bad dimensions are refused before any other check
    // or any write.
    FVolumeCm3 = CalcularVolumeCm3(FAltura, FLargura, FComprimento);
    Validar();
    // Code 0 marks a new truck.
    pHistorico.SetObservacao((FCodigo == 0 ? QStringLiteral("Cadastro de novo Caminhão: ")
                                           : QStringLiteral("Alteração do Cadastro do Caminhão: "))
                             + FNome);
    SalvarComHistorico(FCodigo, pHistorico, [this] {
        TQuery* q = dmCaminhao->qrySalvar;
        q->ParamByName(QStringLiteral("pCdCaminhao")).Value = FCodigo;
        q->ParamByName(QStringLiteral("pNmCaminhao")).Value = FNome;
        q->ParamByName(QStringLiteral("pPlaca")).Value = FPlaca;
        // These calls cannot yield -1 here, because CalcularVolumeCm3 above already refused any
        // dimension for which Centimetros fails.
        q->ParamByName(QStringLiteral("pAltura")).Value = static_cast<double>(Centimetros(FAltura));
        q->ParamByName(QStringLiteral("pLargura")).Value = static_cast<double>(Centimetros(FLargura));
        q->ParamByName(QStringLiteral("pComprimento")).Value = static_cast<double>(Centimetros(FComprimento));
        q->ParamByName(QStringLiteral("pVolume")).Value = FVolumeCm3;
        q->ParamByName(QStringLiteral("pAproveitamento")).Value = FAproveitamento;
        q->ParamByName(QStringLiteral("pCapacidade")).Value = FCapacidade * 1000;
        // With no status object, the truck is saved with status 1.
        q->ParamByName(QStringLiteral("pCdCaminhaoStatus")).Value = FStatus ? FStatus->Codigo() : 1;
        q->ParamByName(QStringLiteral("pCdTransportadora")).Value = FTransportadora.Codigo();
        // The cdCaminhao value that AbrirSalvar returns is the lambda's result, handed to
        // SalvarComHistorico.
        return AbrirSalvar(*q, QStringLiteral("cdCaminhao"));
    });
}

void TCaminhao::Excluir(int pCodigo, THistorico& pHistorico)
{
    // The delete statement runs inside ExcluirComHistorico. The last argument is the text given
    // for links that block the deletion.
    ExcluirComHistorico(
        CLASSE, pCodigo, pHistorico, QStringLiteral("Exclusão do Cadastro do Caminhão"),
        [pCodigo] {
            TQuery* q = dmCaminhao->qryExcluir;
            q->ParamByName(QStringLiteral("pCdCaminhao")).Value = pCodigo;
            q->ExecSQL();
        },
        QStringLiteral("Operação inválida!\rExistem vínculos que impedem a exclusão deste caminhão."));
}
