// The login, the forced password change and the version record against the database, with
// the users' business class behind the shell.
#include "support/TAmbienteTeste.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/users/TSenha.h"
#include "foundation/data/TdmPrincipal.h"
#include "shell/TExecucaoModal.h"
#include "shell/TServicoUsuariosBanco.h"
#include "shell/TfrmLogin.h"
#include "shell/TfrmPrincipal.h"
#include "foundation/data/TEntradaRetida.h"
#include "shell/TfrmAguarde.h"
#include "shell/TfrmUsuarioAlterarSenha.h"
#include "support/TReleTcp.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {
class TServicoUsuariosBancoTest : public TAmbienteTeste {
protected:
    // Seeds a fresh database. Profile 1 may use module 2, and profile 2 only module 1. Users 1, 2
    // and 3 share the hashed password "Senha1": Ana is active with profile 1, Bruno is active with
    // profile 2, and Davi has status 2. Eva, user 4, has the hashed default "123".
    void SetUp() override
    {
        TAmbienteTeste::SetUp();
        CriarBanco();
        ExecutarNoServidor(
            NomeBanco,
            QStringLiteral("insert into TbModulo (CdModulo, NmModulo) values (1, 'WMS'), (2, 'Indicadores');"
                           "insert into tbFuncao (cdFuncao, nmFuncao) values (11, 'Configurar Estação');"
                           "insert into tbUsuarioPerfil (cdPerfil, nmPerfil) values (1, 'Supervisor'), (2, 'Operador');"
                           "insert into tbUsuarioPerfilModulo values (1, 2), (2, 1);"
                           "insert into tbUsuarioPerfilFuncao values (1, 11);"
                           "insert into tbUsuario (cdUsuario, nmUsuario, Senha, cdPerfil, cdUsuarioStatus) values"
                           " (1, 'Ana', '%1', 1, 1), (2, 'Bruno', '%1', 2, 1), (3, 'Davi', '%1', 1, 2), (4, 'Eva', '%2', 1, 1);")
                .arg(TSenha::Gerar(QStringLiteral("Senha1")), TSenha::Gerar(QStringLiteral("123"))));
        CriarDmPrincipal();
        // Shutdown requests are counted instead of ending the program.
        TExecucaoModal::DefinirEncerramento([this] { ++Encerramentos; });
    }
    void TearDown() override
    {
        // Both handlers are cleared so a later test never calls a lambda that captures this
        // finished test.
        TExecucaoModal::DefinirManipulador({});
        TExecucaoModal::DefinirEncerramento({});
        TAmbienteTeste::TearDown();
    }
    int Encerramentos = 0;
};

// Fills in and submits a login. On refusal it stores the message in the dialog's "erro" property
// and cancels, so the return value is mrCancel for any refusal and mrOk for success.
int Login(QWidget& w, const QString& codigo, const QString& senha)
{
    auto& login = dynamic_cast<TfrmLogin&>(w);
    login.edtCodigo->setText(codigo);
    login.edtSenha->setText(senha);
    try {
        login.btnOKClick();
    } catch (const EVexaErro& e) {
        login.setProperty("erro", e.Mensagem());
        login.btnCancelarClick();
    }
    return login.ModalResult();
}
} // namespace

TEST_F(TServicoUsuariosBancoTest, LoginRecusasNaOrdemDoCadastro)
{
    auto servico = std::make_shared<TServicoUsuariosBanco>();
    TSessao sessao(servico);
    const struct {
        const char* codigo;
        const char* senha;
        const char* mensagem;
    } casos[] = {
        {"1", "senha1", "[TfrmLogin] Senha inválida!"},
        {"3", "Senha1", "[TfrmLogin] Usuário inativo!\rO usuário informado está com o seu acesso inativado!"},
        {"3", "errada", "[TfrmLogin] Senha inválida!"},
        {"2", "Senha1", "[TfrmLogin] Acesso não permitido!\rO usuário informado não tem permissão para acessar este Módulo."},
        {"9", "Senha1", "Usuário não encontrado!"},
        {"1", "Senha1", ""},
    };
    for (const auto& c : casos) {
        std::unique_ptr<TfrmLogin> login(TfrmPadrao::Criar<TfrmLogin>(sessao));
        login->vgCodigoModulo = 2;
        EXPECT_TRUE(login->LblServidor->text().startsWith(QStringLiteral("Servidor: "))) << qPrintable(login->LblServidor->text());
        const int r = Login(*login, QString::fromLatin1(c.codigo), QString::fromLatin1(c.senha));
        EXPECT_EQ(login->property("erro").toString(), QString::fromUtf8(c.mensagem)) << c.codigo;
        // A non-empty expected message means the login was cancelled.
        EXPECT_EQ(r, *c.mensagem ? mrCancel : mrOk);
    }
}

