#pragma once
// A small entity built the way the program's entities are: the fixture of the tests of the
// save, delete and query steps shared through TPadrao.
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TPadrao.h"

class THistorico;

class TEntidadeTeste : public TPadrao {
public:
    QString NomeClasse() const override { return QStringLiteral("TEntidadeTeste"); }

    int Codigo() const { return FCodigo; }
    void SetCodigo(int v) { FCodigo = v; }
    const QString& Nome() const { return FNome; }
    void SetNome(const QString& v) { FNome = v; }

    void Salvar(THistorico& pHistorico, TFalhaSalvar pFalha = TFalhaSalvar::LogarComPrefixo);
    static void Excluir(int pCodigo, THistorico& pHistorico);
    static DataPacket Pesquisar(const QString& pCodigo, const QString& pNome);
    static DataPacket ListarPeriodo(const QString& pDataInicial, const QString& pDataFinal);

private:
    int FCodigo = 0;
    QString FNome;
    void Validar() const;
};
