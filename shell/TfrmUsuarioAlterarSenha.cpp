/*
 * Builds the change-password dialog and performs the change. OK runs btnOkClick inside
 * TGuardaComando. That handler checks the current password, the new one and its confirmation
 * against the session's TServicoUsuarios and hands any failure message to LogErrorRaise. Otherwise
 * it stores the new password, marks the session and sets mrOk. FormClose adds a gate for a session
 * still on the default password: the user either goes back to the dialog or ends the program.
 */
#include "shell/TfrmUsuarioAlterarSenha.h"

#include "foundation/core/TCaixaMensagem.h"
#include "shell/TExecucaoModal.h"
#include "shell/TGuardaComando.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmUsuarioAlterarSenha::TfrmUsuarioAlterarSenha(TSessao& sessao, QWidget* parent) : TfrmPadrao(sessao, parent)
{
    DefinirDialogo();
    setWindowTitle(QStringLiteral("Alterar Senha"));
    setFixedSize(260, 180);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(10, 10, 10, 8);
    auto* campos = new QFormLayout;
    campos->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto criar = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        // The lambda gives all three fields password echo in one place.
        e->setEchoMode(QLineEdit::Password);
        return e;
    };
    edtSenhaAtual = criar("edtSenhaAtual");
    edtNovaSenha = criar("edtNovaSenha");
    edtConfirmarNovaSenha = criar("edtConfirmarNovaSenha");
    campos->addRow(QStringLiteral("Senha atual"), edtSenhaAtual);
    campos->addRow(QStringLiteral("Nova senha"), edtNovaSenha);
    campos->addRow(QStringLiteral("Confirmar nova senha"), edtConfirmarNovaSenha);
    raiz->addLayout(campos);
    raiz->addStretch();
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    // With auto-default off, neither button becomes the default when it takes focus.
    btnOk->setAutoDefault(false);
    btnCancelar->setAutoDefault(false);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    raiz->addLayout(botoes);
    // Only OK goes through TGuardaComando; Cancel just sets the result.
    connect(btnOk, &QPushButton::clicked, this, [this] { TGuardaComando::Executar([this] { btnOkClick(); }); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
}

void TfrmUsuarioAlterarSenha::btnOkClick()
{
    TServicoUsuarios& usuarios = Sessao().Usuarios();
    // Without a logged-in user, every check runs against code 0.
    const int codigo = vgUsuario ? vgUsuario->Codigo() : 0;
    const QString nova = edtNovaSenha->text();
    // every check runs; the message of the last one that fails is the one reported
    QString mensagem;
    // Example: a wrong current password plus a mismatched confirmation reports only "Confirmação
    // da nova senha não confere!", because that check comes last.
    if (!usuarios.SenhaConfere(codigo, edtSenhaAtual->text()))
        mensagem = QStringLiteral("Senha atual inválida!");
    // An empty new password skips this comparison; the trimmed check below reports it instead.
    if (!nova.isEmpty() && usuarios.SenhaConfere(codigo, nova))
        mensagem = QStringLiteral("A Nova Senha não pode ser igual a Senha Atual!");
    if (nova.trimmed().isEmpty())
        mensagem = QStringLiteral("Preencha o campo Nova Senha!");
    const QString padrao = usuarios.SenhaPadrao();
    // The comparison is exact and untrimmed, so the default with an added space passes this check.
    if (nova == padrao)
        mensagem = QStringLiteral("A Nova Senha não pode ser igual a senha padrão '%1'").arg(padrao);
    if (nova != edtConfirmarNovaSenha->text())
        mensagem = QStringLiteral("Confirmação da nova senha não confere!");
    if (!mensagem.isEmpty())
        LogErrorRaise(mensagem);
    usuarios.AlterarSenha(codigo, nova);
    Sessao().DefinirSenhaAlterada();
    TCaixaMensagem::Informacao(QStringLiteral("Sucesso"), QStringLiteral("Senha alterada com sucesso!"));
    DefinirModalResult(mrOk);
}

void TfrmUsuarioAlterarSenha::btnCancelarClick() { DefinirModalResult(mrCancel); }

bool TfrmUsuarioAlterarSenha::FormClose()
{
    // The base class may veto the close first. Only after it agrees is the default-password gate
    // checked.
    if (!TfrmPadrao::FormClose())
        return false;
    // A session not on the default password closes freely, whether the user changed it or
    // cancelled.
    if (!Sessao().UsandoSenhaPadrao())
        return true;
    const auto resposta = TCaixaMensagem::Mostrar(
        QMessageBox::Critical, QStringLiteral("Senha Inválida"),
        QStringLiteral("Senha Atual inválida!\r\nPara acessar o programa é necessário alterar a senha padrão.\r\n\r\n"
                       "Para alterar a senha padrão, clique em SIM\r\nPara sair do programa, clique em NÃO"),
        QMessageBox::Yes | QMessageBox::No);
    // Yes refuses the close, so the user stays in the dialog for another attempt.
    if (resposta == QMessageBox::Yes)
        return false;
    // No ends the program, and the dialog is still allowed to close.
    TExecucaoModal::EncerrarPrograma();
    return true;
}
