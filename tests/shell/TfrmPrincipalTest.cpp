/*
 * Tests the main window: how its toolbar follows the active child's shortcuts, opening windows
 * through the menu catalogue, the menus, the status-bar clock, closing, login and user change,
 * station setup, help links, destruction with children open, and focus after export. SetUp builds
 * a TfrmPrincipal over the in-memory users with the login at show turned off, so each test drives
 * login itself. TearDown removes catalogue entries that tests register. Logar queues an answer for
 * the next login dialog, AbrirFilho shows a TfrmTeste in the MDI area, and Habilitados reads eight
 * toolbar buttons as 0s and 1s.
 */
#include "TJanelasTeste.h"
#include "TShellTeste.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/core/TCaixaMensagem.h"
#include "foundation/export/TDialogoArquivo.h"
#include "foundation/config/TIniFile.h"
#include "foundation/text/TRelogio.h"
#include "shell/TAreaMdi.h"
#include "shell/TCatalogoJanelas.h"
#include "shell/TfrmConfigurarEstacao.h"
#include "shell/TfrmLogin.h"
#include "shell/TfrmPrincipal.h"
#include "shell/TfrmUsuarioAlterarSenha.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QToolButton>

namespace {
class TfrmPrincipalTest : public TShellTeste {
protected:
    void SetUp() override
    {
        TShellTeste::SetUp();
        // Principal is a QPointer, so a test that deletes the window sees null instead of a
        // dangling pointer.
        Principal = new TfrmPrincipal(Usuarios);
        Principal->DefinirLoginAoMostrar(false);
    }
    void TearDown() override
    {
        TCatalogoJanelas::Remover(QStringLiteral("TfrmTeste"));
        TCatalogoJanelas::Remover(QStringLiteral("TfrmPainelTeste"));
        TCatalogoJanelas::Remover(QStringLiteral("TfrmFalhaTeste"));
        TShellTeste::TearDown();
    }
    // Logs in through the login dialog.
    void Logar(int codigo, const QString& senha)
    {
        // The values are captured by copy because the answer runs later, when the login dialog
        // shows, after Logar has returned.
        Responder([codigo, senha](QWidget& w) {
            auto& login = dynamic_cast<TfrmLogin&>(w);
            login.edtCodigo->setText(QString::number(codigo));
            login.edtSenha->setText(senha);
            // btnOKClick runs the dialog's own checks, and ModalResult then tells the modal loop
            // whether the login was accepted.
            login.btnOKClick();
            return login.ModalResult();
        });
    }
    TfrmTeste* AbrirFilho(TAtalhos atalhos)
    {
        auto* f = TfrmPadrao::Criar<TfrmTeste>(Principal->Sessao());
        f->DefinirAtalhos(atalhos);
        // Exibir places the child in the MDI area as the active sub-window, which the Habilitados
        // checks that follow rely on.
        Principal->Exibir(f);
        return f;
    }
    QString Habilitados() const
    {
        QString s;
        // One character per button in this fixed order, '1' when enabled.
        for (QToolButton* b : {Principal->BtnNovo, Principal->BtnSalvar, Principal->BtnAuthSNGPC, Principal->BtnCancelar,
                               Principal->BtnExcluir, Principal->BtnPesquisar, Principal->BtnImprimir, Principal->BtnExportar})
            s += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }
    QPointer<TfrmPrincipal> Principal;
};
} // namespace

TEST_F(TfrmPrincipalTest, BarraSegueOsAtalhosDaJanelaAtiva)
{
    Principal->show();
    const struct {
        TAtalhos atalhos;
        const char* esperado; // Novo Salvar Auth Cancelar Excluir Pesquisar Imprimir Exportar
    } casos[] = {
        {{}, "00000000"},
        {aSalvar | aCancelar, "01110000"},
        {aPesquisar | aExportar, "00000101"},
        {aNovo | aExcluir | aImprimir, "10001010"},
        {aNovo | aSalvar | aCancelar | aExcluir | aPesquisar | aImprimir | aExportar, "11111111"},
    };
    TfrmTeste* f = AbrirFilho({});
    for (const auto& c : casos) {
        // Changing the shortcuts of the already active child updates the toolbar at once. The
        // authorisation button follows Salvar, as "01110000" for aSalvar|aCancelar shows.
        f->DefinirAtalhos(c.atalhos);
        EXPECT_EQ(Habilitados(), QLatin1String(c.esperado));
    }
    // a second child: the toolbar follows the one that becomes active
    TfrmTeste* g = AbrirFilho(aPesquisar);
    EXPECT_EQ(Habilitados(), QLatin1String("00000100"));
    // Reactivating the first child switches the toolbar back to that child's full set.
    Principal->AreaMdi()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(f->parentWidget()));
    EXPECT_EQ(Habilitados(), QLatin1String("11111111"));
    Q_UNUSED(g);
}

