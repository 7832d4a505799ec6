#pragma once
// Chart of a pivot's current layout: one category per visible row (totals left out), one
// series per visible data column (totals left out), as columns or as lines 3 pixels wide.
#include "reports/TLayoutPivo.h"

#include <QChartView>

class TGraficoPivo : public QChartView {
    Q_OBJECT
public:
    enum TDiagrama { dgColunas, dgLinhas };

    explicit TGraficoPivo(QWidget* parent = nullptr);
    void Atualizar(const TLayoutPivo* layout);
    void DefinirDiagrama(TDiagrama diagrama);
    TDiagrama Diagrama() const { return FDiagrama; }
    // Categories and series names of what is drawn (for tests).
    QStringList Categorias() const { return FCategorias; }
    QStringList Series() const { return FSeries; }
    // Values of a series by category (NaN-free: an empty cell is 0).
    QList<double> Valores(int serie) const;
    // With the drawing put off, a change is drawn only once the chart shows (a hidden tab
    // does not pay for thousands of categories on every search); DesenharPendente draws
    // what is left to draw now.
    void AdiarDesenho(bool adiar) { FAdiado = adiar; }
    void DesenharPendente();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void Desenhar();
    void Redesenhar();
    TDiagrama FDiagrama = dgColunas;
    bool FAdiado = false, FPendente = false;
    QStringList FCategorias, FSeries;
    QList<QList<double>> FValores;
};
