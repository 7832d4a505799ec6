/*
 * Reads and writes storage sectors. Searches run on the sector data module's queries; the listing
 * and the saves use statements built on the general data module. Each query is closed before its
 * parameters are set, and closed again once its rows are copied out. A save writes the legacy Tipo
 * row first, then updates the mirrored tbEnderecoSetor row with the sector's flags, all inside
 * SalvarComHistorico. A delete hands its address count, messages and guarded legacy delete to
 * ExcluirSemEnderecos.
 */
#include "model/receiving/TEnderecoSetor.h"

#include "foundation/entity/THistorico.h"
#include "foundation/data/TQuery.h"
#include "foundation/text/uFuncoes.h"
#include "model/receiving/TDmCadastroGeral.h"
#include "model/receiving/TdmEnderecoSetor.h"
#include "model/receiving/uCadastroEndereco.h"

namespace {
const QString CLASSE = QStringLiteral("TEnderecoSetor");

// Opens the query, copies its rows into a DataPacket and closes it, so the result outlives the
// query and the shared query is left closed for the next caller.
DataPacket Abrir(TQuery* q)
{
    q->Open();
    DataPacket p = q->Data();
    q->Close();
    return p;
}
} // namespace

DataPacket TEnderecoSetor::Pesquisar(const QString& pCodigo, const QString& pNome, const QString& pTipoEndereco)
{
    TQuery* q = dmEnderecoSetor->qryPesquisar;
    q->Close();
    // All three filters pass through FiltroTexto before binding, the code included, since the
    // statement matches the code as a pattern as well.
    q->ParamByName(QStringLiteral("pCdEnderecoSetor")).Value = FiltroTexto(pCodigo);
    q->ParamByName(QStringLiteral("pNmEnderecoSetor")).Value = FiltroTexto(pNome);
    q->ParamByName(QStringLiteral("pCdEnderecoTipo")).Value = FiltroTexto(pTipoEndereco);
    return Abrir(q);
}

DataPacket TEnderecoSetor::Pesquisar2(const QString& pCodigo, const QString& pNome, const QString& pTipoEndereco)
{
    TQuery* q = dmEnderecoSetor->QryPesquisar2;
    q->Close();
    q->ParamByName(QStringLiteral("pCdEnderecoSetor")).Value = FiltroTexto(pCodigo);
    // Only the name is bound differently from Pesquisar: it goes through EscaparLike and is
    // wrapped in %, so it matches anywhere in the sector name, e.g. a typed Frio is bound as
    // %Frio% when EscaparLike leaves it unchanged.
    q->ParamByName(QStringLiteral("pNmEnderecoSetor")).Value = QLatin1Char('%') + EscaparLike(pNome) + QLatin1Char('%');
    q->ParamByName(QStringLiteral("pCdEnderecoTipo")).Value = FiltroTexto(pTipoEndereco);
    return Abrir(q);
}

std::unique_ptr<TEnderecoSetor> TEnderecoSetor::PegarSetor(int pCodigo)
{
    // The code is turned into text and used as the code filter of the pattern search, with name
    // and type blank; only row 0 of the result is read.
    const DataPacket p = Pesquisar(QString::number(pCodigo), QString(), QString());
    if (p.IsEmpty())
        ErroSemPrefixo(CLASSE, QStringLiteral("Código de Setor de Endereço inválido!"));
    // Looks each column up by name in the packet, so the reads below do not depend on the column
    // order of the search.
    auto campo = [&p](const char* nome) { return p.IndiceCampoObrigatorio(QString::fromLatin1(nome)); };
    auto s = std::make_unique<TEnderecoSetor>(static_cast<int>(p.Inteiro(0, campo("cdEnderecoSetor"))),
                                              p.Texto(0, campo("nmEnderecoSetor")));
    // Only the control type's code is stored; the TProdutoControle object itself is fetched by the
    // reference on first use of Controle().
    s->SetProdutoControle(static_cast<int>(p.Inteiro(0, campo("cdProdutoControle"))));
    // The flags are stored as integers; any nonzero value reads as true.
    s->fExigirLote = p.Inteiro(0, campo("ExigirLote")) != 0;
    s->fConfAuto = p.Inteiro(0, campo("SeparacaoConf")) != 0;
    s->FSNGPC = p.Inteiro(0, campo("ControlSNGPC")) != 0;
    s->FBeepLoteSNGPC = p.Inteiro(0, campo("BeepLoteSNGPC")) != 0;
    return s;
}

DataPacket TEnderecoSetor::ListarEnderecoSetor()
{
    // The correlated subquery counts each sector's addresses, so a sector with none is still
    // listed, with TotEnd 0.
    TQuery* q = TDmCadastroGeral::Preparar(
        DmCadastroGeral->QryPesquisar,
        {QStringLiteral("Select NmEnderecoSetor as \"NmEnderecoSetor\", CdEnderecoSetor as \"CdEnderecoSetor\", "
                        "(Select Count(CdEndereco) From TbEndereco Where CdEnderecoSEtor = TbEnderecoSEtor.cdEnderecoSetor) "
                        "as \"TotEnd\""),
         QStringLiteral("From TbEnderecoSetor"), QStringLiteral("Order by CdEnderecoSetor")});
    return Abrir(q);
}

