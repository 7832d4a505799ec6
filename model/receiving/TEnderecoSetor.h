#pragma once
// A storage sector, with the control type of its products and its picking flags. A sector
// lives in the current table (tbEnderecoSetor) and in the legacy one (Tipo): a save writes the
// legacy row first (the database mirrors a new one into the current table) and then updates
// the current row; a delete removes the legacy row only (the database removes the mirror).
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TPadrao.h"
#include "foundation/data/TReferencia.h"
#include "model/receiving/TProdutoControle.h"

#include <memory>

class THistorico;

class TEnderecoSetor : public TPadrao {
public:
    TEnderecoSetor() = default;
    TEnderecoSetor(int pCodigo, const QString& pNome) : FCodigo(pCodigo), FNome(pNome) {}
    QString NomeClasse() const override { return QStringLiteral("TEnderecoSetor"); }

    int Codigo() const { return FCodigo; }
    void SetCodigo(int v) { FCodigo = v; }
    const QString& Nome() const { return FNome; }
    void SetNome(const QString& v) { FNome = v; }
    // Code of the control type (0 for none).
    int ProdutoControle() const { return FControle.Codigo(); }
    void SetProdutoControle(int v) { FControle.SetCodigo(v); }
    // The control type, loaded on first use from ProdutoControle.
    TProdutoControle* Controle() { return FControle.Objeto(); }
    void SetControle(std::unique_ptr<TProdutoControle> v) { FControle.SetObjeto(std::move(v)); }
    bool ExigirLote() const { return fExigirLote; }
    void SetExigirLote(bool v) { fExigirLote = v; }
    bool ConfAuto() const { return fConfAuto; } // column SeparacaoConf
    void SetConfAuto(bool v) { fConfAuto = v; }
    bool SNGPC() const { return FSNGPC; } // column ControlSNGPC
    void SetSNGPC(bool v) { FSNGPC = v; }
    bool BeepLoteSNGPC() const { return FBeepLoteSNGPC; }
    void SetBeepLoteSNGPC(bool v) { FBeepLoteSNGPC = v; }

    // cdEnderecoSetor, nmEnderecoSetor, cdProdutoControle, nmProdutoControle, ExigirLote,
    // SeparacaoConf, ControlSNGPC, BeepLoteSNGPC of the sectors whose code matches pCodigo (a
    // "like" pattern), whose name matches pNome and, when pTipoEndereco is given, that have an
    // address of that type ("like" patterns; blank: any). Each sector once; a sector whose
    // control type does not exist is never listed.
    static DataPacket Pesquisar(const QString& pCodigo, const QString& pNome, const QString& pTipoEndereco);
    // A new object (the caller owns it); an unknown code logs
    // "[TEnderecoSetor] Código de Setor de Endereço inválido!" and raises the bare message.
    static std::unique_ptr<TEnderecoSetor> PegarSetor(int pCodigo);
    // NmEnderecoSetor, CdEnderecoSetor, TotEnd (its number of addresses) of every sector, by
    // code.
    static DataPacket ListarEnderecoSetor();

    // Saves the sector (code 0: a new one, whose code comes from the legacy insert itself)
    // with its audit record; the object takes the saved code. A failure rolls back and is
    // raised with the class prefix.
    void Salvar(THistorico& pHistorico);
    // Deletes a sector without addresses; otherwise, or when no legacy row was deleted, raises
    // "Operação inválida!\rExistem vínculos que impedem a exclusão deste Setor." and changes
    // nothing.
    static void Excluir(int pCodigo, THistorico& pHistorico);

protected:
    // As Pesquisar, only for sectors that have addresses; the name matches by containing the
    // text. Without SeparacaoConf.
    static DataPacket Pesquisar2(const QString& pCodigo, const QString& pNome, const QString& pTipoEndereco);

private:
    int FCodigo = 0;
    QString FNome;
    TReferencia<TProdutoControle> FControle{&TProdutoControle::PegarProdutoControle};
    bool fExigirLote = false;
    bool fConfAuto = false;
    bool FSNGPC = false;
    bool FBeepLoteSNGPC = false;
};
