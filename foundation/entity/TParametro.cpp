/*
 * Reads and maintains the system parameters and the mail recipients through the queries of the
 * shared dmParametro module. Readers close their query before setting parameters and opening it.
 * Saves run inside a TTransacao guard: SalvarParametros writes each changed row through a
 * temporary TParametro and records one audit entry per row. AtualizarParametros copies the query
 * result into a new packet so the stored mail password can be masked first.
 */
#include "foundation/entity/TParametro.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/entity/THistorico.h"
#include "foundation/log/TLoggerSingleton.h"
#include "foundation/data/TTransacao.h"
#include "foundation/entity/TdmParametro.h"
#include "foundation/text/uFuncoes.h"

#include <algorithm>
#include <vector>

const QString TParametro::MascaraSenha = QStringLiteral("********");

namespace {
const QString CLASSE = QStringLiteral("TParametro");

// Names match case-insensitively, so "INTSMTPSENHA" and "intSMTPSenha" take the same branch.
bool Nomeado(const QString& nome, const char* chave)
{
    return nome.compare(QLatin1String(chave), Qt::CaseInsensitive) == 0;
}
} // namespace

QString TParametro::PegarParametro(const QString& pNome)
{
    TQuery* q = dmParametro->qryPegarParametro;
    q->Close();
    q->ParamByName(QStringLiteral("pNmParametro")).Value = pNome;
    q->Open();
    if (q->IsEmpty())
        ErroSemPrefixo(CLASSE, QStringLiteral("Parâmetro \"%1\" não encontrado!").arg(pNome));
    return q->FieldByName(QStringLiteral("vlParametro")).AsString();
}

std::optional<QString> TParametro::ParametroOpcional(const QString& pNome)
{
    // The only reader that checks for a missing data module; the other methods dereference
    // dmParametro directly.
    if (!dmParametro)
        return std::nullopt;
    TQuery* q = dmParametro->qryPegarParametro;
    q->Close();
    q->ParamByName(QStringLiteral("pNmParametro")).Value = pNome;
    q->Open();
    if (q->IsEmpty())
        return std::nullopt;
    return q->FieldByName(QStringLiteral("vlParametro")).AsString();
}

DataPacket TParametro::AtualizarParametros()
{
    TQuery* q = dmParametro->qryAtualizarParametros;
    q->Close();
    q->Open();
    const DataPacket& lido = q->Data();
    const int cNome = lido.IndiceCampoObrigatorio(QStringLiteral("nmParametro"));
    const int cValor = lido.IndiceCampoObrigatorio(QStringLiteral("vlParametro"));
    const int cAntigo = lido.IndiceCampoObrigatorio(QStringLiteral("vlAntigo"));
    // the packet is rebuilt so that the mail password never leaves the database
    DataPacket::Construtor c(lido.Campos());
    c.Reservar(lido.RecordCount());
    for (int l = 0; l < lido.RecordCount(); ++l) {
        // An empty password stays empty, so the editor can tell an unset password from a stored
        // one; only a non-empty value is masked, in both the current and the old column.
        const bool senha = Nomeado(lido.Texto(l, cNome), "intSMTPSenha") && !lido.Texto(l, cValor).isEmpty();
        for (int col = 0; col < lido.FieldCount(); ++col)
            c.Adicionar(col, senha && (col == cValor || col == cAntigo) ? QVariant(MascaraSenha) : lido.Valor(l, col));
    }
    return c.Concluir();
}

void TParametro::SalvarValor()
{
    TQuery* q = dmParametro->qrySalvar;
    q->ParamByName(QStringLiteral("pVlParametro")).Value = FValor;
    q->ParamByName(QStringLiteral("pCdParametro")).Value = FCodigo;
    q->ExecSQL();
}

