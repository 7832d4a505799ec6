#pragma once
// Picking dashboard for the wall: today's picking as one chart in the embedded browser,
// refreshed every 10 seconds, a different chart each time (units picked per user as bars,
// the same as horizontal bars, then demand and checked volumes per route). A borderless child
// window maximised inside the main window when shown or activated (a refresh leaves the
// window order, the activation and the focus alone); Esc closes it.
//
// The timer is off while a refresh runs and starts again when it ends, so the 10 seconds
// count from the end of the previous refresh and a refresh never runs inside another. A
// refresh that fails is logged and leaves the last page and the chart kind as they were; the
// timer stays on, so the next tick tries the same chart again.
#include "shell/TfrmPadrao.h"

#include "dashboards/TWebCharts.h"

class QLabel;
class QTimer;
class QWebEngineView;
class TClientDataSet;

enum class TTipoGrafico { boSeparacao, boSeparacaoHorizontal, boRota };

class TFrmDashSeparacao : public TfrmPadrao {
    Q_OBJECT
public:
    ~TFrmDashSeparacao() override;

    void Pesquisar() override;
    // The timer's tick: a refresh whose failure is only logged.
    void Timer1Timer();

    TTipoGrafico TpGrafico() const { return FTpGrafico; }

    QWidget* Panel1;
    QLabel* LblDate;
    QLabel* LblTitGrafico;
    QLabel* LblUltAtua;
    QWebEngineView* WebBrowser1;
    TWebCharts WebCharts1;
    QTimer* Timer1;
    TClientDataSet* CdsIndicadorSeparacao;
    TClientDataSet* CdsIndicadorRota;
    TClientDataSet* CdsGrafSeparacao;
    TClientDataSet* CdsGrafRotaDemanda;
    TClientDataSet* CdsGrafRotaConferido;

protected:
    friend class TfrmPadrao;
    explicit TFrmDashSeparacao(TSessao& sessao, QWidget* parent = nullptr);

    void FormCreate() override;
    bool FormClose() override;
    void showEvent(QShowEvent* evento) override;

private:
    void MontarDashBoard();
    void GerarGraficoUsuario();
    void GerarGraficoUsuarioHorizontal();
    void GerarGraficoRota();
    void GerarPagina(TTypeChart tipo, const QString& nome, const QList<TSerieGrafico>& series);
    void Maximizar();
    void MolduraAlterada(Qt::WindowStates anterior, Qt::WindowStates atual);

    TTipoGrafico FTpGrafico = TTipoGrafico::boSeparacao;
    bool FAtualizando = false;
};

extern TFrmDashSeparacao* FrmDashSeparacao;