TEST_F(TfrmPrincipalTest, JanelaSeparadaDesligaABarra)
{
    Principal->show();
    AbrirFilho(aPesquisar | aExportar);
    EXPECT_EQ(Habilitados(), QLatin1String("00000101"));
    // The panel is shown apart from the MDI area. Once it is the active top-level window, the
    // toolbar goes blank and no child receives commands.
    auto* painel = TfrmPadrao::Criar<TfrmPainelTeste>(Principal->Sessao());
    painel->DefinirAtalhos(aPesquisar);
    Principal->Exibir(painel);
    QApplication::setActiveWindow(painel);
    Principal->HabilitarAtalhos();
    EXPECT_EQ(Habilitados(), QLatin1String("00000000"));
    // the commands do not reach the child behind
    EXPECT_EQ(Principal->FilhoAtivo(), nullptr);
}

TEST_F(TfrmPrincipalTest, EscChegaAoCancelarMesmoSemAtalhos)
{
    Principal->show();
    TfrmTeste* f = AbrirFilho({});
    EXPECT_EQ(Habilitados(), QLatin1String("00000000"));
    // With every button off, the triggered search never reaches the child.
    Principal->actPesquisar->trigger();
    EXPECT_FALSE(f->Chamadas.contains(QStringLiteral("Pesquisar"))) << "botão desligado: o comando não age";
    f->Habilitar();
    RespostaPergunta = QMessageBox::No;
    // Cancelar still reaches the child although its button is off, and the edit-mode question is
    // answered No.
    Principal->actCancelar->trigger();
    EXPECT_EQ(f->Chamadas, QStringList{QStringLiteral("Cancelar")});
    EXPECT_EQ(Caixas.last().Texto, QStringLiteral("Deseja CANCELAR a digitação?"));
}

TEST_F(TfrmPrincipalTest, ErroDoComandoVaiParaACaixa)
{
    Principal->show();
    TfrmTeste* f = AbrirFilho(aSalvar);
    f->FalharGravar = true;
    // The exception from Gravar is caught by the main window and shown as a Critical box instead
    // of leaving trigger.
    Principal->actSalvar->trigger();
    ASSERT_FALSE(Caixas.isEmpty());
    EXPECT_EQ(Caixas.last().Icone, QMessageBox::Critical);
    EXPECT_EQ(Caixas.last().Texto, QStringLiteral("falhou ao gravar"));
    // The authorisation flag starts false, and a click on its button sets it.
    EXPECT_FALSE(Principal->BtnAuthorized);
    Principal->BtnAuthSNGPC->click();
    EXPECT_TRUE(Principal->BtnAuthorized);
}

TEST_F(TfrmPrincipalTest, MenuAbreUmaVezEReabreDepoisDeFechar)
{
    int criadas = 0;
    // The factory counts creations, so a reused window can be told from a new one.
    TCatalogoJanelas::Registrar(QStringLiteral("TfrmTeste"), [&criadas](TSessao& s) {
        ++criadas;
        return TfrmPadrao::Criar<TfrmTeste>(s);
    });
    Principal->show();
    QPointer<QWidget> a = Principal->AbrirJanelaMenu(QStringLiteral("TfrmTeste"));
    // A second request returns the open window and creates nothing.
    QWidget* b = Principal->AbrirJanelaMenu(QStringLiteral("TfrmTeste"));
    EXPECT_EQ(a.data(), b);
    EXPECT_EQ(criadas, 1);
    EXPECT_EQ(Principal->AreaMdi()->subWindowList().size(), 1);
    // Fechar defers the deletion. Delivering DeferredDelete destroys the window, after which the
    // menu creates a fresh one.
    static_cast<TfrmPadrao*>(a.data())->Fechar();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(a.isNull());
    QWidget* c = Principal->AbrirJanelaMenu(QStringLiteral("TfrmTeste"));
    EXPECT_NE(c, nullptr);
    EXPECT_EQ(criadas, 2);
}

