#pragma once
// Route lookup: routes whose name contains the typed text, of any status. The caller reads
// "cdRota" of the chosen row.
#include "shell/TfrmPadraoPesquisar.h"

class TfrmRotaPesquisar : public TfrmPadraoPesquisar {
    Q_OBJECT
public:
    explicit TfrmRotaPesquisar(QWidget* parent = nullptr);

protected:
    void PesquisarRegistros() override;
};
