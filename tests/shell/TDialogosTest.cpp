/*
 * Tests the shell's dialogs: login, user search, password change, the wait window, version notes,
 * the about box and Qt's translated buttons. They run against the users and session that
 * TShellTeste provides. Each login or password case builds a fresh window with TfrmPadrao::Criar,
 * fills its fields and calls the button handler directly. Mensagem turns a thrown EVexaErro into
 * its text, so a refusal can be compared as a string. Results are read from ModalResult, the
 * recorded message boxes in Caixas, and the shared log read through LerLog.
 */
#include "TShellTeste.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/startup/TAplicacao.h"
#include "foundation/text/TRelogio.h"
#include "shell/TFrmNotasVersao.h"
#include "shell/TfrmAguarde.h"
#include "shell/TfrmLogin.h"
#include "shell/TfrmSobre.h"
#include "shell/TfrmUsuarioAlterarSenha.h"
#include "shell/TfrmUsuarioPesquisar.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

namespace {
// Runs f and returns the message of any EVexaErro it throws, or an empty string when it returns
// normally. Any other exception passes through to the test.
QString Mensagem(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EVexaErro& e) {
        return e.Mensagem();
    }
    return QString();
}

class TDialogosTest : public TShellTeste {};
} // namespace

TEST_F(TDialogosTest, LoginResultados)
{
    // Each case is a code and password typed into the login, the expected error text, and whether
    // a successful login is flagged as using the default password.
    const struct {
        const char* codigo;
        const char* senha;
        const char* mensagem; // empty: logged in
        bool senhaPadrao;
    } casos[] = {
        {"1", "s3nha!", "", false},
        {"1", "S3NHA!", "[TfrmLogin] Senha inválida!", false},
        {"2", "marta", "[TfrmLogin] Usuário inativo!\rO usuário informado está com o seu acesso inativado!", false},
        {"2", "errada", "[TfrmLogin] Senha inválida!", false},
        {"3", "jonas", "[TfrmLogin] Acesso não permitido!\rO usuário informado não tem permissão para acessar este Módulo.", false},
        {"4", "123", "", true},
        {"1a", "s3nha!", "[TfrmLogin] Código inválido!", false},
        {"77", "x", "Usuário não encontrado!", false},
    };
    for (const auto& c : casos) {
        // A new window per case keeps a refused attempt from leaving cleared fields or a loaded
        // user behind for the next case.
        std::unique_ptr<TfrmLogin> login(TfrmPadrao::Criar<TfrmLogin>(*Sessao));
        // Module 2 is the one the attempts are checked against, so user 3's refusal is about this
        // module.
        login->vgCodigoModulo = 2;
        login->edtCodigo->setText(QString::fromLatin1(c.codigo));
        login->edtSenha->setText(QString::fromLatin1(c.senha));
        // btnOKClick is called directly instead of clicking. A refusal therefore reaches the test
        // as an exception, not only as a message box.
        const QString msg = Mensagem([&] { login->btnOKClick(); });
        EXPECT_EQ(msg, QString::fromUtf8(c.mensagem)) << c.codigo << " " << c.senha;
        // On success the dialog closes with mrOk, keeps the loaded user and shows that user's
        // name.
        if (msg.isEmpty()) {
            EXPECT_EQ(login->ModalResult(), mrOk);
            ASSERT_TRUE(login->tmpUsuario);
            EXPECT_EQ(login->vgSenhaPadrao, c.senhaPadrao);
            EXPECT_EQ(login->LblUsuario->text(), login->tmpUsuario->Nome());
        } else {
            // On refusal the dialog stays open and no user is kept.
            EXPECT_EQ(login->ModalResult(), mrNone);
            EXPECT_FALSE(login->tmpUsuario);
            // An unreadable code such as "1a" clears the code field. Any other refusal except an
            // unknown user clears the password field instead.
            if (QString::fromLatin1(c.codigo) == QLatin1String("1a")) {
                EXPECT_TRUE(login->edtCodigo->text().isEmpty());
            } else if (!msg.startsWith(QStringLiteral("Usuário não"))) {
                EXPECT_TRUE(login->edtSenha->text().isEmpty()) << c.codigo;
            }
        }
    }
    // The log accumulates across every case above, so it is searched for lines, not compared
    // whole.
    const QString log = LerLog();
    EXPECT_TRUE(log.contains(QStringLiteral("[INFO] ***************************************\r\n")));
    EXPECT_TRUE(log.contains(QStringLiteral("[INFO] Carlos Supervisor iniciou a aplicação.")));
    EXPECT_TRUE(log.contains(QStringLiteral("[ERROR] [TfrmLogin] Senha inválida!")));
    // The correct password typed in the first case must never be written to the log.
    EXPECT_FALSE(log.contains(QStringLiteral("s3nha")));
}

