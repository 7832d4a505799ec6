#pragma once
// Movement dashboard ("Dashboard Movimentação de Estoque"): the stock moved per operator as
// one chart page that rotates three charts, one per step: today's movements, the current
// month's, and the top operators of the month and year chosen in the boxes. A borderless child
// window filling the main window's client area.
//
// The rotation (Timer1, single shot) starts again at the end of each step, so the interval
// counts from the end of the previous step; unticking "Animado" stops it and nothing but the
// user starts it again (picking a time ticks "Animado"; a month, year or size picked while it
// is unticked runs one step and leaves the rotation stopped). The window opens on the interval
// its time box shows ("2 min").
//
// A step the user starts (a box) shows the wait window and reports a failure in the error box;
// a timed step shows nothing, takes nothing from the window the user works in, waits for the
// database at most PrazoBancoMs and writes a failure to the log. Either way the rotation goes
// on (when ticked) and the next step tries the same chart again. A chart without rows leaves
// the previous page on screen and the rotation moves on.
#include "shell/TfrmPadrao.h"

#include "dashboards/TWebCharts.h"

class QCheckBox;
class QComboBox;
class QTimer;
class QWebEngineView;
class TClientDataSet;

class TFrmDashBoardMovInterna : public TfrmPadrao {
    Q_OBJECT
public:
    ~TFrmDashBoardMovInterna() override;

    // How long a timed step waits for the database before it gives the interval up.
    static constexpr int PrazoBancoMs = 5000;

    // The handlers of the boxes (as a click on them) and of the timer.
    void CbReferenciaClick();
    void CbTimeClick();
    void ChkAnimateClick();
    void Timer1Timer();

    // The chart the next step loads: 1 today, 2 this month, 3 the top of the chosen month.
    int vGraph() const { return FGraph; }

    QComboBox* CbReferencia;
    QComboBox* CbAno;
    QComboBox* CbTop;
    QComboBox* CbTime;
    QCheckBox* ChkAnimate;
    QWidget* PnlGrafico;
    QWebEngineView* WebBrowser1;
    TWebCharts WebCharts1;
    QTimer* Timer1;
    TClientDataSet* CdsDshMovDiaria;
    TClientDataSet* CdsGraphMovDiaria;

protected:
    friend class TfrmPadrao;
    explicit TFrmDashBoardMovInterna(TSessao& sessao, QWidget* parent = nullptr);

    void FormCreate() override;
    bool FormClose() override;
    void showEvent(QShowEvent* evento) override;

private:
    // One rotation step; pTemporizado: started by the timer (no wait window, log only).
    void GirarGrafico(bool pTemporizado);
    void CarregarDados();
    void GerarGraficoDia();
    void GerarGraficoMes();
    void GerarGraficoTop();
    void GerarPagina(const QString& pTitulo, TTypeChart pTipo, const QString& pNome, int pAltura);
    void ReiniciarTimer();

    int FGraph = 2;
    bool FGirando = false;
};

extern TFrmDashBoardMovInterna* FrmDashBoardMovInterna;
