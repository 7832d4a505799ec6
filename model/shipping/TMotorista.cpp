/*
 * Searches, loads, checks, saves and deletes carrier drivers and their phone numbers through the
 * queries of the dmMotorista data module. Each method closes a query, sets its named parameters
 * and opens or executes it. Salvar runs Validar first, then passes the driver's row and the
 * rewrite of its phones as one callback to SalvarComHistorico together with the audit record.
 * Validar reuses Pesquisar to look for other drivers with the same CPF.
 */
#include "model/shipping/TMotorista.h"

#include "foundation/entity/THistorico.h"
#include "foundation/data/TQuery.h"
#include "foundation/text/uFuncoes.h"
#include "model/shipping/TdmMotorista.h"

namespace {
// Class name passed to NaoEncontrado and ExcluirComHistorico; it is the same text NomeClasse()
// returns.
const QString CLASSE = QStringLiteral("TMotorista");
}

DataPacket TMotorista::Pesquisar(const QString& pCodigo, const QString& pNome, const QString& pCPF,
                                 const QString& pStatus, const QString& pCodigoTransportadora)
{
    // Each filter goes through FiltroTexto and the name through FiltroNome, so the SQL receives
    // the helpers' form of a typed or blank value rather than the raw text.
    TQuery* q = dmMotorista->qryPesquisar;
    q->Close();
    q->ParamByName(QStringLiteral("pCdMotorista")).Value = FiltroTexto(pCodigo);
    q->ParamByName(QStringLiteral("pNmMotorista")).Value = FiltroNome(pNome);
    q->ParamByName(QStringLiteral("pCPF")).Value = FiltroTexto(pCPF);
    q->ParamByName(QStringLiteral("pCdMotoristaStatus")).Value = FiltroTexto(pStatus);
    q->ParamByName(QStringLiteral("pCdTransportadora")).Value = FiltroTexto(pCodigoTransportadora);
    q->Open();
    return q->Data();
}

std::unique_ptr<TMotorista> TMotorista::PegarMotorista(int pCodigo)
{
    TQuery* q = dmMotorista->qryPegar;
    q->Close();
    q->ParamByName(QStringLiteral("pCdMotorista")).Value = pCodigo;
    q->Open();
    // An unknown code goes to NaoEncontrado with the class name before any object is built.
    if (q->IsEmpty())
        NaoEncontrado(CLASSE, QStringLiteral("Código do Motorista não encontrado!"));
    auto m = std::make_unique<TMotorista>();
    m->FCodigo = q->FieldByName(QStringLiteral("cdMotorista")).AsInteger();
    m->FNome = q->FieldByName(QStringLiteral("nmMotorista")).AsString();
    m->FCPF = q->FieldByName(QStringLiteral("CPF")).AsString();
    // The status object is built from the code and name the query joins, so no second lookup runs
    // here; the carrier reference receives only its code.
    m->FStatus = std::make_unique<TMotoristaStatus>(q->FieldByName(QStringLiteral("cdMotoristaStatus")).AsInteger(),
                                                    q->FieldByName(QStringLiteral("nmMotoristaStatus")).AsString());
    m->FTransportadora.SetCodigo(q->FieldByName(QStringLiteral("cdTransportadora")).AsInteger());
    return m;
}

DataPacket TMotorista::ListarTelefones() const
{
    TQuery* q = dmMotorista->qryListarTelefones;
    q->Close();
    q->ParamByName(QStringLiteral("pCdMotorista")).Value = FCodigo;
    q->Open();
    return q->Data();
}

void TMotorista::Validar() const
{
    // Links are checked only for a driver being saved with status code 2; the query answers with a
    // Vinculado flag for this driver's code.
    if (FStatus && FStatus->Codigo() == 2) {
        TQuery* q = dmMotorista->qryVinculos;
        q->Close();
        q->ParamByName(QStringLiteral("pCdMotorista")).Value = FCodigo;
        q->Open();
        if (q->FieldByName(QStringLiteral("Vinculado")).AsBoolean())
            LogErrorRaise(QStringLiteral("Operação não permitida!\rEste Motorista possui vínculos com Rotas ou "
                                         "Cargas que estão ativas."));
    }
    // Punctuation is dropped before the checks, so "123.456.789-09" and "12345678909" both give
    // the same eleven digits.
    const QString digitos = SomenteNumeros(FCPF);
    // Eleven zeros skip the digit check and also the duplicate search below.
    if (digitos == QLatin1String("00000000000"))
        return; // a driver without CPF
    if (digitos.size() != 11 || !ValidarCPF(digitos))
        LogErrorRaise(QStringLiteral("O CPF digitado é inválido!"));
    // The duplicate search passes the CPF as it was typed, through Pesquisar and its FiltroTexto,
    // not the digits-only form.
    const DataPacket outros = Pesquisar(QString(), QString(), FCPF, QString(), QString());
    const int cCodigo = outros.IndiceCampoObrigatorio(QStringLiteral("cdMotorista"));
    for (int l = 0; l < outros.RecordCount(); ++l) {
        // The driver's own row is skipped; the first row with any other code raises, naming that
        // driver and its carrier. A new driver has FCodigo 0, so any match raises.
        if (outros.Inteiro(l, cCodigo) == FCodigo)
            continue;
        LogErrorRaise(QStringLiteral("Operação não permitida!\rO CPF informado já está cadastrado para outro Motorista.\r\r"
                                     "Código: %1\rNome: %2\rTransportadora: %3")
                          .arg(outros.Inteiro(l, cCodigo))
                          .arg(outros.Texto(l, outros.IndiceCampoObrigatorio(QStringLiteral("nmMotorista"))),
                               outros.Texto(l, outros.IndiceCampoObrigatorio(QStringLiteral("nmTransportadora")))));
    }
}

