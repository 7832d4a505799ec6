/*
 * Reads and stores clients through the shared queries of dmCliente. Searches return the query's
 * packet. The lookups build a client from the current row and raise when no row is found. Salvar
 * writes only the route, inside SalvarComHistorico. A negative code asks for a client whose data
 * are hidden.
 */
#include "model/shipping/TCliente.h"

#include "foundation/entity/THistorico.h"
#include "foundation/data/TQuery.h"
#include "model/shipping/TdmCliente.h"

#include <cstdlib>
#include <limits>

namespace {
const QString CLASSE = QStringLiteral("TCliente");

// Only the route's code is set here, so the route itself is read on first use.
std::unique_ptr<TCliente> ClienteDaLinha(const TQuery& q)
{
    auto c = std::make_unique<TCliente>();
    c->SetCodigo(q.FieldByName(QStringLiteral("cdCliente")).AsInteger());
    c->SetNome(q.FieldByName(QStringLiteral("nmCliente")).AsString());
    c->SetCodigoRota(q.FieldByName(QStringLiteral("cdRota")).AsInteger());
    return c;
}
} // namespace

const QString TCliente::NomeOculto = QStringLiteral("DADOS DO CLIENTE OCULTOS");

DataPacket TCliente::Pesquisar(const QString& pCodigo, const QString& pNome)
{
    TQuery* q = dmCliente->qryPesquisar;
    q->Close();
    q->ParamByName(QStringLiteral("pCdCliente")).Value = FiltroTexto(pCodigo);
    q->ParamByName(QStringLiteral("pNmCliente")).Value = FiltroNome(pNome);
    q->Open();
    return q->Data();
}

std::unique_ptr<TCliente> TCliente::PegarCliente(int pCodigo)
{
    // the smallest integer has no positive counterpart, so no client
    const bool semPar = pCodigo == std::numeric_limits<int>::min();
    TQuery* q = dmCliente->qryPegar;
    q->Close();
    // 0 is bound for the smallest int only because abs would overflow; semPar is refused right
    // after the read.
    q->ParamByName(QStringLiteral("pCdCliente")).Value = semPar ? 0 : std::abs(pCodigo);
    q->Open();
    if (semPar || q->IsEmpty())
        ErroSemPrefixo(CLASSE, QStringLiteral("Código do Cliente não encontrado!"));
    auto c = ClienteDaLinha(*q);
    // For -12, client 12 is read and keeps its route, but the object gets code 0 and name
    // NomeOculto.
    if (pCodigo < 0) {
        c->FCodigo = 0;
        c->FNome = NomeOculto;
    }
    return c;
}

std::unique_ptr<TCliente> TCliente::PegarNomeCliente(const QString& pNome)
{
    // A blank or all-space name is refused before any query; a valid name is bound untrimmed.
    if (pNome.trimmed().isEmpty())
        ErroSemPrefixo(CLASSE, QStringLiteral("Nome inválido para pesquisa no Banco de Dados!"));
    TQuery* q = dmCliente->QryPegarNome;
    q->Close();
    q->ParamByName(QStringLiteral("pNmCliente")).Value = pNome;
    q->Open();
    if (q->IsEmpty())
        ErroSemPrefixo(CLASSE, QStringLiteral("Nome do Cliente não encontrado!"));
    return ClienteDaLinha(*q);
}

QString TCliente::GetNome(int pCdCliente)
{
    TQuery* q = dmCliente->qryGetNome;
    q->Close();
    q->ParamByName(QStringLiteral("pCdCliente")).Value = pCdCliente;
    q->Open();
    return q->FieldByName(QStringLiteral("nmCliente")).AsString();
}

void TCliente::Salvar(THistorico& pHistorico)
{
    // The remark is set before SalvarComHistorico runs the write, so the audit record carries it.
    pHistorico.SetObservacao(QStringLiteral("Alteração do Cadastro de Cliente"));
    SalvarComHistorico(FCodigo, pHistorico, [this] {
        // a route code must name an existing route (loading it raises otherwise)
        const int rota = FRota.Definida() ? Rota()->Codigo() : 0;
        TQuery* q = dmCliente->qrySalvar;
        q->ParamByName(QStringLiteral("pCdRota")).Value = rota;
        q->ParamByName(QStringLiteral("pCdCliente")).Value = FCodigo;
        q->ExecSQL();
        return static_cast<qint64>(FCodigo);
    });
}
