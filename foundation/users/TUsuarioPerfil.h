#pragma once
// A user profile: the modules (programs of the product) and functions (screens and
// operations) it grants. Modulos and Funcoes list every module and function with Ativo 1
// for the granted ones; saving writes back the rows whose Ativo is 1.
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TPadrao.h"

#include <QList>

#include <memory>

class THistorico;

class TUsuarioPerfil : public TPadrao {
public:
    QString NomeClasse() const override { return QStringLiteral("TUsuarioPerfil"); }

    int Codigo() const { return FCodigo; }
    void SetCodigo(int pCodigo) { FCodigo = pCodigo; }
    const QString& Nome() const { return FNome; }
    void SetNome(const QString& pNome) { FNome = pNome; }
    const DataPacket& Modulos() const { return FModulos; }
    void SetModulos(const DataPacket& pModulos) { FModulos = pModulos; }
    const DataPacket& Funcoes() const { return FFuncoes; }
    void SetFuncoes(const DataPacket& pFuncoes) { FFuncoes = pFuncoes; }

    // A new profile with its module and function lists; "Código do Perfil inválido!" when
    // there is none with that code above 0. The caller owns it.
    static std::unique_ptr<TUsuarioPerfil> PegarPerfil(int pCodigo);
    // cdPerfil, nmPerfil of the profiles above 0 whose code is like pCodigo and whose name
    // contains pNome (empty filters match all).
    static DataPacket Pesquisar(const QString& pCodigo, const QString& pNome);
    // Ativo, cdModulo, nmModulo of every module (Ativo, cdFuncao, nmFuncao of every function).
    static DataPacket ListarModulos(int pCodigo);
    static DataPacket ListarFuncoes(int pCodigo);
    // The module's (function's) name; empty when there is none.
    static QString PegarModulo(int pCodigo);
    static QString PegarFuncao(int pCodigo);

    // Saves the profile and its grants (the rows of Modulos and Funcoes whose Ativo is 1) with
    // the audit record, in one transaction. Refuses a name another profile has ("Nome do
    // Perfil inválido!..."). On failure the code is restored and the error raised unchanged.
    void Salvar(THistorico& pHistorico);
    // Deletes the profile (with its grants) and records it; any failure, such as users still
    // holding the profile, raises "Operação inválida!\rExistem usuários cadastrados com este
    // perfil...".
    static void Excluir(int pCodigo, THistorico& pHistorico);

    // The codes (field pCampoCodigo) of a grant list's rows whose Ativo is 1; none for a
    // packet without rows.
    static QList<int> CodigosAtivos(const DataPacket& pLista, const QString& pCampoCodigo);

private:
    int FCodigo = 0;
    QString FNome;
    DataPacket FModulos;
    DataPacket FFuncoes;

    void SalvarModulos();
    void SalvarFuncoes();
};
