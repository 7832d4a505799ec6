/*
 * Shows a frameless two-panel login dialog and fills in the application, version and server lines
 * when it is created. Leaving the code field loads the user under the wait window. Enter in the
 * password field schedules an attempt, and the OK button tries at once. Entrar validates the
 * password through the session's users service, records whether it was the default password and
 * sets mrOk. On any failure it clears the password and both user pointers, then raises the message
 * again.
 */
#include "shell/TfrmLogin.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/core/TPrograma.h"
#include "foundation/log/TLoggerSingleton.h"
#include "shell/TGuardaComando.h"
#include "shell/TIcones.h"
#include "shell/TfrmUsuarioPesquisar.h"
#include "shell/uCores.h"
#include "shell/uDepuracao.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSysInfo>
#include <QTimer>
#include <QToolButton>

namespace {
// Adds a grey bold caption at a fixed position, as the dialog places every control by absolute
// geometry, not by layouts. adjustSize fits the label to its text, since no layout will size it.
QLabel* Rotulo(const QString& texto, QWidget* pai, int x, int y)
{
    auto* l = new QLabel(texto, pai);
    l->move(x, y);
    l->setStyleSheet(QStringLiteral("color: #5a5f69; font-weight: bold; background: transparent;"));
    l->adjustSize();
    return l;
}
} // namespace

