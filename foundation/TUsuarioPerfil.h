#pragma once
// A user profile: the modules (programs of the product) and functions (screens and
// operations) it grants. Modulos and Funcoes list every module and function with Ativo 1
// for the granted ones; saving writes back the rows whose Ativo is 1.
#include "foundation/DataPacket.h"
#include "foundation/TPadrao.h"

#include <memory>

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

private:
    int FCodigo = 0;
    QString FNome;
    DataPacket FModulos;
    DataPacket FFuncoes;

    void SalvarModulos();
    void SalvarFuncoes();
};
