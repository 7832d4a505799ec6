#pragma once
// The returnable picking boxes per type and status, with their withdrawal reason and the
// order, volume, route and client they travel with; filtered by status, route, client and an
// optional period.
#include "reports/TfrmPadraoRelatorioCubo.h"

class TCampoCodigo;

class TfrmRelatorioCaixaStatus : public TfrmPadraoRelatorioCubo {
    Q_OBJECT
public:
    explicit TfrmRelatorioCaixaStatus(TSessao& sessao, QWidget* parent = nullptr);

    QComboBox* cbbStatus;
    DataPacket cdsStatus;
    TCampoCodigo* CampoRota;
    TCampoCodigo* CampoCliente;
    QLineEdit* CbCdRota; // the fields' edits and name labels
    QLabel* LblRota;
    QLineEdit* CbCdCliente;
    QLabel* LblCliente;

    // The lookup button of either edit: the route or client lookup; on OK the chosen code and
    // its name.
    void CbCdRotaButtonClick(TCampoCodigo* campo);
    // Leaving either edit: the name of the code typed (nothing for an empty edit).
    void CbCdRotaExit(TCampoCodigo* campo);
    // The status of the search: the code of the listed status named by the list's text, 0
    // ("Todos") when none is.
    int StatusSelecionado() const;
    // Moves the period's edits and labels to the right end of the filters (the menu variant).
    void PeriodoADireita();

protected:
    void FormCreate() override;
    void PesquisarRegistros() override;
    QList<TCampoDef> CamposRelatorio() const override;
    void CarregarStatus();
    // The period bound of an edit: its text, or "" when it is blank.
    static QString Limite(const QLineEdit* edit);
};
