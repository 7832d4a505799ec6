/*
 * Implements the user entity over the shared queries of dmUsuario: lookups return DataPackets,
 * password checks read the stored hash only for the length of one call, and Salvar and Excluir run
 * through SalvarComHistorico and ExcluirComHistorico with an audit record. Because the same TQuery
 * objects serve every caller, most methods close a query before setting its parameters.
 * PegarUsuario builds the object from one search row, then loads the functions that
 * ValidarAcessoUserFunction later searches in memory. Parameters that carried a password hash are
 * cleared once their statement has run.
 */
#include "foundation/users/TUsuario.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/data/TTransacao.h"
#include "foundation/entity/THistorico.h"
#include "foundation/users/TSenha.h"
#include "foundation/users/TdmUsuario.h"
#include "foundation/text/uDataHora.h"
#include "foundation/text/uFuncoes.h"

const QString TUsuario::ParametroSenhaPadrao = QStringLiteral("usuSenhaPadrao");
const QString TUsuario::SenhaPadraoInicial = QStringLiteral("123");

namespace {
// Closing first makes a query left open by an earlier call run again with the current parameters.
DataPacket Abrir(TQuery* q)
{
    q->Close();
    q->Open();
    return q->Data();
}
} // namespace

// FStatus exists from construction, while FPerfil stays null until SetPerfil; Salvar sends 0 for a
// missing profile.
TUsuario::TUsuario() : FStatus(std::make_unique<TUsuarioStatus>()) {}

TUsuario::~TUsuario() = default;

DataPacket TUsuario::Pesquisar(const QString& pCodigo, const QString& pNome)
{
    TQuery* q = dmUsuario->qryPesquisar;
    q->Close();
    // ComoDigitado keeps the filters untrimmed; a code "12" matches only user 12, and a name "ana"
    // becomes "%ana%".
    q->ParamByName(QStringLiteral("pCdUsuario")).Value = Curinga(pCodigo, TAparoFiltro::ComoDigitado);
    q->ParamByName(QStringLiteral("pNmUsuario")).Value = CuringaContem(pNome, TAparoFiltro::ComoDigitado);
    return Abrir(q);
}

std::unique_ptr<TUsuario> TUsuario::PegarUsuario(int pCodigo)
{
    try {
        // The code goes in as its decimal text with no wildcard, and the empty name becomes "%",
        // so at most the one user with that code comes back; only row 0 is read.
        const DataPacket achados = Pesquisar(QString::number(pCodigo), QString());
        if (achados.IsEmpty())
            throw EVexaErro(QStringLiteral("Usuário não encontrado!"));
        auto campo = [&](const char* nome) { return achados.IndiceCampoObrigatorio(QLatin1String(nome)); };
        auto perfil = std::make_unique<TUsuarioPerfil>();
        perfil->SetCodigo(static_cast<int>(achados.Inteiro(0, campo("cdPerfil"))));
        perfil->SetNome(achados.Texto(0, campo("nmPerfil")));
        auto usuario = std::make_unique<TUsuario>();
        usuario->FCodigo = static_cast<int>(achados.Inteiro(0, campo("cdUsuario")));
        usuario->FNome = achados.Texto(0, campo("nmUsuario"));
        usuario->SetPerfil(std::move(perfil));
        usuario->FStatus->SetCodigo(static_cast<int>(achados.Inteiro(0, campo("cdUsuarioStatus"))));
        usuario->FStatus->SetNome(achados.Texto(0, campo("nmUsuarioStatus")));
        // Loaded last, after FCodigo is set, because the function query filters by that code.
        usuario->CarregarFuncoes();
        return usuario;
    } catch (const EVexaErro& e) {
        // An EVexaErro from any step is raised again as a new EVexaErro carrying only its message;
        // other exceptions pass through unchanged.
        throw EVexaErro(e.Mensagem());
    }
}

void TUsuario::CarregarFuncoes()
{
    TQuery* q = dmUsuario->qryListarFuncoes;
    q->Close();
    q->ParamByName(QStringLiteral("pCdUsuario")).Value = FCodigo;
    // FFuncoes is a snapshot: grants changed afterwards are seen only when the user is loaded
    // again.
    FFuncoes = Abrir(q);
}