TEST_F(TServicoUsuariosBancoTest, PrimeiroAcessoTrocaASenhaPadraoEGravaAVersao)
{
    // Allocated with new and deleted by hand at the end.
    auto* principal = new TfrmPrincipal(std::make_shared<TServicoUsuariosBanco>());
    principal->DefinirLoginAoMostrar(false);
    QStringList modais;
    // The first modal must be the login, answered as Eva with the default password. The second
    // must be the password change, answered with a new password.
    TExecucaoModal::DefinirManipulador([&](QWidget& w) {
        modais << QString::fromLatin1(w.metaObject()->className());
        if (modais.size() == 1)
            return Login(w, QStringLiteral("4"), QStringLiteral("123"));
        auto& d = dynamic_cast<TfrmUsuarioAlterarSenha&>(w);
        d.edtSenhaAtual->setText(QStringLiteral("123"));
        d.edtNovaSenha->setText(QStringLiteral("Nova-senha"));
        d.edtConfirmarNovaSenha->setText(QStringLiteral("Nova-senha"));
        d.btnOkClick();
        return d.ModalResult();
    });
    principal->FormShow();
    EXPECT_EQ(modais, (QStringList{QStringLiteral("TfrmLogin"), QStringLiteral("TfrmUsuarioAlterarSenha")}));
    // Completing the forced change must not ask the program to shut down.
    EXPECT_EQ(Encerramentos, 0);
    EXPECT_EQ(principal->sbrPrincipal[2]->text(), QStringLiteral("Usuário: Eva"));
    EXPECT_TRUE(principal->sbrPrincipal[1]->text().startsWith(QStringLiteral("Servidor/Banco: ")));
    EXPECT_TRUE(principal->sbrPrincipal[1]->text().endsWith(QStringLiteral(" / ") + NomeBanco));
    EXPECT_FALSE(principal->Sessao().UsandoSenhaPadrao());
    // A separate service checks the stored hash: the new password matches and "123" no longer
    // does.
    TServicoUsuariosBanco servico;
    EXPECT_TRUE(servico.SenhaConfere(4, QStringLiteral("Nova-senha")));
    EXPECT_FALSE(servico.SenhaConfere(4, QStringLiteral("123")));
    // The login records the session's version in module 2's row.
    EXPECT_EQ(dmPrincipal->ExecuteScalar(QStringLiteral("select Versao from TbModulo where CdModulo = 2"), QVariant()).toString(),
              principal->Sessao().Versao());
    delete principal;
}

// The login on a path that goes silent while the code is looked up: leaving the code field
// shows the wait window; the password, typed through the window system while it waits (and
// typed again by a user who sees the field stay empty), gives one attempt with what was typed
// up to its Enter, and the right password logs in.
TEST_F(TServicoUsuariosBancoTest, OnASilentPathOneTypedPasswordGivesOneAttemptWithWhatWasTyped)
{
    // The relay sits between the program and the database server. Pointing the connection at its
    // port lets the test hold and release traffic.
    TReleTcp rele(Servidor.Host, Servidor.Porta);
    EscreverUdlBanco(QStringLiteral("127.0.0.1"), rele.Porta());
    dmPrincipal->AbrirConexao();
    auto servico = std::make_shared<TServicoUsuariosBanco>();
    TSessao sessao(servico);
    std::unique_ptr<TfrmLogin> login(TfrmPadrao::Criar<TfrmLogin>(sessao));
    login->vgCodigoModulo = 2;
    login->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(login.get()));
    QApplication::setActiveWindow(login.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(login.get()));
    login->edtCodigo->setFocus();
    QTest::keyClick(login->windowHandle(), '1');

    bool aguardeNaConsulta = false;
    // the keys go wherever the window system sends them now: the wait window, or the login
    const auto digitar = [] {
        QWindow* ativa = QGuiApplication::focusWindow();
        for (const char c : QByteArrayLiteral("Senha1"))
            QTest::keyClick(ativa, c);
        QTest::keyClick(ativa, Qt::Key_Return);
    };
    // while the lookup waits: the password typed, and typed again (the field stays empty)
    bool digitado = false;
    QTimer espera;
    // Polls every 50 ms. Once a held lookup is active, it types the password twice at whatever
    // window has focus, notes whether the wait window was up, and releases the relay half a second
    // later.
    QObject::connect(&espera, &QTimer::timeout, [&] {
        if (digitado || !TEntradaRetida::Ativa())
            return;
        digitado = true;
        aguardeNaConsulta = TfrmAguarde::Atual() != nullptr;
        digitar();
        digitar();
        QTimer::singleShot(500, [&] { rele.Soltar(); });
    });
    espera.start(50);
    rele.Segurar();
    // The timer callbacks run while this Tab's lookup is still in progress. When it returns, the
    // lookup has finished.
    QTest::keyClick(login->windowHandle(), Qt::Key_Tab); // leaving the code looks the user up
    espera.stop();
    ASSERT_TRUE(digitado);
    EXPECT_TRUE(aguardeNaConsulta) << "the lookup waited without the wait window";
    EXPECT_EQ(login->LblUsuario->text(), QStringLiteral("Ana"));
    // Polls for up to 2 seconds (100 × 20 ms) for the delayed login attempt to finish.
    for (int i = 0; i < 100 && login->ModalResult() == mrNone; ++i)
        QTest::qWait(20);
    EXPECT_EQ(login->ModalResult(), mrOk);
    // No refusal box means the single attempt used the full password "Senha1".
    EXPECT_TRUE(Caixas.isEmpty()) << Caixas.value(0).Texto.toStdString();
    ASSERT_NE(login->tmpUsuario, nullptr);
    EXPECT_EQ(login->tmpUsuario->Nome(), QStringLiteral("Ana"));
}
