#pragma once
// A user's status (2 = inactive: the user cannot log in).
#include "foundation/DataPacket.h"
#include "foundation/TPadrao.h"

class TUsuarioStatus : public TPadrao {
public:
    static constexpr int Inativo = 2;

    QString NomeClasse() const override { return QStringLiteral("TUsuarioStatus"); }

    int Codigo() const { return FCodigo; }
    void SetCodigo(int pCodigo) { FCodigo = pCodigo; }
    const QString& Nome() const { return FNome; }
    void SetNome(const QString& pNome) { FNome = pNome; }

    // cdUsuarioStatus, nmUsuarioStatus of every status.
    static DataPacket ListarStatus();

private:
    int FCodigo = 0;
    QString FNome;
};
