#include "model/receiving/TMovimentacao.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/text/TConversao.h"
#include "foundation/data/TQuery.h"
#include "foundation/data/TTransacao.h"
#include "foundation/data/TdmPrincipal.h"
#include "foundation/data/uImpasse.h"
#include "foundation/data/uListaCodigos.h"
#include "model/receiving/TEstoqueReserva.h"
#include "model/receiving/TdmMovimentacao.h"
#include "model/receiving/uEstoque.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <vector>

namespace {
QString DiaSql(const QDate& data) { return data.toString(Qt::ISODate); }
// A date typed in the workstation's format, as "yyyy-mm-dd"; raises the conversion error.
QDate LerDia(const QString& texto) { return TConversao::TextoParaData(texto); }
} // namespace

TMovimentacao::TMovimentacao()
    : FTipo(std::make_unique<TMovimentacaoTipo>()), FEstoqueOrigem(std::make_unique<TEstoqueTipo>()),
      FEstoqueDestino(std::make_unique<TEstoqueTipo>())
{
}

TMovimentacao::~TMovimentacao() = default;

// ---------------------------------------------------------------------------------------------
// Save

namespace {
// One signed change of a balance: the area as its stock type (1 waiting, 2 cross docking,
// 3 segregated, 4 an address, 5 dispatch) and the address for area 4.
struct TAlteracao {
    int Area;
    int Endereco;
    int Qtd;
    bool operator<(const TAlteracao& o) const { return std::tie(Area, Endereco) < std::tie(o.Area, o.Endereco); }
};
} // namespace

void TMovimentacao::AplicarSaldos()
{
    const int lote = FCodigoLote;
    const int origem = FEstoqueOrigem->Codigo();
    const int destino = FEstoqueDestino->Codigo();
    const int qtd = FQtdMovimentada;
    std::vector<TAlteracao> alteracoes;
    const auto alterar = [&](int area, int endereco, int q) { alteracoes.push_back({area, area == 4 ? endereco : 0, q}); };
    switch (FTipo->Codigo()) {
    case 1:
        LogDebugFmt(QStringLiteral("SalvarEntrada: Lote=%d, EstoqueOrigem=%d, EstoqueDestino=%d."), {lote, origem, destino});
        if (origem == 3)
            alterar(3, 0, -qtd);
        if (destino == 1 || destino == 2)
            alterar(destino, 0, qtd);
        else if (destino == 6)
            alterar(4, FCodigoEnderecoDestino, qtd);
        break;
    case 2:
        LogDebugFmt(QStringLiteral("SalvarInterna: Lote=%d, EstoqueOrigem=%d, EstoqueDestino=%d, Qtd=%d."),
                    {lote, origem, destino, qtd});
        if (origem == 1 || origem == 2 || origem == 5 || origem == 4)
            alterar(origem, FCodigoEnderecoOrigem, -qtd);
        else if (origem == 7) {
            TravarLotes({lote}); // the batch before the reservation, as before its balances
            TEstoqueReserva::MoveByPicking(lote, qtd, FCodigoEnderecoOrigem);
            alterar(FCodigoEnderecoOrigem == 0 ? 1 : 4, FCodigoEnderecoOrigem, -qtd);
        }
        if (destino == 1 || destino == 2 || destino == 4 || destino == 5)
            alterar(destino, FCodigoEnderecoDestino, qtd);
        break;
    case 3:
        LogDebugFmt(QStringLiteral("SalvarSaida: Lote=%d, EstoqueOrigem=%d, EstoqueDestino=%d, Qtd=%d."),
                    {lote, origem, destino, qtd});
        if (origem == 1 || origem == 2 || origem == 5)
            alterar(origem, 0, -qtd);
        else if (origem == 6)
            alterar(4, FCodigoEnderecoDestino, -qtd);
        if (destino == 3)
            alterar(3, 0, qtd);
        break;
    default: break;
    }
    // Always in the same order of areas and addresses, whatever the direction: two workstations
    // moving the same batch between the same two areas in opposite directions then wait for one
    // another instead of each holding the row the other needs (a deadlock). The save applies
    // them, in this order, in the same call that writes the row.
    std::stable_sort(alteracoes.begin(), alteracoes.end());
    FAreas.clear();
    FEnderecos.clear();
    FQtds.clear();
    for (const TAlteracao& a : alteracoes) {
        FAreas.append(a.Area);
        FEnderecos.append(a.Endereco);
        FQtds.append(a.Qtd);
    }
}

