#pragma once
// The figures of a pivot: the row and column key trees (node 0 of each is the grand total)
// and, for every pair of nodes that has source rows, the accumulated sums and counts of the
// source columns, from which each data field's summary is computed on demand.
#include "reports/TCampoPivo.h"

#include <QList>
#include <QVariant>

#include <optional>
#include <unordered_map>
#include <vector>

struct TNoPivo {
    int Pai = -1;
    int Nivel = -1;          // -1 the grand total; 0 the first field of the axis
    QVariant Valor;          // typed group value (year, month and day as whole numbers)
    QString Texto;           // shown in the header
    QString Caminho;         // the texts from the top, joined: names the node across searches
    std::vector<int> Filhos; // in the order of their typed values
};

class TResultadoPivo {
public:
    const QList<TCampoPivo>& Campos() const { return FCampos; }
    // Field indices (into Campos) of each area, in their places.
    const QList<int>& CamposLinha() const { return FCamposLinha; }
    const QList<int>& CamposColuna() const { return FCamposColuna; }
    const QList<int>& CamposDados() const { return FCamposDados; }
    const std::vector<TNoPivo>& NosLinha() const { return FNosLinha; }
    const std::vector<TNoPivo>& NosColuna() const { return FNosColuna; }
    int Registros() const { return FRegistros; }

    // Whether any source row falls in the cell.
    bool TemValor(int noLinha, int noColuna) const;
    // Summary of data field `dado` (a position in CamposDados) for the cell; empty when the
    // cell has no source row.
    std::optional<double> Valor(int noLinha, int noColuna, int dado) const;
    // The value as its field shows it: its display text, else its display format ("" for an
    // empty cell).
    QString Texto(int noLinha, int noColuna, int dado) const;
    // The background colour the field gives the value, if any.
    std::optional<QColor> Cor(int noLinha, int noColuna, int dado) const;

private:
    friend class TMotorPivo;
    class TCelula;
    QList<TCampoPivo> FCampos;
    QList<int> FCamposLinha, FCamposColuna, FCamposDados;
    std::vector<TNoPivo> FNosLinha, FNosColuna;
    QStringList FColunasAcumuladas;                 // source columns with sums and counts
    std::unordered_map<quint64, int> FCelulas;      // (row node << 32 | column node) -> slot
    std::vector<double> FAcumulados;                // per slot: sums, then counts
    int FRegistros = 0;

    const double* Slot(int noLinha, int noColuna) const;
    // The field's summary of the cell before any variation.
    std::optional<double> Resumo(int noLinha, int noColuna, int dado) const;
};
