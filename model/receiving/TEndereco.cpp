/*
 * Reads and writes storage addresses through two paths: the named queries of dmEndereco for
 * lookups and listings, and statements written here into the queries of DmCadastroGeral for saves,
 * deletes and blocks. Writes keep a legacy Endereco row, keyed by its Localizacao text, together
 * with the TbEndereco row, keyed by CdEndereco. Salvar goes through SalvarComHistorico. Excluir
 * and BlockAddress open their own TTransacao, save the history inside it and send each failure
 * through FalhaExclusao. Lookups build a TEndereco with its street, sector and type from the
 * current row through DaLinha.
 */
#include "model/receiving/TEndereco.h"

#include "foundation/data/EBancoDados.h"
#include "foundation/entity/THistorico.h"
#include "foundation/log/TLoggerSingleton.h"
#include "foundation/data/TQuery.h"
#include "foundation/data/TTransacao.h"
#include "foundation/data/TdmPrincipal.h"
#include "foundation/data/uDepuracao.h"
#include "foundation/text/uFuncoes.h"
#include "foundation/data/uListaCodigos.h"
#include "model/receiving/TDmCadastroGeral.h"
#include "model/receiving/TdmEndereco.h"

namespace {
const QString CLASSE = QStringLiteral("TEndereco");
const QString ROTULO_SETORES = QStringLiteral("Lista de setores");

// Opens, takes the packet and closes again, so the shared dmEndereco query is left closed for the
// next caller.
DataPacket Abrir(TQuery* q)
{
    q->Open();
    DataPacket p = q->Data();
    q->Close();
    return p;
}

// A typed address as the stored code: blanks removed, then coded.
QString Codificado(const QString& pTexto) { return CodificarEndereco(RemoverEspacos(pTexto)); }

// The statement of a save or delete, left in the working folder while a debugger is attached.
void Depurar(TQuery* q, const QString& pArquivo)
{
    if (DepuradorPresente())
        GravarDiagnostico(CLASSE, pArquivo, TextoDiagnostico(*q));
}

// A failure of the delete or the block: rolled back by the caller's scope, logged and raised
// as "Ocorreu um erro:\r" + its message (a row that still refers to the address is named as a
// link rather than by the server's text).
[[noreturn]] void FalhaExclusao(const std::exception& e)
{
    // Anything other than a foreign-key violation keeps its own text, including an EVexaErro
    // raised inside the caller's try.
    const auto* banco = dynamic_cast<const EBancoDados*>(&e);
    const QString mensagem = banco && banco->ViolacaoChaveEstrangeira()
                                 ? QStringLiteral("Existem vínculos que impedem a exclusão deste Endereço.")
                                 : TPadrao::MensagemDe(e);
    TPadrao::Registrar(CLASSE, QStringLiteral("Ocorreu um erro: ") + mensagem, llError);
    throw EVexaErro(QStringLiteral("Ocorreu um erro:\r") + mensagem);
}
} // namespace

// A default address owns empty street, sector and type objects, so FRua, FSetor and FTipo can be
// dereferenced before any load.
TEndereco::TEndereco()
    : FRua(std::make_unique<TEnderecoRua>()), FSetor(std::make_unique<TEnderecoSetor>()),
      FTipo(std::make_unique<TEnderecoTipo>())
{
}

TEndereco::TEndereco(int pCodigo, const QString& pEndereco, std::unique_ptr<TEnderecoRua> pRua,
                     std::unique_ptr<TEnderecoSetor> pSetor, std::unique_ptr<TEnderecoTipo> pTipo, int pVolume,
                     bool pStatus)
    : FCodigo(pCodigo), FEndereco(pEndereco), FRua(std::move(pRua)), FSetor(std::move(pSetor)), FTipo(std::move(pTipo)),
      FVolume(pVolume), FStatus(pStatus)
{
}