void TMovimentacao::Validar() const
{
    // a quantity moves from the origin to the destination: 0 moves nothing, and a negative one
    // would move the other way (and the least integer has no opposite)
    if (FQtdMovimentada <= 0)
        throw EVexaErro(QStringLiteral("Quantidade inválida!\rA quantidade movimentada deve ser maior do que zero."));
    // an internal movement takes what it puts from an area of the warehouse: from outside it (0),
    // the segregated stock (3, whose way out is an entry) or an address as an exit names it (6)
    // it would take nothing, and its destination would gain units from nowhere
    const int origem = FEstoqueOrigem->Codigo();
    if (FTipo->Codigo() == 2 && (origem == 0 || origem == 3 || origem == 6))
        throw EVexaErro(QStringLiteral("Movimentação inválida!\rUma Movimentação Interna não retira unidades do Tipo de "
                                       "Estoque %1: informe a área de onde as unidades saem.")
                            .arg(origem));
}

void TMovimentacao::Salvar()
{
    LogInfoFmt(QStringLiteral("Salvando movimentação: Lote=%d, Tipo=%d, Origem=%d->Destino=%d, Qtd=%d."),
               {FCodigoLote, FTipo->Codigo(), FEstoqueOrigem->Codigo(), FEstoqueDestino->Codigo(), FQtdMovimentada});
    try {
        Validar();
        RepetirSeImpasse([&] { Gravar(); });
    } catch (const std::exception& e) {
        // the scope has undone the save: its own transaction, or back to its savepoint
        LogErrorRaiseFmt(QStringLiteral("Erro ao salvar movimentação (Lote=%d, Tipo=%d): %s"),
                         {FCodigoLote, FTipo->Codigo(), MensagemDe(e)}, e);
    }
    LogInfoFmt(QStringLiteral("Movimentação salva com sucesso: Lote=%d, Tipo=%d, Qtd=%d."),
               {FCodigoLote, FTipo->Codigo(), FQtdMovimentada});
}

void TMovimentacao::TravarLotes(const QList<int>& pLotes)
{
    TQuery& q = *dmMovimentacao->qryTravarLotes;
    q.Close();
    q.ParamByName(QStringLiteral("pLotes")).Value = ArrayCodigosSql(pLotes);
    q.Open();
    q.Close();
}

void TMovimentacao::Gravar()
{
    // On its own, a movement that takes no reservation is one statement, which the server runs
    // as a transaction of its own: the batch stays locked for the function's run only, not
    // for two more round trips to begin and commit. Inside a caller's transaction, or with a
    // reservation to take first, a scope of its own (or a savepoint of the caller's).
    std::optional<TTransacao> transacao;
    if (dmPrincipal->cntPrincipal.EmTransacao() || (FTipo->Codigo() == 2 && FEstoqueOrigem->Codigo() == 7))
        transacao.emplace(TTransacao::PontoDeSalvamento);
    AplicarSaldos();
    TQuery& q = *dmMovimentacao->qrySalvar;
    q.Close();
    q.ParamByName(QStringLiteral("pAreas")).Value = ArrayCodigosSql(FAreas);
    q.ParamByName(QStringLiteral("pEnderecos")).Value = ArrayCodigosSql(FEnderecos);
    q.ParamByName(QStringLiteral("pQtds")).Value = ArrayCodigosSql(FQtds);
    q.ParamByName(QStringLiteral("pCdSegregadoMotivo")).Value = FCodigoMotivo;
    q.ParamByName(QStringLiteral("pCdUsuario")).Value = FCodigoUsuario;
    q.ParamByName(QStringLiteral("pCdLote")).Value = FCodigoLote;
    q.ParamByName(QStringLiteral("pEstoqueOrigem")).Value = FEstoqueOrigem->Codigo();
    q.ParamByName(QStringLiteral("pOrigem")).Value = FOrigem;
    q.ParamByName(QStringLiteral("pCdEnderecoOrigem")).Value = FCodigoEnderecoOrigem; // 0: the statement finds "99999999"
    q.ParamByName(QStringLiteral("pEstoqueDestino")).Value = FEstoqueDestino->Codigo();
    q.ParamByName(QStringLiteral("pDestino")).Value = FDestino;
    q.ParamByName(QStringLiteral("pCdEnderecoDestino")).Value = FCodigoEnderecoDestino;
    q.ParamByName(QStringLiteral("pQtMovimentada")).Value = FQtdMovimentada;
    q.ParamByName(QStringLiteral("pCdMovimentacaoTipo")).Value = FTipo->Codigo();
    q.ParamByName(QStringLiteral("pFlgIntegracao")).Value = FFlagIntegracao ? 1 : 0;
    q.Open(); // no address for the waiting area: "Endereço não encontrado!" from the function
    const qint64 codigo = q.FieldByName(QStringLiteral("cdMovimentacao")).AsLargeInt();
    const int enderecoOrigem = q.FieldByName(QStringLiteral("cdEnderecoOrigem")).AsInteger();
    const QDateTime dataHora = q.FieldByName(QStringLiteral("DataHora")).AsDateTime();
    const int finalOrigem = q.FieldByName(QStringLiteral("qtFinalOrigem")).AsInteger();
    const int finalDestino = q.FieldByName(QStringLiteral("qtFinalDestino")).AsInteger();
    q.Close();
    if (transacao)
        transacao->Commit();
    FCodigo = codigo;
    FCodigoEnderecoOrigem = enderecoOrigem;
    FDataHora = dataHora;
    FQtdFinalOrigem = finalOrigem;
    FQtdFinalDestino = finalDestino;
}

