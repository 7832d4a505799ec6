#pragma once
// Receiving efficiency of the months of one year: efficiency against the goal and the
// acceptable level, units received and checked per month.
#include "reports/TfrmRelatorioEficienciaEntradaGrafico.h"

class QSpinBox;

class TfrmRelatorioEficienciaEntradaMensal : public TfrmRelatorioEficienciaEntradaGrafico {
    Q_OBJECT
public:
    ~TfrmRelatorioEficienciaEntradaMensal() override;

    QSpinBox* EdtAno;

protected:
    friend class TfrmPadrao;
    explicit TfrmRelatorioEficienciaEntradaMensal(TSessao& sessao, QWidget* parent = nullptr);

    void FormCreate() override;
    bool FormClose() override;

    QString TextoAno() const override;
    QWidget* EditAno() const override;
    DataPacket DadosGrafico(int pAno) override;
    QString Rotulo() const override;
    QList<std::pair<TClientDataSet*, QString>> Series() const override;
    void GerarGraficos() override;
};

extern TfrmRelatorioEficienciaEntradaMensal* frmRelatorioEficienciaEntradaMensal;