TEST_F(TfrmPrincipalTest, FalhaAoMostrarLiberaEEsquece)
{
    TfrmFalhaTeste::Instancias = 0;
    int tentativas = 0;
    // criar builds a real window and falhar throws while it is being shown. Abrir must then delete
    // it, pass the error on and forget it, so the second request creates the window again.
    auto criar = [this] { return TfrmPadrao::Criar<TfrmFalhaTeste>(Principal->Sessao()); };
    auto falhar = [&](QWidget*) {
        ++tentativas;
        throw EVexaErro(QStringLiteral("Período inválido!"));
    };
    for (int i = 0; i < 2; ++i) {
        try {
            Principal->Janelas().Abrir(QStringLiteral("TfrmFalhaTeste"), criar, falhar);
            ADD_FAILURE() << "devia falhar";
        } catch (const EVexaErro& e) {
            EXPECT_EQ(e.Mensagem(), QStringLiteral("Período inválido!"));
        }
        // A count of 0 means the failed window was destroyed, not just hidden.
        EXPECT_EQ(TfrmFalhaTeste::Instancias, 0);
        EXPECT_EQ(Principal->Janelas().Janela(QStringLiteral("TfrmFalhaTeste")), nullptr);
    }
    EXPECT_EQ(tentativas, 2) << "cada pedido cria a janela de novo";
}

TEST_F(TfrmPrincipalTest, MenusDoPrograma)
{
    QStringList titulos;
    // Only visible top-level menus are listed; Configurar exists but is hidden.
    for (QAction* a : Principal->menuBar()->actions())
        if (a->isVisible())
            titulos << a->text();
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("&Entrada"), QStringLiteral("Saída"), QStringLiteral("E&xpedição"),
                                    QStringLiteral("&Sair")}));
    EXPECT_FALSE(Principal->mnConfigurar->menuAction()->isVisible());
    // an entry is enabled exactly when its window is part of the program
    QAction* painel = Principal->ItemMenu(QStringLiteral("TFrmPainelProducao"));
    ASSERT_NE(painel, nullptr);
    EXPECT_EQ(painel->text(), QStringLiteral("Indicadores Produção"));
    EXPECT_EQ(painel->isEnabled(), TCatalogoJanelas::Existe(QStringLiteral("TFrmPainelProducao")));
    EXPECT_EQ(Principal->ItemMenu(QStringLiteral("TFrmIndicadorProducao"))->text(), QStringLiteral("Painel de Produção"));
    // The window runs as module 2, the only module the in-memory service admits.
    EXPECT_EQ(Principal->Sessao().CodigoModulo(), 2);
    EXPECT_EQ(Principal->windowTitle(), QStringLiteral("Vexa WMS - Indicadores"));
}

TEST_F(TfrmPrincipalTest, RelogioNaBarraDeStatus)
{
    // Seconds are dropped, so 14:05:59 shows as 14:05h with the date as day/month/year.
    TRelogio::DefinirFonte([] { return QDateTime(QDate(2024, 1, 31), QTime(14, 5, 59)); });
    Principal->Timer1Timer();
    EXPECT_EQ(Principal->sbrPrincipal[3]->text(), QStringLiteral("31/01/2024 14:05h"));
}

