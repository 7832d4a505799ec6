/*
 * Runs a load of orders through its life: registration with the chosen types, sectors, clients and
 * orders; scanning volumes for checking (status 2) and loading (4); ending with checked (3) or
 * loaded (5); departure (6) and delivery (7); and deletion. Each step opens a TTransacao, reads
 * the live status through CodigoStatus before deciding anything, and writes the new status with
 * its audit record through AlterarStatus. Steps that touch orders run inside RepetirSeImpasse, so
 * a deadlock reruns the whole closure. Helpers in the anonymous namespace bind the load code to
 * the shared dmCarga queries and turn selection packets into array literals.
 */
#include "model/shipping/TCarga.h"

#include "foundation/core/ERegistroNaoEncontrado.h"
#include "foundation/core/EVexaErro.h"
#include "foundation/entity/THistorico.h"
#include "foundation/log/TLoggerSingleton.h"
#include "foundation/data/TQuery.h"
#include "foundation/data/TTransacao.h"
#include "foundation/text/uFuncoes.h"
#include "foundation/data/uImpasse.h"
#include "model/shipping/EVexaErroAjuda.h"
#include "model/shipping/TSaida.h"
#include "model/shipping/TdmCarga.h"

// Route, driver and truck are filled as codes only. Volumes, capacity and weight are kept as the
// stored integers, with no unit conversion.
std::unique_ptr<TCarga> TCarga::PegarCarga(int pCodigo)
{
    TQuery* q = dmCarga->qryPegar;
    q->Close();
    q->ParamByName(QStringLiteral("pCdCarga")).Value = pCodigo;
    q->Open();
    if (q->IsEmpty())
        ErroSemPrefixo(QStringLiteral("TCarga"), QStringLiteral("Código da Carga não encontrado!"));
    auto c = std::make_unique<TCarga>();
    c->FCodigo = q->FieldByName(QStringLiteral("cdCarga")).AsInteger();
    c->FDataInicial = q->FieldByName(QStringLiteral("dtInicial")).AsDateTime();
    c->FDataFinal = q->FieldByName(QStringLiteral("dtFinal")).AsDateTime();
    c->FStatus = std::make_unique<TCargaStatus>(q->FieldByName(QStringLiteral("cdCargaStatus")).AsInteger(),
                                                q->FieldByName(QStringLiteral("nmCargaStatus")).AsString());
    c->FVolumeCaminhao = q->FieldByName(QStringLiteral("VolumeCaminhao")).AsLargeInt();
    c->FCapacidadeCaminhao = q->FieldByName(QStringLiteral("CapacidadeCaminhao")).AsLargeInt();
    c->FVolumeCarga = q->FieldByName(QStringLiteral("VolumeCarga")).AsLargeInt();
    c->FPesoCarga = q->FieldByName(QStringLiteral("PesoCarga")).AsLargeInt();
    c->FDataExpedicao = q->FieldByName(QStringLiteral("dtExpedicao")).AsDateTime();
    c->FRota.SetCodigo(q->FieldByName(QStringLiteral("cdRota")).AsInteger());
    c->FMotorista.SetCodigo(q->FieldByName(QStringLiteral("cdMotorista")).AsInteger());
    c->FCaminhao.SetCodigo(q->FieldByName(QStringLiteral("cdCaminhao")).AsInteger());
    return c;
}

namespace {

const QString CLASSE = QStringLiteral("TCarga");

// The packet is taken before Close, so the caller keeps the rows while the shared query is closed
// again for the next user.
DataPacket Abrir(TQuery* q)
{
    q->Open();
    DataPacket r = q->Data();
    q->Close();
    return r;
}

// The code is a qint64 so that order codes fit. Callers pass "pCdRota", "pCdCliente" or "pCdSaida"
// when the query's key is not the load.
DataPacket AbrirCarga(TQuery* q, qint64 pCodigo, const char* pParametro = "pCdCarga")
{
    q->Close();
    q->ParamByName(QString::fromLatin1(pParametro)).Value = pCodigo;
    return Abrir(q);
}

// No Close and no result: this is for statements run with ExecSQL.
void ExecutarCarga(TQuery* q, int pCodigo)
{
    q->ParamByName(QStringLiteral("pCdCarga")).Value = pCodigo;
    q->ExecSQL();
}

// The codes of the rows whose Ativo is 1, as a PostgreSQL array literal ("{1,4,7}").
QString Escolhidos(const DataPacket& p, const QString& pCampo)
{
    // For example, rows (Ativo 1, code 4), (Ativo 0, code 7) and (Ativo 1, code 9) give "{4,9}". A
    // missing column, or no active row, gives "{}". Callers test for "{}" to mean nothing was
    // chosen.
    QStringList codigos;
    const int ativo = p.IndiceCampo(QStringLiteral("Ativo"));
    const int campo = p.IndiceCampo(pCampo);
    if (ativo >= 0 && campo >= 0)
        for (int i = 0; i < p.RecordCount(); ++i)
            if (p.Inteiro(i, ativo) == 1 && !p.Nulo(i, campo))
                codigos << QString::number(p.Inteiro(i, campo));
    return QLatin1Char('{') + codigos.join(QLatin1Char(',')) + QLatin1Char('}');
}

// Status 1 and any unlisted code give an empty text.
QString Observacao(int pStatus)
{
    switch (pStatus) {
    case 2: return QStringLiteral("Conferência da Carga inicializada");
    case 3: return QStringLiteral("Conferência da Carga finalizada");
    case 4: return QStringLiteral("Carregamento da Carga inicializado");
    case 5: return QStringLiteral("Carregamento da Carga finalizado");
    case 6: return QStringLiteral("Carga em trânsito");
    case 7: return QStringLiteral("Carga entregue");
    default: return QString();
    }
}

} // namespace