TfrmLogin::TfrmLogin(TSessao& sessao, QWidget* parent) : TfrmPadrao(sessao, parent)
{
    DefinirDialogo();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Vexa WMS"));
    // The fixed size matches the panel geometry below: 4 + 300 + 370 + 4 = 678 wide and 4 + 404 +
    // 4 = 412 high, leaving a 4-pixel border of the dialog's colour around the panels.
    setFixedSize(678, 412);
    setObjectName(QStringLiteral("frmLogin"));
    // the dialog keeps its own colours whatever the style says
    setAttribute(Qt::WA_StyledBackground, true);
    // The type selector matches the dialog and not its children. The styled-background attribute
    // set above is what makes a QWidget subclass paint a style-sheet background at all.
    setStyleSheet(QStringLiteral("TfrmLogin { background: %1; }").arg(CorVexa().name()));

    auto* Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(4, 4, 300, 404);
    Panel1->setAttribute(Qt::WA_StyledBackground, true);
    // The "#Panel1" selector relies on the objectName set above; renaming the object would drop
    // this colour.
    Panel1->setStyleSheet(QStringLiteral("#Panel1 { background: %1; }").arg(CorVexa().name()));
    auto* Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(90, 70, 120, 120);
    Image1->setPixmap(TIcones::Marca(120));
    auto* Label1 = new QLabel(QStringLiteral("Vexa"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(0, 200, 300, 60);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet(QStringLiteral("color: white; font-family: Nunito; font-weight: bold; font-size: 40px; background: transparent;"));
    auto* lema = new QLabel(QStringLiteral("Indicadores do armazém"), Panel1);
    lema->setGeometry(0, 258, 300, 24);
    lema->setAlignment(Qt::AlignCenter);
    lema->setStyleSheet(QStringLiteral("color: #d9c8e6; font-size: 13px; background: transparent;"));

    auto* Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(304, 4, 370, 404);
    Panel2->setAttribute(Qt::WA_StyledBackground, true);
    // Style sheets cascade, so this panel's sheet also styles every line edit and tool button
    // placed inside it.
    Panel2->setStyleSheet(QStringLiteral(
        "#Panel2 { background: white; }"
        "QLineEdit { border: 1px solid #b8b3c2; border-radius: 3px; padding: 4px 6px; font-size: 14px; background: white; }"
        "QLineEdit:focus { border: 1px solid #6b3f8c; }"
        "QToolButton { border: none; background: transparent; }"));

    auto* titulo = new QLabel(QStringLiteral("Acesso ao sistema"), Panel2);
    titulo->setGeometry(30, 22, 320, 30);
    titulo->setStyleSheet(QStringLiteral("color: %1; font-size: 20px; font-weight: bold; background: transparent;").arg(CorVexa().name()));

    Rotulo(QStringLiteral("Código"), Panel2, 30, 68);
    edtCodigo = new QLineEdit(Panel2);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setGeometry(30, 86, 230, 30);
    btnPesquisar = new QPushButton(QStringLiteral("..."), Panel2);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnPesquisar->setGeometry(266, 86, 34, 30);
    btnPesquisar->setFlat(true);
    btnPesquisar->setAutoDefault(false);
    // A click on a button that takes no focus leaves the focus in the code field, so the click
    // itself causes no focus-out on that field.
    btnPesquisar->setFocusPolicy(Qt::NoFocus);
    btnPesquisar->setToolTip(QStringLiteral("Pesquisar usuário"));
    btnPesquisar->setStyleSheet(QStringLiteral("QPushButton { padding: 0; border: 1px solid #b8b3c2; border-radius: 3px; background: #f3f0f6; font-weight: bold; }"
                                               "QPushButton:hover { background: #e6dff0; border-color: #6b3f8c; }"));
    LblUsuario = new QLabel(Panel2);
    LblUsuario->setObjectName(QStringLiteral("LblUsuario"));
    LblUsuario->setGeometry(30, 120, 320, 22);
    LblUsuario->setStyleSheet(QStringLiteral("color: %1; font-size: 13px; font-weight: bold; background: transparent;")
                                  .arg(CorBGR(0x00564442).name()));

    Rotulo(QStringLiteral("Senha"), Panel2, 30, 148);
    edtSenha = new QLineEdit(Panel2);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setGeometry(30, 166, 270, 30);
    edtSenha->setEchoMode(QLineEdit::Password);

    ImgBtnOk = new QToolButton(Panel2);
    ImgBtnOk->setObjectName(QStringLiteral("ImgBtnOk"));
    ImgBtnOk->setGeometry(30, 214, 52, 52);
    ImgBtnOk->setIconSize(QSize(46, 46));
    ImgBtnOk->setIcon(TIcones::Botao(TIcones::Acessar, 46));
    ImgBtnOk->setAutoRaise(true);
    ImgBtnOk->setToolTip(QStringLiteral("Acessar"));
    // With no focus taken, clicking OK does not pass through the code field's focus-out. Entrar
    // loads the user itself when none is loaded.
    ImgBtnOk->setFocusPolicy(Qt::NoFocus);
    ImgBtnCancelar = new QToolButton(Panel2);
    ImgBtnCancelar->setObjectName(QStringLiteral("ImgBtnCancelar"));
    ImgBtnCancelar->setGeometry(92, 214, 52, 52);
    ImgBtnCancelar->setIconSize(QSize(46, 46));
    ImgBtnCancelar->setIcon(TIcones::Botao(TIcones::Sair, 46));
    ImgBtnCancelar->setAutoRaise(true);
    ImgBtnCancelar->setToolTip(QStringLiteral("Sair"));
    ImgBtnCancelar->setFocusPolicy(Qt::NoFocus);

    auto* linha = new QFrame(Panel2);
    linha->setGeometry(30, 286, 310, 1);
    linha->setStyleSheet(QStringLiteral("background: #e3dfe8;"));
    const QString info = QStringLiteral("color: #6d6875; font-size: 11px; background: transparent;");
    LblApplication = new QLabel(QStringLiteral("Aplicação:"), Panel2);
    LblApplication->setGeometry(30, 296, 320, 18);
    LblApplication->setStyleSheet(info);
    LblVersao = new QLabel(QStringLiteral("Versão:"), Panel2);
    LblVersao->setGeometry(30, 314, 320, 18);
    LblVersao->setStyleSheet(info);
    LblServidor = new QLabel(QStringLiteral("Banco:"), Panel2);
    LblServidor->setGeometry(30, 332, 320, 60);
    LblServidor->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LblServidor->setStyleSheet(info);

    // The code and password fields are the only controls that take focus, so Tab moves only
    // between them.
    setTabOrder(edtCodigo, edtSenha);
    // the fields' keys and focus changes reach eventFilter through the window's application-wide
    // key preview; a filter of their own would hand every event over twice (two attempts per Enter)
    connect(ImgBtnOk, &QToolButton::clicked, this, [this] { TGuardaComando::Executar([this] { btnOKClick(); }); });
    connect(ImgBtnCancelar, &QToolButton::clicked, this, [this] { btnCancelarClick(); });
    connect(btnPesquisar, &QPushButton::clicked, this, [this] { TGuardaComando::Executar([this] { btnPesquisarClick(); }); });
}

void TfrmLogin::FormCreate()
{
    TfrmPadrao::FormCreate();
    // The fields are prefilled only with a debugger attached. An unset variable gives empty text,
    // so the field just stays empty.
    if (DepuradorAnexado()) {
        // a debug session may bring its login in the environment; nothing is built in
        edtCodigo->setText(qEnvironmentVariable("VEXA_DEPURACAO_USUARIO"));
        edtSenha->setText(qEnvironmentVariable("VEXA_DEPURACAO_SENHA"));
    }
    LblUsuario->clear();
    LblApplication->setText(QStringLiteral("Aplicação: ") + TPrograma::NomeAplicacao());
    // QSysInfo::WordSize is the pointer width in bits, for example 64 on a 64-bit build, giving
    // "Linux 64" before "bits".
    LblVersao->setText(QStringLiteral("Versão: ") + Sessao().Versao() + QStringLiteral(" ") +
                       QStringLiteral("Linux %1 ").arg(QSysInfo::WordSize) + QStringLiteral(" bits"));
    // Usuarios() raises when the session has no users service, so FormCreate fails at this point.
    LblServidor->setText(Sessao().Usuarios().ServerBD());
}

void TfrmLogin::CentralizarNaTela()
{
    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        const QRect area = tela->availableGeometry();
        // Centres the dialog on the primary screen's available area. For example, an area of
        // 1920x1040 at (0, 0) and this 678x412 dialog give ((1920-678)/2, (1040-412)/2) = (621,
        // 314).
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
}

void TfrmLogin::showEvent(QShowEvent* evento)
{
    TfrmPadrao::showEvent(evento);
    // The dialog is centred and the code field focused on every show, after the base showEvent has
    // run.
    CentralizarNaTela();
    edtCodigo->setFocus();
}

bool TfrmLogin::FormKeyPress(QKeyEvent*)
{
    return false; // Enter and Esc are handled by the fields here
}

bool TfrmLogin::eventFilter(QObject* alvo, QEvent* evento)
{
    if (alvo == edtCodigo) {
        // Any key released in the code field clears the shown name, since the code may no longer
        // match it. Enter moves on to the password only when a code is there.
        if (evento->type() == QEvent::KeyRelease) {
            LblUsuario->clear();
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && !edtCodigo->text().isEmpty())
                edtSenha->setFocus();
        } else if (evento->type() == QEvent::FocusOut) {
            // Leaving the field runs edtCodigoExit through TGuardaComando::Executar, as the button
            // commands do.
            TGuardaComando::Executar([this] { edtCodigoExit(); });
        }
    } else if (alvo == edtSenha && evento->type() == QEvent::KeyRelease) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // Enter is taken on key release, so the key press has already reached the field by then.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
            edtSenhaKeyUp();
    }
    // Nothing is consumed here; every event also goes on to the base filter.
    return TfrmPadrao::eventFilter(alvo, evento);
}

