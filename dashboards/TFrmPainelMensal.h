#pragma once
// What the two month wall panels (receiving and production) share: a borderless window of
// its own over the display's work area, a day-by-day grid of one month (title row, a header
// row with the month and every day's weekday, one row per figure grouped under captions, a
// last column of averages), the month and year chosen over the grid's title row, Esc to
// close, and a timer.
//
// The figures written into the day cells are also kept as numbers beside the grid (a cell
// shown as "--  " keeps 0), so averages and efficiencies never read cell texts back.
//
// Timed work never shows the wait window, never moves, raises, activates or resizes the
// window and processes no events of its own (a statement's wait under the timed refresh's
// deadline lets paint and timers through, and a panel's flag skips its own tick meanwhile);
// only what the user does (opening the panel, choosing a month or a year) aligns it to the
// display and may show a box.
//
// A month is read whole before anything on screen changes: a change of month or year that
// fails or is cancelled leaves the month shown as it was (heading, grid, charts, and the
// month and year chosen over it).
#include "shell/TfrmPadrao.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

class QComboBox;
class QLabel;
class QSpinBox;
class QTableWidget;
class QTableWidgetItem;
class QTimer;

// Goal colours of the panels' efficiency cells: at or above the goal clGreen, at or above the
// acceptable level clYellow, otherwise clRed.
QColor CorEficiencia(double valor, double meta, double aceitavel);

// The averages of the panel rows primeira..ultima (row indexes of `valores`, one vector of
// day values per row; rows outside the vector count 0). A day counts in row r when, for an
// even r, its values in rows r and r + 1 do not add up to 0, or else when its values in rows
// r and r - 1 do not add up to 0. Each average is the row's sum over the days counted divided
// by their number, 0 when none counts.
QVector<double> MediasPainel(const QVector<QVector<double>>& valores, int primeira, int ultima);

class TFrmPainelMensal : public TfrmPadrao {
    Q_OBJECT
public:
    ~TFrmPainelMensal() override;

    QTableWidget* AdvStringGrid1;
    QComboBox* ComboBox1; // "Janeiro" to "Dezembro"
    QSpinBox* SpinEdit1;  // 1900 to 2999
    QTimer* Timer1;
    // Shown over the title row while the figures on screen are not the database's latest.
    QLabel* LblDesatualizado;
    int vDias = 0; // days of the chosen month

    int Mes() const;  // 1-12, 0 when none is chosen
    int Ano() const;
    // Chooses a month and a year as the user does, then runs the change once.
    void SelecionarMes(int mes, int ano);
    // A change of the month or the year: the search of the month chosen (its failure reaches
    // the user); the grid is rebuilt for it once its rows are read.
    void ComboBox1Change();

    // Builds the grid for the chosen month.
    void MontarPainel();
    // Empties the day cells and the numbers kept, closes the rows read and stops the timer.
    virtual void LimparPainel();

    // The text of a cell (column, row as the panels name them); "" for none.
    QString Celula(int coluna, int linha) const;
    QColor CorCelula(int coluna, int linha) const;
    // The number kept beside a day cell (day 1 = column 3).
    double Valor(int linha, int dia) const;

    // When the figures shown were last read whole (invalid before the first time).
    const QDateTime& UltimaAtualizacao() const { return FUltimaAtualizacao; }
    bool Desatualizado() const;

protected:
    struct TGrupo {
        int Primeira;
        int Ultima; // -1: to the last row
        QString Texto;
    };
    // titulo: the title row; grupos: captions of column 1; rotulos: column 2 from row 2 on
    // (the last one bold); alturaGrade: the grid's height; intervalo: the timer's, in ms.
    TFrmPainelMensal(TSessao& sessao, const QString& titulo, const QList<TGrupo>& grupos, const QStringList& rotulos,
                     int alturaGrade, int intervalo);

    void FormCreate() override;
    bool FormClose() override;
    void resizeEvent(QResizeEvent* evento) override;

    // The day cells' background before any colour (row: the grid row).
    virtual QColor FundoDia(int linha) const;
    // Reads every row of the chosen month (Mes(), Ano()) the grid and the page or charts need,
    // and keeps them for Mostrar; changes nothing on screen; raises on failure.
    virtual void Ler() = 0;
    // Shows what the last Ler read, in the grid built for its month.
    virtual void Mostrar() = 0;
    // A refresh of the month shown: Ler, then Mostrar.
    void Carregar();

    int Linhas() const { return FRotulos.size() + 2; }
    int UltimaColuna() const { return vDias + 3; }
    // Writes a quantity into a day cell: the number, or "--  " when it is below 1 or not shown;
    // keeps the number shown (0 for "--  ").
    void EscreverQuantidade(int linha, int dia, qint64 valor, bool mostrar = true);
    // Writes a day's efficiency (kept as 0: a percentage counts nothing): `texto` in the goal
    // colour of `valor`; a day with nothing to measure against (`base` below 1: nothing
    // received, nothing demanded, as on the days still to come) is left blank on the day's own
    // background, not a failure in red. Every wall panel follows this rule.
    void EscreverEficienciaDia(int linha, int dia, double base, double valor, const QString& texto, double meta,
                               double aceitavel);
    // The averages of rows primeira..ultima into the last column ("0" format); returns them as
    // written (whole numbers).
    QVector<double> EscreverMedias(int primeira, int ultima);
    // The month's efficiency into the last cell of a row: "##0.00" + "%" with its goal colour.
    // A month with nothing to measure against (`base` 0: nothing received, nothing demanded)
    // reached no goal: where the goal would call its 0 green (no goal read, as in a month
    // without rows), it keeps the column's grey.
    void EscreverEficienciaMes(int linha, double valor, double base, double meta, double aceitavel);

    // The chosen month's search as the user starts it: wait window, read, then the grid (built
    // again when the month is another) and the charts, alignment. A failure or a cancel puts
    // the month and year chosen back to the month shown, which stays whole (with no month
    // shown yet, the chosen month's grid is shown empty); a failure marks the figures stale;
    // either is raised.
    void PesquisarMes();
    // A timed refresh that failed: marks the figures stale and raises the failure with the
    // window's class, for the timer's guard to write as the interval's one log line.
    [[noreturn]] void FalhaPorTempo(const std::exception& e);
    void MarcarAtualizado();
    // The stale mark, telling the failure's cause (uMarcaDesatualizado).
    void MarcarDesatualizado(const std::exception& falha);
    // Fills the display's work area (user actions only).
    void AlinharNaTela();
    virtual void PosicionarControles();
    bool FAtualizando = false;

private:
    void VoltarAoMesMostrado();
    // What the texts need at that size (the widest of them plus a margin), at least `minimo`.
    int LarguraTextos(int minimo, int pontos, bool negrito, const QStringList& textos) const;
    // Fits every day column and the averages to the grid's width (smaller text where needed).
    void AjustarColunas();
    // Fits the title between the month and year and the stale mark.
    void AjustarTitulo();
    int FPontosDia = 7; // the size of the day cells' and the averages' text
    bool FSelecionando = false;
    int FMesMostrado = 0; // the month and year the grid is built for (0: none yet)
    int FAnoMostrado = 0;
    QTableWidgetItem* Item(int coluna, int linha);
    void Estilizar(int coluna, int linha, const QColor& fundo, const QColor& frente, int pontos, bool negrito,
                   Qt::Alignment alinhamento);

    QString FTitulo;
    QList<TGrupo> FGrupos;
    QStringList FRotulos;
    QVector<QVector<double>> FValores; // [grid row][day - 1]
    QDateTime FUltimaAtualizacao;
};