// ---- dispatch productivity ----

DataPacket TCarga::RelatorioProdutividade(const QString& pDataInicial, const QString& pDataFinal)
{
    // The period is checked and converted by ValidarPeriodo before it is bound.
    const TPeriodo p = ValidarPeriodo(QStringLiteral("TCarga"), pDataInicial, pDataFinal);
    TQuery* q = dmCarga->qryRelatorioProdutividade;
    q->Close();
    q->ParamByName(QStringLiteral("pDataInicial")).Value = p.InicialSql();
    q->ParamByName(QStringLiteral("pDataFinal")).Value = p.FinalSql();
    return Abrir(q);
}

// ---- status and its steps ----

void TCarga::AtualizarStatus()
{
    // A missing row raises. FStatus is created when absent, so CodigoStatus can always dereference
    // it afterwards.
    const DataPacket p = AbrirCarga(dmCarga->qryStatus, FCodigo);
    if (p.IsEmpty())
        ErroSemPrefixo(CLASSE, QStringLiteral("Código da Carga não encontrado!"));
    if (!FStatus)
        FStatus = std::make_unique<TCargaStatus>();
    FStatus->SetCodigo(static_cast<int>(p.Inteiro(0, p.IndiceCampoObrigatorio(QStringLiteral("cdCargaStatus")))));
    FStatus->SetNome(p.Texto(0, p.IndiceCampoObrigatorio(QStringLiteral("nmCargaStatus"))));
}

int TCarga::CodigoStatus()
{
    // The status is reread from the database on every call and never taken from FStatus. Each step
    // therefore sees changes made by another workstation.
    AtualizarStatus();
    return FStatus->Codigo();
}

void TCarga::AlterarStatus(int pStatus, THistorico& pHistorico)
{
    LogInfoFmt(QStringLiteral("Alterando status da Carga %d para %d."), {FCodigo, pStatus});
    try {
        // An exception thrown anywhere below skips Commit.
        TTransacao t;
        TQuery* q = dmCarga->qryAlterarStatus;
        q->ParamByName(QStringLiteral("pCdCargaStatus")).Value = pStatus;
        ExecutarCarga(q, FCodigo);
        // For status 1 the observation is not touched, so the caller's own text survives.
        // CancelarConferencia relies on this by setting its text before calling with 1.
        if (pStatus != 1)
            pHistorico.SetObservacao(Observacao(pStatus));
        pHistorico.SetCodigoRegistro(FCodigo);
        // Function code 29 is the same one Excluir records for load deletions.
        pHistorico.SetCodigoFuncao(29);
        pHistorico.Salvar();
        // The status is refreshed so that FStatus matches what was just written.
        AtualizarStatus();
        t.Commit();
    } catch (const std::exception& e) {
        // Any failure is logged and raised again with the load code in the message.
        LogErrorRaiseFmt(QStringLiteral("Erro ao alterar status da Carga %d: %s"), {FCodigo, MensagemDe(e)}, e);
    }
    LogInfoFmt(QStringLiteral("Status da Carga %d alterado para %d com sucesso."), {FCodigo, pStatus});
}

// Each order is loaded separately. Step 7 puts it back in dispatch (used by Excluir), 8 registers
// its loading (used by RegistrarConferencia with 5), and 9 puts it in transit (used by
// RegistrarSaida). Any other value only calls PelaCarga.
void TCarga::AtualizarSaidas(int pEtapa, THistorico& pHistorico)
{
    const DataPacket saidas = ListarSaidas();
    const int campo = saidas.IndiceCampoObrigatorio(QStringLiteral("cdSaida"));
    for (int i = 0; i < saidas.RecordCount(); ++i) {
        const auto saida = TSaida::PegarSaida(saidas.Inteiro(i, campo));
        saida->PelaCarga(); // the load's own step, which judged its status
        if (pEtapa == 7)
            saida->RegistrarEmExpedicao(pHistorico);
        else if (pEtapa == 8)
            saida->RegistrarCarregamento(pHistorico);
        else if (pEtapa == 9)
            saida->RegistrarEmTransito(pHistorico);
    }
}

void TCarga::TravarSaidas() const
{
    // The rows are discarded; only opening the query matters. Callers run this before the order
    // steps.
    AbrirCarga(dmCarga->qryTravarSaidas, FCodigo);
}

void TCarga::LimparConferencia() const
{
    ExecutarCarga(dmCarga->qryLimparConferencia, FCodigo);
}

void TCarga::RegistrarVolumePeso() const
{
    ExecutarCarga(dmCarga->qryRegistrarVolumePeso, FCodigo);
}

void TCarga::ValidarVolume(qint64 pCodigoVolume) const
{
    TQuery* q = dmCarga->qryVolumeDaCarga;
    q->Close();
    q->ParamByName(QStringLiteral("pCdCarga")).Value = FCodigo;
    q->ParamByName(QStringLiteral("pCdVolume")).Value = pCodigoVolume;
    const DataPacket p = Abrir(q);
    // An empty result means the volume code does not exist at all.
    if (p.IsEmpty())
        LogErrorRaise(QStringLiteral("Código do Volume não encontrado!\rCódigo informado: %1").arg(pCodigoVolume));
    // a volume of another load's order, scanned here, could never be scanned by its own load (one
    // scanned already is refused by the scan itself, as scanned)
    if (!p.Logico(0, p.IndiceCampoObrigatorio(QStringLiteral("NaCarga")))
        && !p.Logico(0, p.IndiceCampoObrigatorio(QStringLiteral("Escaneado"))))
        LogErrorRaise(QStringLiteral("Operação inválida!\rO Volume %1 é da Saída %2, que não faz parte desta Carga.")
                          .arg(pCodigoVolume)
                          .arg(p.Inteiro(0, p.IndiceCampoObrigatorio(QStringLiteral("cdSaida")))));
}