void TfrmLogin::edtSenhaKeyUp()
{
    // Nothing is scheduled with an empty field. While an attempt is scheduled, a second Enter is
    // ignored.
    if (edtCodigo->text().isEmpty() || edtSenha->text().isEmpty() || FTentativaAgendada)
        return; // an attempt already waiting takes no other
    FTentativaAgendada = true;
    // The OK button switches to the plain coloured drawing while the attempt waits (Botao's icon
    // is grey at rest). Entrar's failure path restores the normal button icon.
    ImgBtnOk->setIcon(QIcon(TIcones::Desenho(TIcones::Acessar, 46)));
    // the password as typed up to this Enter: what arrives in the field during the 500 ms (a
    // second typing, keys held while the user's lookup waited) is not part of this attempt
    QTimer::singleShot(500, this, [this, senha = edtSenha->text()] {
        // The flag is cleared before the attempt runs, so a failed attempt does not block the next
        // Enter. The timer's context object is this dialog, so the callback does not run once the
        // dialog is gone.
        FTentativaAgendada = false;
        TGuardaComando::Executar([this, senha] { Entrar(senha); });
    });
}

void TfrmLogin::edtCodigoExit()
{
    if (!edtCodigo->text().isEmpty())
        CarregarUsuario();
}

void TfrmLogin::CarregarUsuario()
{
    bool ok = false;
    // Surrounding spaces are trimmed before parsing. For example, " 12 " gives 12, while "12a" or
    // an empty field fail the parse.
    const int codigo = edtCodigo->text().trimmed().toInt(&ok);
    if (!ok) {
        // The field is cleared and refocused before the message is raised.
        edtCodigo->clear();
        edtCodigo->setFocus();
        LogErrorRaise(QStringLiteral("Código inválido!"));
    }
    // a person's statement: under the wait window, as any other (and so it can be cancelled)
    ExecutarComAguarde([this, codigo] { tmpUsuario = Sessao().Usuarios().PegarUsuario(codigo); });
    // vgUsuario and tmpUsuario end up sharing the same loaded user object.
    vgUsuario = tmpUsuario;
    LblUsuario->setText(tmpUsuario->Nome());
}