TEST_F(TfrmPrincipalTest, FecharRespondidoNaoMantemTudo)
{
    Principal->show();
    Entrar(Principal->Sessao(), 1);
    QPointer<TfrmTeste> f = AbrirFilho(aPesquisar);
    RespostaPergunta = QMessageBox::No;
    // close returns false when the exit question is answered No. The children, the user and the
    // log stay untouched, and no shutdown is requested.
    EXPECT_FALSE(Principal->close());
    EXPECT_EQ(Caixas.last().Titulo, QStringLiteral("Sair"));
    EXPECT_EQ(Caixas.last().Texto, QStringLiteral("Deseja SAIR do Vexa WMS?"));
    EXPECT_EQ(Caixas.last().Icone, QMessageBox::Question);
    EXPECT_TRUE(f && f->isVisible());
    EXPECT_TRUE(Principal->Sessao().Usuario());
    EXPECT_FALSE(LerLog().contains(QStringLiteral("encerrou")));
    EXPECT_EQ(PedidosEncerramento, 0);

    RespostaPergunta = QMessageBox::Yes;
    // On Yes the exit is logged with the user's name, the session's user is cleared, and one
    // shutdown request reaches the fixture.
    EXPECT_TRUE(Principal->close());
    EXPECT_TRUE(LerLog().contains(QStringLiteral("[INFO] Carlos Supervisor encerrou a aplicação.\r\r")));
    EXPECT_FALSE(Principal->Sessao().Usuario());
    EXPECT_EQ(PedidosEncerramento, 1);
}

TEST_F(TfrmPrincipalTest, TrocaDeUsuarioFechaAsJanelasSemDeixarUsuarioSolto)
{
    TCatalogoJanelas::Registrar(QStringLiteral("TfrmPainelTeste"),
                                [](TSessao& s) { return TfrmPadrao::Criar<TfrmPainelTeste>(s); });
    TCatalogoJanelas::Registrar(QStringLiteral("TfrmTeste"), [](TSessao& s) { return TfrmPadrao::Criar<TfrmTeste>(s); });
    Principal->show();
    Entrar(Principal->Sessao(), 1);
    QPointer<QWidget> filho = Principal->AbrirJanelaMenu(QStringLiteral("TfrmTeste"));
    QPointer<QWidget> painel = Principal->AbrirJanelaMenu(QStringLiteral("TfrmPainelTeste"));
    // A weak_ptr keeps no user alive, so it expires only once every window has let go of the old
    // user.
    std::weak_ptr<const TUsuarioSessao> anterior = Principal->Sessao().Usuario();
    Logar(5, QStringLiteral("gerente"));
    try {
        Principal->AlterarUsurio1Click();
    } catch (const EVexaErro&) {
        // no database here: the version record fails after the login
    }
    // The user change closes both the MDI child and the separate panel.
    EXPECT_FALSE(filho && filho->isVisible());
    EXPECT_FALSE(painel && painel->isVisible());
    ASSERT_TRUE(Principal->Sessao().Usuario());
    EXPECT_EQ(Principal->Sessao().Usuario()->Codigo(), 5);
    EXPECT_EQ(Principal->sbrPrincipal[2]->text(), QStringLiteral("Usuário: Paulo Gerente"));
    // Closed windows are deleted only when DeferredDelete is delivered, and until then they may
    // still hold the old user.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(anterior.expired()) << "nenhuma janela guarda o usuário anterior";
}

TEST_F(TfrmPrincipalTest, LoginComSenhaPadraoObrigaATroca)
{
    // User 4's password is the default one, so the login is followed by a forced password change.
    Logar(4, QStringLiteral("123"));
    // the password dialog: cancelled, the question answered Yes (stay), then No (end)
    Responder([this](QWidget& w) {
        auto& d = dynamic_cast<TfrmUsuarioAlterarSenha&>(w);
        RespostaPergunta = QMessageBox::Yes;
        d.btnCancelarClick();
        // Yes to the cancel question keeps the dialog open without a result. The second cancel,
        // answered No, returns a result, and the program then asks to end.
        EXPECT_EQ(d.ModalResult(), mrNone) << "Sim mantém o diálogo aberto";
        RespostaPergunta = QMessageBox::No;
        d.btnCancelarClick();
        return d.ModalResult();
    });
    try {
        // The catch lets the checks below run whether or not the version record throws.
        Principal->EfetuarLogin();
    } catch (const EVexaErro& e) {
        EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("Ocorreu um erro ao atualizar o controle de Versão(")));
    }
    EXPECT_EQ(JanelasModais, (QStringList{QStringLiteral("TfrmLogin"), QStringLiteral("TfrmUsuarioAlterarSenha")}));
    // Box 0 announces the forced change before the dialog, box 1 is titled Senha Inválida, and at
    // least one more box follows.
    ASSERT_GE(Caixas.size(), 3);
    EXPECT_EQ(Caixas[0].Titulo, QStringLiteral("Alterar Senha"));
    EXPECT_EQ(Caixas[0].Icone, QMessageBox::Warning);
    EXPECT_EQ(Caixas[0].Texto,
              QStringLiteral("Você está usando o sistema pela primeira vez.\rAltere a senha padrão antes de acessar o sistema"));
    EXPECT_EQ(Caixas[1].Titulo, QStringLiteral("Senha Inválida"));
    EXPECT_EQ(PedidosEncerramento, 1);
}

