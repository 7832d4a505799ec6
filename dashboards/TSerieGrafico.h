#pragma once
// One series of a chart: its legend text, its chart dataset (the fields "Label", "Value" and
// "RGB", one row per point, in display order) and how it is drawn. Colours are written like
// the "RGB" field: "0, 128, 0".
#include "foundation/data/DataPacket.h"

#include <QString>

#include <optional>

struct TSerieGrafico {
    QString textLabel{};            // legend text
    DataPacket DataSet{};           // Label, Value, RGB
    QString Types{};                // "line": drawn as a line over the bars of a bar chart
    std::optional<bool> Fill{};     // area under a line filled; unset: not filled
    std::optional<int> BorderWidth{}; // unset: the chart library's default
    QString BorderColor{};          // unset: the points' colours
    QString BackgroundColor{};      // colours every point, in place of each row's "RGB"
};
