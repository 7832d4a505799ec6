#pragma once
// The logged-in user as the windows see him: code, name, status, profile and the functions
// he may use. Immutable once loaded; the session and the windows share it, so a change of
// user never frees it under a window that still holds it.
#include "foundation/data/DataPacket.h"

#include <QSet>
#include <QString>

class TUsuarioSessao {
public:
    TUsuarioSessao() = default;
    TUsuarioSessao(int codigo, QString nome, int codigoStatus, QString nomeStatus, int codigoPerfil,
                   QString nomePerfil, DataPacket funcoes);

    int Codigo() const { return FCodigo; }
    const QString& Nome() const { return FNome; }
    int CodigoStatus() const { return FCodigoStatus; }
    const QString& NomeStatus() const { return FNomeStatus; }
    int CodigoPerfil() const { return FCodigoPerfil; }
    const QString& NomePerfil() const { return FNomePerfil; }
    // The allowed functions ("cdFuncao", "nmFuncao").
    const DataPacket& Funcoes() const { return FFuncoes; }
    bool PossuiFuncao(int codigoFuncao) const { return FCodigosFuncao.contains(codigoFuncao); }
    bool Inativo() const { return FCodigoStatus == 2; }

private:
    int FCodigo = 0;
    QString FNome;
    int FCodigoStatus = 0;
    QString FNomeStatus;
    int FCodigoPerfil = 0;
    QString FNomePerfil;
    DataPacket FFuncoes;
    QSet<int> FCodigosFuncao;
};