void TMotorista::SalvarTelefones(int pCodigo, const DataPacket& pTelefones) const
{
    TQuery* excluir = dmMotorista->qryExcluirTelefones;
    // Every phone of the driver is deleted before the packet's rows are inserted, so an empty
    // packet leaves the driver with no phones.
    excluir->ParamByName(QStringLiteral("pCdMotorista")).Value = pCodigo;
    excluir->ExecSQL();
    if (pTelefones.RecordCount() == 0)
        return;
    // Column indexes are looked up only for a non-empty packet, so an empty one needs neither a
    // Telefone nor an Observacao column.
    const int cTelefone = pTelefones.IndiceCampoObrigatorio(QStringLiteral("Telefone"));
    const int cObservacao = pTelefones.IndiceCampoObrigatorio(QStringLiteral("Observacao"));
    TQuery* inserir = dmMotorista->qryInserirTelefone;
    for (int l = 0; l < pTelefones.RecordCount(); ++l) {
        inserir->ParamByName(QStringLiteral("pCdMotorista")).Value = pCodigo;
        inserir->ParamByName(QStringLiteral("pTelefone")).Value = pTelefones.Texto(l, cTelefone);
        inserir->ParamByName(QStringLiteral("pObservacao")).Value = pTelefones.Texto(l, cObservacao);
        inserir->ExecSQL();
    }
}

void TMotorista::Salvar(const DataPacket& pTelefones, THistorico& pHistorico)
{
    // Validation runs before the audit text is set, so a refused save leaves pHistorico untouched.
    Validar();
    // FCodigo 0 marks a new driver and selects the "new driver" text; any other code selects the
    // "change" text.
    pHistorico.SetObservacao((FCodigo == 0 ? QStringLiteral("Cadastro de novo Motorista: ")
                                           : QStringLiteral("Alteração do Cadastro do Motorista: "))
                             + FNome);
    SalvarComHistorico(FCodigo, pHistorico, [this, &pTelefones] {
        TQuery* q = dmMotorista->qrySalvar;
        q->ParamByName(QStringLiteral("pCdMotorista")).Value = FCodigo;
        q->ParamByName(QStringLiteral("pNmMotorista")).Value = FNome;
        q->ParamByName(QStringLiteral("pCPF")).Value = FCPF;
        // A driver without a status object is saved with status code 1.
        q->ParamByName(QStringLiteral("pCdMotoristaStatus")).Value = FStatus ? FStatus->Codigo() : 1;
        q->ParamByName(QStringLiteral("pCdTransportadora")).Value = FTransportadora.Codigo();
        // The phones are saved under the code AbrirSalvar reads back from cdMotorista, which is
        // also the value the callback returns. For a new driver they therefore go under the code
        // just read, not under the 0 still held in FCodigo.
        const qint64 codigo = AbrirSalvar(*q, QStringLiteral("cdMotorista"));
        SalvarTelefones(static_cast<int>(codigo), pTelefones);
        return codigo;
    });
}

void TMotorista::Excluir(int pCodigo, THistorico& pHistorico)
{
    // The deletion runs as a callback of ExcluirComHistorico, which also receives the class name,
    // the audit text and the links message.
    ExcluirComHistorico(
        CLASSE, pCodigo, pHistorico, QStringLiteral("Exclusão do Cadastro do Motorista"),
        [pCodigo] {
            TQuery* q = dmMotorista->qryExcluir;
            q->ParamByName(QStringLiteral("pCdMotorista")).Value = pCodigo;
            q->ExecSQL();
        },
        QStringLiteral("Operação inválida!\rExistem vínculos que impedem a exclusão deste motorista."));
}