// Expects the current row of q to carry every column named below. The sector also takes
// cdProdutoControle, and any nonzero Status becomes true (for example, 2 gives true).
std::unique_ptr<TEndereco> TEndereco::DaLinha(const TQuery& q)
{
    auto texto = [&q](const char* nome) { return q.FieldByName(QString::fromLatin1(nome)).AsString(); };
    auto inteiro = [&q](const char* nome) { return q.FieldByName(QString::fromLatin1(nome)).AsInteger(); };
    auto setor = std::make_unique<TEnderecoSetor>(inteiro("cdEnderecoSetor"), texto("nmEnderecoSetor"));
    setor->SetProdutoControle(inteiro("cdProdutoControle"));
    return std::unique_ptr<TEndereco>(new TEndereco(
        inteiro("cdEndereco"), texto("nmEndereco"),
        std::make_unique<TEnderecoRua>(inteiro("cdEnderecoRua"), texto("nmEnderecoRua")), std::move(setor),
        std::make_unique<TEnderecoTipo>(inteiro("cdEnderecoTipo"), texto("nmEnderecoTipo")), inteiro("Volume"),
        inteiro("Status") != 0));
}

// ---------------------------------------------------------------------------------------------
// Lookups

std::unique_ptr<TEndereco> TEndereco::PegarEndereco(int pCodigo, const QString& pNome)
{
    TQuery* q = dmEndereco->QryPegarEndereco;
    q->Close();
    q->ParamByName(QStringLiteral("pCdEndereco")).Value = pCodigo;
    // Single and double quotes are dropped from the name before binding, so A'01 is searched as
    // A01.
    q->ParamByName(QStringLiteral("pNmEndereco")).Value = QString(pNome).remove(QLatin1Char('\'')).remove(QLatin1Char('"'));
    q->Open();
    // An empty result takes the error path before DaLinha reads anything.
    if (q->IsEmpty())
        ErroSemPrefixo(CLASSE, QStringLiteral("Endereço não encontrado!"));
    auto e = DaLinha(*q);
    q->Close();
    return e;
}

// The code-only form searches with an empty name.
std::unique_ptr<TEndereco> TEndereco::PegarEndereco(int pCodigo) { return PegarEndereco(pCodigo, QString()); }

std::unique_ptr<TEndereco> TEndereco::PegarEnderecoNome(const QString& pNome)
{
    TQuery* q = dmEndereco->QryPegarEnderecoNome;
    q->Close();
    q->ParamByName(QStringLiteral("pNmEndereco")).Value = pNome;
    q->Open();
    if (q->IsEmpty())
        ErroSemPrefixo(CLASSE, QStringLiteral("Endereço(%1) não encontrado!").arg(pNome));
    auto e = DaLinha(*q);
    q->Close();
    return e;
}

bool TEndereco::SearchEndereco(int pCodigo, const QString& pNome)
{
    TQuery* q = dmEndereco->QryPegarEndereco;
    q->Close();
    q->ParamByName(QStringLiteral("pCdEndereco")).Value = pCodigo;
    q->ParamByName(QStringLiteral("pNmEndereco")).Value = QString(pNome).remove(QLatin1Char('\'')).remove(QLatin1Char('"'));
    q->Open();
    // The same lookup as PegarEndereco, but without an error. No row, or a row whose cdEndereco is
    // 0, gives true; any other row found gives false.
    const bool livre = q->IsEmpty() || q->FieldByName(QStringLiteral("cdEndereco")).AsInteger() == 0;
    q->Close();
    return livre;
}

bool TEndereco::IsEnderecoControleSNGPC(const QString& nmEndereco)
{
    // Only a flag of exactly 1 counts. An address whose sector is missing or has no flag yields 0
    // through the left join and Coalesce, so the result is false.
    return dmPrincipal
               ->ExecuteScalar(QStringLiteral("Select Coalesce(St.ControlSNGPC, 0) From TbEndereco edr\n"
                                              "Left Join TbEnderecoSetor St On St.CdEnderecoSetor = edr.CdEnderecoSetor\n"
                                              "Where edr.nmEndereco = :nmEndereco"),
                               0, {nmEndereco})
               .toInt() == 1;
}

// ---------------------------------------------------------------------------------------------
// Searches and listings

DataPacket TEndereco::Pesquisar(const QString& pNome)
{
    TQuery* q = dmEndereco->qryPesquisar;
    q->Close();
    // An empty coded name is replaced by % rather than bound empty. The code and sector filters
    // are bound as 0 and empty text.
    QString nome = Codificado(pNome);
    if (nome.isEmpty())
        nome = QStringLiteral("%");
    q->ParamByName(QStringLiteral("pCdEndereco")).Value = 0;
    q->ParamByName(QStringLiteral("pNmEndereco")).Value = nome;
    q->ParamByName(QStringLiteral("pCdEnderecoSetor")).Value = 0;
    q->ParamByName(QStringLiteral("pNmEnderecoSetor")).Value = QString();
    return Abrir(q);
}

