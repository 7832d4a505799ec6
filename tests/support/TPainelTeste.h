#pragma once
// Helpers of the chart dashboards' tests.
#include <QImage>
#include <QString>

#include <functional>

class QMenu;
class QWidget;
class TWebCharts;
class TfrmPrincipal;

// Saves a picture of the window (under the screens folder, as pArquivo) once the page its last
// refresh built is drawn and shown: the page before it also says its charts are drawn, and the
// widget shows a new page a few frames after the browser has drawn it. pUltima is the previous
// picture of the window, which this one must differ from; it becomes this one.
void FotografarPagina(QWidget* pJanela, const TWebCharts& pCharts, const QString& pArquivo, QImage& pUltima);

// The main window's menu entry of the window class pClasse (caption pTexto, in the menu pMenu
// returns) opens the window once, however often it is chosen, borderless and maximised in the
// main window; closing the window clears its global instance (pGlobal).
void ConferirAberturaPeloMenu(const QString& pClasse, const QString& pTexto,
                              const std::function<QMenu*(TfrmPrincipal&)>& pMenu,
                              const std::function<QWidget*()>& pGlobal);
