#pragma once
// A storage address: its stored code (NmEndereco: letters as their two-digit alphabet
// position), street, sector, type, volume and whether it is blocked. "99999999" is the
// waiting area and "88888888" the segregated area.
//
// An address lives in the current table (tbEndereco) and in the legacy one (Endereco): the
// saves write the legacy row first (the database mirrors a new one into tbEndereco, giving it
// its code and its type) and then read back or update the current row; the delete removes the
// legacy row only (the database removes the mirror). Writes run on the general data module
// (DmCadastroGeral) with every value bound.
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TPadrao.h"
#include "model/receiving/TEnderecoRua.h"
#include "model/receiving/TEnderecoSetor.h"
#include "model/receiving/TEnderecoTipo.h"

#include <QList>

#include <memory>

class THistorico;
class TQuery;

class TEndereco : public TPadrao {
public:
    // A new address (code 0) with empty street, sector and type.
    TEndereco();
    QString NomeClasse() const override { return QStringLiteral("TEndereco"); }

    int Codigo() const { return FCodigo; }
    void SetCodigo(int v) { FCodigo = v; }
    const QString& Endereco() const { return FEndereco; }
    void SetEndereco(const QString& v) { FEndereco = v; }
    TEnderecoRua* Rua() const { return FRua.get(); }
    void SetRua(std::unique_ptr<TEnderecoRua> v) { FRua = v ? std::move(v) : std::make_unique<TEnderecoRua>(); }
    TEnderecoSetor* Setor() const { return FSetor.get(); }
    void SetSetor(std::unique_ptr<TEnderecoSetor> v) { FSetor = v ? std::move(v) : std::make_unique<TEnderecoSetor>(); }
    TEnderecoTipo* Tipo() const { return FTipo.get(); }
    void SetTipo(std::unique_ptr<TEnderecoTipo> v) { FTipo = v ? std::move(v) : std::make_unique<TEnderecoTipo>(); }
    int Volume() const { return FVolume; }
    void SetVolume(int v) { FVolume = v; }
    bool Status() const { return FStatus; } // blocked
    void SetStatus(bool v) { FStatus = v; }

    // ---- lookups (new objects; the caller owns them) ----
    // The address with that code, or whose stored code is pNome once every single and double
    // quote is removed. None: logs "[TEndereco] Endereço não encontrado!" and raises the bare
    // message.
    static std::unique_ptr<TEndereco> PegarEndereco(int pCodigo, const QString& pNome);
    static std::unique_ptr<TEndereco> PegarEndereco(int pCodigo);
    // The first address whose stored code is "like" pNome. None: logs
    // "[TEndereco] Endereço(x) não encontrado!" and raises the bare message.
    static std::unique_ptr<TEndereco> PegarEnderecoNome(const QString& pNome);
    // True when no address has that code or stored code (as PegarEndereco matches them).
    static bool SearchEndereco(int pCodigo, const QString& pNome);
    // Whether the address's sector is under SNGPC control.
    static bool IsEnderecoControleSNGPC(const QString& nmEndereco);

    // ---- searches and listings ----
    // Every column of vEndereco for the addresses whose stored code is "like" the typed text
    // (blanks removed, coded; blank: every address), by stored code.
    static DataPacket Pesquisar(const QString& pNome);
    // The same query with code, sector code, stored-code pattern and sector-name pattern; also
    // leaves its rows in "PesquisarEndereco.Txt" in the working folder.
    static DataPacket Pesquisar(int pCdEndereco, int pCdSetor, const QString& pNome, const QString& pSetor);
    // Addresses of sector pSetor with that code or whose stored code begins with the typed
    // text (coded).
    static DataPacket PesquisarSetor(int pCdEndereco, int pSetor, const QString& pEndereco);
    // Addresses between two typed bounds (coded), of type pTipo (1 or 2; 3 or more: every type
    // below it), status pStatus (3: any), of the sectors of the list pFilterSector (codes
    // separated by commas; blank: every sector; anything else raises "Lista de setores
    // inválida: ...") and pick use pPickUse ("T" any, "O" with a product, "D" without).
    static DataPacket ListarEnderecos(const QString& pEndInicial, const QString& pEndFinal, int pTipo, int pStatus,
                                      const QString& pFilterSector, const QString& pPickUse);
    // Picking addresses of the sectors "like" pCodigoSetor with their product, stock and
    // cubage; pStatus 1 only free ones, 2 only occupied ones, otherwise all.
    static DataPacket ListarEnderecamento(const QString& pCodigoSetor, int pStatus);
    // Unblocked addresses (of the sectors pSetores, every sector when empty; of type
    // pCdEnderecoTipo, any when 0) with Estoque 1 when they hold stock; only those without
    // stock when FiltarSemEstoque.
    static DataPacket ListarEnderecoResumida(const QList<int>& pSetores, int pCdEnderecoTipo, bool FiltarSemEstoque);
    // Every address with the products of the legacy stock at it: of the sectors of the list
    // pCodigoSetor (blank: all), from and to the given stored codes (blank: no bound), "O"
    // only occupied, "D" only free.
    static DataPacket GetEnderecoOcupacao(const QString& pCodigoSetor, const QString& pSituacao,
                                          const QString& pEnderecoInicial, const QString& PEnderecoFinal);
    // Picking addresses whose product neither came in nor went out during the last
    // pPeriodoInativo months (of 30 days).
    static DataPacket AnaliseUsoPicking(const QString& pCodigoSetor, int pPeriodoInativo);
    // Per address type: addresses, used addresses, the percentage used and the stock.
    static DataPacket MapeamentoCD();

    // ---- display ----
    QString EnderecoFormatado(const QString& pMascara) const;
    // The stored code through the mask; an empty mask takes that of the address's type.
    static QString FormatarEndereco(const QString& pEndereco, const QString& pMascara);

    // ---- writes ----
    void Salvar(THistorico& pHistorico);
    // Deletes the address (its legacy row, while the legacy stock has nothing there); linked
    // products, legacy stock or nothing deleted raise "Ocorreu um erro:\r" + the reason.
    static void Excluir(int pCodigo, THistorico& pHistorico);
    static void BlockAddress(int pCodigo, THistorico& pHistorico);
    // Inserts only the legacy row (the database creates the current one), in a transaction.
    static void SalvarCreateEnd(const QString& pLocalizacao, int pRua, int pSetor);
    // Moves the address to the sector in both tables, inside the caller's transaction.
    static void UpdateSetor(const QString& pNmEndereco, int pCdEnderecoSetor);

private:
    TEndereco(int pCodigo, const QString& pEndereco, std::unique_ptr<TEnderecoRua> pRua,
              std::unique_ptr<TEnderecoSetor> pSetor, std::unique_ptr<TEnderecoTipo> pTipo, int pVolume, bool pStatus);
    // The address of the first row of a lookup query.
    static std::unique_ptr<TEndereco> DaLinha(const TQuery& pQry);
    // The link check of the delete and the block: products whose picking address it is.
    static void VerificarProdutos(int pCodigo);

    int FCodigo = 0;
    QString FEndereco;
    std::unique_ptr<TEnderecoRua> FRua;
    std::unique_ptr<TEnderecoSetor> FSetor;
    std::unique_ptr<TEnderecoTipo> FTipo;
    int FVolume = 0;
    bool FStatus = false;
};