DataPacket TEndereco::Pesquisar(int pCdEndereco, int pCdSetor, const QString& pNome, const QString& pSetor)
{
    TQuery* q = dmEndereco->qryPesquisar;
    q->Close();
    q->ParamByName(QStringLiteral("pCdEndereco")).Value = pCdEndereco;
    // Here the name only loses its blanks: unlike the one-argument overload, it is not coded, and
    // an empty name is bound empty.
    q->ParamByName(QStringLiteral("pNmEndereco")).Value = RemoverEspacos(pNome);
    q->ParamByName(QStringLiteral("pCdEnderecoSetor")).Value = pCdSetor;
    q->ParamByName(QStringLiteral("pNmEnderecoSetor")).Value = pSetor;
    const DataPacket p = Abrir(q);
    // The result is written to PesquisarEndereco.Txt on every call, not only under a debugger as
    // Depurar does.
    GravarDiagnostico(CLASSE, QStringLiteral("PesquisarEndereco.Txt"), TextoDiagnostico(p));
    return p;
}

DataPacket TEndereco::PesquisarSetor(int pCdEndereco, int pSetor, const QString& pEndereco)
{
    TQuery* q = dmEndereco->QryPesquisarSetor;
    q->Close();
    QString texto = RemoverEspacos(pEndereco);
    // A typed address becomes a prefix: blanks are removed, the text is coded and % is appended.
    // An empty one stays empty rather than becoming %.
    if (!texto.isEmpty())
        texto = CodificarEndereco(texto) + QLatin1Char('%');
    q->ParamByName(QStringLiteral("pCdEndereco")).Value = pCdEndereco;
    q->ParamByName(QStringLiteral("pCdEnderecoSetor")).Value = pSetor;
    q->ParamByName(QStringLiteral("pNmEndereco")).Value = texto;
    return Abrir(q);
}

DataPacket TEndereco::ListarEnderecos(const QString& pEndInicial, const QString& pEndFinal, int pTipo, int pStatus,
                                      const QString& pFilterSector, const QString& pPickUse)
{
    // The sector filter text is read into codes with ROTULO_SETORES and then bound as one array
    // parameter through ArrayCodigosSql; GetEnderecoOcupacao does the same.
    const QList<int> setores = LerListaCodigos(pFilterSector, ROTULO_SETORES);
    TQuery* q = dmEndereco->qryListarEnderecos;
    q->Close();
    // Both ends of the range are cleaned the same way: blanks removed, only letters and digits
    // kept, then coded.
    q->ParamByName(QStringLiteral("pEndInicial")).Value = CodificarEndereco(SomenteAlfanumericos(RemoverEspacos(pEndInicial)));
    q->ParamByName(QStringLiteral("pEndFinal")).Value = CodificarEndereco(SomenteAlfanumericos(RemoverEspacos(pEndFinal)));
    q->ParamByName(QStringLiteral("pCdEnderecoTipo")).Value = pTipo;
    q->ParamByName(QStringLiteral("pStatus")).Value = pStatus;
    q->ParamByName(QStringLiteral("pSetores")).Value = ArrayCodigosSql(setores);
    // Only the first character is sent, so "Sim" binds "S"; an empty value stays empty.
    q->ParamByName(QStringLiteral("pPickUse")).Value = pPickUse.left(1);
    return Abrir(q);
}

DataPacket TEndereco::ListarEnderecamento(const QString& pCodigoSetor, int pStatus)
{
    TQuery* q = dmEndereco->qryListarEnderecamento;
    q->Close();
    q->ParamByName(QStringLiteral("pCdEnderecoSetor")).Value = FiltroTexto(pCodigoSetor);
    q->ParamByName(QStringLiteral("pStatus")).Value = pStatus;
    Depurar(q, QStringLiteral("EndOcupaca.Sql"));
    return Abrir(q);
}

