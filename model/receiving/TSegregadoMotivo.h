#pragma once
// A reason for setting received goods apart (segregated stock). Codes up to 1000 come with the
// database; the program's own reasons get codes above 1000.
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TPadrao.h"

class THistorico;

class TSegregadoMotivo : public TPadrao {
public:
    TSegregadoMotivo() = default;
    TSegregadoMotivo(int pCodigo, const QString& pNome) : FCodigo(pCodigo), FNome(pNome) {}
    QString NomeClasse() const override { return QStringLiteral("TSegregadoMotivo"); }

    int Codigo() const { return FCodigo; }
    void SetCodigo(int v) { FCodigo = v; }
    const QString& Nome() const { return FNome; }
    void SetNome(const QString& v) { FNome = v; }

    // cdSegregadoMotivo, nmSegregadoMotivo by name; code and name trimmed, blank = every one,
    // both matched by "like" as typed (no wildcard added to the name).
    static DataPacket Pesquisar(const QString& pCodigo, const QString& pNome);
    // cdSegregadoMotivo, NmSegregadoMotivo by name: product 0 every reason above 0; otherwise the
    // reasons under which batches of the product are held in segregated stock.
    static DataPacket ListarMotivoByProd(qint64 pCdProduto);
    // Checks, then inserts (code 0: the greatest code above 1000 + 1, or 1001) or renames, with
    // its audit record. Any failure restores the code and is raised unchanged, without logging.
    void Salvar(THistorico& pHistorico);
    // Any failure: "Operação inválida!\rExistem vínculos que impedem a exclusão deste Motivo.".
    static void Excluir(int pCodigo, THistorico& pHistorico);

private:
    // Raised without logging: a negative code, a blank name, another reason with the same name
    // (compared as text, ignoring case: a name holding "%" or "_" is no pattern).
    void Validar();

    int FCodigo = 0;
    QString FNome;
};
