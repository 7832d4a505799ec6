/*
 * Searches, loads, checks, saves and deletes delivery routes and their ordered client lists
 * through the DmRota queries. A route remembers the code it was loaded with in FCodigoAnterior,
 * and that is what lets Salvar renumber it. Validar checks that the new code is free. The save
 * query receives both codes. The client list is cleared under the old code and rebuilt under the
 * saved one, and extra audit records describe the change under both codes. Validar also reloads
 * the box type, driver and truck from the codes given, and raises EVexaErroAjuda with a field
 * number for any of them that is missing, or inactive on an active route.
 */
#include "model/shipping/TRota.h"

#include "foundation/core/ERegistroNaoEncontrado.h"
#include "foundation/core/EVexaErro.h"
#include "foundation/entity/THistorico.h"
#include "foundation/data/TQuery.h"
#include "model/shipping/EVexaErroAjuda.h"
#include "model/shipping/TDmRota.h"

DataPacket TRota::Pesquisar(const QString& pCodigo, const QString& pNome, const QString& pStatus)
{
    TQuery* q = DmRota->qryPesquisar;
    q->Close();
    q->ParamByName(QStringLiteral("pCdRota")).Value = FiltroTexto(pCodigo);
    q->ParamByName(QStringLiteral("pNmRota")).Value = FiltroNome(pNome);
    q->ParamByName(QStringLiteral("pCdRotaStatus")).Value = FiltroTexto(pStatus);
    q->Open();
    return q->Data();
}

std::unique_ptr<TRota> TRota::PegarRota(int pCodigo)
{
    TQuery* q = DmRota->qryPegar;
    q->Close();
    q->ParamByName(QStringLiteral("pCdRota")).Value = pCodigo;
    q->Open();
    if (q->IsEmpty())
        throw ERegistroNaoEncontrado(QStringLiteral("Código da Rota não encontrado!"));
    auto r = std::make_unique<TRota>();
    r->FCodigo = q->FieldByName(QStringLiteral("cdRota")).AsInteger();
    // Loading sets the previous code equal to the current one. Only a later SetCodigo makes them
    // differ, and Validar and Salvar read that difference as a renumbering.
    r->FCodigoAnterior = r->FCodigo;
    r->FNome = q->FieldByName(QStringLiteral("nmRota")).AsString();
    r->FStatus = std::make_unique<TRotaStatus>(q->FieldByName(QStringLiteral("cdRotaStatus")).AsInteger(),
                                               q->FieldByName(QStringLiteral("nmRotaStatus")).AsString());
    const TCampoRef tipo = q->FieldByName(QStringLiteral("cdCaixaTipo"));
    // A null box type becomes -1, the same code FTipoCaixa starts with, rather than 0.
    r->FTipoCaixa.SetCodigo(tipo.IsNull() ? -1 : tipo.AsInteger());
    r->FMotorista.SetCodigo(q->FieldByName(QStringLiteral("cdMotorista")).AsInteger());
    r->FCaminhao.SetCodigo(q->FieldByName(QStringLiteral("cdCaminhao")).AsInteger());
    return r;
}

QString TRota::GetNome(int pCdRota)
{
    TQuery* q = DmRota->qryGetNome;
    q->Close();
    q->ParamByName(QStringLiteral("pCdRota")).Value = pCdRota;
    q->Open();
    return q->FieldByName(QStringLiteral("nmRota")).AsString();
}

DataPacket TRota::ListarClientes() const
{
    TQuery* q = DmRota->qryListarClientes;
    q->Close();
    q->ParamByName(QStringLiteral("pCdRota")).Value = FCodigo;
    q->Open();
    return q->Data();
}