DataPacket TEndereco::ListarEnderecoResumida(const QList<int>& pSetores, int pCdEnderecoTipo, bool FiltarSemEstoque)
{
    TQuery* q = dmEndereco->QryListaEnderecoResumida;
    q->Close();
    q->ParamByName(QStringLiteral("pSetores")).Value = ArrayCodigosSql(pSetores);
    q->ParamByName(QStringLiteral("pCdEnderecoTipo")).Value = pCdEnderecoTipo;
    // The flag is bound as 1 or 0.
    q->ParamByName(QStringLiteral("pSemEstoque")).Value = FiltarSemEstoque ? 1 : 0;
    Depurar(q, QStringLiteral("ListaEnderecoResumida.Sql"));
    return Abrir(q);
}

DataPacket TEndereco::GetEnderecoOcupacao(const QString& pCodigoSetor, const QString& pSituacao,
                                          const QString& pEnderecoInicial, const QString& PEnderecoFinal)
{
    const QList<int> setores = LerListaCodigos(pCodigoSetor, ROTULO_SETORES);
    TQuery* q = dmEndereco->QryEnderecoOcupacao;
    q->Close();
    q->ParamByName(QStringLiteral("pSetores")).Value = ArrayCodigosSql(setores);
    // Each text filter is trimmed of surrounding blanks before binding, so " A01 " binds "A01".
    q->ParamByName(QStringLiteral("pSituacao")).Value = pSituacao.trimmed();
    q->ParamByName(QStringLiteral("pEnderecoInicial")).Value = pEnderecoInicial.trimmed();
    q->ParamByName(QStringLiteral("pEnderecoFinal")).Value = PEnderecoFinal.trimmed();
    return Abrir(q);
}

DataPacket TEndereco::AnaliseUsoPicking(const QString& pCodigoSetor, int pPeriodoInativo)
{
    TQuery* q = dmEndereco->qryAnaliseUsoPicking;
    q->Close();
    q->ParamByName(QStringLiteral("pCdEnderecoSetor")).Value = FiltroTexto(pCodigoSetor);
    // The query receives 30 times the argument, so 3 binds 90.
    q->ParamByName(QStringLiteral("pPeriodo")).Value = pPeriodoInativo * 30;
    Depurar(q, QStringLiteral("AnaUsoPicking.Sql"));
    return Abrir(q);
}

DataPacket TEndereco::MapeamentoCD()
{
    // No filter: the query is opened as it stands.
    TQuery* q = dmEndereco->QryMapeamentoCd;
    q->Close();
    return Abrir(q);
}

// ---------------------------------------------------------------------------------------------
// Display

QString TEndereco::EnderecoFormatado(const QString& pMascara) const { return AplicarMascaraEndereco(FEndereco, pMascara); }

QString TEndereco::FormatarEndereco(const QString& pEndereco, const QString& pMascara)
{
    // With no mask given, the mask is read from the database for this address; a mask passed in is
    // used as is. EnderecoFormatado never does this lookup and applies the mask it receives.
    QString mascara = pMascara;
    if (mascara.isEmpty()) {
        TQuery* q = dmEndereco->QryGetMascara;
        q->Close();
        q->ParamByName(QStringLiteral("pNmEndereco")).Value = pEndereco;
        q->Open();
        mascara = q->FieldByName(QStringLiteral("Mascara")).AsString();
        q->Close();
    }
    return AplicarMascaraEndereco(pEndereco, mascara);
}

// ---------------------------------------------------------------------------------------------
// Writes

