#pragma once
// User lookup: users whose name contains the typed text.
#include "shell/TfrmPadraoPesquisar.h"

class TServicoUsuarios;

class TfrmUsuarioPesquisar : public TfrmPadraoPesquisar {
    Q_OBJECT
public:
    explicit TfrmUsuarioPesquisar(TServicoUsuarios& usuarios, QWidget* parent = nullptr);

protected:
    void PesquisarRegistros() override;

private:
    TServicoUsuarios& FUsuarios;
};
