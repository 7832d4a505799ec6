#pragma once
// Fixture of the picking indicators' tests: the dispatch monitor's environment (session,
// fixed clock, modal windows answered by the test) over a small picking floor shaped like the
// demo warehouse's, whose rows fall on the colour cuts of both indicators. The session has
// the database's users service, for the user lookup, and a supervisor logged in.
#include "TMonitorTeste.h"

#include "foundation/data/DataPacket.h"

class QTableView;

class TIndicadorSeparacaoTeste : public TMonitorTeste {
protected:
    void SetUp() override;

    // Goal 150 and acceptable 120 units per hour (the schema's parameters), IndSepUnHora 150 and
    // IndSepUnErro 1000 (the demo's). Fractional
    // picking, each picker-day from 08:00:00 to 09:00:00 (one hour worked), on products of
    // sectors 3, 7 and 4 in turn (sectors 1 to 8 as in the demo):
    //   04/03/2024: 101 Ana Silva 160 units, 102 Bruno Souza 149, 103 Carla Oliveira 119
    //               (one line served 5 more than picked, one 2 less);
    //   05/03/2024: 101 150, 102 120, 104 Diego Santos 200.
    // Closed boxes checked on 04/03/2024 from 10:00:00 to 11:00:00, one batch line each:
    //   105 Eduarda Pereira 180, 106 Fábio Lima 179, 107 Gabriela Carvalho 140,
    //   108 Heitor Ferreira 139 (one box served short).
    static const char* const Separacao;
    void PrepararSeparacao();

    // The background and the text colour of every cell of a grid, row by row:
    // "#rrggbb/#rrggbb" per visible column, "|"-separated.
    static QStringList Cores(const QTableView* grade);
    // The colour of one cell by its field's title.
    static QString Fundo(const QTableView* grade, int linha, const QString& titulo);
    static QString Frente(const QTableView* grade, int linha, const QString& titulo);
    // The row whose column titled `titulo` shows `texto` (-1 when none).
    static int Linha(const QTableView* grade, const QString& titulo, const QString& texto);
    static QString Texto(const QTableView* grade, int linha, const QString& titulo);
};