void TCarga::ValidarSaidas(const DataPacket& pSaidas)
{
    // The query returns codes from the chosen set that do not exist; only the first one is
    // reported.
    TQuery* q = dmCarga->qrySaidasInexistentes;
    q->Close();
    q->ParamByName(QStringLiteral("pCodigos")).Value = Escolhidos(pSaidas, QStringLiteral("cdSaida"));
    const DataPacket p = Abrir(q);
    if (!p.IsEmpty())
        ErroSemPrefixo(CLASSE, QStringLiteral("Código da Saída(%1) não encontrado!").arg(p.Inteiro(0, 0)));
}

void TCarga::Escanear(qint64 pCodigoVolume, int pStatus, THistorico& pHistorico)
{
    // Status 2 is a checking scan; any other value passed in is treated as loading. The two
    // callers pass only 2 or 4.
    const bool conferencia = pStatus == 2;
    LogInfoFmt(conferencia ? QStringLiteral("Conferindo volume %d na Carga %d.")
                           : QStringLiteral("Carregando volume %d na Carga %d."),
               {pCodigoVolume, FCodigo});
    // a deadlock with another workstation's step on the load or its orders (a save taking an
    // order away) runs the whole scan again
    RepetirSeImpasse([&] {
        TTransacao t;
        // the status is read (and the load locked) first: another workstation may have moved it. A
        // load loaded, on the road or delivered takes no scan: back in checking or loading, its
        // departure and delivery would be refused for good, and it could be deleted.
        const int atual = CodigoStatus();
        if (atual >= 5)
            LogErrorRaise(QStringLiteral("Operação inválida!\rEsta Carga já foi Carregada/Finalizada."));
        // a checking scan on a load being loaded would take it back to checking, whose end then
        // drops the loading scans
        if (conferencia && atual == 4)
            LogErrorRaise(QStringLiteral("Operação não permitida!\rEsta Carga já está sendo Carregada."));
        // under the load's lock: a save taking the volume's order away from it has ended or waits
        ValidarVolume(pCodigoVolume);
        TQuery* q = dmCarga->qryConferirVolume;
        q->Close();
        q->ParamByName(QStringLiteral("pCdCarga")).Value = FCodigo;
        q->ParamByName(QStringLiteral("pCdVolume")).Value = pCodigoVolume;
        const DataPacket r = Abrir(q);
        // A value of 1 in the first column means the volume was already scanned in this mode. This
        // case is logged as a warning and thrown as a prefixed EVexaErro rather than through
        // LogErrorRaise.
        if (r.Inteiro(0, 0) == 1) {
            LogWarnFmt(conferencia ? QStringLiteral("Volume %d já foi conferido na Carga %d.")
                                   : QStringLiteral("Volume %d já foi carregado na Carga %d."),
                       {pCodigoVolume, FCodigo});
            throw EVexaErro(Prefixo(CLASSE) + (conferencia ? QStringLiteral("O Volume informado já foi conferido!")
                                                           : QStringLiteral("O Volume informado já foi carregado!")));
        }
        // Only the first scan moves the status. For example, a registered load (1) goes to 2 on
        // its first checking scan, and a load in checking (2) goes to 4 on its first loading scan.
        // Later scans find the status already equal and write no history.
        if (atual != pStatus)
            AlterarStatus(pStatus, pHistorico);
        t.Commit();
    });
}

void TCarga::ConferirVolume(qint64 pCodigoVolume, THistorico& pHistorico)
{
    Escanear(pCodigoVolume, 2, pHistorico);
}

void TCarga::CarregarVolume(qint64 pCodigoVolume, THistorico& pHistorico)
{
    Escanear(pCodigoVolume, 4, pHistorico);
}

void TCarga::ValidarConferencia() const
{
    const DataPacket p = AbrirCarga(dmCarga->qryValidarConferencia, FCodigo);
    // A true first column means some volume is still unscanned.
    if (p.Logico(0, 0))
        LogErrorRaise(QStringLiteral("Operação não permitida!\rA Carga não foi totalmente conferida."));
}

void TCarga::RegistrarConferencia(int pCodigoStatus, THistorico& pHistorico)
{
    LogInfoFmt(QStringLiteral("Registrando conferência da Carga %d, status alvo = %d."), {FCodigo, pCodigoStatus});
    try {
        // the orders' steps inside hand a deadlock up at once: the whole step runs again
        RepetirSeImpasse([&] {
            TTransacao t;
            const int atual = CodigoStatus();
            // Only 3 and 5 are accepted as targets; any other code is refused inside the
            // transaction, before anything is written.
            if (pCodigoStatus != 3 && pCodigoStatus != 5)
                LogErrorRaise(QStringLiteral("Operação inválida!\rA conferência da Carga termina com ela Conferida (3) ou "
                                             "Carregada (5), nunca com o status %1.")
                                  .arg(pCodigoStatus));
            if (pCodigoStatus == 3 && atual == 4)
                LogErrorRaise(QStringLiteral("Operação não permitida!\rEsta Carga já está sendo Carregada!"));
            if (atual >= 5)
                LogErrorRaise(QStringLiteral("Operação inválida!\rEsta Carga já foi Carregada/Finalizada por outro Usuário."));
            // The order here matters. The orders are locked first, every volume is confirmed
            // scanned, the orders are moved to loading (step 8), and volume and weight are
            // recorded. Only then are the scans cleared.
            if (pCodigoStatus == 5) {
                // every live volume of its orders scanned, with its units in the dispatch area
                TravarSaidas();
                ValidarConferencia();
                AtualizarSaidas(8, pHistorico);
                RegistrarVolumePeso();
            }
            // The scans are cleared for both targets, so a checked load starts its loading with no
            // scans.
            LimparConferencia();
            AlterarStatus(pCodigoStatus, pHistorico);
            t.Commit();
        });
    } catch (const std::exception& e) {
        LogErrorRaiseFmt(QStringLiteral("Erro ao registrar conferência da Carga %d: %s"), {FCodigo, MensagemDe(e)}, e);
    }
    LogInfoFmt(QStringLiteral("Conferência da Carga %d registrada com sucesso (status=%d)."), {FCodigo, pCodigoStatus});
}

