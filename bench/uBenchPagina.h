#pragma once
// What the benchmarks that draw chart pages share.
#include "dashboards/TWebCharts.h"

#include <QWebEngineView>

// Waits (up to 60 s) until the browser shows the page it was given last with its charts drawn.
inline bool Desenhado(QWebEngineView* navegador) { return TWebCharts::UltimaPaginaDesenhada(navegador, 60000); }
