#pragma once
// Receiving efficiency of the days of one month: efficiency against the goal and the
// acceptable level, invoices and units received and checked per day.
#include "reports/TfrmRelatorioEficienciaEntradaGrafico.h"

class QComboBox;
class QLineEdit;

class TfrmRelatorioEficienciaEntradaDiario : public TfrmRelatorioEficienciaEntradaGrafico {
    Q_OBJECT
public:
    ~TfrmRelatorioEficienciaEntradaDiario() override;

    QLineEdit* edtAno;
    QComboBox* cbbMes;
    TClientDataSet* CdsNotas;
    TClientDataSet* CdsNotasConf;

protected:
    friend class TfrmPadrao;
    explicit TfrmRelatorioEficienciaEntradaDiario(TSessao& sessao, QWidget* parent = nullptr);

    void FormCreate() override;
    bool FormClose() override;

    QString TextoAno() const override;
    QWidget* EditAno() const override;
    DataPacket DadosGrafico(int pAno) override;
    QString Rotulo() const override;
    QList<std::pair<TClientDataSet*, QString>> Series() const override;
    void GerarGraficos() override;
};

extern TfrmRelatorioEficienciaEntradaDiario* frmRelatorioEficienciaEntradaDiario;
