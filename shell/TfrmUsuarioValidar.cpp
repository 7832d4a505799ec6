/*
 * Builds the authorisation dialog, with code and password side by side, and checks what is typed.
 * OK runs btnOKClick inside TGuardaComando. That handler parses the code, loads the user from the
 * session's service, then checks the password and whether the user is inactive. tmpUsuario is
 * reset before each attempt, again on a wrong password or an inactive user, and on Cancel.
 */
#include "shell/TfrmUsuarioValidar.h"

#include "shell/TGuardaComando.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmUsuarioValidar::TfrmUsuarioValidar(TSessao& sessao, QWidget* parent) : TfrmPadrao(sessao, parent)
{
    DefinirDialogo();
    setWindowTitle(QStringLiteral("Validar Usuário"));
    setFixedSize(250, 140);
    auto* grade = new QGridLayout(this);
    grade->setContentsMargins(10, 8, 10, 8);
    grade->setVerticalSpacing(2);
    edtCodigo = new QLineEdit(this);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtSenha = new QLineEdit(this);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    grade->addWidget(new QLabel(QStringLiteral("Código"), this), 0, 0);
    grade->addWidget(new QLabel(QStringLiteral("Senha"), this), 0, 1);
    grade->addWidget(edtCodigo, 1, 0);
    grade->addWidget(edtSenha, 1, 1);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnOK->setAutoDefault(false);
    btnCancelar->setAutoDefault(false);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOK);
    botoes->addWidget(btnCancelar);
    // Row 2 takes the spare height, keeping the fields at the top and the buttons at the bottom of
    // the fixed 250 by 140 window.
    grade->setRowStretch(2, 1);
    grade->addLayout(botoes, 3, 0, 1, 2);
    connect(btnOK, &QPushButton::clicked, this, [this] { TGuardaComando::Executar([this] { btnOKClick(); }); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
}

void TfrmUsuarioValidar::CarregarUsuario()
{
    bool ok = false;
    // The text is trimmed before parsing, so " 12 " reads as 12. "12a" or an empty field fails,
    // and the field is cleared for retyping.
    const int codigo = edtCodigo->text().trimmed().toInt(&ok);
    if (!ok) {
        edtCodigo->clear();
        edtCodigo->setFocus();
        LogErrorRaise(QStringLiteral("Código inválido!"));
    }
    tmpUsuario = Sessao().Usuarios().PegarUsuario(codigo);
}

void TfrmUsuarioValidar::btnOKClick()
{
    // Cleared first so that a user from an earlier attempt cannot remain after a failed one.
    tmpUsuario.reset();
    CarregarUsuario();
    // The password is checked before the inactive flag, using the code of the user just loaded.
    if (!Sessao().Usuarios().SenhaConfere(tmpUsuario->Codigo(), edtSenha->text())) {
        tmpUsuario.reset();
        edtSenha->clear();
        edtSenha->setFocus();
        LogErrorRaise(QStringLiteral("Senha inválida!"));
    }
    if (tmpUsuario->Inativo()) {
        tmpUsuario.reset();
        LogErrorRaise(QStringLiteral("Usuário Inativo!\rVocê está com o seu acesso inativado!"));
    }
    DefinirModalResult(mrOk);
}

void TfrmUsuarioValidar::btnCancelarClick()
{
    tmpUsuario.reset();
    DefinirModalResult(mrCancel);
}

bool TfrmUsuarioValidar::FormKeyPress(QKeyEvent* evento)
{
    // in the password field Enter presses OK (the default button there)
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && edtSenha->hasFocus()) {
        // click() emits clicked, so Enter takes the same TGuardaComando path as a mouse click.
        btnOK->click();
        return true;
    }
    // Other keys, and Enter in the code field, keep the base handling.
    return TfrmPadrao::FormKeyPress(evento);
}
