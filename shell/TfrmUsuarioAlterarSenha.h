#pragma once
// The current user changes his password. A user still on the default password cannot leave
// this dialog without changing it, other than by ending the program.
#include "shell/TfrmPadrao.h"

class QLineEdit;
class QPushButton;

class TfrmUsuarioAlterarSenha : public TfrmPadrao {
    Q_OBJECT
public:
    explicit TfrmUsuarioAlterarSenha(TSessao& sessao, QWidget* parent = nullptr);

    QLineEdit* edtSenhaAtual;
    QLineEdit* edtNovaSenha;
    QLineEdit* edtConfirmarNovaSenha;
    QPushButton* btnOk;
    QPushButton* btnCancelar;

    void btnOkClick();
    void btnCancelarClick();

protected:
    bool FormClose() override;
};