TEST_F(TDialogosTest, LoginRecarregaOUsuarioDepoisDeUmaRecusa)
{
    // The user is loaded when the code field is left, before OK is pressed.
    std::unique_ptr<TfrmLogin> login(TfrmPadrao::Criar<TfrmLogin>(*Sessao));
    login->vgCodigoModulo = 2;
    login->edtCodigo->setText(QStringLiteral("1"));
    login->edtCodigoExit();
    EXPECT_EQ(login->LblUsuario->text(), QStringLiteral("Carlos Supervisor"));
    login->edtSenha->setText(QStringLiteral("errada"));
    // Any non-empty message is enough here; only the reload after the refusal matters.
    EXPECT_FALSE(Mensagem([&] { login->btnOKClick(); }).isEmpty());
    // the user changed in between: the next OK reads him again
    Usuarios->Usuarios[1].Nome = QStringLiteral("Carlos Renomeado");
    // The successful attempt must show the renamed user, not the one loaded on leaving the field.
    login->edtSenha->setText(QStringLiteral("s3nha!"));
    login->btnOKClick();
    EXPECT_EQ(login->tmpUsuario->Nome(), QStringLiteral("Carlos Renomeado"));
}

TEST_F(TDialogosTest, UmEnterNaSenhaEUmaTentativa)
{
    // Enter pressed and released in the password field, as a user types it: one attempt each
    // time, whether it is refused or accepted, and a second Enter while the first waits its
    // half second adds nothing
    const struct {
        const char* senha;
        int enters;
        const char* linhaLog; // the line each attempt writes
        int caixas;           // refusal boxes
    } casos[] = {
        {"errada", 1, "[ERROR] [TfrmLogin] Senha inválida!", 1},
        {"s3nha!", 1, "[INFO] Carlos Supervisor iniciou a aplicação.", 0},
        {"errada", 2, "[ERROR] [TfrmLogin] Senha inválida!", 1},
    };
    for (const auto& c : casos) {
        Caixas.clear();
        // The log grows across cases, so lines are counted before and after each case and only the
        // difference is checked.
        const qsizetype antes = LerLog().count(QString::fromUtf8(c.linhaLog));
        std::unique_ptr<TfrmLogin> login(TfrmPadrao::Criar<TfrmLogin>(*Sessao));
        login->vgCodigoModulo = 2;
        // The window is shown so that the key events go through Qt's normal input path.
        login->show();
        QTest::keyClicks(login->edtCodigo, QStringLiteral("1"));
        // Return in the code field moves on and loads user 1, as a person would.
        QTest::keyClick(login->edtCodigo, Qt::Key_Return);
        QTest::keyClicks(login->edtSenha, QString::fromLatin1(c.senha));
        for (int i = 0; i < c.enters; ++i)
            QTest::keyClick(login->edtSenha, Qt::Key_Return);
        // Waits well past the half-second delay before the attempt runs, so the attempt has
        // finished before counting.
        QTest::qWait(1200);
        EXPECT_EQ(LerLog().count(QString::fromUtf8(c.linhaLog)) - antes, 1) << c.senha << " " << c.enters;
        EXPECT_EQ(Caixas.size(), c.caixas) << c.senha << " " << c.enters;
        // The accepted password is the only case with no refusal box, and that case alone closes
        // with mrOk.
        EXPECT_EQ(login->ModalResult(), c.caixas == 0 ? mrOk : mrNone);
    }
}

