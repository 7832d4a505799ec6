/*
 * Creates, replaces and removes stock reservations through the shared data module's queries. The
 * three volume operations share SubstituirReservasVolume. Inside one TTransacao it deletes the
 * volume's reservations and runs the given insert, committing only when both succeed. Any failure
 * goes to a callback that logs through Falhar and raises EVexaErro with the cause.
 * InserirReservaLote first runs ValidarReservaLote, then opens its insert to read back the new
 * code, and wraps any failure in one fixed message. MoveByPicking opens a statement that reports
 * whether a reservation changed.
 */
#include "model/receiving/TEstoqueReserva.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/log/TLoggerSingleton.h"
#include "foundation/data/TQuery.h"
#include "foundation/data/TTransacao.h"
#include "model/receiving/TdmEstoqueReserva.h"

#include <QThread>

namespace {
// The class name Falhar and InserirReservaLote pass when logging, which gives the
// "[TEstoqueReserva] " prefix.
const QString CLASSE = QStringLiteral("TEstoqueReserva");

// The delete and each insert go through this function, so all of their statements take the volume
// as pCdVolume.
void ExecutarComVolume(TQuery& pQry, qint64 pCodigoVolume)
{
    pQry.ParamByName(QStringLiteral("pCdVolume")).Value = pCodigoVolume;
    pQry.ExecSQL();
}
} // namespace

// Each reference gets the lookup it calls with a stored code when its object is first asked for.
TEstoqueReserva::TEstoqueReserva()
    : FEstoque(std::make_unique<TEstoqueTipo>()), FMotivo(std::make_unique<TEstoqueReservaMotivo>()),
      FEndereco([](int codigo) { return TEndereco::PegarEndereco(codigo); }),
      FLote([](int codigo) { return TLote::PegarLote(codigo); })
{
}

// ---------------------------------------------------------------------------------------------
// A volume's reservations

void TEstoqueReserva::ExcluirVolume(qint64 pCodigoVolume)
{
    ExecutarComVolume(*dmEstoqueReserva->qryExcluirVolume, pCodigoVolume);
}

void TEstoqueReserva::ExcluirSaida(qint64 pCodigoSaida)
{
    TQuery& q = *dmEstoqueReserva->qryExcluirSaida;
    q.ParamByName(QStringLiteral("pCdSaida")).Value = pCodigoSaida;
    q.ExecSQL();
}

void TEstoqueReserva::SubstituirReservasVolume(qint64 pCodigoVolume, TQuery& pInserir,
                                               const std::function<void(const std::exception&)>& pFalha)
{
    try {
        // The delete runs before the insert, so the new rows replace the volume's old reservations
        // instead of adding to them. If either step throws, Commit is skipped and both steps are
        // undone together.
        TTransacao transacao;
        ExcluirVolume(pCodigoVolume);
        ExecutarComVolume(pInserir, pCodigoVolume);
        transacao.Commit();
    } catch (const std::exception& e) {
        pFalha(e); // the transaction, if it was this operation's own, is rolled back by now
    }
}

namespace {
// Logs "[TEstoqueReserva] " + the text and raises the text, with the failure's SQLSTATE.
[[noreturn]] void Falhar(const QString& pTexto, const std::exception& pCausa)
{
    TPadrao::Registrar(CLASSE, pTexto, llError);
    throw EVexaErro(pTexto, pCausa);
}
} // namespace

void TEstoqueReserva::InserirVolume(qint64 pCodigoVolume)
{
    // The volume code is captured so the message names it; the other two volume operations raise
    // the bare message.
    SubstituirReservasVolume(pCodigoVolume, *dmEstoqueReserva->qryInserirVolume, [pCodigoVolume](const std::exception& e) {
        Falhar(MensagemDe(e) + QStringLiteral(" Volume: ") + QString::number(pCodigoVolume), e);
    });
}

void TEstoqueReserva::InserirVolumeConferido(qint64 pCodigoVolume)
{
    SubstituirReservasVolume(pCodigoVolume, *dmEstoqueReserva->qryInserirVolumeConferido,
                             [](const std::exception& e) { Falhar(MensagemDe(e), e); });
}

void TEstoqueReserva::MoverVolumeParaExpedicao(qint64 pCodigoVolume)
{
    SubstituirReservasVolume(pCodigoVolume, *dmEstoqueReserva->qryMoverVolumeParaExpedicao, [](const std::exception& e) {
        QThread::sleep(1);
        Falhar(MensagemDe(e), e);
    });
}

