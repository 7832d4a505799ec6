/*
 * Loads, searches and saves user profiles through the queries of dmUsuarioPerfil, which every
 * caller shares, so each method closes its query, binds fresh parameters and reopens it before
 * reading. PegarPerfil builds a profile from the first row Pesquisar finds and then fills its
 * module and function packets from ListarModulos and ListarFuncoes. Salvar checks the name against
 * Pesquisar and writes the profile row inside SalvarComHistorico. It then replaces the grants
 * through SalvarModulos and SalvarFuncoes, which keep only the rows CodigosAtivos picks.
 */
#include "foundation/users/TUsuarioPerfil.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/entity/THistorico.h"
#include "foundation/users/TdmUsuarioPerfil.h"
#include "foundation/text/uFuncoes.h"

DataPacket TUsuarioPerfil::Pesquisar(const QString& pCodigo, const QString& pNome)
{
    // The query object is the module's single instance, so it is closed before its parameters
    // change and read only after Open.
    TQuery* q = dmUsuarioPerfil->qryPesquisar;
    q->Close();
    q->ParamByName(QStringLiteral("pCdPerfil")).Value = Curinga(pCodigo, TAparoFiltro::ComoDigitado);
    q->ParamByName(QStringLiteral("pNmPerfil")).Value = CuringaContem(pNome, TAparoFiltro::ComoDigitado);
    q->Open();
    return q->Data();
}

std::unique_ptr<TUsuarioPerfil> TUsuarioPerfil::PegarPerfil(int pCodigo)
{
    // Reuses Pesquisar with the code as text and an empty name filter, and reads row 0 of the
    // result as the profile.
    const DataPacket achados = Pesquisar(QString::number(pCodigo), QString());
    // An empty result takes the error path before row 0 is read.
    if (achados.IsEmpty())
        ErroSemPrefixo(QStringLiteral("TUsuarioPerfil"), QStringLiteral("Código do Perfil inválido!"));
    auto perfil = std::make_unique<TUsuarioPerfil>();
    // Field positions are looked up by name, so the column order of the query does not matter
    // here.
    perfil->FCodigo = static_cast<int>(achados.Inteiro(0, achados.IndiceCampoObrigatorio(QStringLiteral("cdPerfil"))));
    perfil->FNome = achados.Texto(0, achados.IndiceCampoObrigatorio(QStringLiteral("nmPerfil")));
    // Grants are loaded with the code read from the row, not with pCodigo, so both lists belong to
    // the profile actually found.
    perfil->FModulos = ListarModulos(perfil->FCodigo);
    perfil->FFuncoes = ListarFuncoes(perfil->FCodigo);
    return perfil;
}

DataPacket TUsuarioPerfil::ListarModulos(int pCodigo)
{
    TQuery* q = dmUsuarioPerfil->qryListarModulos;
    q->Close();
    q->ParamByName(QStringLiteral("pCdPerfil")).Value = pCodigo;
    q->Open();
    return q->Data();
}

DataPacket TUsuarioPerfil::ListarFuncoes(int pCodigo)
{
    TQuery* q = dmUsuarioPerfil->qryListarFuncoes;
    q->Close();
    q->ParamByName(QStringLiteral("pCdPerfil")).Value = pCodigo;
    q->Open();
    return q->Data();
}

QString TUsuarioPerfil::PegarModulo(int pCodigo)
{
    TQuery* q = dmUsuarioPerfil->QryPegarModulo;
    q->Close();
    q->ParamByName(QStringLiteral("pCdModulo")).Value = pCodigo;
    q->Open();
    return q->FieldByName(QStringLiteral("NmModulo")).AsString();
}

QString TUsuarioPerfil::PegarFuncao(int pCodigo)
{
    TQuery* q = dmUsuarioPerfil->QryPegarFuncao;
    q->Close();
    q->ParamByName(QStringLiteral("pCdFuncao")).Value = pCodigo;
    q->Open();
    return q->FieldByName(QStringLiteral("NmFuncao")).AsString();
}

QList<int> TUsuarioPerfil::CodigosAtivos(const DataPacket& pLista, const QString& pCampoCodigo)
{
    QList<int> codigos;
    if (pLista.IsEmpty())
        return codigos;
    // Both fields must exist in a packet with rows. Example: rows (Ativo 1, code 4), (Ativo 0,
    // code 5) and (Ativo 1, code 9) give [4, 9], and any Ativo other than 1 is skipped.
    const int ativo = pLista.IndiceCampoObrigatorio(QStringLiteral("Ativo"));
    const int codigo = pLista.IndiceCampoObrigatorio(pCampoCodigo);
    for (int l = 0; l < pLista.RecordCount(); ++l)
        if (pLista.Inteiro(l, ativo) == 1)
            codigos.append(static_cast<int>(pLista.Inteiro(l, codigo)));
    return codigos;
}

