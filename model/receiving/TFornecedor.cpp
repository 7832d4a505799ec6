/*
 * Searches, loads and saves suppliers. PegarFornecedor reuses Pesquisar, passing the code as text
 * and a blank name, and builds the object from the first row. Salvar checks the minimum shelf
 * life, writes a note into the history, and saves through SalvarComHistorico, whose callback runs
 * the save query.
 */
#include "model/receiving/TFornecedor.h"

#include "foundation/entity/THistorico.h"
#include "foundation/data/TQuery.h"
#include "model/receiving/TdmFornecedor.h"

namespace {
const QString CLASSE = QStringLiteral("TFornecedor");
}

DataPacket TFornecedor::Pesquisar(const QString& pCodigo, const QString& pFornecedor)
{
    TQuery* q = dmFornecedor->qryPesquisar;
    q->Close();
    q->ParamByName(QStringLiteral("pCdFornecedor")).Value = FiltroTexto(pCodigo);
    q->ParamByName(QStringLiteral("pNmFornecedor")).Value = FiltroNome(pFornecedor);
    q->Open();
    return q->Data();
}

std::unique_ptr<TFornecedor> TFornecedor::PegarFornecedor(int pCodigo)
{
    // An empty result is the only refusal. Otherwise row 0 fills the new object, each column
    // looked up by name.
    const DataPacket p = Pesquisar(QString::number(pCodigo), QString());
    if (p.IsEmpty())
        ErroSemPrefixo(CLASSE, QStringLiteral("Código do Fornecedor inválido!"));
    auto f = std::make_unique<TFornecedor>();
    f->FCodigo = static_cast<int>(p.Inteiro(0, p.IndiceCampoObrigatorio(QStringLiteral("cdFornecedor"))));
    f->FNome = p.Texto(0, p.IndiceCampoObrigatorio(QStringLiteral("nmFornecedor")));
    // ValidadeMinima is read here so that a later Salvar starts from the stored value.
    f->FValidadeMinima = static_cast<int>(p.Inteiro(0, p.IndiceCampoObrigatorio(QStringLiteral("ValidadeMinima"))));
    return f;
}

void TFornecedor::Salvar(THistorico& pHistorico)
{
    // months of shelf life the goods must still have: none below 0
    if (FValidadeMinima < 0)
        LogErrorRaise(QStringLiteral("Validade Mínima inválida!\rA Validade Mínima não pode ser menor que zero."));
    // The note is set before the save so the history written with it carries this text.
    pHistorico.SetObservacao(QStringLiteral("Alteração do Cadastro do Fornecedor"));
    // The callback binds only the code and the minimum shelf life, so a changed name is not
    // written.
    SalvarComHistorico(FCodigo, pHistorico, [this] {
        TQuery* q = dmFornecedor->qrySalvar;
        q->ParamByName(QStringLiteral("pCdFornecedor")).Value = FCodigo;
        q->ParamByName(QStringLiteral("pValidadeMinima")).Value = FValidadeMinima;
        return AbrirSalvar(*q, QStringLiteral("cdFornecedor"));
    });
}
