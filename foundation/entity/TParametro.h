#pragma once
// The system parameters (tbParametro): reading one by name, and the maintenance of the
// parameter editor and of the integration's mail recipients. Every operation is a class
// operation on the shared connection; objects hold one parameter row only while
// SalvarParametros saves it.
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TPadrao.h"

#include <optional>

class THistorico;

class TParametro : public TPadrao {
public:
    QString NomeClasse() const override { return QStringLiteral("TParametro"); }

    int Codigo() const { return FCodigo; }
    const QString& Nome() const { return FNome; }
    const QString& Valor() const { return FValor; }

    // The value of the parameter named pNome, read from the database on every call. A missing
    // name logs "[TParametro] Parâmetro "x" não encontrado!" at ERROR and raises the message.
    static QString PegarParametro(const QString& pNome);
    // The same for a parameter that may be absent: no value (and no log line) when there is
    // no row of that name, or no database to read it from.
    static std::optional<QString> ParametroOpcional(const QString& pNome);

    // Every parameter (cdParametro, nmParametro, vlParametro, vlAntigo) for an editor that
    // changes vlParametro and keeps vlAntigo. The mail password never travels: when one is
    // stored, both its columns hold MascaraSenha.
    static DataPacket AtualizarParametros();
    // Saves the rows of such a packet whose vlParametro differs from vlAntigo, in ascending
    // code order, in one transaction, with one audit record per changed parameter. The mail
    // password is stored scrambled; a new default shelf life is carried to the suppliers and
    // products that still had the old one or none. A failure rolls everything back, is logged
    // at ERROR and raised with its own message.
    static void SalvarParametros(const DataPacket& pParametros, THistorico& pHistorico);

    // The integration's mail recipients: cdEmail, nmEmail.
    static DataPacket ListarDestinatarios();
    // Replaces every recipient by the nmEmail values of the packet's rows, in packet order,
    // in one transaction: a failure keeps the old list.
    static void SalvarDestinatarios(const DataPacket& pDestinatarios);

    static const QString MascaraSenha; // "********"

private:
    TParametro(int pCodigo, const QString& pNome, const QString& pValor)
        : FCodigo(pCodigo), FNome(pNome), FValor(pValor) {}
    void SalvarValor();

    int FCodigo = 0;
    QString FNome;
    QString FValor;
};
