#pragma once
// A product of the catalogue with its warehouse attributes (packaging, dimensions, stock
// limits, minimum shelf lives, picking address), its manufacturer and control type. The ERP
// creates products: this program only looks them up and saves the warehouse attributes.
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TPadrao.h"
#include "foundation/data/TReferencia.h"
#include "model/receiving/TEndereco.h"
#include "model/receiving/TFabricante.h"
#include "model/receiving/TProdutoControle.h"

#include <QDateTime>
#include <QList>

#include <memory>

class THistorico;

class TProduto : public TPadrao {
public:
    TProduto();
    QString NomeClasse() const override { return QStringLiteral("TProduto"); }

    qint64 Codigo() const { return FCodigo; }
    void SetCodigo(qint64 v) { FCodigo = v; }
    const QString& Nome() const { return FNome; }
    void SetNome(const QString& v) { FNome = v; }
    int Embalagem() const { return FEmbalagem; }
    void SetEmbalagem(int v) { FEmbalagem = v; }
    int Altura() const { return FAltura; }
    void SetAltura(int v) { FAltura = v; }
    int Largura() const { return FLargura; }
    void SetLargura(int v) { FLargura = v; }
    int Comprimento() const { return FComprimento; }
    void SetComprimento(int v) { FComprimento = v; }
    int Volume() const { return FVolume; }
    int Peso() const { return FPeso; }
    void SetPeso(int v) { FPeso = v; }
    bool Liquido() const { return FLiquido; }
    void SetLiquido(bool v) { FLiquido = v; }
    int EstoqueMinimo() const { return FEstoqueMinimo; }
    void SetEstoqueMinimo(int v) { FEstoqueMinimo = v; }
    int EstoqueMaximo() const { return FEstoqueMaximo; }
    void SetEstoqueMaximo(int v) { FEstoqueMaximo = v; }
    int QtdEstoque() const { return FQtdEstoque; }
    int QtdCrosDocking() const { return FQtdCrossDocking; }
    int QtdEstoqueGeral() const { return FQtdEstoque + FQtdCrossDocking; }
    int ValidadeMinimaEntrada() const { return FValidadeMinimaEntrada; }
    void SetValidadeMinimaEntrada(int v) { FValidadeMinimaEntrada = v; }
    const QDateTime& DataValidadeMinimaEntrada() const { return FDataValidadeMinimaEntrada; }
    int ValidadeMinimaSaida() const { return FValidadeMinimaSaida; }
    void SetValidadeMinimaSaida(int v) { FValidadeMinimaSaida = v; }
    const QDateTime& DataValidadeMinimaSaida() const { return FDataValidadeMinimaSaida; }
    TFabricante* Fabricante() const { return FFabricante.get(); }
    void SetFabricante(std::unique_ptr<TFabricante> v) { FFabricante = std::move(v); }
    TProdutoControle* Controle() const { return FControle.get(); }
    void SetControle(std::unique_ptr<TProdutoControle> v) { FControle = std::move(v); }
    // The picking address (loaded on first use from its code; nullptr for none).
    int CodigoEndereco() const { return FEndereco.Codigo(); }
    void SetCodigoEndereco(int v) { FEndereco.SetCodigo(v); }
    TEndereco* Endereco() { return FEndereco.Objeto(); }
    void SetEndereco(std::unique_ptr<TEndereco> v) { FEndereco.SetObjeto(std::move(v)); }
    const QString& EAN() const { return FEAN; }
    int QtdEAN() const { return FQtdEAN; }
    bool SNGPC() const { return FSNGPC; }

    // ---- lookups (new objects; the caller owns them) ----
    // By code (read as a 32-bit number; 0 when the text is none) or by EAN, leading zeros
    // ignored on both sides. None: logs "[TProduto] Produto não encontrado!" and raises the
    // bare message.
    static std::unique_ptr<TProduto> PegarProduto(const QString& pCodigo);
    // The code of the product PegarProduto would find, 0 when none.
    static qint64 ProductFound(const QString& pCodigo);
    // As PegarProduto with a 64-bit code, plus the stock figures (QtdEstoque: addresses and
    // waiting area; QtdCrosDocking: cross docking).
    static std::unique_ptr<TProduto> PegarCadastro(const QString& pCodigo);
    // The checking lookup: by 64-bit code or by an EAN exactly as typed (leading zeros count).
    static std::unique_ptr<TProduto> PegarProdutoConferencia(const QString& pCodigo);

