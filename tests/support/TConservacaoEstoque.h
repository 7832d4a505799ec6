#pragma once
// Every unit somewhere exactly once, checked in the test database after each step of a test:
//
//   - every balance (waiting, cross docking, segregated, addresses, dispatch area) equals its
//     start plus the movements recorded on it since (tbMovimentacao; the two ends read from
//     their texts: "Área de Espera..." and "Cancelamento Vlm=..." the waiting area, "Cross
//     Docking..." cross docking, "Endereço..." the row's address, "Expedição" the dispatch area,
//     anything else outside the warehouse);
//   - the dispatch area of each batch holds exactly the units of the volumes in it
//     (VolumeNaExpedicao), besides what it held at the start for no volume;
//   - per batch, every area plus the units of the volumes in transit or delivered stays what it
//     was at the start;
//   - neither the waiting nor the dispatch area is below 0;
//   - the reservations follow their volumes: none for a volume in transit, delivered,
//     cancelled or gone; a volume in the dispatch area holds dispatch-area ones (type 5) of
//     exactly its units.
#include <QString>

class TConservacaoEstoque {
public:
    // Records the start (tables tbTesteConservacao* of the test database, made again).
    static void Iniciar();
    // "" when everything holds; otherwise one "; "-separated text per rule broken, naming the
    // area, address, batch and both figures.
    static QString Verificar();
    // The rules a receipt or a return keeps too (units come in from outside or leave the
    // warehouse): every balance equals its start plus its movements, and neither the waiting nor
    // the dispatch area is below 0. The same text as Verificar.
    static QString VerificarSaldos();
};
