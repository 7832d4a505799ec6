/*
 * Searches, checks, saves and deletes box withdrawal reasons through the dmCaixaMotivoRetirada
 * queries. Salvar calls Validar first, so a blank or duplicate name is refused before any write,
 * then hands the insert or update to SalvarComHistorico. Excluir opens its own transaction so the
 * delete and its audit record commit together.
 */
#include "model/shipping/TCaixaMotivoRetirada.h"

#include "foundation/data/EBancoDados.h"
#include "foundation/entity/THistorico.h"
#include "foundation/log/TLoggerSingleton.h"
#include "foundation/data/TQuery.h"
#include "foundation/data/TTransacao.h"
#include "model/shipping/TdmCaixaMotivoRetirada.h"

namespace {
const QString CLASSE = QStringLiteral("TCaixaMotivoRetirada");
}

DataPacket TCaixaMotivoRetirada::Pesquisar(const QString& pCodigo, const QString& pNome)
{
    TQuery* q = dmCaixaMotivoRetirada->qryPesquisar;
    q->Close();
    // Both filters go through FiltroTexto, and qryPesquisar stays open after its rows are taken.
    q->ParamByName(QStringLiteral("pCdCaixaMotivoRetirada")).Value = FiltroTexto(pCodigo);
    q->ParamByName(QStringLiteral("pNmCaixaMotivoRetirada")).Value = FiltroTexto(pNome);
    q->Open();
    return q->Data();
}

void TCaixaMotivoRetirada::Validar()
{
    // The trimmed name is stored back, so the same text is both checked and saved.
    FNome = FNome.trimmed();
    if (FNome.isEmpty())
        LogErrorRaise(QStringLiteral("Informe o Nome do Motivo de Retirada de Caixa!"));
    // another reason of the same name: compared as a name, so "%" or "_" in it are letters
    TQuery* q = dmCaixaMotivoRetirada->qryPegarPorNome;
    q->Close();
    q->ParamByName(QStringLiteral("pNmCaixaMotivoRetirada")).Value = FNome;
    // Its own code goes along, so an edited reason that keeps its name is not taken for another
    // one.
    q->ParamByName(QStringLiteral("pCdCaixaMotivoRetirada")).Value = FCodigo;
    q->Open();
    if (!q->IsEmpty())
        LogErrorRaise(QStringLiteral("Motivo inválido!\rJá existe outro motivo registrado com essa descrição."));
}

void TCaixaMotivoRetirada::Salvar(THistorico& pHistorico)
{
    Validar();
    // Code 0 chooses the insert text: a new "Quebrada" is recorded as "Cadastro de Novo Motivo de
    // Retirada de Caixa: Quebrada".
    pHistorico.SetObservacao((FCodigo == 0 ? QStringLiteral("Cadastro de Novo Motivo de Retirada de Caixa: ")
                                           : QStringLiteral("Alteração do Motivo de Retirada de Caixa: "))
                             + FNome);
    SalvarComHistorico(FCodigo, pHistorico, [this] {
        TQuery* q = dmCaixaMotivoRetirada->qrySalvar;
        q->ParamByName(QStringLiteral("pCdCaixaMotivoRetirada")).Value = FCodigo;
        q->ParamByName(QStringLiteral("pNmCaixaMotivoRetirada")).Value = FNome;
        return AbrirSalvar(*q, QStringLiteral("cdCaixaMotivoRetirada"));
    });
}

void TCaixaMotivoRetirada::Excluir(int pCodigo, THistorico& pHistorico)
{
    try {
        TTransacao transacao;
        TQuery* q = dmCaixaMotivoRetirada->qryExcluir;
        q->ParamByName(QStringLiteral("pCdCaixaMotivoRetirada")).Value = pCodigo;
        q->ExecSQL();
        pHistorico.SetCodigoRegistro(pCodigo);
        pHistorico.SetObservacao(QStringLiteral("Exclusão do Motivo de Retirada de Caixa"));
        pHistorico.Salvar();
        // The audit record is written only after the delete succeeded; leaving the block by an
        // exception skips Commit.
        transacao.Commit();
    } catch (const EBancoDados& e) {
        if (!e.ViolacaoChaveEstrangeira())
            throw;
        Registrar(CLASSE, QStringLiteral("Operação inválida! Existem vínculos que impedem a exclusão deste Motivo."),
                  llError);
        throw EVexaErro(QStringLiteral("Operação inválida!\rExistem vínculos que impedem a exclusão deste Motivo."));
    }
}