void TUsuarioPerfil::Salvar(THistorico& pHistorico)
{
    // Another profile with this very name (ignoring case and surrounding blanks)?
    const DataPacket mesmoNome = Pesquisar(QString(), FNome.trimmed());
    const int cdPerfil = mesmoNome.IndiceCampoObrigatorio(QStringLiteral("cdPerfil"));
    const int nmPerfil = mesmoNome.IndiceCampoObrigatorio(QStringLiteral("nmPerfil"));
    // The name filter also returns names that merely contain the text, so the loop keeps only
    // exact matches. With FNome " Caixa ", a row "Caixa Loja" passes the search but fails the
    // comparison, while "caixa" under another code raises. For a new profile (FCodigo 0), every
    // matching row counts as another profile.
    for (int l = 0; l < mesmoNome.RecordCount(); ++l)
        if (mesmoNome.Inteiro(l, cdPerfil) != FCodigo
            && mesmoNome.Texto(l, nmPerfil).trimmed().compare(FNome.trimmed(), Qt::CaseInsensitive) == 0)
            throw EVexaErro(QStringLiteral("Nome do Perfil inválido!\rJá existe outro perfil registrado com esse nome"));

    // The text is chosen from FCodigo before saving, because the lambda overwrites FCodigo with
    // the code the database returns.
    pHistorico.SetObservacao((FCodigo == 0 ? QStringLiteral("Cadastro de Novo Perfil de Usuário: ")
                                           : QStringLiteral("Alteração do Perfil de Usuário: "))
                             + FNome);
    SalvarComHistorico(
        FCodigo, pHistorico,
        [this] {
            TQuery* q = dmUsuarioPerfil->qrySalvar;
            q->Close();
            q->ParamByName(QStringLiteral("pCdPerfil")).Value = FCodigo;
            q->ParamByName(QStringLiteral("pNmPerfil")).Value = FNome;
            // qrySalvar is opened rather than executed because it returns the saved row; an empty
            // result raises before any grant is touched.
            q->Open();
            if (q->IsEmpty())
                throw EVexaErro(QStringLiteral("Código do Perfil inválido!"));
            // A new profile takes its code here, and the grants below are written under it, so
            // SalvarModulos and SalvarFuncoes must stay after this line.
            FCodigo = q->FieldByName(QStringLiteral("cdPerfil")).AsInteger();
            q->Close();
            SalvarModulos();
            SalvarFuncoes();
            return static_cast<qint64>(FCodigo);
        },
        TFalhaSalvar::RelancarSemLog);
}

void TUsuarioPerfil::SalvarModulos()
{
    // The codes are collected first, then every grant of the profile is removed and only the
    // active codes are inserted again. A module dropped from the list or set to Ativo 0 therefore
    // loses its grant, and an empty list leaves the profile with no modules.
    const QList<int> modulos = CodigosAtivos(FModulos, QStringLiteral("cdModulo"));
    dmUsuarioPerfil->qryExcluirModulos->ParamByName(QStringLiteral("pCdPerfil")).Value = FCodigo;
    dmUsuarioPerfil->qryExcluirModulos->ExecSQL();
    TQuery* q = dmUsuarioPerfil->qrySalvarModulo;
    for (int modulo : modulos) {
        // Both parameters are set for each code because the same query is executed once per code.
        q->ParamByName(QStringLiteral("pCdPerfil")).Value = FCodigo;
        q->ParamByName(QStringLiteral("pCdModulo")).Value = modulo;
        q->ExecSQL();
    }
}

void TUsuarioPerfil::SalvarFuncoes()
{
    // The same replace-all as SalvarModulos, for functions and their cdFuncao field.
    const QList<int> funcoes = CodigosAtivos(FFuncoes, QStringLiteral("cdFuncao"));
    dmUsuarioPerfil->qryExcluirFuncoes->ParamByName(QStringLiteral("pCdPerfil")).Value = FCodigo;
    dmUsuarioPerfil->qryExcluirFuncoes->ExecSQL();
    TQuery* q = dmUsuarioPerfil->qrySalvarFuncao;
    for (int funcao : funcoes) {
        q->ParamByName(QStringLiteral("pCdPerfil")).Value = FCodigo;
        q->ParamByName(QStringLiteral("pCdFuncao")).Value = funcao;
        q->ExecSQL();
    }
}

void TUsuarioPerfil::Excluir(int pCodigo, THistorico& pHistorico)
{
    ExcluirComHistorico(
        QStringLiteral("TUsuarioPerfil"), pCodigo, pHistorico, QStringLiteral("Exclusão do Perfil de Usuário"),
        [pCodigo] {
            // The lambda captures pCodigo by value and runs only qryExcluir.
            dmUsuarioPerfil->qryExcluir->ParamByName(QStringLiteral("pCdPerfil")).Value = pCodigo;
            dmUsuarioPerfil->qryExcluir->ExecSQL();
        },
        QStringLiteral("Operação inválida!\rExistem usuários cadastrados com este perfil.\rAltere o perfil destes "
                       "usuários antes de realizar esta exclusão."),
        false);
}
