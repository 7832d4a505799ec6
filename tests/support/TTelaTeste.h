#pragma once
// Screens in tests: waiting for a chart page to be drawn, saving a window's picture under
// the screens folder, and a database that goes away and comes back.
#include <QString>

class QImage;
class QWebEngineView;
class QWidget;

// Waits (at most esperaMs) until the browser shows the page it was last given with every
// chart drawn: the page says so (data-graficos="prontos") and the widget no longer shows one
// plain colour.
bool EsperarGraficos(QWebEngineView* navegador, int esperaMs = 30000);

// Saves the window's picture as <nome>.png in PastaTelas(), once the browser (when given)
// shows its drawn page. False when the page was not drawn or the file not written.
bool SalvarTela(QWidget* janela, const QString& nome, QWebEngineView* navegador = nullptr);

// Waits (at most esperaMs) until the page the browser shows fits its window: nothing to scroll
// either way and every chart wholly in sight, as it must at the display sizes the screens
// are used at. False, with what was measured in `medida`, when it does not.
bool PaginaCabe(QWebEngineView* navegador, QString* medida = nullptr, int esperaMs = 10000);

// The window's picture once two pictures 200 ms apart are the same (a page that followed a
// resize has redrawn its charts), within esperaMs.
QImage ImagemEstavel(QWidget* janela, int esperaMs = 10000);

// Closes the wait windows still open and deletes every top-level window (a test's leftovers).
void FecharJanelas();

// The test database refuses new sessions and drops the open ones (fora), as when its server
// stops, or takes sessions again.
void DerrubarBanco(const QString& banco, bool fora);