void TCarga::CancelarConferencia(THistorico& pHistorico)
{
    LogWarnFmt(QStringLiteral("Cancelando conferência da Carga %d."), {FCodigo});
    try {
        TTransacao t;
        const int atual = CodigoStatus();
        // Only statuses below 4 can be cancelled here; 1, 2 and 3 all return to 1.
        if (atual == 4)
            LogErrorRaise(QStringLiteral("Operação não permitida!\rEsta Carga já está sendo Carregada."));
        if (atual >= 5)
            LogErrorRaise(QStringLiteral("Operação não permitida!\rEsta Carga já foi Carregada/Finalizada."));
        // The observation is set before AlterarStatus(1), which leaves it in place.
        pHistorico.SetObservacao(QStringLiteral("Conferência da Carga cancelada"));
        LimparConferencia();
        AlterarStatus(1, pHistorico);
        t.Commit();
    } catch (const std::exception& e) {
        LogErrorRaiseFmt(QStringLiteral("Erro ao cancelar conferência da Carga %d: %s"), {FCodigo, MensagemDe(e)}, e);
    }
    LogInfoFmt(QStringLiteral("Conferência da Carga %d cancelada com sucesso."), {FCodigo});
}

void TCarga::CancelarCarregamento(THistorico& pHistorico)
{
    LogWarnFmt(QStringLiteral("Cancelando carregamento da Carga %d."), {FCodigo});
    try {
        TTransacao t;
        const int atual = CodigoStatus();
        // Any status below 5, whether checking or loading, returns to 1.
        if (atual >= 5)
            LogErrorRaise(QStringLiteral("Operação não permitida!\rEsta Carga já foi Carregada/Finalizada."));
        // back to registered with no scan, the checking's too (a load in checking kept them, and
        // its next loading took its volumes as loaded already)
        LimparConferencia();
        pHistorico.SetObservacao(QStringLiteral("Carregamento da Carga cancelado"));
        AlterarStatus(1, pHistorico);
        t.Commit();
    } catch (const std::exception& e) {
        LogErrorRaiseFmt(QStringLiteral("Erro ao cancelar carregamento da Carga %d: %s"), {FCodigo, MensagemDe(e)}, e);
    }
    LogInfoFmt(QStringLiteral("Carregamento da Carga %d cancelado com sucesso."), {FCodigo});
}

void TCarga::RegistrarSaida(THistorico& pHistorico)
{
    LogInfoFmt(QStringLiteral("Registrando saída da Carga %d."), {FCodigo});
    try {
        RepetirSeImpasse([&] {
            TTransacao t;
            const int atual = CodigoStatus();
            if (atual >= 6)
                LogErrorRaise(QStringLiteral("Operação inválida!\rEsta Carga já foi Finalizada por outro Usuário."));
            if (atual != 5) // its volumes are loaded by the end of loading only
                LogErrorRaise(QStringLiteral("Operação inválida!\rEsta Carga ainda não foi Carregada."));
            // The orders are locked before each is moved to transit (step 9) and the load goes to
            // 6.
            TravarSaidas();
            AtualizarSaidas(9, pHistorico);
            AlterarStatus(6, pHistorico);
            t.Commit();
        });
    } catch (const std::exception& e) {
        LogErrorRaiseFmt(QStringLiteral("Erro ao registrar saída da Carga %d: %s"), {FCodigo, MensagemDe(e)}, e);
    }
    // the departure moment the server stored
    FDataExpedicao = PegarCarga(FCodigo)->DataExpedicao();
    LogInfoFmt(QStringLiteral("Saída da Carga %d registrada com sucesso."), {FCodigo});
}