QString TUsuario::SenhaGravada() const
{
    TQuery* q = dmUsuario->qryPegarSenha;
    q->Close();
    q->ParamByName(QStringLiteral("pCdUsuario")).Value = FCodigo;
    q->Open();
    const QString hash = q->FieldByName(QStringLiteral("Senha")).AsString();
    q->Close(); // the hash does not stay in memory with the query
    return hash;
}

// The hash is read anew on each call; an empty or malformed stored hash never matches.
bool TUsuario::ConferirSenha(const QString& pSenha) const { return TSenha::Conferir(pSenha, SenhaGravada()); }

void TUsuario::ValidarAcesso(int pCodigoModulo, const QString& pSenha) const
{
    // The password is checked before the status, so a wrong password on an inactive account
    // reports "Senha inválida!".
    if (!ConferirSenha(pSenha))
        throw EVexaErro(QStringLiteral("Senha inválida!"));
    // FStatus can be null after SetStatus(nullptr); a missing status is then not treated as
    // inactive.
    if (FStatus && FStatus->Codigo() == TUsuarioStatus::Inativo)
        throw EVexaErro(QStringLiteral("Usuário inativo!\rO usuário informado está com o seu acesso inativado!"));
    TQuery* q = dmUsuario->qryValidarModulo;
    q->Close();
    q->ParamByName(QStringLiteral("pCdUsuario")).Value = FCodigo;
    q->ParamByName(QStringLiteral("pCdModulo")).Value = pCodigoModulo;
    q->Open();
    // Any returned row grants the module; the query is closed before the decision so it is left
    // closed either way.
    const bool permitido = !q->IsEmpty();
    q->Close();
    if (!permitido)
        throw EVexaErro(QStringLiteral("Acesso não permitido!\rO usuário informado não tem permissão para acessar este Módulo."));
}

QString TUsuario::SenhaPadrao()
{
    TQuery* q = dmUsuario->qryPegarSenhaPadrao;
    q->Close();
    q->ParamByName(QStringLiteral("pNmParametro")).Value = ParametroSenhaPadrao;
    q->Open();
    // A missing parameter row falls back to SenhaPadraoInicial, but a row with a blank value
    // raises below instead of falling back.
    const QString valor = q->IsEmpty() ? SenhaPadraoInicial : q->FieldByName(QStringLiteral("vlParametro")).AsString();
    q->Close();
    if (valor.trimmed().isEmpty())
        throw EVexaErro(QStringLiteral("Senha padrão não configurada!\rPreencha o parâmetro %1.").arg(ParametroSenhaPadrao));
    return valor;
}

// Compares plain texts, whereas UsaSenhaPadrao checks the default against the stored hash, since
// only the hash is stored.
bool TUsuario::EhSenhaPadrao(const QString& pSenha) { return TSenha::Iguais(pSenha, SenhaPadrao()); }

bool TUsuario::UsaSenhaPadrao() const { return ConferirSenha(SenhaPadrao()); }

void TUsuario::AlterarSenha(int pCodigo, const QString& pNovaSenha)
{
    // Hashed before any parameter is set, so an overlong password raises before the database is
    // touched.
    const QString hash = TSenha::Gerar(pNovaSenha);
    TQuery* q = dmUsuario->qryAlterarSenha;
    q->ParamByName(QStringLiteral("pSenha")).Value = hash;
    q->ParamByName(QStringLiteral("pCdUsuario")).Value = pCodigo;
    // A transaction of its own: a person who cancels while the answer is on its way is told
    // whether the new password was stored (the commit is looked up), never that it was not
    // when it was.
    int alterados = 0;
    try {
        TTransacao t;
        alterados = q->ExecSQL();
        t.Commit();
    } catch (...) {
        q->ParamByName(QStringLiteral("pSenha")).Value = QVariant();
        // The hash is cleared from the parameter on any failure before the original exception is
        // rethrown.
        throw;
    }
    q->ParamByName(QStringLiteral("pSenha")).Value = QVariant();
    // Zero rows means no user has that code; the commit has already run without changing anything.
    if (alterados == 0)
        throw EVexaErro(QStringLiteral("Usuário não encontrado!\rA senha não foi alterada."));
}