TEST_F(TDialogosTest, LoginPesquisaDeUsuarioPreencheOCodigo)
{
    std::unique_ptr<TfrmLogin> login(TfrmPadrao::Criar<TfrmLogin>(*Sessao));
    // Responder answers the search dialog that btnPesquisarClick opens. It searches for "gerente",
    // takes the selected row and returns the dialog's result as the modal result.
    Responder([](QWidget& w) {
        auto& p = dynamic_cast<TfrmUsuarioPesquisar&>(w);
        p.edtPesquisar->setText(QStringLiteral("gerente"));
        p.ExecutarPesquisa();
        p.SelecionarRegistro();
        return p.result();
    });
    login->btnPesquisarClick();
    // The chosen user's code is copied into the code field.
    EXPECT_EQ(login->edtCodigo->text(), QStringLiteral("5"));
    EXPECT_TRUE(login->LblUsuario->text().isEmpty()) << "o usuário carrega ao sair do campo";
}

TEST_F(TDialogosTest, PesquisaDeUsuario)
{
    // Built directly on the fake users so the number of searches can be read back.
    TfrmUsuarioPesquisar p(*Usuarios);
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Pesquisar Usuário"));
    EXPECT_EQ(p.lblPesquisar->text(), QStringLiteral("Nome"));
    p.edtPesquisar->setText(QStringLiteral("   "));
    // A search text of spaces only does not query: the counter stays at zero and the total label
    // shows no number.
    p.ExecutarPesquisa();
    EXPECT_EQ(Usuarios->Pesquisas, 0);
    EXPECT_EQ(p.lblTotal->text(), QStringLiteral("Total de registros: "));

    p.edtPesquisar->setText(QStringLiteral("ninguém"));
    p.ExecutarPesquisa();
    EXPECT_EQ(Usuarios->Pesquisas, 1);
    EXPECT_EQ(p.lblTotal->text(), QStringLiteral("Total de registros: 0"));
    // Enter on an empty grid must not accept the dialog, and no code is selected.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(p.dbgPesquisar, &enter);
    EXPECT_EQ(p.result(), QDialog::Rejected);
    EXPECT_FALSE(p.ValorAtual(QStringLiteral("cdUsuario")).isValid());

    // "a" matches five users.
    p.edtPesquisar->setText(QStringLiteral("a"));
    p.ExecutarPesquisa();
    EXPECT_EQ(p.lblTotal->text(), QStringLiteral("Total de registros: 5"));
    // a title click sorts by that column; the chosen row follows the grid
    Q_EMIT p.dbgPesquisar->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(p.cdsPesquisar->IndexFieldNames(), QStringLiteral(" nmUsuario "));
    // After the sort, row 3 is selected. Row 0 is checked to show the grid order really changed.
    p.dbgPesquisar->setCurrentIndex(p.dbgPesquisar->model()->index(3, 0));
    EXPECT_EQ(p.dbgPesquisar->model()->index(0, 1).data().toString(), QStringLiteral("Ana Nova"));
    QKeyEvent enter2(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(p.dbgPesquisar, &enter2);
    EXPECT_EQ(p.result(), QDialog::Accepted);
    // The accepted values come from the selected row in the sorted grid (Marta Inativa, code 2),
    // not from the row at that position before sorting.
    EXPECT_EQ(p.ValorAtual(QStringLiteral("nmUsuario")).toString(), QStringLiteral("Marta Inativa"));
    EXPECT_EQ(p.ValorAtual(QStringLiteral("cdUsuario")).toInt(), 2);
    // titles and columns: the hidden codes stay out of the grid
    QStringList titulos;
    // Reads every visible header so that a hidden code column would show up as an extra title.
    for (int c = 0; c < p.dbgPesquisar->model()->columnCount(); ++c)
        titulos << p.dbgPesquisar->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Código"), QStringLiteral("Usuário"), QStringLiteral("Status"), QStringLiteral("Perfil")}));
}

TEST_F(TDialogosTest, AlterarSenhaUltimaMensagemVale)
{
    // Each case holds current, new and confirmation passwords and the expected message without its
    // class prefix. Only the last case succeeds.
    const struct {
        const char* atual;
        const char* nova;
        const char* confirmar;
        const char* mensagem; // empty: changed
    } casos[] = {
        {"errada", "nova1", "outra", "Confirmação da nova senha não confere!"},
        {"errada", "nova1", "nova1", "Senha atual inválida!"},
        {"s3nha!", "s3nha!", "s3nha!", "A Nova Senha não pode ser igual a Senha Atual!"},
        {"s3nha!", "   ", "   ", "Preencha o campo Nova Senha!"},
        {"s3nha!", "   ", "", "Confirmação da nova senha não confere!"},
        {"s3nha!", "123", "123", "A Nova Senha não pode ser igual a senha padrão '123'"},
        {"s3nha!", " Nova ", " Nova ", ""},
    };
    // Logs user 1 in, so the dialog changes that user's password.
    Entrar(1);
    for (const auto& c : casos) {
        std::unique_ptr<TfrmUsuarioAlterarSenha> d(TfrmPadrao::Criar<TfrmUsuarioAlterarSenha>(*Sessao));
        d->edtSenhaAtual->setText(QString::fromLatin1(c.atual));
        d->edtNovaSenha->setText(QString::fromLatin1(c.nova));
        d->edtConfirmarNovaSenha->setText(QString::fromLatin1(c.confirmar));
        const QString msg = Mensagem([&] { d->btnOkClick(); });
        const QString esperado = QString::fromUtf8(c.mensagem);
        // Each error carries the "[TfrmUsuarioAlterarSenha] " prefix; success throws nothing.
        EXPECT_EQ(msg, esperado.isEmpty() ? QString() : QStringLiteral("[TfrmUsuarioAlterarSenha] ") + esperado) << c.nova;
        if (esperado.isEmpty()) {
            EXPECT_EQ(d->ModalResult(), mrOk);
            // Success is reported in a box titled "Sucesso".
            EXPECT_EQ(Caixas.last().Texto, QStringLiteral("Senha alterada com sucesso!"));
            EXPECT_EQ(Caixas.last().Titulo, QStringLiteral("Sucesso"));
        } else {
            EXPECT_EQ(d->ModalResult(), mrNone);
        }
    }
    // stored untrimmed, as typed
    ASSERT_EQ(Usuarios->SenhasAlteradas.size(), 1);
    EXPECT_EQ(Usuarios->SenhasAlteradas[0].second, QStringLiteral(" Nova "));
}

TEST_F(TDialogosTest, CancelarAlterarSenhaSemSenhaPadraoApenasFecha)
{
    // User 1 logs in without the default password, so cancelling has no prompt and asks for no
    // shutdown.
    Entrar(1, false);
    std::unique_ptr<TfrmUsuarioAlterarSenha> d(TfrmPadrao::Criar<TfrmUsuarioAlterarSenha>(*Sessao));
    d->btnCancelarClick();
    EXPECT_EQ(d->ModalResult(), mrCancel);
    EXPECT_TRUE(Caixas.isEmpty());
    EXPECT_EQ(PedidosEncerramento, 0);
}

TEST_F(TDialogosTest, TrocaDaSenhaPadraoLiberaOFechamento)
{
    // User 4 logs in flagged as using the default password.
    Entrar(4, true);
    std::unique_ptr<TfrmUsuarioAlterarSenha> d(TfrmPadrao::Criar<TfrmUsuarioAlterarSenha>(*Sessao));
    d->edtSenhaAtual->setText(QStringLiteral("123"));
    d->edtNovaSenha->setText(QStringLiteral("minha-senha"));
    d->edtConfirmarNovaSenha->setText(QStringLiteral("minha-senha"));
    d->btnOkClick();
    EXPECT_EQ(d->ModalResult(), mrOk);
    // Changing the password clears the session's default-password flag.
    EXPECT_FALSE(Sessao->UsandoSenhaPadrao());
    // The one box expected is the success box; no question about the default password follows.
    ASSERT_EQ(Caixas.size(), 1) << "sem a pergunta da senha padrão";
}

TEST_F(TDialogosTest, AguardeAnimaEReutilizaAJanela)
{
    // The "desligada" window starts disabled so the test can check the wait window does not enable
    // it on close.
    QWidget principal, desligada;
    principal.show();
    desligada.show();
    desligada.setEnabled(false);
    TfrmAguarde::Mostrar();
    TfrmAguarde* j = TfrmAguarde::Atual();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Processando..."));
    EXPECT_EQ(j->lblAguarde->text(), QStringLiteral("Aguarde..."));
    // Showing the wait window disables the program's other windows.
    EXPECT_FALSE(principal.isEnabled());
    QStringList textos;
    // Each timer tick adds one letter. After the full text with its dots, the next tick starts
    // again at "A": nine ticks give seven growing prefixes, the dotted text, then "A".
    for (int i = 0; i < 9; ++i) {
        j->Timer1Timer();
        textos << j->lblAguarde->text();
    }
    EXPECT_EQ(textos, (QStringList{"A", "AG", "AGU", "AGUA", "AGUAR", "AGUARD", "AGUARDE", "AGUARDE...", "A"}));

    // a request while shown reuses the window; only the last close enables again
    TfrmAguarde::Mostrar();
    EXPECT_EQ(TfrmAguarde::Atual(), j);
    // Two Mostrar calls need two Fechar calls. After the first close the same window is still
    // shown and the main window stays disabled.
    TfrmAguarde::Fechar();
    EXPECT_EQ(TfrmAguarde::Atual(), j);
    EXPECT_FALSE(principal.isEnabled());
    TfrmAguarde::Fechar();
    EXPECT_EQ(TfrmAguarde::Atual(), nullptr);
    EXPECT_TRUE(principal.isEnabled());
    EXPECT_FALSE(desligada.isEnabled()) << "a janela já desligada continua desligada";
    TfrmAguarde::Fechar(); // an extra close does nothing
    // The close without a matching request leaves the count at zero, not negative.
    EXPECT_EQ(TfrmAguarde::Pedidos(), 0);
}

// The wait window disables every window, which takes the keyboard focus away; when it closes
// the focus goes back to the control that had it, so what the user types next is not lost.
TEST_F(TDialogosTest, AguardeDevolveOFocoAoCampoEmQueEstava)
{
    // Each case is a label, how many requests are open at once, how many waits follow each other,
    // and whether the focused field is deleted during the wait.
    const struct {
        const char* caso;
        int pedidos;         // requests open at once
        int seguidos;        // one wait after the other, no event handled between them
        bool campoDestruido; // the operation closed the window the field was in
    } casos[] = {
        {"um pedido", 1, 1, false},
        {"pedidos aninhados", 3, 1, false},
        {"esperas seguidas (pesquisa e primeira aba)", 1, 2, false},
        {"campo destruído durante a espera", 1, 1, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QWidget principal;
        auto* primeiro = new QLineEdit(&principal);
        auto* segundo = new QLineEdit(&principal);
        segundo->move(0, 40);
        principal.show();
        // A second window whose own field holds focus. If focus were restored by window activation
        // alone, it could wrongly land here.
        QWidget outra; // another window of the program, not the active one
        auto* daOutra = new QLineEdit(&outra);
        outra.show();
        daOutra->setFocus();
        // Makes principal the active window so the focus recorded when the wait starts is segundo.
        QApplication::setActiveWindow(&principal);
        segundo->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), segundo);

        for (int espera = 0; espera < c.seguidos; ++espera) {
            for (int i = 0; i < c.pedidos; ++i)
                TfrmAguarde::Mostrar();
            EXPECT_NE(QApplication::focusWidget(), segundo) << "the wait window holds the program";
            // Deleting the field during the wait leaves the recorded focus pointing at nothing;
            // the last close must cope with that.
            if (c.campoDestruido)
                delete segundo;
            // Closes all but the last request. The program must stay disabled until that last one.
            for (int i = 0; i < c.pedidos - 1; ++i)
                TfrmAguarde::Fechar();
            EXPECT_FALSE(principal.isEnabled()) << "only the last close gives the program back";
            TfrmAguarde::Fechar();
        }

        EXPECT_TRUE(principal.isEnabled());
        // the window system hands the activation back from the event loop
        EXPECT_TRUE(QTest::qWaitForWindowActive(&principal, 2000));
        if (c.campoDestruido) {
            // With the field gone, focus must at least not jump to the other window's field.
            EXPECT_NE(QApplication::focusWidget(), daOutra);
        } else {
            EXPECT_EQ(QApplication::focusWidget(), segundo);
            // a key typed on the window reaches that field
            QTest::keyClick(principal.windowHandle(), '4');
            EXPECT_EQ(segundo->text(), QStringLiteral("4"));
            EXPECT_TRUE(primeiro->text().isEmpty());
        }
    }
}

