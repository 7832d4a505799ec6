/*
 * Profile lookups run on the shared queries of dmUsuarioPerfil: each closes its query, sets the
 * parameters, opens it and returns its rows or a field.
 */
#include "foundation/TUsuarioPerfil.h"

#include "foundation/TdmUsuarioPerfil.h"

namespace {
QString Curinga(const QString& texto)
{
    // A blank filter becomes "%", so it matches every value.
    return texto.trimmed().isEmpty() ? QStringLiteral("%") : texto;
}
} // namespace

DataPacket TUsuarioPerfil::Pesquisar(const QString& pCodigo, const QString& pNome)
{
    TQuery* q = dmUsuarioPerfil->qryPesquisar;
    q->Close();
    q->ParamByName(QStringLiteral("pCdPerfil")).Value = Curinga(pCodigo);
    // Wrapping the name in "%" makes it a contains-match: Pesquisar("", "adm") sets pCdPerfil to
    // "%" and pNmPerfil to "%adm%".
    q->ParamByName(QStringLiteral("pNmPerfil")).Value = QStringLiteral("%") + Curinga(pNome) + QStringLiteral("%");
    q->Open();
    return q->Data();
}

std::unique_ptr<TUsuarioPerfil> TUsuarioPerfil::PegarPerfil(int pCodigo)
{
    const DataPacket achados = Pesquisar(QString::number(pCodigo), QString());
    // No row raises the bare message, logged with the class prefix.
    if (achados.IsEmpty())
        ErroSemPrefixo(QStringLiteral("TUsuarioPerfil"), QStringLiteral("Código do Perfil inválido!"));
    auto perfil = std::make_unique<TUsuarioPerfil>();
    // Fields are found by name and the first row is taken.
    perfil->FCodigo = static_cast<int>(achados.Inteiro(0, achados.IndiceCampoObrigatorio(QStringLiteral("cdPerfil"))));
    perfil->FNome = achados.Texto(0, achados.IndiceCampoObrigatorio(QStringLiteral("nmPerfil")));
    // Both lists are filled at once, so the profile returned is complete.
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
    // The name is read from the current row after opening.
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