QString TUsuario::ServerBD()
{
    TQuery* q = dmUsuario->QryVersaoBD;
    // The returned packet is not used; the fields are read from the open query's current row
    // before it is closed.
    Abrir(q);
    const QString texto = QStringLiteral("Servidor: ") + dmUsuario->ServerBD() + QStringLiteral("\r\n")
                          + q->FieldByName(QStringLiteral("Versao")).AsString() + QStringLiteral("\r\n")
                          + q->FieldByName(QStringLiteral("Nivel")).AsString() + QStringLiteral("  ")
                          + q->FieldByName(QStringLiteral("Edicao")).AsString();
    q->Close();
    return texto;
}

bool TUsuario::ValidarFuncao(int pCdUsuarioPerfil, int pCdFuncao)
{
    TQuery* q = dmUsuario->QryValidarFuncao;
    q->Close();
    q->ParamByName(QStringLiteral("pCdPerfil")).Value = pCdUsuarioPerfil;
    q->ParamByName(QStringLiteral("pCdFuncao")).Value = pCdFuncao;
    q->Open();
    // True when any row comes back for that profile and function.
    return !q->IsEmpty();
}

bool TUsuario::ValidarAcessoUserFunction(const TUsuario* ObjUsuario, int pCdFuncao)
{
    // A null user, or a function list without a cdFuncao column, grants nothing; otherwise each
    // row is scanned in turn.
    if (!ObjUsuario)
        return false;
    const DataPacket& f = ObjUsuario->FFuncoes;
    const int col = f.IndiceCampo(QStringLiteral("cdFuncao"));
    if (col < 0)
        return false;
    for (int l = 0; l < f.RecordCount(); ++l)
        if (f.Inteiro(l, col) == pCdFuncao)
            return true;
    return false;
}

DataPacket TUsuario::ListarModulosExtras(int pCodigoPerfil) const
{
    TQuery* q = dmUsuario->qryListarModulosExtras;
    q->Close();
    q->ParamByName(QStringLiteral("pCdUsuario")).Value = FCodigo;
    q->ParamByName(QStringLiteral("pCdPerfil")).Value = pCodigoPerfil;
    return Abrir(q);
}

DataPacket TUsuario::ListarFuncoesExtras(int pCodigoPerfil) const
{
    TQuery* q = dmUsuario->qryListarFuncoesExtras;
    q->Close();
    q->ParamByName(QStringLiteral("pCdUsuario")).Value = FCodigo;
    q->ParamByName(QStringLiteral("pCdPerfil")).Value = pCodigoPerfil;
    return Abrir(q);
}

DataPacket TUsuario::RelUSuarioFuncao(int vUsuario, int vPerfil, int vModulo, int vFuncao)
{
    TQuery* q = dmUsuario->QryRelUsuarioFuncao;
    q->Close();
    // Each code is passed as its decimal text.
    q->ParamByName(QStringLiteral("pCdUsuario")).Value = QString::number(vUsuario);
    q->ParamByName(QStringLiteral("pCdPerfil")).Value = QString::number(vPerfil);
    q->ParamByName(QStringLiteral("pCdModulo")).Value = QString::number(vModulo);
    q->ParamByName(QStringLiteral("pCdFuncao")).Value = QString::number(vFuncao);
    return Abrir(q);
}

void TUsuario::Salvar(const DataPacket& pModulosExtras, const DataPacket& pFuncoesExtras, THistorico& pHistorico)
{
    QString senha;
    // FCodigo 0 marks a new user; only then is a hash prepared, so senha stays an empty text for
    // an existing one.
    if (FCodigo == 0) {
        pHistorico.SetObservacao(QStringLiteral("Cadastro de Novo Usuário: ") + FNome);
        // Hashing happens before SalvarComHistorico starts, so a blank default-password parameter
        // raises before anything is written.
        senha = TSenha::Gerar(SenhaPadrao());
    } else {
        pHistorico.SetObservacao(QStringLiteral("Alteração do Cadastro do Usuário: ") + FNome);
    }
    SalvarComHistorico(
        FCodigo, pHistorico,
        [&] {
            TQuery* q = dmUsuario->qrySalvar;
            q->Close();
            q->ParamByName(QStringLiteral("pCdUsuario")).Value = FCodigo;
            q->ParamByName(QStringLiteral("pCdPerfil")).Value = FPerfil ? FPerfil->Codigo() : 0;
            q->ParamByName(QStringLiteral("pNmUsuario")).Value = FNome;
            q->ParamByName(QStringLiteral("pSenha")).Value = senha;
            q->ParamByName(QStringLiteral("pCdUsuarioStatus")).Value = FStatus ? FStatus->Codigo() : 0;
            // Open rather than ExecSQL because the statement returns the saved user's code; no row
            // raises "Usuário não encontrado!".
            q->Open();
            q->ParamByName(QStringLiteral("pSenha")).Value = QVariant();
            if (q->IsEmpty())
                throw EVexaErro(QStringLiteral("Usuário não encontrado!"));
            // Updated before the extras are written, so a new user's extras are stored under the
            // code just assigned.
            FCodigo = q->FieldByName(QStringLiteral("cdUsuario")).AsInteger();
            q->Close();
            SalvarModulosExtras(pModulosExtras);
            SalvarFuncoesExtras(pFuncoesExtras);
            // The saved code is handed back to SalvarComHistorico.
            return static_cast<qint64>(FCodigo);
        },
        TFalhaSalvar::RelancarSemLog);
}

