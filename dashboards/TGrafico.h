#pragma once
// One chart of a page: its kind, its name, its width in the page's twelve-column grid, the
// height of its drawing area and its series. The categories are the "Label" texts of the
// first series; later series are matched to them by row position.
#include "dashboards/TSerieGrafico.h"
#include "dashboards/TTypeChart.h"

#include <QList>
#include <QString>

struct TGrafico {
    TTypeChart ChartType = TTypeChart::bar;
    QString Name;    // the chart's name on the page (any text)
    int ColSpan = 12; // 12 a whole row, 6 a half, 4 a third
    // Height of the drawing area as the height of a 300-unit-wide canvas whose shape is kept
    // as the chart widens (100 on a whole row is a third of the row's width). 0: the chart
    // takes the height left in the window.
    int Heigth = 0;
    QList<TSerieGrafico> Series{};
};
