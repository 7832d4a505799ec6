/*
 * Searches, loads, saves and deletes carriers through the dmTransportadora module's queries.
 * Saving runs Validar first, sets the history note, then writes through SalvarComHistorico.
 * Deleting hands ExcluirComHistorico a lambda that only runs the delete statement.
 */
#include "model/shipping/TTransportadora.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/entity/THistorico.h"
#include "foundation/data/TQuery.h"
#include "model/shipping/TdmTransportadora.h"

// The texts pass through FiltroTexto or FiltroNome before binding, and the query is left open
// after its data is returned.
DataPacket TTransportadora::Pesquisar(const QString& pCodigo, const QString& pTransportadora, const QString& pStatus)
{
    TQuery* q = dmTransportadora->qryPesquisar;
    q->Close();
    q->ParamByName(QStringLiteral("pCdTransportadora")).Value = FiltroTexto(pCodigo);
    q->ParamByName(QStringLiteral("pNmTransportadora")).Value = FiltroNome(pTransportadora);
    q->ParamByName(QStringLiteral("pCdTransportadoraStatus")).Value = FiltroTexto(pStatus);
    q->Open();
    return q->Data();
}

std::unique_ptr<TTransportadora> TTransportadora::PegarTransportadora(int pCodigo)
{
    TQuery* q = dmTransportadora->qryPegar;
    q->Close();
    q->ParamByName(QStringLiteral("pCdTransportadora")).Value = pCodigo;
    q->Open();
    if (q->IsEmpty())
        throw EVexaErro(QStringLiteral("Código da Transportadora inválido!"));
    auto t = std::make_unique<TTransportadora>();
    t->FCodigo = q->FieldByName(QStringLiteral("cdTransportadora")).AsInteger();
    t->FNome = q->FieldByName(QStringLiteral("nmTransportadora")).AsString();
    // The status comes from the same row, so every carrier built here owns a status object.
    t->FStatus = std::make_unique<TTransportadoraStatus>(
        q->FieldByName(QStringLiteral("cdTransportadoraStatus")).AsInteger(),
        q->FieldByName(QStringLiteral("nmTransportadoraStatus")).AsString());
    return t;
}

void TTransportadora::Validar() const
{
    // Only a carrier holding status code 2 is checked; no status or any other code lets the save
    // go on.
    if (!FStatus || FStatus->Codigo() != 2)
        return;
    TQuery* q = dmTransportadora->qryVinculos;
    q->Close();
    q->ParamByName(QStringLiteral("pCdTransportadora")).Value = FCodigo;
    q->Open();
    // A true Vinculado flag stops the save before the history note or any row is written.
    if (q->FieldByName(QStringLiteral("Vinculado")).AsBoolean())
        throw EVexaErro(QStringLiteral("Operação não permitida!\rEsta Transportadora possui vínculos com Rotas ou "
                                       "Cargas que estão ativas."));
}

void TTransportadora::Salvar(THistorico& pHistorico)
{
    Validar();
    // Code 0 marks a carrier not yet stored, so a new one named X gets the note "Cadastro de nova
    // Transportadora: X".
    pHistorico.SetObservacao((FCodigo == 0 ? QStringLiteral("Cadastro de nova Transportadora: ")
                                           : QStringLiteral("Alteração do Cadastro da Transportadora: "))
                             + FNome);
    SalvarComHistorico(
        FCodigo, pHistorico,
        [this] {
            TQuery* q = dmTransportadora->qrySalvar;
            q->ParamByName(QStringLiteral("pCdTransportadora")).Value = FCodigo;
            q->ParamByName(QStringLiteral("pNmTransportadora")).Value = FNome;
            // A carrier without status is written with status code 1.
            q->ParamByName(QStringLiteral("pCdTransportadoraStatus")).Value = FStatus ? FStatus->Codigo() : 1;
            return AbrirSalvar(*q, QStringLiteral("cdTransportadora"));
        },
        TFalhaSalvar::RelancarSemLog);
}

void TTransportadora::Excluir(int pCodigo, THistorico& pHistorico)
{
    ExcluirComHistorico(
        QStringLiteral("TTransportadora"), pCodigo, pHistorico, QStringLiteral("Exclusão do Cadastro da Transportadora"),
        [pCodigo] {
            TQuery* q = dmTransportadora->qryExcluir;
            q->ParamByName(QStringLiteral("pCdTransportadora")).Value = pCodigo;
            q->ExecSQL();
        },
        QStringLiteral("Operação inválida!\rExistem vínculos que impedem a exclusão desta Transportadora."), false);
}