TEST_F(TfrmPrincipalTest, LoginCanceladoEncerra)
{
    Responder([](QWidget& w) {
        auto& login = dynamic_cast<TfrmLogin&>(w);
        // Cancelling the login gives the dialog a result that ends the program instead of
        // retrying.
        login.btnCancelarClick();
        return login.ModalResult();
    });
    EXPECT_THROW(Principal->EfetuarLogin(), EVexaErro); // no database: the version record fails too
    EXPECT_EQ(PedidosEncerramento, 1);
    EXPECT_FALSE(Principal->Sessao().Usuario());
}

TEST_F(TfrmPrincipalTest, ConfiguracaoDaEstacao)
{
    Principal->show();
    Entrar(Principal->Sessao(), 3); // without function 11
    // Without function 11, the station window is refused before it is created, so no sub-window
    // remains.
    EXPECT_THROW(Principal->Estao1Click(), EVexaErro);
    EXPECT_EQ(Principal->Janelas().Janela(QStringLiteral("TfrmConfigurarEstacao")), nullptr);
    EXPECT_EQ(Principal->AreaMdi()->subWindowList().size(), 0);

    Entrar(Principal->Sessao(), 1);
    Principal->Estao1Click();
    auto* f = qobject_cast<TfrmConfigurarEstacao*>(Principal->Janelas().Janela(QStringLiteral("TfrmConfigurarEstacao")));
    ASSERT_NE(f, nullptr);
    // A new station window selects item 0 with port LPT1. It offers Salvar and Cancelar, together
    // with the authorisation button that goes with Salvar.
    EXPECT_EQ(f->ItemSelecionado(), 0);
    EXPECT_EQ(f->edtPorta->text(), QStringLiteral("LPT1"));
    EXPECT_EQ(Habilitados(), QLatin1String("01110000"));

    f->SelecionarItem(2);
    f->edtPorta->setFocus();
    f->edtPorta->clear();
    // The field turns typed lowercase into capitals.
    QTest::keyClicks(f->edtPorta, QStringLiteral("com1"));
    EXPECT_EQ(f->edtPorta->text(), QStringLiteral("COM1"));
    // Saving writes the item and port to the ESTACAO section of the ini in the test folder and
    // replaces the session's printer. Item 2 selects the model imZebraZPL2.
    Principal->actSalvar->trigger();
    EXPECT_EQ(Caixas.last().Texto, QStringLiteral("Registro salvo com sucesso!"));
    const TIniFile ini(Pasta() + QStringLiteral("VexaWMS.ini"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("ESTACAO"), QStringLiteral("Impressora"), QString()), QStringLiteral("2"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("ESTACAO"), QStringLiteral("Porta"), QString()), QStringLiteral("COM1"));
    ASSERT_TRUE(Principal->Sessao().Impressora());
    EXPECT_EQ(Principal->Sessao().Impressora()->Modelo(), imZebraZPL2);
    EXPECT_EQ(Principal->Sessao().Impressora()->Porta(), QStringLiteral("COM1"));
}

