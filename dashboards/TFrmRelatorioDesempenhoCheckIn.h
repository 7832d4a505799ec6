#pragma once
// Check-in performance ("Desempenho do CheckIn"): the units each operator checked in a period,
// one column per storage sector that had check-ins then (ascending sector code) and the
// operator's total. A blank date is no bound. F5 searches, F12 exports the grid; changing a
// date empties the grid until the next search.
#include "shell/TfrmPadrao.h"

class QLabel;
class QLineEdit;
class QTableView;
class TClientDataSet;
class TClientDataSetModel;

class TFrmRelatorioDesempenhoCheckIn : public TfrmPadrao {
    Q_OBJECT
public:
    ~TFrmRelatorioDesempenhoCheckIn() override;

    void Pesquisar() override;
    void Imprimir() override;
    void Exportar() override;

    QLineEdit* EdtDataInicial;
    QLineEdit* EdtDataFinal;
    QTableView* DbgDesempenhoCheckIN;
    QLabel* lblTotalRegistros;
    QLabel* LblRegistro;
    TClientDataSet* CdsDesempenhoCheckIn;
    TClientDataSetModel* DsDesempenhoCheckIn;

protected:
    friend class TfrmPadrao;
    explicit TFrmRelatorioDesempenhoCheckIn(TSessao& sessao, QWidget* parent = nullptr);

    void FormCreate() override;
    bool FormClose() override;

private:
    void EdtDataFinalChange();
    // A blank edit ("  /  /    ") is no date; otherwise the typed date at midnight.
    static QDateTime DataDoEdit(const QLineEdit* edit, const QString& rotulo);
    void AoAbrir();
    void AoFechar();
};

extern TFrmRelatorioDesempenhoCheckIn* FrmRelatorioDesempenhoCheckIn;
