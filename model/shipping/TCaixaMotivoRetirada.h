#pragma once
// A reason for withdrawing a returnable box from use ("Quebrada", "Extraviada"...).
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TPadrao.h"

class THistorico;

class TCaixaMotivoRetirada : public TPadrao {
public:
    TCaixaMotivoRetirada() = default;
    TCaixaMotivoRetirada(int pCodigo, const QString& pNome) : FCodigo(pCodigo), FNome(pNome) {}
    QString NomeClasse() const override { return QStringLiteral("TCaixaMotivoRetirada"); }

    int Codigo() const { return FCodigo; }
    void SetCodigo(int v) { FCodigo = v; }
    const QString& Nome() const { return FNome; }
    void SetNome(const QString& v) { FNome = v; }

    // cdCaixaMotivoRetirada, nmCaixaMotivoRetirada of the reasons whose code and name match
    // the two texts as "like" patterns (trimmed; blank = every reason), names ignoring case.
    static DataPacket Pesquisar(const QString& pCodigo, const QString& pNome);
    // Trims the name and checks it (not blank; no other reason of the same name, ignoring
    // case), then inserts (code 0: greatest + 1) or renames, with the audit record. The caller
    // sets the record's function code. Failures are logged and raised with the class prefix,
    // and the code goes back to what it was.
    void Salvar(THistorico& pHistorico);
    // Deletes the reason with its audit record. A reason still referred to by a box raises
    // "Operação inválida!\rExistem vínculos que impedem a exclusão deste Motivo." (logged);
    // any other failure reaches the caller unchanged. Nothing stays of a failed delete.
    static void Excluir(int pCodigo, THistorico& pHistorico);

private:
    void Validar();

    int FCodigo = 0;
    QString FNome;
};
