#pragma once
// The field headers of a pivot, one strip per area (filter, columns, rows, data). A header is
// dragged to another strip or place; a strip accepts only the fields that allow its area.
#include "reports/TCampoPivo.h"

#include <QList>
#include <QPoint>
#include <QWidget>


class TAreaCamposPivo : public QWidget {
    Q_OBJECT
public:
    explicit TAreaCamposPivo(QWidget* parent = nullptr);
    void DefinirCampos(const QList<TCampoPivo>& campos);
    // The strip of an area (for tests and screenshots).
    QWidget* Faixa(TAreaPivo area) const;
    // The field headers of an area's strip, in their order (for tests and screenshots).
    QList<QWidget*> Cabecalhos(TAreaPivo area) const;
    // Index a field dropped at a point (strip coordinates) gets in an area; a strip whose
    // headers wrap over several lines counts the lines above the point first.
    int IndiceNaPosicao(TAreaPivo area, const QPoint& posicao) const;

    // What a drop does: a field dropped at a point of an area's strip moves there when it may.
    bool Aceita(int campo, TAreaPivo area) const;
    bool Soltar(int campo, TAreaPivo area, const QPoint& posicao);

    static const char* const TipoMime;

Q_SIGNALS:
    void Mover(int campo, TAreaPivo area, int indice);

private:
    class TFaixa;
    QList<TCampoPivo> FCampos;
    QList<TFaixa*> FFaixas;
};