void TCarga::RegistrarEntrega(const DataPacket& pClientes, THistorico& pHistorico)
{
    LogInfoFmt(QStringLiteral("Registrando entrega da Carga %d."), {FCodigo});
    // Each order below changes the history's moment, so the caller's moment is kept and restored
    // on both success and failure.
    const QDateTime momentoDoChamador = pHistorico.DataHora();
    try {
        // the orders' steps inside hand a deadlock up at once: the whole step runs again
        RepetirSeImpasse([&] {
            TTransacao t;
            // refused as they are: the failure gets the class prefix once, below
            const int atual = CodigoStatus();
            if (atual == 7)
                throw EVexaErro(QStringLiteral("Operação inválida!\rEsta Carga já foi Entregue por outro Usuário."));
            if (atual != 6) // the departure puts its volumes in transit
                throw EVexaErro(QStringLiteral("Operação inválida!\rEsta Carga ainda não saiu para entrega."));
            TravarSaidas();
            // If the packet lacks either column, IndiceCampo gives a negative index. The loop
            // guard then skips the search, and every order gets an invalid QDateTime.
            const int cliente = pClientes.IndiceCampo(QStringLiteral("cdCliente"));
            const int entrega = pClientes.IndiceCampo(QStringLiteral("DtEntrega"));
            const DataPacket saidas = ListarSaidas();
            const int campo = saidas.IndiceCampoObrigatorio(QStringLiteral("cdSaida"));
            // the order's real client, as the packet names it (the order itself carries it negated
            // while client data are hidden)
            const int campoCliente = saidas.IndiceCampoObrigatorio(QStringLiteral("cdCliente"));
            for (int i = 0; i < saidas.RecordCount(); ++i) {
                const auto saida = TSaida::PegarSaida(saidas.Inteiro(i, campo));
                saida->PelaCarga();
                // each order its own client's moment; a client the packet lacks: the server's
                QDateTime momento;
                // The first row of the client with a non-null date wins. For example, rows (client
                // 10, 14:00) and (client 10, 15:00) give 14:00, while an order for a client not in
                // the packet gets an invalid QDateTime.
                for (int l = 0; cliente >= 0 && entrega >= 0 && l < pClientes.RecordCount(); ++l)
                    if (pClientes.Inteiro(l, cliente) == saidas.Inteiro(i, campoCliente) && !pClientes.Nulo(l, entrega)) {
                        momento = pClientes.DataHora(l, entrega);
                        break;
                    }
                pHistorico.SetDataHora(momento);
                saida->RegistrarEntrega(pHistorico);
            }
            // The load's own status record is written with the caller's moment, not with the last
            // order's.
            pHistorico.SetDataHora(momentoDoChamador);
            AlterarStatus(7, pHistorico);
            t.Commit();
        });
    } catch (const std::exception& e) {
        pHistorico.SetDataHora(momentoDoChamador);
        LogErrorRaise(MensagemDe(e), e);
    }
    LogInfoFmt(QStringLiteral("Entrega da Carga %d registrada com sucesso."), {FCodigo});
}

// ---- register, change and delete ----

void TCarga::Validar(int pCodigoRota, int pCodigoMotorista, int pCodigoCaminhao)
{
    // Each refusal logs the short text and throws EVexaErroAjuda with the long text and a context:
    // 1 for route, 2 for driver, 3 for truck.
    const auto recusar = [this](const QString& curto, const QString& longo, int contexto) {
        LogError(curto);
        throw EVexaErroAjuda(longo, contexto);
    };
    try {
        // Only ERegistroNaoEncontrado is turned into a refusal; any other exception passes out
        // unchanged.
        SetRota(TRota::PegarRota(pCodigoRota));
    } catch (const ERegistroNaoEncontrado&) {
        recusar(QStringLiteral("Rota não encontrada! A Rota selecionada não existe ou foi excluída."),
                QStringLiteral("Rota não encontrada!\rA Rota selecionada não existe ou foi excluída. Selecione outra Rota "
                               "para continuar o cadastro."),
                1);
    }
    // Status 2 means inactive. A record with no status object passes.
    if (Rota()->Status() && Rota()->Status()->Codigo() == 2)
        recusar(QStringLiteral("Rota inválida! A Rota selecionada foi inativada."),
                QStringLiteral("Rota inválida!\rA Rota selecionada foi inativada. Selecione outra Rota para continuar o "
                               "cadastro."),
                1);
    try {
        SetMotorista(TMotorista::PegarMotorista(pCodigoMotorista));
    } catch (const ERegistroNaoEncontrado&) {
        recusar(QStringLiteral("Motorista não encontrado! O Motorista selecionado não existe ou foi excluído."),
                QStringLiteral("Motorista não encontrado!\rO Motorista selecionado não existe ou foi excluído. Selecione "
                               "outro Motorista para continuar o cadastro."),
                2);
    }
    if (Motorista()->Status() && Motorista()->Status()->Codigo() == 2)
        recusar(QStringLiteral("Motorista inválido! O Motorista selecionado foi inativado."),
                QStringLiteral("Motorista inválido!\rO Motorista selecionado foi inativado. Selecione outro Motorista "
                               "para continuar o cadastro."),
                2);
    try {
        SetCaminhao(TCaminhao::PegarCaminhao(pCodigoCaminhao));
    } catch (const ERegistroNaoEncontrado&) {
        recusar(QStringLiteral("Caminhão não encontrado! O Caminhão selecionado não existe ou foi excluído."),
                QStringLiteral("Caminhão não encontrado!\rO Caminhão selecionado não existe ou foi excluído. Selecione "
                               "outro Caminhão para continuar o cadastro."),
                3);
    }
    if (Caminhao()->Status() && Caminhao()->Status()->Codigo() == 2)
        recusar(QStringLiteral("Caminhão inválido! O Caminhão selecionado foi inativado."),
                QStringLiteral("Caminhão inválido!\rO Caminhão selecionado foi inativado. Selecione outro Caminhão para "
                               "continuar o cadastro."),
                3);
}

namespace {
void SalvarEscolhas(TQuery* q, int pCarga, const QString& pCodigos)
{
    // An empty choice writes nothing. The choices were all cleared just before in Salvar, so that
    // category stays empty.
    if (pCodigos == QLatin1String("{}"))
        return;
    q->ParamByName(QStringLiteral("pCodigos")).Value = pCodigos;
    ExecutarCarga(q, pCarga);
}
} // namespace

