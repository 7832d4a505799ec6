#pragma once
// Fixture of the receiving invoice tests: the small warehouse of the stock tests plus users,
// suppliers, return reasons, receiving types and one open invoice.
//
//   users 1 "Ana", 2 "Bruno", 3 "Carla" (the audit user), 0 "Sistema"; suppliers 1 "Alfa
//   Distribuidora" (minimum shelf life 6 months), 2 "Beta Comercial" (12); return reasons
//   1 "Avaria no transporte", 2 "Não pedido".
//   receiving types (stock type / checking type): 1 "Compra" (1/1), 2 "Cross" (2/1),
//   3 "Quarentena" (3/1), 4 "Dev Loja" (6/1), 5 "Bonificação" (1/3), 6 "Bonif. Cross" (2/3),
//   7 "Bonif. Loja" (6/3), 8 "Bonif. Quarentena" (3/3).
//   invoice 10 "NF'10" of Alfa, type 1, open, entered 2026-03-02 09:00: product 100 x 10
//   (announced L1 6, L2 4), product 200 x 5 (announced L3 5).
#include "TEstoqueTeste.h"

#include "model/receiving/TEntrada.h"

#include <memory>

class TEntradaTeste : public TEstoqueTeste {
protected:
    void SetUp() override;

    static const char* const Recebimento;

    // The invoice as loaded now.
    static std::unique_ptr<TEntrada> Entrada(int pCodigo = 10);
    // A whole number read on the test's database (0 when NULL or no row).
    qint64 Total(const QString& sql) const { return Numero(sql); }
};