void TEndereco::Salvar(THistorico& pHistorico)
{
    // Whether the row is new is fixed from FCodigo before the lambda runs; it chooses both the
    // history text and the legacy statement.
    const bool novo = FCodigo == 0;
    pHistorico.SetObservacao(novo ? QStringLiteral("Novo Cadastro de Rua de Picking")
                                  : QStringLiteral("Alteração  Cadastro de Rua de Picking"));
    // Every step rewrites the same QrySalvar through Preparar, which clears its parameters. Each
    // step's values are therefore bound after its own Preparar, and the steps must run in this
    // order.
    SalvarComHistorico(FCodigo, pHistorico, [this, novo] {
        // 1. the legacy row; the database mirrors a new one into tbEndereco
        TQuery* q = TDmCadastroGeral::Preparar(
            DmCadastroGeral->QrySalvar,
            novo ? QStringList{QStringLiteral("insert into Endereco (Localizacao, Cod_Tipo, OrdemP, Rua, Nivel, Lado)"),
                               QStringLiteral("values (:pEndereco::text, :pSetor::integer, 1, :pRua::integer, '00', '00')")}
                 : QStringList{QStringLiteral("Update Endereco Set Cod_Tipo = :pSetor::integer, Rua = :pRua::integer"),
                               QStringLiteral("Where Localizacao = :pEndereco::text")});
        // The legacy row is keyed by the address text. A new one gets OrdemP 1 and Nivel and Lado
        // '00'; an existing one changes only its sector (Cod_Tipo) and street.
        q->ParamByName(QStringLiteral("pEndereco")).Value = FEndereco;
        q->ParamByName(QStringLiteral("pSetor")).Value = FSetor->Codigo();
        q->ParamByName(QStringLiteral("pRua")).Value = FRua->Codigo();
        Depurar(q, QStringLiteral("EnderecoCad.Sql"));
        q->ExecSQL();

        // 2. the code of the current row
        q = TDmCadastroGeral::Preparar(
            DmCadastroGeral->QrySalvar,
            {QStringLiteral("select CdEndereco as \"CdEndereco\" From TbEndereco where NmEndereco = :pEndereco::text")});
        q->ParamByName(QStringLiteral("pEndereco")).Value = FEndereco;
        q->Open();
        // The code is read back by name because the legacy statements work on Localizacao. A
        // missing TbEndereco row stops the save before step 3.
        if (q->IsEmpty())
            throw EVexaErro(QStringLiteral("Endereço não encontrado!"));
        const int codigo = q->FieldByName(QStringLiteral("CdEndereco")).AsInteger();
        q->Close();

        // 3. the current row (its type is the database's)
        q = TDmCadastroGeral::Preparar(
            DmCadastroGeral->QrySalvar,
            {QStringLiteral("Update TbEndereco Set"),
             QStringLiteral("   CdEnderecoRua = nullif(:pRua::integer, 0) , CdEnderecoSetor = :pSetor::integer , "
                            "Volume = :pVolume::integer"),
             QStringLiteral("  ,Status = :pStatus::smallint"),
             QStringLiteral("Where CdEndereco = :pCodigo::integer")});
        // A street code of 0 is stored as NULL by nullif. Status is bound as 1 for true and 0 for
        // false, the value BlockAddress sets.
        q->ParamByName(QStringLiteral("pRua")).Value = FRua->Codigo();
        q->ParamByName(QStringLiteral("pSetor")).Value = FSetor->Codigo();
        q->ParamByName(QStringLiteral("pVolume")).Value = FVolume;
        q->ParamByName(QStringLiteral("pStatus")).Value = FStatus ? 1 : 0;
        q->ParamByName(QStringLiteral("pCodigo")).Value = codigo;
        Depurar(q, QStringLiteral("TbEndereco.Sql"));
        q->ExecSQL();
        // The database's code goes back to SalvarComHistorico whether the row was new or not.
        return static_cast<qint64>(codigo);
    });
}

void TEndereco::VerificarProdutos(int pCodigo)
{
    TQuery* v = TDmCadastroGeral::Preparar(
        DmCadastroGeral->qryVinculos,
        {QStringLiteral("Select Count(*) as \"TotReg\" From TbProduto Where CdEndereco = :pCodigo::integer")});
    v->ParamByName(QStringLiteral("pCodigo")).Value = pCodigo;
    v->Open();
    // Even one product still pointing at the address logs the refusal and raises; with none, the
    // method returns without output. It uses qryVinculos, apart from the query the delete then
    // rewrites.
    const qint64 vinculos = v->FieldByName(QStringLiteral("TotReg")).AsLargeInt();
    v->Close();
    if (vinculos > 0) {
        Registrar(CLASSE, QStringLiteral("Procedimento não autorizado. Existem Produto(s) vinculado(s) a este Endereço."),
                  llError);
        throw EVexaErro(QStringLiteral("Procedimento não autorizado. Existem Produto(s) vinculado(s) a este Endereço."));
    }
}

