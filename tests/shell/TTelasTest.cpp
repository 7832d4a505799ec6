// Pictures of every window of the shell, with fixed data and a fixed clock, written to
// screens/ beside the build's bin folder for a person to look at.
#include "TJanelasTeste.h"
#include "TShellTeste.h"

#include "foundation/startup/TAplicacao.h"
#include "foundation/text/TRelogio.h"
#include "shell/TAreaMdi.h"
#include "shell/TFrmNotasVersao.h"
#include "shell/TfrmAguarde.h"
#include "shell/TfrmConfigurarEstacao.h"
#include "shell/TfrmLogin.h"
#include "shell/TfrmPrincipal.h"
#include "shell/TfrmSobre.h"
#include "shell/TfrmUsuarioAlterarSenha.h"
#include "shell/TfrmUsuarioPesquisar.h"
#include "shell/TfrmUsuarioValidar.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

namespace {
class TTelasTest : public TShellTeste {
protected:
    void SetUp() override
    {
        TShellTeste::SetUp();
        // A pinned clock makes any time the windows show the same on every run.
        TRelogio::DefinirFonte([] { return QDateTime(QDate(2024, 1, 31), QTime(14, 5, 12)); });
        FPasta = QCoreApplication::applicationDirPath() + QStringLiteral("/../screens/");
        // mkpath also creates missing parent folders and succeeds when the folder already exists.
        QDir().mkpath(FPasta);
    }
    void Salvar(QWidget* janela, const QString& nome)
    {
        janela->show();
        // Posted events are delivered first so pending layout and updates are applied before grab
        // paints the widget.
        QCoreApplication::sendPostedEvents();
        const QPixmap foto = janela->grab();
        // A fatal failure here returns only from Salvar; the test goes on to its next picture.
        ASSERT_FALSE(foto.isNull());
        ASSERT_TRUE(foto.save(FPasta + nome + QStringLiteral(".png"))) << qPrintable(FPasta + nome);
    }
    QString FPasta;
};
} // namespace

TEST_F(TTelasTest, JanelaPrincipal)
{
    CriarBanco();
    CriarDmPrincipal();
    auto* p = new TfrmPrincipal(Usuarios);
    // The login at show is turned off so the picture needs no modal answer. The user is then set
    // directly on the window's own session.
    p->DefinirLoginAoMostrar(false);
    p->resize(1280, 800);
    Entrar(p->Sessao(), 1);
    // Status panel 2 is filled by hand because Entrar does not go through the login path, which
    // writes the user's name there.
    p->sbrPrincipal[2]->setText(QStringLiteral("Usuário: ") + p->Sessao().Usuario()->Nome());
    p->AtualizarBarraStatus();
    // One tick writes the pinned clock into the status bar.
    p->Timer1Timer();
    p->show();
    Salvar(p, QStringLiteral("TfrmPrincipal"));

    // the outbound menu: entries whose window is not part of the program are disabled
    p->mnSaida->popup(p->mapToGlobal(QPoint(90, 24)));
    // The popup is grabbed on its own as a separate top-level window and then hidden so it does
    // not cover the next picture.
    Salvar(p->mnSaida, QStringLiteral("TfrmPrincipal-menuSaida"));
    p->mnSaida->hide();

    // with a child window open
    p->Estao1Click();
    Salvar(p, QStringLiteral("TfrmPrincipal-filha"));
    auto* estacao = p->Janelas().Janela(QStringLiteral("TfrmConfigurarEstacao"));
    ASSERT_NE(estacao, nullptr);
    Salvar(estacao, QStringLiteral("TfrmConfigurarEstacao"));
}

TEST_F(TTelasTest, Dialogos)
{
    Entrar(1);
    auto* login = TfrmPadrao::Criar<TfrmLogin>(*Sessao);
    login->edtCodigo->setText(QStringLiteral("1"));
    // The exit handler is called as leaving the field would, so the dialog reacts to code 1 before
    // its picture is taken.
    login->edtCodigoExit();
    login->edtSenha->setText(QStringLiteral("segredo"));
    Salvar(login, QStringLiteral("TfrmLogin"));

    auto* validar = TfrmPadrao::Criar<TfrmUsuarioValidar>(*Sessao);
    validar->edtCodigo->setText(QStringLiteral("5"));
    Salvar(validar, QStringLiteral("TfrmUsuarioValidar"));

    auto* senha = TfrmPadrao::Criar<TfrmUsuarioAlterarSenha>(*Sessao);
    senha->edtSenhaAtual->setText(QStringLiteral("123"));
    Salvar(senha, QStringLiteral("TfrmUsuarioAlterarSenha"));

    auto* pesquisa = new TfrmUsuarioPesquisar(*Usuarios);
    pesquisa->edtPesquisar->setText(QStringLiteral("a"));
    pesquisa->ExecutarPesquisa();
    Salvar(pesquisa, QStringLiteral("TfrmUsuarioPesquisar"));

    auto* sobre = new TfrmSobre(Sessao->Versao());
    Salvar(sobre, QStringLiteral("TfrmSobre"));

    auto* notas = new TFrmNotasVersao;
    notas->CbVersao->setCurrentIndex(0);
    // The version list's handler is called directly after index 0 is chosen.
    notas->CbVersaoClick();
    Salvar(notas, QStringLiteral("TFrmNotasVersao"));

    TfrmAguarde::Mostrar();
    // Each call runs the wait window's timer handler once, so the picture shows it after three
    // ticks.
    TfrmAguarde::Atual()->Timer1Timer();
    TfrmAguarde::Atual()->Timer1Timer();
    TfrmAguarde::Atual()->Timer1Timer();
    Salvar(TfrmAguarde::Atual(), QStringLiteral("TfrmAguarde"));
    // Closing it keeps a wait window from staying open past the test.
    TfrmAguarde::Fechar();
}
