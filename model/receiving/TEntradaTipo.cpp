/*
 * Loads, lists, validates, saves and deletes receiving types through the dmEntradaTipo data
 * module's queries. PegarTipo builds a type from one row. Salvar runs Validar first and then
 * passes the insert-or-update to SalvarComHistorico, and Excluir passes its delete to
 * ExcluirComHistorico; both take the audit record. The list and lookup queries are closed before
 * opening, so each call runs its statement afresh.
 */
#include "model/receiving/TEntradaTipo.h"

#include "foundation/entity/THistorico.h"
#include "foundation/data/TQuery.h"
#include "model/receiving/TdmEntradaTipo.h"

#include <stdexcept>

namespace {
const QString CLASSE = QStringLiteral("TEntradaTipo");
}

// Both parts exist from construction, so Estoque() and TipoConferencia() return objects unless
// SetTipoConferencia is given null.
TEntradaTipo::TEntradaTipo()
    : FEstoque(std::make_unique<TEstoqueTipo>()), FTipoConferencia(std::make_unique<TEntradaTipoConferencia>())
{
}

DataPacket TEntradaTipo::ListarTipos()
{
    TQuery* q = dmEntradaTipo->qryListarTipos;
    q->Close();
    q->Open();
    return q->Data();
}

std::unique_ptr<TEntradaTipo> TEntradaTipo::PegarTipo(int pCodigo)
{
    TQuery* q = dmEntradaTipo->qryPegar;
    q->Close();
    q->ParamByName(QStringLiteral("pCdEntradaTipo")).Value = pCodigo;
    q->Open();
    // ErroSemPrefixo raises, so no type is built for a missing code.
    if (q->IsEmpty())
        ErroSemPrefixo(CLASSE, QStringLiteral("Tipo de Entrada não encontrado!"));
    auto t = std::make_unique<TEntradaTipo>();
    t->FCodigo = q->FieldByName(QStringLiteral("cdEntradaTipo")).AsInteger();
    t->FNome = q->FieldByName(QStringLiteral("nmEntradaTipo")).AsString();
    t->FTipoConferencia = std::make_unique<TEntradaTipoConferencia>(
        q->FieldByName(QStringLiteral("cdEntradaTipoConferencia")).AsInteger(),
        q->FieldByName(QStringLiteral("nmEntradaTipoConferencia")).AsString());
    // Only the stock type's code is set; the rest of the default stock object stays as
    // constructed.
    t->FEstoque->SetCodigo(q->FieldByName(QStringLiteral("cdEstoqueTipo")).AsInteger());
    q->Close();
    return t;
}

void TEntradaTipo::Validar()
{
    if (FCodigo < 0)
        LogErrorRaise(QStringLiteral("Código do Tipo de Entrada inválido!"));
    if (FNome.trimmed().isEmpty())
        LogErrorRaise(QStringLiteral("Informe o Nome do Tipo de Entrada!"));
    // Names compare exactly, so case and spaces count. The row with the same code is skipped, so a
    // type may keep its own name. Example: saving code 1005 with the name that code 1002 already
    // has raises.
    const DataPacket tipos = ListarTipos();
    const int cCodigo = tipos.IndiceCampoObrigatorio(QStringLiteral("cdEntradaTipo"));
    const int cNome = tipos.IndiceCampoObrigatorio(QStringLiteral("nmEntradaTipo"));
    for (int i = 0; i < tipos.RecordCount(); ++i)
        if (tipos.Texto(i, cNome) == FNome && tipos.Inteiro(i, cCodigo) != FCodigo)
            LogErrorRaise(QStringLiteral("Tipo de Entrada inválido!\rJá existe outro Tipo de Entrada registrado com essa descrição."));
}

void TEntradaTipo::Salvar(THistorico& pHistorico)
{
    Validar();
    // The audit text is picked before saving, while code 0 still marks a new type.
    pHistorico.SetObservacao((FCodigo == 0 ? QStringLiteral("Cadastro de Novo Tipo de Entrada: ")
                                           : QStringLiteral("Alteração do Tipo de Entrada: "))
                             + FNome);
    SalvarComHistorico(FCodigo, pHistorico, [this] {
        TQuery* q = dmEntradaTipo->qrySalvar;
        q->ParamByName(QStringLiteral("pCdEntradaTipo")).Value = FCodigo;
        q->ParamByName(QStringLiteral("pNmEntradaTipo")).Value = FNome;
        q->ParamByName(QStringLiteral("pCdEstoqueTipo")).Value = FEstoque->Codigo();
        // A null checking type is stored as 0.
        q->ParamByName(QStringLiteral("pCdEntradaTipoConferencia")).Value = FTipoConferencia ? FTipoConferencia->Codigo() : 0;
        return AbrirSalvar(*q, QStringLiteral("cdEntradaTipo"));
    });
}

void TEntradaTipo::Excluir(int pCodigo, THistorico& pHistorico)
{
    ExcluirComHistorico(
        CLASSE, pCodigo, pHistorico, QStringLiteral("Exclusão do Tipo de Entrada"),
        [pCodigo] {
            TQuery* q = dmEntradaTipo->qryExcluir;
            q->ParamByName(QStringLiteral("pCdEntradaTipo")).Value = pCodigo;
            // Zero rows deleted throws, so an unknown code fails instead of passing silently.
            if (q->ExecSQL() == 0)
                throw std::runtime_error("nenhuma linha excluída");
        },
        QStringLiteral("Operação inválida!\rExistem vínculos que impedem a exclusão deste Tipo de Entrada."));
}
