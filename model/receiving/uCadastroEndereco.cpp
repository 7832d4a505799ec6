/*
 * Implements the delete shared by the registers that addresses point to. The step handed to
 * TPadrao::ExcluirComHistorico first counts the linked addresses with the register's own
 * statement, and only a zero count lets the delete run.
 */
#include "model/receiving/uCadastroEndereco.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/log/TLoggerSingleton.h"
#include "foundation/entity/TPadrao.h"
#include "foundation/data/TQuery.h"
#include "model/receiving/TDmCadastroGeral.h"

void ExcluirSemEnderecos(int pCodigo, THistorico& pHistorico, const TExclusaoSemEnderecos& pExclusao)
{
    TPadrao::ExcluirComHistorico(
        pExclusao.Classe, pCodigo, pHistorico, pExclusao.Observacao,
        [pCodigo, &pExclusao] {
            TQuery* v = TDmCadastroGeral::Preparar(DmCadastroGeral->qryVinculos, {pExclusao.ContarEnderecos});
            v->ParamByName(QStringLiteral("pCodigo")).Value = pCodigo;
            v->Open();
            const qint64 vinculos = v->FieldByName(QStringLiteral("TotReg")).AsLargeInt();
            v->Close();
            // Any address still using the code stops the step here, before the delete statement is
            // even prepared.
            if (vinculos > 0) {
                TPadrao::Registrar(pExclusao.Classe, pExclusao.LogVinculo, llError);
                throw EVexaErro(pExclusao.ErroVinculo);
            }
            TQuery* q = TDmCadastroGeral::Preparar(DmCadastroGeral->qryExcluir, pExclusao.Excluir);
            q->ParamByName(QStringLiteral("pCodigo")).Value = pCodigo;
            // ExecSQL gives the affected rows; 0 means no row had the code, and it is raised like
            // a link so the whole step fails.
            if (q->ExecSQL() == 0)
                throw EVexaErro(pExclusao.NadaExcluido);
        },
        pExclusao.MensagemVinculo);
}