void TRota::Validar(int pCodigoTipo, int pCodigoMotorista, int pCodigoCaminhao)
{
    // Only a changed code is checked for a clash: PegarRota on the new code either raises
    // not-found, which is swallowed, or returns the route already using it. A new route has
    // FCodigoAnterior 0, so any code other than 0 is checked. Other exception types from PegarRota
    // propagate.
    if (FCodigo != FCodigoAnterior) {
        std::unique_ptr<TRota> outra;
        try {
            outra = PegarRota(FCodigo);
        } catch (const ERegistroNaoEncontrado&) {
            // no route has that code
        }
        if (outra)
            throw EVexaErro(QStringLiteral("Código inválido!\rJá existe outra Rota cadastrada com o código informado: "
                                           "\r\rCódigo: %1\rNome: %2")
                                .arg(outra->Codigo())
                                .arg(outra->Nome()));
    }
    // Route status 1 makes the box type, driver and truck subject to the inactivity checks below;
    // a route with no status object counts as not active.
    const bool ativa = FStatus && FStatus->Codigo() == 1;
    // Setting status 2 is refused while the stored route, looked up by its previous code rather
    // than by the code being saved, has active links.
    if (FStatus && FStatus->Codigo() == 2) {
        TQuery* q = DmRota->qryVinculos;
        q->Close();
        q->ParamByName(QStringLiteral("pCdRota")).Value = FCodigoAnterior;
        q->Open();
        if (q->FieldByName(QStringLiteral("Vinculado")).AsBoolean())
            throw EVexaErro(QStringLiteral("Operação não permitida!\rEsta Rota possui vínculos com Cargas que estão ativas."));
    }

    try {
        // Each reference is reloaded from the code the caller passes and replaces the object the
        // route held. The checks run box type, then driver, then truck, and stop at the first
        // failure; the second EVexaErroAjuda argument, 1, 2 or 3, tells which of the three failed.
        SetTipoCaixa(TCaixaTipo::PegarTipoCaixa(pCodigoTipo));
    } catch (const ERegistroNaoEncontrado&) {
        throw EVexaErroAjuda(QStringLiteral("Tipo de Caixa não encontrado!\rO Tipo de Caixa selecionado não existe ou foi "
                                            "excluído. Selecione outro Tipo de Caixa para continuar o cadastro."),
                             1);
    }
    // A referenced object with status code 2 is refused only for an active route; a route in
    // another status may keep it.
    if (ativa && TipoCaixa()->Status() && TipoCaixa()->Status()->Codigo() == 2)
        throw EVexaErroAjuda(QStringLiteral("Tipo de Caixa inválido!\rO Tipo de Caixa selecionado foi inativado. "
                                            "Selecione outro Tipo de Caixa para continuar o cadastro."),
                             1);

    try {
        SetMotorista(TMotorista::PegarMotorista(pCodigoMotorista));
    } catch (const ERegistroNaoEncontrado&) {
        throw EVexaErroAjuda(QStringLiteral("Motorista não encontrado!\rO Motorista selecionado não existe ou foi excluído. "
                                            "Selecione outro Motorista para continuar o cadastro."),
                             2);
    }
    if (ativa && Motorista()->Status() && Motorista()->Status()->Codigo() == 2)
        throw EVexaErroAjuda(QStringLiteral("Motorista inválido!\rO Motorista selecionado foi inativado. Selecione outro "
                                            "Motorista para continuar o cadastro."),
                             2);

    try {
        SetCaminhao(TCaminhao::PegarCaminhao(pCodigoCaminhao));
    } catch (const ERegistroNaoEncontrado&) {
        throw EVexaErroAjuda(QStringLiteral("Caminhão não encontrado!\rO Caminhão selecionado não existe ou foi excluído. "
                                            "Selecione outro Caminhão para continuar o cadastro."),
                             3);
    }
    if (ativa && Caminhao()->Status() && Caminhao()->Status()->Codigo() == 2)
        throw EVexaErroAjuda(QStringLiteral("Caminhão inválido!\rO Caminhão selecionado foi inativado. Selecione outro "
                                            "Caminhão para continuar o cadastro."),
                             3);
}

void TRota::SalvarClientes(int pCodigo, const DataPacket& pClientes) const
{
    // Clients are cleared under the previous code and inserted under pCodigo, the code just saved,
    // so a renumbered route's list moves to its new code. For a new route the clearing runs with
    // code 0.
    TQuery* limpar = DmRota->qryLimparClientes;
    limpar->ParamByName(QStringLiteral("pCdRota")).Value = FCodigoAnterior;
    limpar->ExecSQL();
    if (pClientes.RecordCount() == 0)
        return;
    // Indexes are read only when rows exist, so an empty packet just clears the list.
    const int cCliente = pClientes.IndiceCampoObrigatorio(QStringLiteral("cdCliente"));
    const int cOrdem = pClientes.IndiceCampoObrigatorio(QStringLiteral("OrdemRota"));
    TQuery* q = DmRota->qrySalvarCliente;
    for (int l = 0; l < pClientes.RecordCount(); ++l) {
        q->ParamByName(QStringLiteral("pCdRota")).Value = pCodigo;
        // Each row carries its own OrdemRota value, which is sent as it is; the loop order is only
        // the insertion order.
        q->ParamByName(QStringLiteral("pOrdemRota")).Value = pClientes.Inteiro(l, cOrdem);
        q->ParamByName(QStringLiteral("pCdCliente")).Value = pClientes.Inteiro(l, cCliente);
        q->ExecSQL();
    }
}

