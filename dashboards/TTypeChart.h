#pragma once
// Kinds of chart a page can draw. A horizontal bar chart is a bar chart whose categories run
// down the vertical axis.
enum class TTypeChart { line, bar, radar, pie, doughnut, polarArea, horizontalBar };