// ---------------------------------------------------------------------------------------------
// Single reservations

int TEstoqueReserva::InserirReservaLote(int pCdUsuario, int pCdEstoqueTipo, int pCdEndereco, int pCdLote,
                                        int pQtReservada, int pCdReservaMotivo, qint64 pCdRegistro)
{
    try {
        // Validation runs inside the try, so its refusals also reach the caller wrapped in the
        // fixed message.
        ValidarReservaLote(pCdUsuario, pQtReservada, pCdReservaMotivo, pCdRegistro);
        TQuery& q = *dmEstoqueReserva->qryInserirReservaLote;
        // Closed first so that Open runs the insert again and returns this call's cdReserva.
        q.Close();
        q.ParamByName(QStringLiteral("pCdUsuario")).Value = pCdUsuario;
        q.ParamByName(QStringLiteral("pCdEstoqueTipo")).Value = pCdEstoqueTipo;
        q.ParamByName(QStringLiteral("pCdEndereco")).Value = pCdEndereco;
        q.ParamByName(QStringLiteral("pCdLote")).Value = pCdLote;
        q.ParamByName(QStringLiteral("pQtReservada")).Value = pQtReservada;
        q.ParamByName(QStringLiteral("pCdReservaMotivo")).Value = pCdReservaMotivo;
        q.ParamByName(QStringLiteral("pCdRegistro")).Value = pCdRegistro;
        q.Open();
        // The code is read before closing, because closing releases the returned row.
        const int codigo = q.FieldByName(QStringLiteral("cdReserva")).AsInteger();
        q.Close();
        return codigo;
    } catch (const std::exception& e) {
        // the fixed message, then what went wrong (a refused value, a lost connection...)
        ErroSemPrefixo(CLASSE, QStringLiteral("Ocorreu um erro ao reserva o Lote\r") + MensagemDe(e));
    }
}

void TEstoqueReserva::ValidarReservaLote(int pCdUsuario, int pQtReservada, int pCdReservaMotivo, qint64 pCdRegistro)
{
    // a reservation below 1 would make units look free that are not
    if (pQtReservada <= 0)
        throw EVexaErro(QStringLiteral("Quantidade inválida!\rA quantidade reservada deve ser maior do que zero."));
    // The database is asked only after the quantity check passes; one returned row carries both
    // existence flags.
    TQuery& q = *dmEstoqueReserva->qryValidarReservaLote;
    q.Close();
    q.ParamByName(QStringLiteral("pCdUsuario")).Value = pCdUsuario;
    q.ParamByName(QStringLiteral("pCdReservaMotivo")).Value = pCdReservaMotivo;
    q.ParamByName(QStringLiteral("pCdRegistro")).Value = pCdRegistro;
    q.Open();
    const bool usuario = q.FieldByName(QStringLiteral("UsuarioExiste")).AsBoolean();
    const bool volume = q.FieldByName(QStringLiteral("VolumeExiste")).AsBoolean();
    q.Close();
    // The user is checked before the volume, so when both are missing the user's message is
    // raised.
    if (!usuario)
        throw EVexaErro(QStringLiteral("Usuário não encontrado!\rCódigo informado: %1").arg(pCdUsuario));
    if (!volume)
        throw EVexaErro(QStringLiteral("Código do Volume não encontrado!\rCódigo informado: %1").arg(pCdRegistro));
}

bool TEstoqueReserva::MoveByPicking(int pCdLote, int pQtdLote, int pCdEnderecoOrigem)
{
    TQuery& q = *dmEstoqueReserva->qryMoveByPicking;
    // Closed first so each call runs the consuming statement again with the new batch, quantity
    // and address.
    q.Close();
    q.ParamByName(QStringLiteral("pCdLote")).Value = pCdLote;
    q.ParamByName(QStringLiteral("pQtdLote")).Value = pQtdLote;
    q.ParamByName(QStringLiteral("pCdEndereco")).Value = pCdEnderecoOrigem;
    q.Open();
    const bool alterada = q.FieldByName(QStringLiteral("Alterada")).AsBoolean();
    // Closed after reading Alterada, which leaves the query ready for the next picking movement.
    q.Close();
    return alterada;
}
