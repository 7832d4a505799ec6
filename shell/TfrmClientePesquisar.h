#pragma once
// Client lookup: clients whose name contains the typed text; what is typed shows and is
// searched in capitals. The caller reads "cdCliente" of the chosen row.
#include "shell/TfrmPadraoPesquisar.h"

class TfrmClientePesquisar : public TfrmPadraoPesquisar {
    Q_OBJECT
public:
    explicit TfrmClientePesquisar(QWidget* parent = nullptr);

protected:
    void PesquisarRegistros() override;
};