void TCarga::SalvarTiposSaida(const DataPacket& pTipos) const
{
    SalvarEscolhas(dmCarga->qrySalvarTipos, FCodigo, Escolhidos(pTipos, QStringLiteral("cdSaidaTipo")));
}

void TCarga::SalvarSetores(const DataPacket& pSetores) const
{
    SalvarEscolhas(dmCarga->qrySalvarSetores, FCodigo, Escolhidos(pSetores, QStringLiteral("cdEnderecoSetor")));
}

void TCarga::SalvarClientes(const DataPacket& pClientes) const
{
    SalvarEscolhas(dmCarga->qrySalvarClientes, FCodigo, Escolhidos(pClientes, QStringLiteral("cdCliente")));
}

void TCarga::SalvarSaidas(const DataPacket& pSaidas) const
{
    const QString saidas = Escolhidos(pSaidas, QStringLiteral("cdSaida"));
    // Unlike the other choices, the orders cannot be empty: at least one is required.
    if (saidas == QLatin1String("{}"))
        LogErrorRaise(QStringLiteral("Operação inválida!\rSelecione pelo menos 01 (um) pedido para fazer parte da Carga."));
    TQuery* q = dmCarga->qrySalvarSaidas;
    q->ParamByName(QStringLiteral("pCodigos")).Value = saidas;
    ExecutarCarga(q, FCodigo);
}

QList<QPair<qint64, int>> TCarga::TravarEscolha(const DataPacket& pSaidas)
{
    TQuery* q = dmCarga->qryTravarEscolha;
    q->Close();
    q->ParamByName(QStringLiteral("pCdCarga")).Value = FCodigo;
    q->ParamByName(QStringLiteral("pCodigos")).Value = Escolhidos(pSaidas, QStringLiteral("cdSaida"));
    const DataPacket p = Abrir(q);
    // loaded, on the road or delivered: its volumes were loaded with its orders, and only with
    // them can it leave and be delivered
    const bool fechada = FCodigo != 0 && CodigoStatus() >= 5;
    const int cSaida = p.IndiceCampoObrigatorio(QStringLiteral("cdSaida"));
    const int cCarga = p.IndiceCampoObrigatorio(QStringLiteral("cdCarga"));
    const int cStatus = p.IndiceCampoObrigatorio(QStringLiteral("cdCargaStatus"));
    const int cEscolhida = p.IndiceCampoObrigatorio(QStringLiteral("Escolhida"));
    QList<QPair<qint64, int>> tomadas;
    for (int i = 0; i < p.RecordCount(); ++i) {
        const qint64 saida = p.Inteiro(i, cSaida);
        const int carga = static_cast<int>(p.Inteiro(i, cCarga));
        const bool escolhida = p.Logico(i, cEscolhida);
        // An order chosen here but held by another load is allowed only while that load is still
        // registered (status 1). In that case it is collected so its removal can be logged after
        // the save.
        if (escolhida && carga != 0 && carga != FCodigo) {
            // past registration another load has scanned, loaded or sent the order's volumes
            if (p.Inteiro(i, cStatus) >= 2)
                LogErrorRaise(QStringLiteral("Operação inválida!\rO Pedido %1 já faz parte da Carga %2.").arg(saida).arg(carga));
            tomadas.append({saida, carga});
        }
        // For a closed load the choice must match exactly what it holds. For example, unticking
        // one of its own orders (false != true) or ticking an order it lacks (true != false)
        // refuses the save.
        if (fechada && escolhida != (carga == FCodigo))
            LogErrorRaise(QStringLiteral("Operação inválida!\rEsta Carga já foi Carregada/Finalizada e os seus Pedidos não "
                                         "podem ser alterados."));
    }
    return tomadas;
}

void TCarga::Salvar(int pCodigoRota, int pCodigoMotorista, int pCodigoCaminhao, const DataPacket& pTipos,
                    const DataPacket& pSetores, const DataPacket& pClientes, const DataPacket& pSaidas,
                    THistorico& pHistorico)
{
    LogInfoFmt(QStringLiteral("Salvando Carga %d (Rota=%d, Motorista=%d, Caminhão=%d)."),
               {FCodigo, pCodigoRota, pCodigoMotorista, pCodigoCaminhao});
    // The references and order codes are checked before any transaction is opened.
    Validar(pCodigoRota, pCodigoMotorista, pCodigoCaminhao);
    ValidarSaidas(pSaidas);
    pHistorico.SetObservacao(FCodigo == 0 ? QStringLiteral("Cadastro de nova Carga")
                                          : QStringLiteral("Alteração do Cadastro da Carga"));
    // The list is declared outside the retried closure, so a rerun overwrites it. It is logged
    // only after a successful save.
    QList<QPair<qint64, int>> tomadas; // chosen orders taken from a registered load
    try {
        // the loads and orders are locked in the global order; a deadlock (a race of two saves
        // over one order) runs the save again
        RepetirSeImpasse([&] {
            SalvarComHistorico(
                FCodigo, pHistorico,
                [&] {
                    tomadas = TravarEscolha(pSaidas); // judged before anything is written
                    TQuery* q = dmCarga->qrySalvar;
                    q->ParamByName(QStringLiteral("pCdCarga")).Value = FCodigo;
                    q->ParamByName(QStringLiteral("pCdRota")).Value = CodigoRota();
                    q->ParamByName(QStringLiteral("pCdMotorista")).Value = CodigoMotorista();
                    q->ParamByName(QStringLiteral("pCdCaminhao")).Value = CodigoCaminhao();
                    // The dates are bound as "yyyy-MM-dd" text; an invalid date binds a null
                    // QVariant.
                    q->ParamByName(QStringLiteral("pDtInicial")).Value =
                        FDataInicial.isValid() ? QVariant(FDataInicial.date().toString(QStringLiteral("yyyy-MM-dd")))
                                               : QVariant();
                    q->ParamByName(QStringLiteral("pDtFinal")).Value =
                        FDataFinal.isValid() ? QVariant(FDataFinal.date().toString(QStringLiteral("yyyy-MM-dd")))
                                             : QVariant();
                    // A new load receives its code here. The status is read back at once, and the
                    // code is then used for every choice written below.
                    FCodigo = static_cast<int>(AbrirSalvar(*q, QStringLiteral("cdCarga")));
                    AtualizarStatus();
                    // All earlier choices are cleared, then each category is written again from
                    // the packets.
                    ExecutarCarga(dmCarga->qryLimparEscolhas, FCodigo);
                    SalvarTiposSaida(pTipos);
                    SalvarSetores(pSetores);
                    SalvarClientes(pClientes);
                    SalvarSaidas(pSaidas);
                    return static_cast<qint64>(FCodigo);
                },
                TFalhaSalvar::RelancarSemLog);
        });
    } catch (const std::exception& e) {
        LogErrorRaiseFmt(QStringLiteral("Erro ao salvar Carga: %s"), {MensagemDe(e)}, e);
    }
    // The warnings are written only once the save has committed, one per order taken from another
    // registered load.
    for (const auto& [saida, carga] : tomadas)
        LogWarnFmt(QStringLiteral("Pedido %d retirado da Carga %d, ainda não conferida nem carregada, para a Carga %d."),
                   {saida, carga, FCodigo});
    LogInfoFmt(QStringLiteral("Carga %d salva com sucesso."), {FCodigo});
}