    // ---- searches and listings ----
    static DataPacket Pesquisar(const QString& pCodigo, const QString& pNome, const QString& pEndereco);
    // Filter rows: nmCampo (exact field name), vlCampo1 (value or range start), vlCampo2
    // (range end). A numeric range value that is not a number raises
    // "Filtro inválido: <field> deve ser numérico." without querying.
    static DataPacket PesquisarCadastro(const DataPacket& pFiltros);
    static DataPacket ListarLotes(qint64 pCodigo);
    static DataPacket ListarLotesEstoque(qint64 pCodigo);
    // Where the product lies, with the display text of each location in Endereco.
    static DataPacket ListarEnderecos(qint64 pCodigo);
    DataPacket ListarSaidas(int pCodigoEstacao) const;
    // Dates typed in the workstation's format; a bad one raises "Data Inicial inválida!" or
    // "Data Final inválida!".
    static DataPacket ListarVincendos(const QString& pCodigoSetor, const QString& pDataInicial, const QString& pDataFinal);
    // Up to ten EANs per product; pCdProduto 0: every product; pCdProdutoControle 0: every
    // control type; pSetores: the sectors of the products' picking addresses (empty: all);
    // pOrdem not 0: by name, else by code.
    static DataPacket ListarEan(qint64 pCdProduto, int pCdProdutoControle, const QList<int>& pSetores, int pOrdem);
    static DataPacket RelatorioEstoqueGeral(const QString& pCodigo);

    // ---- values ----
    int EstoqueDisponivel() const;
    static qint64 CalcularVolume(int pAltura, int pLargura, int pComprimento)
    {
        return static_cast<qint64>(pAltura) * pLargura * pComprimento;
    }

    // ---- writes ----
    // Checks the attributes and the picking address, then updates the product with its
    // audit record. Failures are raised with the class prefix; nothing is written then.
    void Salvar(THistorico& pHistorico);
    static bool DesvincularPicking(qint64 pCdProduto);

    // ---- address display ----
    // A stored address code as shown to the user: kind "flowrack" through the parameter
    // endMascaraPicking, "pallet" (codes below 77) through endMascaraPallet; codes beginning
    // with 77, 88 or 99 by fixed texts. A blank kind is read from the legacy tables.
    static QString FormatarEndereco(const QString& pEndereco, const QString& pTipo);

protected:
    static DataPacket ListarProdutoSemMovimentacao(const QString& pCodigoSetor, const QString& pDataInicial,
                                                   const QString& pDataFinal);

private:
    void Validar();
    static std::unique_ptr<TProduto> Ler(const TQuery& pQry, bool pComDatas);
    TEndereco* EnderecoAntigo() { return FEnderecoAntigo.Objeto(); }

    qint64 FCodigo = 0;
    QString FNome;
    int FEmbalagem = 0;
    int FAltura = 0;
    int FLargura = 0;
    int FComprimento = 0;
    int FVolume = 0;
    int FPeso = 0;
    bool FLiquido = false;
    int FEstoqueMinimo = 0;
    int FEstoqueMaximo = 0;
    int FQtdEstoque = 0;
    int FQtdCrossDocking = 0;
    int FValidadeMinimaEntrada = 0;
    QDateTime FDataValidadeMinimaEntrada;
    int FValidadeMinimaSaida = 0;
    QDateTime FDataValidadeMinimaSaida;
    std::unique_ptr<TFabricante> FFabricante;
    std::unique_ptr<TProdutoControle> FControle;
    TReferencia<TEndereco> FEndereco;
    TReferencia<TEndereco> FEnderecoAntigo;
    QString FEAN;
    int FQtdEAN = 1;
    bool FSNGPC = false;
};