void TEndereco::Excluir(int pCodigo, THistorico& pHistorico)
{
    try {
        // Runs inside the try and before the transaction, so its refusal also passes through
        // FalhaExclusao and reaches the caller after the "Ocorreu um erro:" prefix.
        VerificarProdutos(pCodigo);
        TTransacao transacao;
        // only the legacy row, while the legacy stock has nothing there; the database removes
        // the mirror
        TQuery* q = TDmCadastroGeral::Preparar(
            DmCadastroGeral->qryExcluir,
            {QStringLiteral("Delete From Endereco Where Localizacao = (Select NmEndereco From TbEndereco Where CdEndereco = "
                            ":pCodigo::integer)"),
             QStringLiteral("   And Not Exists (Select Localizacao From Estoque Where Localizacao = Endereco.Localizacao)")});
        q->ParamByName(QStringLiteral("pCodigo")).Value = pCodigo;
        // A returned count of 0 means nothing was deleted, either because stock still sits at the
        // Localizacao or because the code has no TbEndereco row.
        if (q->ExecSQL() == 0)
            throw EVexaErro(QStringLiteral("Procedimento não autorizado. O Endereço possui estoque ou não existe."));
        // The history is saved inside the transaction, so a failure there undoes the delete as
        // well; Commit is the last step.
        pHistorico.SetCodigoRegistro(pCodigo);
        pHistorico.SetObservacao(QStringLiteral("Exclusão de Endereço"));
        pHistorico.Salvar();
        transacao.Commit();
    } catch (const std::exception& e) {
        FalhaExclusao(e);
    }
}

void TEndereco::BlockAddress(int pCodigo, THistorico& pHistorico)
{
    try {
        // The same guard as Excluir: an address with products cannot be blocked either.
        VerificarProdutos(pCodigo);
        TTransacao transacao;
        TQuery* q = TDmCadastroGeral::Preparar(
            DmCadastroGeral->qryExcluir,
            {QStringLiteral("Update TbEndereco Set Status = 1 Where CdEndereco = :pCodigo::integer")});
        q->ParamByName(QStringLiteral("pCodigo")).Value = pCodigo;
        // Only TbEndereco changes here, and the legacy row is left as it is; a count of 0 means
        // the code does not exist.
        if (q->ExecSQL() == 0)
            throw EVexaErro(QStringLiteral("Endereço não encontrado!"));
        pHistorico.SetCodigoRegistro(pCodigo);
        pHistorico.SetObservacao(QStringLiteral("Endereço bloqueado: "));
        pHistorico.Salvar();
        transacao.Commit();
    } catch (const std::exception& e) {
        FalhaExclusao(e);
    }
}

void TEndereco::SalvarCreateEnd(const QString& pLocalizacao, int pRua, int pSetor)
{
    try {
        // Only the legacy row is inserted, in its own transaction and with no history. The street,
        // sector, volume and status of TbEndereco are not updated here as in Salvar's step 3.
        TTransacao transacao;
        TQuery* q = TDmCadastroGeral::Preparar(
            DmCadastroGeral->QrySalvar,
            {QStringLiteral("insert into Endereco (Localizacao, Cod_Tipo, OrdemP, Rua, Nivel, Lado)"),
             QStringLiteral("values (:pEndereco::text, :pSetor::integer, 1, :pRua::integer, '00', '00')")});
        q->ParamByName(QStringLiteral("pEndereco")).Value = pLocalizacao;
        q->ParamByName(QStringLiteral("pSetor")).Value = pSetor;
        q->ParamByName(QStringLiteral("pRua")).Value = pRua;
        Depurar(q, QStringLiteral("SaveCreateEnde.Sql"));
        q->ExecSQL();
        transacao.Commit();
    } catch (const std::exception& e) {
        // Failures are logged and raised with their own message, without the prefix or the link
        // wording of FalhaExclusao.
        const QString mensagem = MensagemDe(e);
        Registrar(CLASSE, mensagem, llError);
        throw EVexaErro(mensagem);
    }
}

void TEndereco::UpdateSetor(const QString& pNmEndereco, int pCdEnderecoSetor)
{
    // Runs directly on the shared query, with no transaction, history or Close first; both
    // parameters are rebound on every call.
    TQuery* q = dmEndereco->QryUpdateSetor;
    q->ParamByName(QStringLiteral("pNmEndereco")).Value = pNmEndereco;
    q->ParamByName(QStringLiteral("pCdEnderecoSetor")).Value = pCdEnderecoSetor;
    q->ExecSQL();
}
