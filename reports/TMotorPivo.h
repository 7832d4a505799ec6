#pragma once
// The pivot engine: groups the rows of a data packet by the row and column fields, keeps
// per cell the sums and counts of the source columns the data fields need, and rolls them
// up into every subtotal and grand total. No widgets; the view and the exports read the
// result.
#include "foundation/data/DataPacket.h"
#include "reports/TResultadoPivo.h"

class TMotorPivo {
public:
    TMotorPivo() = default;
    explicit TMotorPivo(const QList<TCampoPivo>& campos) : FCampos(campos) {}

    const QList<TCampoPivo>& Campos() const { return FCampos; }
    void DefinirCampos(const QList<TCampoPivo>& campos) { FCampos = campos; }
    int IndiceCampo(const QString& rotulo) const;
    // Moves a field to `indice` within `area` (the others of both areas renumbered); false
    // when the field may not go there.
    bool MoverCampo(int campo, TAreaPivo area, int indice);
    // Field indices of an area, ordered by their places.
    QList<int> CamposDaArea(TAreaPivo area) const;

    // Raises "Campo 'X' não encontrado." when a field's column is missing from the packet.
    TResultadoPivo Calcular(const DataPacket& pacote) const;

private:
    QList<TCampoPivo> FCampos;
};
