#pragma once
// A receiving type: where its goods go (the stock type: 1 or 3 the waiting area, 2 cross
// docking, 6 the product's picking address) and how its invoices are checked. Codes up to 1000
// come with the database; the program's own types get codes above 1000.
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TPadrao.h"
#include "model/receiving/TEntradaTipoConferencia.h"
#include "model/receiving/TEstoqueTipo.h"

#include <memory>

class THistorico;

class TEntradaTipo : public TPadrao {
public:
    TEntradaTipo();
    QString NomeClasse() const override { return QStringLiteral("TEntradaTipo"); }

    int Codigo() const { return FCodigo; }
    void SetCodigo(int v) { FCodigo = v; }
    const QString& Nome() const { return FNome; }
    void SetNome(const QString& v) { FNome = v; }
    TEstoqueTipo* Estoque() const { return FEstoque.get(); }
    TEntradaTipoConferencia* TipoConferencia() const { return FTipoConferencia.get(); }
    void SetTipoConferencia(std::unique_ptr<TEntradaTipoConferencia> v) { FTipoConferencia = std::move(v); }

    // cdEntradaTipo, nmEntradaTipo, cdEntradaTipoConferencia, nmEntradaTipoConferencia,
    // cdEstoqueTipo, nmEstoqueTipo, by type code.
    static DataPacket ListarTipos();
    // A new type (the caller owns it) with its checking type and the code of its stock type.
    // None: logs "[TEntradaTipo] Tipo de Entrada não encontrado!" and raises the bare text.
    static std::unique_ptr<TEntradaTipo> PegarTipo(int pCodigo);
    // Checks, then inserts (code 0: the greatest code above 1000 + 1, or 1001) or updates, with
    // its audit record; failures restore the code, are logged and raised with the class prefix.
    void Salvar(THistorico& pHistorico);
    static void Excluir(int pCodigo, THistorico& pHistorico);

private:
    void Validar();

    int FCodigo = 0;
    QString FNome;
    std::unique_ptr<TEstoqueTipo> FEstoque;
    std::unique_ptr<TEntradaTipoConferencia> FTipoConferencia;
};
