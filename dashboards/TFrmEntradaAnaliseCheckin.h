#pragma once
// Check-in analysis of a chosen month: four tiles with the invoiced units split into checked,
// returned, segregated and pending, each with its share of the invoiced units, and a chart
// page with the units each operator checked in the month against the month before and the
// units checked per sector. A borderless child window filling the main window; it refreshes
// itself at the interval the user picks ("Desativado" switches the refresh off).
//
// A refresh fetches every figure before it replaces any, so a failure keeps the tiles and the
// page as they were. A timed refresh shows no wait window, never raises or resizes the window,
// and a failure writes one line to the log; the timer is on again after every refresh, failed
// or not, so the next interval tries again; its statements wait at most 10 s for an answer
// (TPrazoAtualizacao). A month without invoiced units shows 0,00%.
#include "shell/TfrmPadrao.h"

#include "dashboards/TWebCharts.h"

class QComboBox;
class QLabel;
class QTimer;
class QWebEngineView;
class TClientDataSet;

class TFrmEntradaAnaliseCheckin : public TfrmPadrao {
    Q_OBJECT
public:
    ~TFrmEntradaAnaliseCheckin() override;

    // The timer's tick: a refresh whose failure is only logged.
    void Timer1Timer();
    // A click on the month or the year, and a choice of interval.
    void CbMesClick();
    void CbTimeClick();

    // Periods of a chosen month: the month itself and the month before (December of the year
    // before for January), from the first to the last day.
    struct TPeriodos {
        QDate Inicial, Final, InicialAnterior, FinalAnterior;
        QString RotuloAnterior; // "Dezembro/2023"
    };
    static TPeriodos Periodos(int pMes, int pAno);
    // The interval of an entry of CbTime in milliseconds (0: "Desativado").
    static int Intervalo(const QString& pEntrada);
    // A share of N as the tiles show it ("12,50%"); 0,00% when N is 0.
    static QString Percentual(double pValor, double pTotal);

    QComboBox* CbMes;
    QComboBox* CbAnos;
    QComboBox* CbTime;
    QLabel* LblConferido;
    QLabel* LblPercConferido;
    QLabel* LblDevolvido;
    QLabel* LblPercDevolvido;
    QLabel* LblSegregado;
    QLabel* LblPercSegregado;
    QLabel* LblPendente;
    QLabel* LblPercPendente;
    QWebEngineView* WebBrowser1;
    TWebCharts WebCharts1;
    QTimer* Timer1;
    TClientDataSet* CdsDhsEntrada01;
    TClientDataSet* CdsDhsEntrPorUsuario;
    TClientDataSet* CdsDhsEntrPorUsuarioMesAnt;
    TClientDataSet* CdsDhsEntrPorSetor;
    TClientDataSet* CdsGraphPorUsuario;
    TClientDataSet* CdsGraphPorUsuarioMesAnt;
    TClientDataSet* CdsGraphPorSetor;

protected:
    friend class TfrmPadrao;
    explicit TFrmEntradaAnaliseCheckin(TSessao& sessao, QWidget* parent = nullptr);

    void FormCreate() override;
    bool FormClose() override;
    void showEvent(QShowEvent* evento) override;

private:
    // pPeloTimer: no wait window and no change to the window's place.
    void AtualizarAnalise(bool pPeloTimer);
    void CriarDadosGrafico();
    void GerarGraficos();
    void ReiniciarTimer();
    QWidget* Bloco(const QString& titulo, quint32 corBgr, QLabel*& numero, QLabel*& percentual, const QString& nome);

    QString FRotuloAnterior;
    bool FAtualizando = false;
};

extern TFrmEntradaAnaliseCheckin* FrmEntradaAnaliseCheckin;
