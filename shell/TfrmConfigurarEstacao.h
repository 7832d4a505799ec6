#pragma once
// The station's label printer: model and port, kept in "VexaWMS.ini". Saving changes the
// printer the whole program uses at once.
#include "shell/TfrmPadrao.h"

class QButtonGroup;
class QGroupBox;
class QLineEdit;

class TfrmConfigurarEstacao : public TfrmPadrao {
    Q_OBJECT
public:
    explicit TfrmConfigurarEstacao(TSessao& sessao, QWidget* parent = nullptr);

    QGroupBox* rdgImpressora;
    QButtonGroup* rdgImpressoraItens; // item index = model number
    QLineEdit* edtPorta;

    int ItemSelecionado() const;
    void SelecionarItem(int indice);

    void Cancelar() override;

protected:
    void FormCreate() override;
    void Desabilitar() override;
    void Limpar() override;
    void Gravar() override;

private:
    void CarregarConfiguracao();
};