void TfrmLogin::btnOKClick() { Entrar(edtSenha->text()); }

void TfrmLogin::Entrar(const QString& senha)
{
    // An OK click or a timed attempt with no loaded user (the code typed but the field never left)
    // loads the user first. A failure there is raised outside the try below, so the password is
    // not cleared.
    if (!tmpUsuario)
        CarregarUsuario();
    try {
        TServicoUsuarios& usuarios = Sessao().Usuarios();
        ExecutarComAguarde([&] {
            usuarios.ValidarAcesso(*tmpUsuario, vgCodigoModulo, senha);
            // This is set only after ValidarAcesso returned, by comparing the typed text with the
            // service's default password.
            vgSenhaPadrao = senha == usuarios.SenhaPadrao();
        });
        ::LogInfo(QStringLiteral("***************************************"));
        ::LogInfo(tmpUsuario->Nome() + QStringLiteral(" iniciou a aplicação."));
    } catch (const std::exception& e) {
        // On failure the password, the OK icon and both user pointers are reset, so the next
        // attempt loads the user again from the code field.
        edtSenha->clear();
        ImgBtnOk->setIcon(TIcones::Botao(TIcones::Acessar, 46));
        tmpUsuario.reset();
        vgUsuario.reset();
        const auto* erro = dynamic_cast<const EVexaErro*>(&e);
        // An EVexaErro keeps its own message; any other exception gives its what() text.
        LogErrorRaise(erro ? erro->Mensagem() : QString::fromStdString(e.what()));
    }
    // This line is reached only when no exception left the try.
    DefinirModalResult(mrOk);
}

void TfrmLogin::btnCancelarClick() { DefinirModalResult(mrCancel); }

void TfrmLogin::btnPesquisarClick()
{
    // The unique_ptr owns the search dialog, so it is freed when the method ends, even if it
    // raises.
    auto pesquisa = std::make_unique<TfrmUsuarioPesquisar>(Sessao().Usuarios(), this);
    // Only an accepted search writes the chosen code into the field; the user is not loaded here.
    if (pesquisa->ExibirModal() == QDialog::Accepted)
        edtCodigo->setText(pesquisa->ValorAtual(QStringLiteral("cdUsuario")).toString());
}
