#pragma once
// The user identifies himself by code and password before the main window can be used.
// On OK the main window takes the user the dialog loaded.
#include "shell/TfrmPadrao.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TfrmLogin : public TfrmPadrao {
    Q_OBJECT
public:
    explicit TfrmLogin(TSessao& sessao, QWidget* parent = nullptr);

    // The user loaded from the code field; the main window takes it after OK.
    std::shared_ptr<const TUsuarioSessao> tmpUsuario;
    int vgCodigoModulo = 0;
    // The user logged in with the default password of new users.
    bool vgSenhaPadrao = false;

    QLineEdit* edtCodigo;
    QPushButton* btnPesquisar;
    QLabel* LblUsuario;
    QLineEdit* edtSenha;
    QToolButton* ImgBtnOk;
    QToolButton* ImgBtnCancelar;
    QLabel* LblApplication;
    QLabel* LblVersao;
    QLabel* LblServidor;

    void btnOKClick();
    void btnCancelarClick();
    void btnPesquisarClick();
    void edtCodigoExit();
    void CentralizarNaTela();

protected:
    void FormCreate() override;
    bool FormKeyPress(QKeyEvent* evento) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void CarregarUsuario();
    void edtSenhaKeyUp();
    // The login with this password (the field's text for a click on OK, the text as it was
    // when Enter was released for the attempt that waits its 500 ms).
    void Entrar(const QString& senha);
    bool FTentativaAgendada = false; // Enter released in the password: the attempt waits its 500 ms
};