void TRota::Salvar(int pCodigoTipo, int pCodigoMotorista, int pCodigoCaminhao, const DataPacket& pClientes,
                   THistorico& pHistorico)
{
    Validar(pCodigoTipo, pCodigoMotorista, pCodigoCaminhao);
    // Captured before the save because FCodigoAnterior is updated only after SalvarComHistorico
    // returns, and both the audit text and the callback need the value the route was loaded with.
    const int anterior = FCodigoAnterior;
    pHistorico.SetObservacao((anterior == 0 ? QStringLiteral("Cadastro de nova Rota: ")
                                            : QStringLiteral("Alteração do Cadastro da Rota: "))
                             + FNome);
    SalvarComHistorico(
        FCodigo, pHistorico,
        [this, anterior, &pClientes, &pHistorico] {
            TQuery* q = DmRota->qrySalvar;
            q->ParamByName(QStringLiteral("pCdRota")).Value = FCodigo;
            q->ParamByName(QStringLiteral("pNmRota")).Value = FNome;
            q->ParamByName(QStringLiteral("pCdRotaStatus")).Value = FStatus ? FStatus->Codigo() : 1;
            q->ParamByName(QStringLiteral("pCdCaixaTipo")).Value = FTipoCaixa.Codigo();
            q->ParamByName(QStringLiteral("pCdMotorista")).Value = FMotorista.Codigo();
            q->ParamByName(QStringLiteral("pCdCaminhao")).Value = FCaminhao.Codigo();
            // The previous code is passed along with the new one, which is how the stored row is
            // moved on a renumbering; it is 0 for a new route.
            q->ParamByName(QStringLiteral("pCdRotaAnterior")).Value = anterior;
            const int codigo = static_cast<int>(AbrirSalvar(*q, QStringLiteral("cdRota")));
            SalvarClientes(codigo, pClientes);
            // Worked case: a route loaded as 10 and saved as 12 writes, besides the main record,
            // "Código anterior da Rota: 10" under 12, then the change text and "Código da Rota
            // alterado para 12" under 10. Working on the copy h leaves the caller's pHistorico
            // unchanged.
            if (anterior != 0 && anterior != codigo) {
                // the renumbering, told under both codes
                THistorico h = pHistorico;
                h.SetCodigoRegistro(codigo);
                h.SetObservacao(QStringLiteral("Código anterior da Rota: %1").arg(anterior));
                h.Salvar();
                h.SetCodigoRegistro(anterior);
                h.SetObservacao(QStringLiteral("Alteração do Cadastro da Rota: ") + FNome);
                h.Salvar();
                h.SetObservacao(QStringLiteral("Código da Rota alterado para %1").arg(codigo));
                h.Salvar();
            }
            return codigo;
        },
        TFalhaSalvar::RelancarSemLog);
    // Reached only when the save did not throw; from here the route counts as stored under
    // FCodigo, so a second Salvar is not treated as a renumbering.
    FCodigoAnterior = FCodigo;
}

void TRota::Excluir(int pCodigo, THistorico& pHistorico)
{
    ExcluirComHistorico(
        QStringLiteral("TRota"), pCodigo, pHistorico, QStringLiteral("Exclusão do Cadastro da Rota"),
        [pCodigo] {
            // The route's clients are cleared before the route row itself is deleted, inside the
            // same callback.
            TQuery* limpar = DmRota->qryLimparClientes;
            limpar->ParamByName(QStringLiteral("pCdRota")).Value = pCodigo;
            limpar->ExecSQL();
            TQuery* q = DmRota->qryExcluir;
            q->ParamByName(QStringLiteral("pCdRota")).Value = pCodigo;
            q->ExecSQL();
        },
        QStringLiteral("Operação inválida!\rExistem vínculos que impedem a exclusão desta Rota."), false);
}
