#pragma once
// Another user types his code and password to authorise an operation the current user may
// not perform. The caller checks the function afterwards.
#include "shell/TfrmPadrao.h"

class QLineEdit;
class QPushButton;

class TfrmUsuarioValidar : public TfrmPadrao {
    Q_OBJECT
public:
    explicit TfrmUsuarioValidar(TSessao& sessao, QWidget* parent = nullptr);

    QLineEdit* edtCodigo;
    QLineEdit* edtSenha;
    QPushButton* btnOK;
    QPushButton* btnCancelar;
    // The authorising user after OK; the caller keeps it.
    std::shared_ptr<const TUsuarioSessao> tmpUsuario;

    void btnOKClick();
    void btnCancelarClick();

protected:
    bool FormKeyPress(QKeyEvent* evento) override;

private:
    void CarregarUsuario();
};