TEST_F(TfrmPrincipalTest, ErroNaPrimeiraExibicaoEncerra)
{
    // With the login at show turned on, show schedules the login instead of running it inline.
    Principal->DefinirLoginAoMostrar(true);
    Logar(1, QStringLiteral("s3nha!"));
    Principal->show();
    QCoreApplication::processEvents(); // the login runs from the message loop
    EXPECT_EQ(JanelasModais, QStringList{QStringLiteral("TfrmLogin")});
    ASSERT_FALSE(Caixas.isEmpty());
    EXPECT_EQ(Caixas.last().Icone, QMessageBox::Critical);
    // no database here: the version record fails, the user is told and the program ends
    EXPECT_TRUE(Caixas.last().Texto.startsWith(QStringLiteral("Ocorreu um erro ao atualizar o controle de Versão(")));
    // The same error goes to the log as ERROR as well as to the Critical box.
    EXPECT_TRUE(LerLog().contains(QStringLiteral("[ERROR] Ocorreu um erro ao atualizar o controle de Versão(")));
    EXPECT_EQ(PedidosEncerramento, 1);
}

TEST_F(TfrmPrincipalTest, ContatoEAjudaSoComEnderecoConfigurado)
{
    TReceptorEnderecos receptor;
    // The receiver takes every https and file URL opened through QDesktopServices, so nothing is
    // launched and the URLs collect in Recebidos.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &receptor, "abrir");
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &receptor, "abrir");
    Principal->BtnContatoClick();
    Principal->Ajuda();
    // Without an AJUDA section, neither action opens anything.
    EXPECT_TRUE(receptor.Recebidos.isEmpty());
    // The contact address opens as given. Arquivo is taken relative to the test folder and opened
    // as a local file URL.
    EscreverIni(QStringLiteral("[AJUDA]\nArquivo=VEXA4.pdf\nContato=https://vexa.example/contato\n"));
    Principal->BtnContatoClick();
    Principal->Ajuda();
    // The handlers are removed before the checks so a failed ASSERT cannot leave them pointing at
    // the destroyed local receiver.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(receptor.Recebidos.size(), 2);
    EXPECT_EQ(receptor.Recebidos[0], QUrl(QStringLiteral("https://vexa.example/contato")));
    EXPECT_EQ(receptor.Recebidos[1], QUrl::fromLocalFile(Pasta() + QStringLiteral("VEXA4.pdf")));
}

namespace {
// Watches a main window's MDI area while the window is destroyed: whether the area still had a
// connection into the window when it announced its last activations.
class TSondaArea : public QObject {
public:
    TSondaArea(QMdiArea* area, QObject* janela) : FArea(area), FJanela(janela)
    {
        // Every activation notice counts, and each one also checks for a live connection from the
        // area to the window.
        connect(area, &QMdiArea::subWindowActivated, this, [this] {
            ++Avisos;
            // true when a connection from the area to the window still existed
            if (QObject::disconnect(FArea, &QMdiArea::subWindowActivated, FJanela, nullptr))
                ++AindaLigada;
        });
    }
    int Avisos = 0, AindaLigada = 0;

private:
    QMdiArea* FArea;
    QObject* FJanela;
};
} // namespace

// The main window destroyed with child windows open: nothing calls back into it (the area
// announced the activations of its closing sub-windows to a window already half destroyed).
TEST_F(TfrmPrincipalTest, DestroyedWithChildWindowsOpenNothingCallsBackIntoIt)
{
    Principal->show();
    AbrirFilho(aPesquisar);
    AbrirFilho(aNovo);
    TSondaArea sonda(Principal->AreaMdi(), Principal.data());
    const int antes = sonda.Avisos;
    // Deleting the window closes its two sub-windows, and the area announces activations
    // meanwhile, which the probe records.
    delete Principal.data();
    EXPECT_GT(sonda.Avisos, antes) << "the area announced nothing: the probe saw nothing to check";
    EXPECT_EQ(sonda.AindaLigada, 0);
}

