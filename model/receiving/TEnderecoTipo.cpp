/*
 * Reads and writes address types in tbEnderecoTipo alone, through statements built on the general
 * data module's search and save queries; each search is opened, copied into a DataPacket and
 * closed. PegarEnderecoTipo builds an object from row 0 of Pesquisar. Salvar sends one statement
 * that inserts or updates depending on the code. Excluir hands an address count and a plain delete
 * to ExcluirSemEnderecos.
 */
#include "model/receiving/TEnderecoTipo.h"

#include "foundation/entity/THistorico.h"
#include "foundation/data/TQuery.h"
#include "model/receiving/TDmCadastroGeral.h"
#include "model/receiving/uCadastroEndereco.h"

namespace {
const QString CLASSE = QStringLiteral("TEnderecoTipo");
}

DataPacket TEnderecoTipo::ListarEnderecoTipo()
{
    // VolumePadrao is coalesced, so a type without one lists 0.
    TQuery* q = TDmCadastroGeral::Preparar(
        DmCadastroGeral->QryPesquisar,
        {QStringLiteral("Select CdEnderecoTipo as \"CdEnderecoTipo\", NmEnderecoTipo as \"NmEnderecoTipo\", "
                        "Mascara as \"Mascara\", Coalesce(VolumePadrao, 0) as \"VolumePadrao\" From TbEnderecoTipo")});
    q->Open();
    DataPacket p = q->Data();
    q->Close();
    return p;
}

DataPacket TEnderecoTipo::Pesquisar(const QString& pCodigo, const QString& pNome)
{
    // The code is cast to text so it can be matched with like; the name uses ilike, so its match
    // ignores case.
    TQuery* q = TDmCadastroGeral::Preparar(
        DmCadastroGeral->QryPesquisar,
        {QStringLiteral("Select NmEnderecoTipo as \"NmEnderecoTipo\", CdEnderecoTipo as \"CdEnderecoTipo\", "
                        "VolumePadrao as \"VolumePadrao\" From TbEnderecoTipo"),
         QStringLiteral("Where cast(CdEnderecoTipo as text) like :pCdEnderecoTipo::text "
                        "and NmEnderecoTipo ilike :pNmEnderecoTIpo::text")});
    q->ParamByName(QStringLiteral("pCdEnderecoTipo")).Value = FiltroTexto(pCodigo);
    q->ParamByName(QStringLiteral("pNmEnderecoTipo")).Value = FiltroTexto(pNome);
    q->Open();
    DataPacket p = q->Data();
    q->Close();
    return p;
}

std::unique_ptr<TEnderecoTipo> TEnderecoTipo::PegarEnderecoTipo(int pCodigo)
{
    // The code, as text, becomes the code pattern and the name is left blank; only row 0 is read.
    // Unlike ListarEnderecoTipo, this search does not coalesce VolumePadrao.
    const DataPacket p = Pesquisar(QString::number(pCodigo), QString());
    if (p.IsEmpty())
        ErroSemPrefixo(CLASSE, QStringLiteral("Código do Tipo de Endereço inválido!"));
    return std::make_unique<TEnderecoTipo>(static_cast<int>(p.Inteiro(0, p.IndiceCampoObrigatorio(QStringLiteral("CdEnderecoTipo")))),
                                           p.Texto(0, p.IndiceCampoObrigatorio(QStringLiteral("NmEnderecoTipo"))),
                                           static_cast<int>(p.Inteiro(0, p.IndiceCampoObrigatorio(QStringLiteral("VolumePadrao")))));
}

void TEnderecoTipo::Salvar(THistorico& pHistorico)
{
    pHistorico.SetObservacao(FCodigo == 0 ? QStringLiteral("Inclusão de Novo Tipo de Endereço")
                                          : QStringLiteral("Alteração do Cadastro de Tipo de Endereços"));
    SalvarComHistorico(FCodigo, pHistorico, [this] {
        // One statement serves both cases: Novo inserts only when the bound code is 0 and Alterado
        // updates only when it is not, so the union returns the code of whichever ran. E.g. code 0
        // inserts with ProximoCodigo and returns the new code; code 7 updates type 7 and returns
        // 7; a nonzero code with no row returns no row at all.
        TQuery* q = TDmCadastroGeral::Preparar(
            DmCadastroGeral->QrySalvar,
            {QStringLiteral("with Novo as ("),
             QStringLiteral("  insert into tbEnderecoTipo (cdEnderecoTipo, nmEnderecoTipo, VolumePadrao)"),
             QStringLiteral("  select ProximoCodigo('tbEnderecoTipo', 'cdEnderecoTipo'), left(:pNmEnderecoTipo::text, 255), "
                            ":pVolumePadrao::integer"),
             QStringLiteral("  where :pCdEnderecoTipo::integer = 0"),
             QStringLiteral("  returning cdEnderecoTipo"),
             QStringLiteral("), Alterado as ("),
             QStringLiteral("  update tbEnderecoTipo set nmEnderecoTipo = left(:pNmEnderecoTipo::text, 255), "
                            "VolumePadrao = :pVolumePadrao::integer"),
             QStringLiteral("  where cdEnderecoTipo = :pCdEnderecoTipo::integer and :pCdEnderecoTipo::integer <> 0"),
             QStringLiteral("  returning cdEnderecoTipo"),
             QStringLiteral(")"),
             QStringLiteral("select cdEnderecoTipo as \"CdEnderecoTipo\" from Novo"),
             QStringLiteral("union all"),
             QStringLiteral("select cdEnderecoTipo from Alterado")});
        // Both branches test this parameter, so it is bound even for a new type, as 0.
        q->ParamByName(QStringLiteral("pCdEnderecoTipo")).Value = FCodigo;
        q->ParamByName(QStringLiteral("pNmEnderecoTipo")).Value = FNome;
        // The name is cut to 255 characters by the statement, not here.
        q->ParamByName(QStringLiteral("pVolumePadrao")).Value = FVolumePadrao;
        return AbrirSalvar(*q, QStringLiteral("CdEnderecoTipo"));
    });
}

void TEnderecoTipo::Excluir(int pCodigo, THistorico& pHistorico)
{
    // Unlike the sector's delete, this statement has no Not Exists clause and touches no legacy
    // table; the count query given here is the only address check it carries.
    ExcluirSemEnderecos(
        pCodigo, pHistorico,
        {CLASSE, QStringLiteral("Exclusão de Tipo de Endereços"),
         QStringLiteral("Select Count(*) as \"TotReg\" From TbEndereco Where CdEnderecoTipo = :pCodigo::integer"),
         QStringLiteral("Procedimento não autorizado. Existem endereço(s) vinculado(s) a este Tipo de Endereço."),
         QStringLiteral("Existem endereço(s) vinculado(s) a este Tipo de Endereço."),
         {QStringLiteral("Delete From TbEnderecoTipo Where CdEnderecoTipo = :pCodigo::integer")},
         QStringLiteral("Nenhum Tipo de Endereço foi excluído."),
         QStringLiteral("Operação inválida!\rExistem vínculos que impedem a exclusão deste Tipo de Endereço.")});
}
