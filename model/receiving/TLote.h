#pragma once
// A batch: one production run of one product, with its number and its manufacture and expiry
// dates. Every stock balance is held per batch. At most one batch per product and number.
//
// The save creates a batch, changes its dates or changes its number; a re-numbered batch keeps
// its code, and so its stock. Each save logs, for the older modules, the legacy stock rows of
// the previous number (AjusteLote); a change of dates reaches the legacy stock rows too.
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TPadrao.h"
#include "foundation/data/TReferencia.h"
#include "model/receiving/TProduto.h"

#include <QDateTime>

#include <memory>

class TLote : public TPadrao {
public:
    TLote();
    QString NomeClasse() const override { return QStringLiteral("TLote"); }

    int Codigo() const { return FCodigo; }
    void SetCodigo(int v) { FCodigo = v; }
    const QString& Lote() const { return FLote; }
    void SetLote(const QString& v) { FLote = v; }
    // The previous number, set by the caller only to change the batch's number; empty after a
    // lookup.
    const QString& LoteAntigo() const { return FLoteAntigo; }
    void SetLoteAntigo(const QString& v) { FLoteAntigo = v; }
    // Wall-clock date-times (uDataHora); an invalid one is stored as none.
    const QDateTime& DataFabricacao() const { return FDataFabricacao; }
    void SetDataFabricacao(const QDateTime& v) { FDataFabricacao = v; }
    const QDateTime& DataVencimento() const { return FDataVencimento; }
    void SetDataVencimento(const QDateTime& v) { FDataVencimento = v; }
    // The product: loaded on first use from its code (TProduto::PegarProduto); setting an
    // object takes its code (0 for none).
    qint64 CodigoProduto() const { return FProduto.Codigo(); }
    void SetCodigoProduto(qint64 v) { FProduto.SetCodigo(v); }
    TProduto* Produto() { return FProduto.Objeto(); }
    void SetProduto(std::unique_ptr<TProduto> v) { FProduto.SetObjeto(std::move(v)); }
    // The user written into the legacy log of batch changes.
    const QString& Usuario() const { return FUsuario; }
    void SetUsuario(const QString& v) { FUsuario = v; }

    // ---- lookups (new objects; the caller owns them) ----
    // By code, or by product and number (exact). None: logs "[TLote] Lote não encontrado!" and
    // raises "Lote não encontrado!". The product is not loaded.
    static std::unique_ptr<TLote> PegarLote(int pCodigo);
    static std::unique_ptr<TLote> PegarLote(qint64 pCodigoProduto, const QString& pLote);

    // ---- listings ----
    // The product's batches with their stock per area (as TProduto::ListarLotes).
    static DataPacket ListarLotes(qint64 pCodigoProduto);
    // The product's batches in the waiting area (the code compared as text): CdProduto, CdLote,
    // NmLote, dtFabricacao, dtVencimento, QtLote, DtEntrada.
    static DataPacket PegarLoteEspera(const QString& pCdProduto);
    // The product's batches (cdLote, cdProduto, nmLote, dtFabricacao, dtVencimento, by number)
    // whose number matches pLote (blanks removed; "like", so "%" and "_" are wildcards; blank:
    // every number) and that expire on pDataVencimento (a date in the workstation's format;
    // without any digit: any date). A product code below 1 logs "[TLote] Código do Produto
    // inválido!" and raises "Código do Produto inválido!"; a text with digits that is no date
    // logs "[TLote] Data de Vencimento inválida!" and raises "Data de Vencimento inválida!".
    static DataPacket Pesquisar(qint64 pCodigoProduto, const QString& pLote, const QString& pDataVencimento);
    // Per product, batch number and expiry: cdProduto, nmProduto, nmLote, dtVencimento,
    // qtEspera, qtCrossDocking, qtProducao (addresses), qtExpedicao, qtReservada (every
    // reservation of the batch), for product codes matching pProduto ("like"; blank: any) and
    // numbers containing pLote, where any of them is not zero.
    static DataPacket RelatorioEstoqueGeral(const QString& pProduto, const QString& pLote);

    // ---- writes ----
    // Checks the batch, then saves it: creates it, changes its dates, or changes its number
    // from LoteAntigo (see the class comment); Codigo becomes the saved batch's code. Runs in
    // the caller's transaction (then a failure undoes only the save and leaves the rest to the
    // caller) or in one of its own. Check failures raise "[TLote] " + message; a failure of the
    // save logs its cause and raises "Não foi possível Alterar o Lote!!!" (a database
    // refusal, with its SQLSTATE) or the failure's own message. A change of number from a
    // LoteAntigo that no batch of the product has (another workstation renumbered it meanwhile,
    // or it is another product's) is refused under the product's lock with "Lote não
    // encontrado!...": no batch is created in its place. A deadlock runs the save again
    // (RepetirSeImpasse): a renumbering locks the batch's row before its balance rows, as every
    // stock change does.
    void Salvar();
    // Salvar for a batch whose number may change: refuses, with "[TLote] Alteração inválida!\r
    // Existe outro Lote cadastrado com essa descrição", a number another batch of the product
    // already has (Codigo then stays as it was).
    void Alterar();

private:
    // The checks of Salvar and Alterar, in this order: the code, the number (blanks removed),
    // the dates, the product; then Codigo becomes the code of the product's batch that already
    // has this number, if any.
    void Validar();

    int FCodigo = 0;
    QString FLote;
    QString FLoteAntigo;
    QDateTime FDataFabricacao;
    QDateTime FDataVencimento;
    TReferencia<TProduto, qint64> FProduto;
    QString FUsuario;
};