void TUsuario::SalvarModulosExtras(const DataPacket& pModulosExtras) const
{
    const QList<int> modulos = TUsuarioPerfil::CodigosAtivos(pModulosExtras, QStringLiteral("cdModulo"));
    dmUsuario->qryExcluirModulosExtras->ParamByName(QStringLiteral("pCdUsuario")).Value = FCodigo;
    // All of the user's extra modules are deleted before the active ones are inserted, so the
    // stored set ends equal to the packet's active rows; no active row leaves none.
    dmUsuario->qryExcluirModulosExtras->ExecSQL();
    TQuery* q = dmUsuario->qrySalvarModuloExtra;
    for (int modulo : modulos) {
        q->ParamByName(QStringLiteral("pCdUsuario")).Value = FCodigo;
        q->ParamByName(QStringLiteral("pCdModulo")).Value = modulo;
        q->ExecSQL();
    }
}

void TUsuario::SalvarFuncoesExtras(const DataPacket& pFuncoesExtras) const
{
    const QList<int> funcoes = TUsuarioPerfil::CodigosAtivos(pFuncoesExtras, QStringLiteral("cdFuncao"));
    dmUsuario->qryExcluirFuncoesExtras->ParamByName(QStringLiteral("pCdUsuario")).Value = FCodigo;
    // Same replace-all pattern as the modules: delete every extra function, then insert each
    // active code.
    dmUsuario->qryExcluirFuncoesExtras->ExecSQL();
    TQuery* q = dmUsuario->qrySalvarFuncaoExtra;
    for (int funcao : funcoes) {
        q->ParamByName(QStringLiteral("pCdUsuario")).Value = FCodigo;
        q->ParamByName(QStringLiteral("pCdFuncao")).Value = funcao;
        q->ExecSQL();
    }
}

void TUsuario::Excluir(int pCodigo, THistorico& pHistorico)
{
    ExcluirComHistorico(
        QStringLiteral("TUsuario"), pCodigo, pHistorico, QStringLiteral("Exclusão do Cadastro do Usuário"),
        [pCodigo] {
            dmUsuario->qryExcluir->ParamByName(QStringLiteral("pCdUsuario")).Value = pCodigo;
            dmUsuario->qryExcluir->ExecSQL();
        },
        QStringLiteral("Operação inválida!\rExistem vínculos que impedem a exclusão deste usuário. \rUtilize o campo "
                       "\"Status\" para inativá-lo."),
        false);
}

namespace {
DataPacket ListaSeparacao(TQuery* q, int pCodigo, const QDateTime& pDataHora)
{
    q->Close();
    q->ParamByName(QStringLiteral("pCdUsuario")).Value = pCodigo;
    // left(19) keeps the date and time to the second, as yyyy-MM-dd hh:mm:ss with a blank
    // separator, and drops anything after.
    q->ParamByName(QStringLiteral("pDataHora")).Value = TextoIsoParede(pDataHora, QLatin1Char(' ')).left(19);
    return Abrir(q);
}
} // namespace

DataPacket TUsuario::RelatorioCaixasFechadas(const QDateTime& pDataHora) const
{
    // The two reports share ListaSeparacao and differ only in the query.
    return ListaSeparacao(dmUsuario->qryRelatorioCaixasFechadas, FCodigo, pDataHora);
}

DataPacket TUsuario::RelatorioCaixasFracionadas(const QDateTime& pDataHora) const
{
    return ListaSeparacao(dmUsuario->qryRelatorioCaixasFracionadas, FCodigo, pDataHora);
}