// ---------------------------------------------------------------------------------------------
// Dashboard

namespace {
// The figures per operator of the days from pInicio to pFim.
DataPacket PorOperador(TQuery& pQry, const QDate& pInicio, const QDate& pFim, int pCdUsuario)
{
    pQry.Close();
    pQry.ParamByName(QStringLiteral("pDataIni")).Value = DiaSql(pInicio);
    pQry.ParamByName(QStringLiteral("pDataFin")).Value = DiaSql(pFim);
    pQry.ParamByName(QStringLiteral("pCdUsuario")).Value = pCdUsuario;
    return AbrirConsulta(pQry);
}

// Over the period, at most pLimite rows (an invalid QVariant: every row).
DataPacket PorOperadorNoPeriodo(const QDate& pInicio, const QDate& pFim, int pCdUsuario, const QVariant& pLimite)
{
    TQuery& q = *dmMovimentacao->qryDshMovMensal;
    q.ParamByName(QStringLiteral("pLimite")).Value = pLimite;
    return PorOperador(q, pInicio, pFim, pCdUsuario);
}
} // namespace

DataPacket TMovimentacao::DshMovDiaria(const QDateTime& pDataIni, const QDateTime& pDataFin, int pCdUsuario)
{
    return PorOperador(*dmMovimentacao->qryDshMovDiaria, pDataIni.date(), pDataFin.date(), pCdUsuario);
}

DataPacket TMovimentacao::DshMovMensal(const QDateTime& pDataIni, const QDateTime& pDataFin, int pCdUsuario)
{
    return PorOperadorNoPeriodo(pDataIni.date(), pDataFin.date(), pCdUsuario, QVariant());
}

DataPacket TMovimentacao::DshMovMensalTop10(int pMesBase, int pAnoBase, int pIndTop)
{
    const QDate inicio(pAnoBase, pMesBase, 1);
    return PorOperadorNoPeriodo(inicio, inicio.addMonths(1).addDays(-1), 0, std::max(pIndTop, 0));
}

// ---------------------------------------------------------------------------------------------
// History

DataPacket TMovimentacao::HistoricoMovimentacao(qint64 pCdProduto, const QString& pDatainicio, const QString& pDataFinal)
{
    const QDate inicio = LerDia(pDatainicio);
    const QDate fim = LerDia(pDataFinal);
    TQuery& q = *dmMovimentacao->qryHistoricoMovimentacao;
    q.Close();
    q.ParamByName(QStringLiteral("pCdProduto")).Value = pCdProduto;
    q.ParamByName(QStringLiteral("pDataIni")).Value = DiaSql(inicio);
    q.ParamByName(QStringLiteral("pDataFin")).Value = DiaSql(fim);
    return AbrirConsulta(q);
}

DataPacket TMovimentacao::HistoricoMovimentacaoInterna(qint64 pCdProduto, int pCdUsuario, const QString& pDatainicio,
                                                       const QString& pDataFinal)
{
    const QDate inicio = LerDia(pDatainicio);
    const QDate fim = LerDia(pDataFinal);
    TQuery& q = *dmMovimentacao->qryHistoricoMovimentacaoInterna;
    q.Close();
    q.ParamByName(QStringLiteral("pCdProduto")).Value = pCdProduto;
    q.ParamByName(QStringLiteral("pCdUsuario")).Value = pCdUsuario;
    q.ParamByName(QStringLiteral("pDataIni")).Value = DiaSql(inicio);
    q.ParamByName(QStringLiteral("pDataFin")).Value = DiaSql(fim);
    return AbrirConsulta(q);
}

int TMovimentacao::SaldoEstoqueNaData(qint64 pCdProduto, const QString& pDataEstoque)
{
    const QDate dia = LerDia(pDataEstoque).addDays(1);
    TQuery& q = *dmMovimentacao->qrySaldoEstoqueNaData;
    q.Close();
    q.ParamByName(QStringLiteral("pCdProduto")).Value = pCdProduto;
    q.ParamByName(QStringLiteral("pData")).Value = DiaSql(dia);
    q.Open();
    const int saldo = q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("qtd_estoque")).AsInteger();
    q.Close();
    return saldo;
}
