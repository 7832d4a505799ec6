#pragma once
// Production indicator: today's outbound production. Demanded and produced units per storage
// sector with what was not printed and the exclusions, tiles with the day's volumes by stage,
// the units produced per hour with an arrow against the same weekday of earlier weeks, and
// the forecast time at which the pending units will be finished. A borderless child window
// maximised inside the main window.
//
// It refreshes every 60 seconds (counted from the end of the previous refresh) until the
// day's production is finished: volumes not cancelled above 0 and none of them still to
// produce. A refresh reads everything before it changes the screen; one that fails leaves the
// figures as they were and says they are stale, since when; a timed one writes its one log
// line (the production queries write it themselves) and tries again on the next interval,
// never showing a box.
#include "foundation/data/DataPacket.h"
#include "shell/TfrmPadrao.h"

#include <QDateTime>
#include <exception>
#include <QString>

class QFrame;
class QLabel;
class QTableWidget;
class QTimer;
class QWidget;
class TClientDataSet;

class TFrmIndicadorProducao : public TfrmPadrao {
    Q_OBJECT
public:
    ~TFrmIndicadorProducao() override;

    void Pesquisar() override;
    // The timer's tick: one timed refresh (AtualizarPorTempo) whose failure reaches the log.
    void Timer2Timer();
    // The timed refresh itself: "Atualizando..." while it runs, no wait window, no box.
    void AtualizarPorTempo();

    TClientDataSet* cdsRelatorio;       // per sector: demanded and produced units
    TClientDataSet* CdsRelatorioExcl;   // per sector: not printed and exclusions
    TClientDataSet* CdsRelatorioVolume; // the day's volumes by stage
    TClientDataSet* CdsRelatorioTempo;  // worked time and units of the same weekday

    QTableWidget* AdvStringGrid1; // header
    QTableWidget* AdvStringGrid2; // one row per sector
    QWidget* Panel5;              // totals
    QLabel* LblTotDem;
    QLabel* LblTotPro;
    QLabel* LblTotNImp;
    QLabel* LblTotExc;
    QLabel* LblTotEfi;
    QWidget* Panel1; // tiles
    QLabel* LblDemanda;
    QLabel* LblCancelado;
    QLabel* LblExtra;
    QLabel* LblTotalVolume;
    QLabel* LblImpresso;
    QLabel* LblSeparacao;
    QLabel* LblConferencia;
    QLabel* LblProd;
    QLabel* LblNProcessado;
    QWidget* Panel2;
    QLabel* LblUltAtualizacao;
    QLabel* LblDesatualizado; // shown while the figures are not the database's latest
    QWidget* Panel3;
    QLabel* LblMedProd;
    QLabel* ImgUp;
    QLabel* ImgDown;
    QWidget* Panel4;
    QLabel* LblPrevTermino;
    QLabel* LblAtualizando;
    QTimer* Timer2;

    double HoraProd = 0;   // today's worked hours
    qint64 vPendente = 0;  // today's units still to produce

    // Hours of a worked time "hh:mm:ss" read from characters 1-2, 4-5 and 7-8; a part that
    // is not a number counts 0.
    static double HorasDoTempo(const QString& tempo);
    // Units per hour, truncated; 0 without worked time.
    static qint64 UnidadesPorHora(qint64 produzido, double horas);
    // When the pending units will be finished at that rate: the time plus the remaining
    // hours, minutes and seconds (each cut, not rounded) as "hh:mm:ss" + "h" (hours may pass
    // 24); "" when the rate is 0.
    static QString PrevisaoTermino(const QTime& agora, qint64 pendente, qint64 porHora);
    // Production is finished when the volumes not cancelled are above 0 and none of them is
    // still to produce.
    static bool ProducaoFinalizada(qint64 volumes, qint64 cancelados, qint64 produzidos);

    // Shows these rows (sectors, their exclusions, the day's volumes, the worked times), as a
    // refresh does once it has read them all.
    void Preencher(const DataPacket& setores, const DataPacket& exclusoes, const DataPacket& volumes,
                   const DataPacket& tempos);

    bool Desatualizado() const;
    bool Finalizado() const { return FFinalizado; }

protected:
    friend class TfrmPadrao;
    explicit TFrmIndicadorProducao(TSessao& sessao, QWidget* parent = nullptr);

    void FormCreate() override;
    bool FormClose() override;
    void showEvent(QShowEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    struct TDados;
    void Atualizar(bool porTempo);
    TDados Ler() const;
    void MontarCabecalho();
    void MontarIndicadores(const TDados& dados);
    void Posicionar();
    // The stale mark, telling the failure's cause (uMarcaDesatualizado).
    void MarcarDesatualizado(const std::exception& falha);
    void Maximizar();

    bool FAtualizando = false;
    bool FFinalizado = false;
    QDateTime FUltimaAtualizacao;
};

extern TFrmIndicadorProducao* FrmIndicadorProducao;