// F12 in the newer of two children: the file dialog and the success box come and go as real
// modal windows (closed by a timer, as a user would), the file is written under the wait
// window; afterwards the exporting child is still the active one, its control still has the
// keyboard, and the older child stays behind. Cancelling the dialog changes nothing either.
TEST_F(TfrmPrincipalTest, ExportKeepsTheExportingWindowInFrontWithItsFocus)
{
    Principal->resize(1200, 800);
    Principal->show();
    QApplication::setActiveWindow(Principal);
    ASSERT_TRUE(QTest::qWaitForWindowActive(Principal));
    auto* antiga = TfrmPadrao::Criar<TfrmExportaTeste>(Principal->Sessao());
    Principal->Exibir(antiga);
    auto* nova = TfrmPadrao::Criar<TfrmExportaTeste>(Principal->Sessao());
    nova->DefinirAtalhos(TAtalhos(aExportar));
    Principal->Exibir(nova);
    // Focus goes into the newer child's field so the test can see that export returns it there.
    nova->edtOutro->setFocus();
    // A short wait lets activation and focus settle before the preconditions are checked.
    QTest::qWait(50);
    ASSERT_EQ(Principal->AreaMdi()->activeSubWindow(), nova->parentWidget());
    ASSERT_EQ(QApplication::focusWidget(), nova->edtOutro);

    QTemporaryDir pasta;
    // Runs a real modal loop that a timer ends with Accepted after 80 ms, as a user closing it
    // would.
    const auto modal = [](QWidget* janela) {
        QTimer::singleShot(80, janela, [janela] { static_cast<QDialog*>(janela)->done(QDialog::Accepted); });
        static_cast<QDialog*>(janela)->exec();
    };
    // The first pass exports and the second cancels the file dialog. Both must leave activation,
    // stacking and focus as they were.
    for (const bool cancelar : {false, true}) {
        SCOPED_TRACE(cancelar ? "cancelado" : "exportado");
        TDialogoArquivo::DefinirManipulador([&](const TOpcoesDialogoArquivo&) {
            QDialog dialogo(QApplication::activeWindow());
            dialogo.setWindowTitle(QStringLiteral("Exportar Consulta"));
            modal(&dialogo);
            // An empty name means the dialog was cancelled, so nothing is written.
            return cancelar ? QString() : pasta.filePath(QStringLiteral("consulta.xls"));
        });
        // Boxes become real modal windows too, and are still recorded in Caixas for the count at
        // the end.
        TCaixaMensagem::DefinirManipulador([&](QMessageBox::Icon i, const QString& t, const QString& x, QMessageBox::StandardButtons) {
            QMessageBox caixa(i, t, x, QMessageBox::Ok, QApplication::activeWindow());
            modal(&caixa);
            Caixas.append({i, t, x});
            return QMessageBox::Ok;
        });
        // F12 goes to the main window, which passes the export to the active child that has
        // aExportar.
        QTest::keyClick(Principal->windowHandle(), Qt::Key_F12);
        // the window system hands the activation back to the main window after the modal
        // windows, late (the offscreen platform leaves none active: it is done here)
        QTest::qWait(100);
        QApplication::setActiveWindow(Principal);
        QTest::qWait(200);
        // The handlers are cleared on each pass so they never outlive the locals they capture by
        // reference.
        TCaixaMensagem::DefinirManipulador({});
        TDialogoArquivo::DefinirManipulador({});
        EXPECT_EQ(Principal->AreaMdi()->activeSubWindow(), nova->parentWidget());
        EXPECT_EQ(QApplication::activeWindow(), Principal.data());
        EXPECT_EQ(QApplication::focusWidget(), nova->edtOutro);
        // the subwindows' order: the exporting one on top
        EXPECT_EQ(Principal->AreaMdi()->subWindowList(QMdiArea::StackingOrder).constLast(), nova->parentWidget());
        // typed keys go where they went before
        QTest::keyClick(Principal->windowHandle(), Qt::Key_4);
        QTest::keyClick(Principal->windowHandle(), Qt::Key_2);
        // Keys typed into the main window land in the field that had focus, giving "42" in the
        // newer child and nothing in the older one.
        EXPECT_EQ(nova->edtOutro->text(), QStringLiteral("42"));
        EXPECT_TRUE(antiga->edtOutro->text().isEmpty());
        // The field is cleared so the second pass checks the typed keys from empty again.
        nova->edtOutro->clear();
    }
    // Only the first pass writes the file, and the cancelled pass adds no box.
    EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("consulta.xls"))));
    EXPECT_EQ(Caixas.size(), 1); // the success box of the export; the cancelled one shows none
}
