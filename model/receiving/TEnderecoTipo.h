#pragma once
// An address type (1 Picking, 2 Pallet) with the default volume of its addresses. Its
// statements are written in code on the general data module (DmCadastroGeral); the searches
// run on the second connection.
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TPadrao.h"

#include <memory>

class THistorico;

class TEnderecoTipo : public TPadrao {
public:
    TEnderecoTipo() = default;
    TEnderecoTipo(int pCodigo, const QString& pNome, int pVolumePadrao = 0)
        : FCodigo(pCodigo), FNome(pNome), FVolumePadrao(pVolumePadrao) {}
    QString NomeClasse() const override { return QStringLiteral("TEnderecoTipo"); }

    int Codigo() const { return FCodigo; }
    void SetCodigo(int v) { FCodigo = v; }
    const QString& Nome() const { return FNome; }
    void SetNome(const QString& v) { FNome = v; }
    int VolumePadrao() const { return FVolumePadrao; }
    void SetVolumePadrao(int v) { FVolumePadrao = v; }

    // CdEnderecoTipo, NmEnderecoTipo, Mascara, VolumePadrao (0 for none) of every type.
    static DataPacket ListarEnderecoTipo();
    // NmEnderecoTipo, CdEnderecoTipo, VolumePadrao of the types whose code and name match the
    // "like" patterns (blank: any).
    static DataPacket Pesquisar(const QString& pCodigo, const QString& pNome);
    // A new object (the caller owns it); an unknown code logs
    // "[TEnderecoTipo] Código do Tipo de Endereço inválido!" and raises the bare message.
    static std::unique_ptr<TEnderecoTipo> PegarEnderecoTipo(int pCodigo);

    // Inserts (code 0: the code comes from the insert itself) or updates the type, with its
    // audit record; the object takes the saved code. A failure rolls back and is raised with
    // the class prefix.
    void Salvar(THistorico& pHistorico);
    // Deletes a type that no address uses; otherwise, or when there is no such type, raises
    // "Operação inválida!\rExistem vínculos que impedem a exclusão deste Tipo de Endereço."
    // and changes nothing.
    static void Excluir(int pCodigo, THistorico& pHistorico);

private:
    int FCodigo = 0;
    QString FNome;
    int FVolumePadrao = 0;
};