void TCarga::Excluir(int pCodigo, THistorico& pHistorico)
{
    Registrar(CLASSE, QStringLiteral("Excluindo Carga %1.").arg(pCodigo), llWarn);
    try {
        // a loaded load's orders go back to dispatch: a deadlock runs the whole delete again
        RepetirSeImpasse([&] {
            TTransacao t;
            // This is a throwaway instance carrying only the code, so the status and order steps
            // can run from this static method.
            TCarga carga;
            carga.FCodigo = pCodigo;
            const int status = carga.CodigoStatus();
            // Statuses 6 and 7 are refused. Status 5 first returns its orders to dispatch (step
            // 7). Statuses 1 to 4 are deleted directly.
            if (status >= 6)
                throw EVexaErro(
                    QStringLiteral("Operação inválida!\rA Carga selecionada já foi Finalizada e por isto não pode ser excluída."));
            if (status == 5) {
                carga.TravarSaidas();
                carga.AtualizarSaidas(7, pHistorico);
            }
            // its orders leave it and its choices and scans go with it: a later load given the same
            // code starts empty
            ExecutarCarga(dmCarga->qryExcluir, pCodigo);
            pHistorico.SetCodigoFuncao(29);
            pHistorico.SetCodigoRegistro(pCodigo);
            pHistorico.SetObservacao(QStringLiteral("Exclusão do Cadastro da Carga"));
            pHistorico.Salvar();
            t.Commit();
        });
    } catch (const std::exception& e) {
        const QString mensagem = MensagemDe(e);
        // Carriage returns become spaces for the log line, while the raised error keeps the
        // original message.
        Registrar(CLASSE, QString(mensagem).replace(QLatin1Char('\r'), QLatin1Char(' ')), llError);
        throw EVexaErro(mensagem, e);
    }
    Registrar(CLASSE, QStringLiteral("Carga %1 excluída com sucesso.").arg(pCodigo), llInfo);
}

// ---- searches and lists ----

namespace {

// The filters the load searches share: code, route, driver, truck, plate and carrier as
// typed (blank for any), and the date the load's window must contain (blank for any), read
// in the workstation's format and bound as a date, or NULL.
void FiltrosBusca(TQuery* q, QString pCodigo, QString pData, QString pCodigoRota, QString pMotorista,
                  QString pCaminhao, QString pPlaca, QString pTransportadora, const QString& pParametroData)
{
    // A specific load code drops the date filter. For example, code "15" with any date searches by
    // code alone. The comparison with "%" relies on CuringaSeVazio having turned a blank code into
    // "%".
    CuringaSeVazio(pCodigo);
    if (pCodigo != QLatin1String("%"))
        pData.clear();
    QVariant data;
    if (!pData.trimmed().isEmpty()) {
        const QDate d = TPadrao::LerData(pData.trimmed());
        if (!d.isValid())
            TPadrao::ErroSemPrefixo(CLASSE, QStringLiteral("Data inválida!"));
        data = d.toString(QStringLiteral("yyyy-MM-dd"));
    }
    // Every other text filter given blank is passed through CuringaSeVazio, which for the code
    // above yields "%".
    for (QString* t : {&pCodigoRota, &pMotorista, &pCaminhao, &pPlaca, &pTransportadora})
        CuringaSeVazio(*t);
    q->Close();
    q->ParamByName(QStringLiteral("pCdCarga")).Value = pCodigo;
    q->ParamByName(QStringLiteral("pCdRota")).Value = pCodigoRota;
    q->ParamByName(QStringLiteral("pMotorista")).Value = pMotorista;
    q->ParamByName(QStringLiteral("pCaminhao")).Value = pCaminhao;
    // The plate is wrapped in % on both sides, so it matches anywhere within the plate.
    q->ParamByName(QStringLiteral("pPlaca")).Value = QLatin1Char('%') + pPlaca + QLatin1Char('%');
    q->ParamByName(QStringLiteral("pTransportadora")).Value = pTransportadora;
    // The date parameter's name differs between the two queries, so the caller supplies it.
    q->ParamByName(pParametroData).Value = data;
}

} // namespace

