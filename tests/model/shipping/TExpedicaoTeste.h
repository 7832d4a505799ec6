#pragma once
// Fixture of the shipping model's tests: a fresh database with a small fleet, box types,
// routes and clients, every data module created, and an audit record ready for the saves.
#include "foundation/data/DataPacket.h"
#include "foundation/entity/THistorico.h"
#include "support/TAmbienteTeste.h"

#include <functional>

class TExpedicaoTeste : public TAmbienteTeste {
protected:
    void SetUp() override;

    // Carriers 1 Alfa (active, 3 Gama inactive), drivers 1 (active, CPF 529.982.247-25) and
    // 2 (inactive) of carrier 1, trucks 1 ABC-1D23 (active) and 2 (inactive) of carrier 1,
    // box types 1 (active, 3 boxes, one withdrawn) and 2 (inactive), routes 1, 2, 10 (active)
    // and 12 (inactive), clients 5 and 57 on route 1 (in that order), 10 on route 2 and 3
    // without a route.
    static const char* const Cadastros;

    int Contar(const QString& sql) const;
    QString Texto(const QString& sql) const;
    // The audit remarks of one record, oldest first, "|"-separated.
    QString Historicos(qint64 registro) const;
    // The message of the EVexaErro the call raises ("" when it raises nothing).
    static QString Erro(const std::function<void()>& chamada);
    // The values of one column, "|"-separated, in packet order.
    static QString Coluna(const DataPacket& p, const QString& campo);

    THistorico historico;
};
