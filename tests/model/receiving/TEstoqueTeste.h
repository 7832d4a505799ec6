#pragma once
// Fixture of the storage, stock and catalogue tests: a fresh database with a small warehouse,
// every data module created, and an audit record ready for the saves.
//
//   streets 1 "Rua A", 2 "Rua B"; sectors (legacy rows, mirrored) 1 "Medicamentos" (picking,
//   Tipo_Rep 'S'), 2 "Pulmão" (Tipo_Rep 'N'); addresses (legacy rows, mirrored) 1 "01010101"
//   and 2 "01010102" (picking, sector 1), 3 "11010101" (pallet, sector 2); the waiting area
//   999999 "99999999" and the segregated area 888888 "88888888" (current table only).
//   manufacturer 1 "EMS"; products 100 "Dipirona 500mg" (picking address 1; EANs
//   "7891000100015" main and "17891000100012" x12), 200 "Soro Fisiológico" (address 2; EAN
//   "0007896000200" main), 300 "Fralda G" (no address, no EAN); batches 1 "L1" and 2 "L2" of
//   100, 3 "L3" and 4 "L4" of 200; segregation reasons 1 "Avaria", 2 "Vencido", 1500 "Recall";
//   the address masks endMascaraPicking "L.00.00.000;0;_" and endMascaraPallet
//   "L.00.00.00.00;0;_".
#include "foundation/data/DataPacket.h"
#include "foundation/entity/THistorico.h"
#include "support/TAmbienteTeste.h"

#include <QStringList>

#include <functional>
#include <map>

class TEstoqueTeste : public TAmbienteTeste {
protected:
    void SetUp() override;

    static const char* const Armazem;

    // Runs a statement on the test's database (its own session).
    void Sql(const QString& sql) const { ExecutarNoServidor(NomeBanco, sql); }
    // The first column of the first row of a query on the shared connection ("" when none).
    QString Valor(const QString& sql) const;
    qint64 Numero(const QString& sql) const { return Valor(sql).toLongLong(); }
    // The message of the EVexaErro the call raises ("" when it raises nothing).
    static QString Erro(const std::function<void()>& chamada);
    // The values of one column, "|"-separated, in packet order.
    static QString Coluna(const DataPacket& p, const QString& campo);

    // Runs pSessoes workstations at once (the stock session program, each on a session of its
    // own, seeds 1000 + i) in mode pModo with pMudancas changes over pChaves, and returns the sum
    // of what they applied per key (empty when a session failed; the test then fails).
    std::map<QString, long long> RodarSessoes(int pSessoes, const QString& pModo, int pMudancas,
                                              const QStringList& pChaves);
    // The balance row of a key of the session program ("E:1", "P:3:1", ...): "table where ...".
    static QString LinhaDaChave(QString chave);

    THistorico historico;
};
