#pragma once
// Fixture of the production and receiving panels' tests: a fresh database, a session, the
// statement log on, a scratch working folder, and the helpers the outage tests and the
// pictures need.
#include "support/TAmbienteTeste.h"

#include "shell/TSessao.h"

#include <QString>
#include <Qt>

class QWebEngineView;
class QWidget;
class TFrmPainelMensal;

class TPainelTeste : public TAmbienteTeste {
protected:
    void SetUp() override;
    void TearDown() override;

    // The database refuses new sessions and drops the open ones, as when its server stops;
    // false lets them in again.
    void DerrubarBanco(bool fora);
    // A key for the control, typed through the window system (to its window, the control
    // having the focus), then the events it brings handled.
    void Tecla(QWidget* controle, Qt::Key tecla);
    // Lines of the program's log at ERROR.
    int LinhasErro() const;
    // Shows the window at 1920 x 1080 (or the size given), waits until its chart page (if any)
    // says its charts are drawn and the widget shows them, and saves it as <classe>.png under
    // the screens folder.
    void Fotografar(QWidget* janela, const QString& nome, QWebEngineView* navegador = nullptr,
                    const QSize& tela = QSize(1920, 1080));
    // The panel sized as a display of that size: with `dias`, every day column and the
    // averages lie inside the grid's view (no horizontal scroll bar) and every text of the
    // grid's day cells fits its column; always, the title's text lies inside the grid's view,
    // clear of the month, the year and the stale mark (shown or not). Adds a test failure for
    // each thing that does not hold.
    void ConferirCabe(TFrmPainelMensal* janela, const QSize& tela, bool dias);

    TSessao Sessao{nullptr};

private:
    QString FPastaAnterior;
};