DataPacket TCarga::Pesquisar(const QString& pCodigo, const QString& pData, const QString& pCodigoRota,
                             const QString& pMotorista, const QString& pCaminhao, const QString& pPlaca,
                             const QString& pTransportadora, int pCdStatus)
{
    TQuery* q = dmCarga->qryPesquisar;
    FiltrosBusca(q, pCodigo, pData, pCodigoRota, pMotorista, pCaminhao, pPlaca, pTransportadora,
                 QStringLiteral("pDtCarga"));
    // Unlike the shared filters, this parameter name starts with a capital P.
    q->ParamByName(QStringLiteral("PCdStatus")).Value = pCdStatus;
    return Abrir(q);
}

DataPacket TCarga::RelatorioCargaStatus(const QString& pCodigo, const QString& pData, const QString& pCodigoRota,
                                        const QString& pMotorista, const QString& pCaminhao, const QString& pPlaca,
                                        const QString& pTransportadora)
{
    TQuery* q = dmCarga->QryRelatorioCargaStatus;
    FiltrosBusca(q, pCodigo, pData, pCodigoRota, pMotorista, pCaminhao, pPlaca, pTransportadora,
                 QStringLiteral("pDataCarga"));
    return Abrir(q);
}

DataPacket TCarga::FiltrarSaidas(int /*pCodigoRota*/, const DataPacket& pTipos, const DataPacket& pSetores,
                                 const DataPacket& pClientes, const QDate& pDataInicial, const QDate& pDataFinal) const
{
    const QString clientes = Escolhidos(pClientes, QStringLiteral("cdCliente"));
    // At least one client is required; types and sectors may go to the query as "{}".
    if (clientes == QLatin1String("{}"))
        LogErrorRaise(QStringLiteral("Operação não permitida!\rSelecione pelo menos um Cliente para filtrar as Saídas."));
    TQuery* q = dmCarga->qryFiltrarSaidas;
    q->Close();
    q->ParamByName(QStringLiteral("pCdCarga")).Value = FCodigo;
    q->ParamByName(QStringLiteral("pDtInicial")).Value = pDataInicial.toString(QStringLiteral("yyyy-MM-dd"));
    q->ParamByName(QStringLiteral("pDtFinal")).Value = pDataFinal.toString(QStringLiteral("yyyy-MM-dd"));
    q->ParamByName(QStringLiteral("pClientes")).Value = clientes;
    q->ParamByName(QStringLiteral("pTipos")).Value = Escolhidos(pTipos, QStringLiteral("cdSaidaTipo"));
    q->ParamByName(QStringLiteral("pSetores")).Value = Escolhidos(pSetores, QStringLiteral("cdEnderecoSetor"));
    return Abrir(q);
}

DataPacket TCarga::ListarClientes(const QString& pAtivo) const
{
    TQuery* q = dmCarga->qryListarClientes;
    q->Close();
    q->ParamByName(QStringLiteral("pCdCarga")).Value = FCodigo;
    // A local copy is made because CuringaSeVazio changes its argument.
    QString ativo = pAtivo;
    CuringaSeVazio(ativo);
    q->ParamByName(QStringLiteral("pAtivo")).Value = ativo;
    return Abrir(q);
}

DataPacket TCarga::ListarSetores() const
{
    return AbrirCarga(dmCarga->qryListarSetores, FCodigo);
}

DataPacket TCarga::ListarTiposSaida() const
{
    return AbrirCarga(dmCarga->qryListarTipos, FCodigo);
}

DataPacket TCarga::ListarSaidas() const
{
    return AbrirCarga(dmCarga->qryListarSaidas, FCodigo);
}

DataPacket TCarga::ListarSaidasConferencia(int pCodigoCliente) const
{
    TQuery* q = dmCarga->qryListarSaidasConferencia;
    // AbrirCarga closes the query again and binds only pCdCarga, leaving pCdCliente as set here.
    q->Close();
    q->ParamByName(QStringLiteral("pCdCliente")).Value = pCodigoCliente;
    return AbrirCarga(q, FCodigo);
}

DataPacket TCarga::ListarClientesRegistroEntrega() const
{
    return AbrirCarga(dmCarga->qryListarClientesRegistroEntrega, FCodigo);
}

DataPacket TCarga::AcompanharCarregamento()
{
    // This query takes no parameters and covers whatever the query itself selects.
    TQuery* q = dmCarga->qryAcompanharCarregamento;
    q->Close();
    return Abrir(q);
}

DataPacket TCarga::AcompanharCarregamentoRota(int pCodigo)
{
    // Same loading view, keyed by route code instead of load code.
    return AbrirCarga(dmCarga->qryAcompanharCarregamentoRota, pCodigo, "pCdRota");
}

DataPacket TCarga::AcompanharCarregamentoCarga(int pCodigo)
{
    return AbrirCarga(dmCarga->qryAcompanharCarregamentoCarga, pCodigo);
}

DataPacket TCarga::AcompanharCarregamentoCliente(int pCodigo)
{
    // Same loading view, keyed by client code.
    return AbrirCarga(dmCarga->qryAcompanharCarregamentoCliente, pCodigo, "pCdCliente");
}

DataPacket TCarga::AcompanharCarregamentoSaida(qint64 pCodigo)
{
    // Same loading view, keyed by order code, which is 64-bit.
    return AbrirCarga(dmCarga->qryAcompanharCarregamentoSaida, pCodigo, "pCdSaida");
}