void TParametro::SalvarParametros(const DataPacket& pParametros, THistorico& pHistorico)
{
    const int cCodigo = pParametros.IndiceCampoObrigatorio(QStringLiteral("cdParametro"));
    const int cNome = pParametros.IndiceCampoObrigatorio(QStringLiteral("nmParametro"));
    const int cValor = pParametros.IndiceCampoObrigatorio(QStringLiteral("vlParametro"));
    const int cAntigo = pParametros.IndiceCampoObrigatorio(QStringLiteral("vlAntigo"));
    // Sorting row indices instead of the packet leaves the caller's packet untouched; stable_sort
    // keeps packet order among rows with equal codes.
    std::vector<int> linhas(static_cast<size_t>(pParametros.RecordCount()));
    for (int i = 0; i < pParametros.RecordCount(); ++i)
        linhas[static_cast<size_t>(i)] = i;
    std::stable_sort(linhas.begin(), linhas.end(), [&](int a, int b) {
        return pParametros.Inteiro(a, cCodigo) < pParametros.Inteiro(b, cCodigo);
    });

    // Record code 0 for every entry: each remark identifies the parameter only by name.
    pHistorico.SetCodigoRegistro(0);
    TTransacao transacao;
    try {
        for (const int l : linhas) {
            const QString valor = pParametros.Texto(l, cValor);
            const QString antigo = pParametros.Texto(l, cAntigo);
            // Unchanged rows produce neither a write nor an audit record; a masked password left
            // untouched equals its mask in vlAntigo and is skipped as well.
            if (valor == antigo)
                continue;
            TParametro p(static_cast<int>(pParametros.Inteiro(l, cCodigo)), pParametros.Texto(l, cNome), valor);
            if (Nomeado(p.FNome, "intSMTPSenha")) {
                // Only the scrambled text is stored, and the audit remark names the parameter,
                // never its value.
                p.FValor = EmbaralharTexto(valor);
            } else if (Nomeado(p.FNome, "entValidadeMinimaPadrao") || Nomeado(p.FNome, "saiValidadeMinimaPadrao")) {
                TQuery* q = Nomeado(p.FNome, "entValidadeMinimaPadrao") ? dmParametro->qryAlterarValidadeMinimaEntrada
                                                                        : dmParametro->qryAlterarValidadeMinimaSaida;
                // Runs before SalvarValor and inside the same transaction, so a failure here also
                // leaves the parameter unchanged.
                q->ParamByName(QStringLiteral("pValidadeNova")).Value = valor;
                q->ParamByName(QStringLiteral("pValidadeAntiga")).Value = antigo;
                q->ExecSQL();
            }
            p.SalvarValor();
            pHistorico.SetObservacao(QStringLiteral("Alterado o valor do parâmetro \"%1\"").arg(p.FNome));
            pHistorico.Salvar();
        }
        transacao.Commit();
    } catch (const std::exception& e) {
        // Rolls back explicitly before logging; the message is raised again as a new EVexaErro
        // with no class prefix and no cause attached.
        transacao.Rollback();
        const QString mensagem = MensagemDe(e);
        ::LogError(mensagem);
        throw EVexaErro(mensagem);
    }
}

DataPacket TParametro::ListarDestinatarios()
{
    TQuery* q = dmParametro->qryListarDestinatarios;
    q->Close();
    q->Open();
    return q->Data();
}

void TParametro::SalvarDestinatarios(const DataPacket& pDestinatarios)
{
    const int cEmail = pDestinatarios.IndiceCampoObrigatorio(QStringLiteral("nmEmail"));
    TTransacao transacao;
    // Every recipient is deleted and then reinserted in packet order; an empty packet leaves the
    // list empty once committed.
    dmParametro->qryExcluirDestinatarios->ExecSQL();
    TQuery* q = dmParametro->qrySalvarDestinatario;
    for (int l = 0; l < pDestinatarios.RecordCount(); ++l) {
        q->ParamByName(QStringLiteral("pNmEmail")).Value = pDestinatarios.Texto(l, cEmail);
        q->ExecSQL();
    }
    transacao.Commit();
}