TEST_F(TDialogosTest, NotasDaVersao)
{
    TFrmNotasVersao n;
    EXPECT_EQ(n.windowTitle(), QStringLiteral("Notas da Versão"));
    // Two versions are listed and none is selected at first, so the date and notes start empty.
    EXPECT_EQ(n.CbVersao->count(), 2);
    EXPECT_EQ(n.CbVersao->currentIndex(), -1);
    EXPECT_TRUE(n.EdtDtLiberacao->text().isEmpty());
    EXPECT_TRUE(n.MmNotas->toPlainText().isEmpty());
    n.CbVersao->setCurrentIndex(1);
    // CbVersaoClick loads the date and notes of the selected entry; changing the index alone is
    // not relied on here.
    n.CbVersaoClick();
    EXPECT_EQ(n.EdtDtLiberacao->text(), QStringLiteral("08/03/2021"));
    const QStringList linhas = n.MmNotas->toPlainText().split(QLatin1Char('\n'));
    // The older version's two notes are separated by one blank line, giving three lines.
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("  1 - BUG: Relatórios - Indicador Separação Fracionado")));
    EXPECT_TRUE(linhas[1].isEmpty());
    EXPECT_TRUE(linhas[2].startsWith(QStringLiteral("  2 - Melhoria: Sair - Notas da Versão")));
    n.CbVersao->setCurrentIndex(0);
    n.CbVersaoClick();
    EXPECT_EQ(n.EdtDtLiberacao->text(), QStringLiteral("29/03/2021"));
    // The newer version's text has exactly one line break.
    EXPECT_EQ(n.MmNotas->toPlainText().count(QLatin1Char('\n')), 1);
}