void TEnderecoSetor::Salvar(THistorico& pHistorico)
{
    // Taken before the save runs, so the history text and the branch inside the lambda agree on
    // whether this is an insert.
    const bool novo = FCodigo == 0;
    pHistorico.SetObservacao(novo ? QStringLiteral("Inclusão de Novo Setor de Endereço")
                                  : QStringLiteral("Alteração do Cadastro de Setor de Endereços"));
    SalvarComHistorico(FCodigo, pHistorico, [this, novo] {
        // the legacy row first: a new one is mirrored into tbEnderecoSetor by the database
        qint64 codigo = FCodigo;
        if (novo) {
            // The legacy insert draws the code from ProximoCodigoSetor(), tags the row with
            // Tipo_Rep 'S' and cuts the name to 255 characters, as every write here does.
            TQuery* q = TDmCadastroGeral::Preparar(
                DmCadastroGeral->QrySalvar,
                {QStringLiteral("insert into Tipo (Cod_Tipo, Descricao, Tipo_Rep)"),
                 QStringLiteral("values (ProximoCodigoSetor(), left(:pDescricao::text, 255), 'S')"),
                 QStringLiteral("returning Cod_Tipo as \"Codigo\"")});
            q->ParamByName(QStringLiteral("pDescricao")).Value = FNome;
            codigo = AbrirSalvar(*q, QStringLiteral("Codigo"));
        } else {
            TQuery* q = TDmCadastroGeral::Preparar(
                DmCadastroGeral->QrySalvar,
                {QStringLiteral("Update Tipo Set Descricao = left(:pDescricao::text, 255) Where Cod_Tipo = :pCodigo::integer")});
            q->ParamByName(QStringLiteral("pDescricao")).Value = FNome;
            q->ParamByName(QStringLiteral("pCodigo")).Value = FCodigo;
            q->ExecSQL();
        }
        // Runs for both insert and update and relies on the tbEnderecoSetor row already existing,
        // mirrored by the database for a new sector; running it before the legacy insert would
        // leave a new sector's flags unwritten.
        TQuery* q = TDmCadastroGeral::Preparar(
            DmCadastroGeral->QrySalvar,
            {QStringLiteral("Update TbEnderecoSetor Set"),
             QStringLiteral("  NmEnderecoSetor = left(:pNmEnderecoSetor::text, 255),"),
             QStringLiteral("  CdProdutoControle = :pCdProdutoControle::integer,"),
             QStringLiteral("  ExigirLote = :pExigirLote::smallint,"),
             QStringLiteral("  SeparacaoConf = :pSeparacaoConf::smallint,"),
             QStringLiteral("  ControlSNGPC = :pControlSNGPC::smallint,"),
             QStringLiteral("  BeepLoteSNGPC = :pBeepLoteSNGPC::smallint"),
             QStringLiteral("Where CdEnderecoSetor = :pCodigo::integer"),
             QStringLiteral("returning CdEnderecoSetor as \"CdEnderecoSetor\"")});
        q->ParamByName(QStringLiteral("pNmEnderecoSetor")).Value = FNome;
        q->ParamByName(QStringLiteral("pCdProdutoControle")).Value = ProdutoControle();
        // Booleans are bound as 1 or 0 to fit the smallint columns.
        q->ParamByName(QStringLiteral("pExigirLote")).Value = fExigirLote ? 1 : 0;
        q->ParamByName(QStringLiteral("pSeparacaoConf")).Value = fConfAuto ? 1 : 0;
        q->ParamByName(QStringLiteral("pControlSNGPC")).Value = FSNGPC ? 1 : 0;
        q->ParamByName(QStringLiteral("pBeepLoteSNGPC")).Value = FBeepLoteSNGPC ? 1 : 0;
        q->ParamByName(QStringLiteral("pCodigo")).Value = codigo;
        // The code returned by this update is what the lambda hands back to SalvarComHistorico.
        return AbrirSalvar(*q, QStringLiteral("CdEnderecoSetor"));
    });
}

void TEnderecoSetor::Excluir(int pCodigo, THistorico& pHistorico)
{
    // The delete's Not Exists clause repeats the address check inside the statement itself, so an
    // address added after the count still stops the delete, which then removes no row and leads to
    // the nothing-deleted case.
    ExcluirSemEnderecos(
        pCodigo, pHistorico,
        {CLASSE, QStringLiteral("Exclusão de Setor de Endereços"),
         QStringLiteral("Select Count(*) as \"TotReg\" From TbEndereco Where CdEnderecoSetor = :pCodigo::integer"),
         QStringLiteral("Procedimento não autorizado. Existem endereço(s) vinculado(s) a este Endereço."),
         QStringLiteral("Existem endereço(s) vinculado(s) a este Setor."),
         // only the legacy row: the database removes its mirror
         {QStringLiteral("Delete From Tipo Where Cod_Tipo = :pCodigo::integer"),
          QStringLiteral("  and Not Exists (Select CdEnderecoSetor From TbEndereco Where CdEnderecoSetor = "
                         ":pCodigo::integer)")},
         QStringLiteral("Nenhum Setor de Endereço foi excluído."),
         QStringLiteral("Operação inválida!\rExistem vínculos que impedem a exclusão deste Setor.")});
}