TEST_F(TDialogosTest, SobreMostraModuloVersaoEAno)
{
    TRelogio::DefinirFonte([] { return QDateTime(QDate(2031, 7, 1), QTime(9, 0)); });
    TfrmSobre s(QStringLiteral("1.2.3.4"));
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Sobre"));
    EXPECT_EQ(s.lblModulo->text(), QStringLiteral("Indicadores"));
    EXPECT_EQ(s.lblVersao->text(), QStringLiteral("1.2.3.4"));
    EXPECT_TRUE(s.lblDireitos->text().contains(QStringLiteral("-2031 ")));
    s.show();
    QKeyEvent esc(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    // Releasing Escape closes the about box.
    QApplication::sendEvent(&s, &esc);
    EXPECT_FALSE(s.isVisible());
}

TEST_F(TDialogosTest, BotoesDoQtEmPortugues)
{
    // the executable started as the program does: Qt's own buttons speak Portuguese, so the
    // question "clique em SIM / clique em NÃO" finds its buttons
    QMessageBox pergunta(QMessageBox::Question, QStringLiteral("Senha Inválida"), QStringLiteral("x"),
                         QMessageBox::Yes | QMessageBox::No);
    // Ampersands are removed because the translated texts may carry keyboard accelerators.
    EXPECT_EQ(pergunta.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Sim"));
    EXPECT_EQ(pergunta.button(QMessageBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("Não"));
    QDialogButtonBox botoes(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(botoes.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Cancelar"));
    EXPECT_EQ(botoes.button(QDialogButtonBox::Save)->text().remove(QLatin1Char('&')), QStringLiteral("Salvar"));

    // a station without the catalogue keeps Qt's English texts and says so once in the log
    QTemporaryDir vazia;
    ASSERT_TRUE(vazia.isValid());
    // Loading from an empty folder fails, returns false and logs one warning that names the
    // folder.
    EXPECT_FALSE(TAplicacao::CarregarTraducoes(*qApp, vazia.path()));
    EXPECT_EQ(LerLog().count(QStringLiteral("[WARN] Traduções do Qt em português não encontradas em ") + vazia.path()), 1);
    // The failed load does not remove the Portuguese catalogue already installed.
    EXPECT_EQ(pergunta.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Sim")) << "o catálogo já carregado fica";
}
