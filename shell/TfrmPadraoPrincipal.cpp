/*
 * Implements the main frame. It owns the session, the MDI area, toolbar buttons wired to shortcut
 * actions, the menus, a four-panel status bar and a one-second clock. Login runs once, from the
 * event loop, after the first show. The toolbar mirrors the active child's TAtalhos through
 * HabilitarAtalhos, which runs again on sub-window activation, on focus changes and on each
 * child's AtalhosAlterados. Each action passes on to the active child's toolbar operation.
 * FJanelas tracks the windows opened, so that changing user closes them all and closing the
 * program frees them. FEncerrando stops any toolbar refresh once shutdown begins.
 */
#include "shell/TfrmPadraoPrincipal.h"

#include <QGuiApplication>
#include <QScreen>

#include "foundation/core/EVexaErro.h"
#include "foundation/core/TCaixaMensagem.h"
#include "foundation/config/TIniFile.h"
#include "foundation/log/TLoggerSingleton.h"
#include "foundation/text/TRelogio.h"
#include "foundation/startup/TVexaApplication.h"
#include "foundation/data/TdmPrincipal.h"
#include "shell/TAreaMdi.h"
#include "shell/TConfiguracaoEstacao.h"
#include "shell/TExecucaoModal.h"
#include "shell/TGuardaComando.h"
#include "shell/TIcones.h"
#include "shell/TfrmConfigurarEstacao.h"
#include "shell/TfrmLogin.h"
#include "shell/TfrmPadrao.h"
#include "shell/TfrmSobre.h"
#include "shell/TfrmUsuarioAlterarSenha.h"
#include "shell/uCores.h"
#include "shell/uDepuracao.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

TfrmPadraoPrincipal::TfrmPadraoPrincipal(std::shared_ptr<TServicoUsuarios> usuarios, QWidget* parent)
    : QMainWindow(parent), FSessao(new TSessao(std::move(usuarios), this))
{
    setObjectName(QStringLiteral("frmPrincipal"));
    setWindowTitle(QStringLiteral("Form Principal"));
    mdiPrincipal = new TAreaMdi(this);
    setCentralWidget(mdiPrincipal);
    // The toolbar is built before the signal connections below, and the status bar before the
    // first Timer1Timer call, which writes into sbrPrincipal[3].
    CriarBarraFerramentas();
    CriarMenus();
    CriarBarraStatus();

    // the thumbnail strip (debug sessions only)
    ScrollBox1 = new QScrollArea(mdiPrincipal);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setStyleSheet(QStringLiteral("#ScrollBox1 { background: %1; border: none; }").arg(CorBGR(0x00D2B694).name()));
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->hide();

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { TGuardaComando::Executar([this] { Timer1Timer(); }); });
    Timer1->start();
    // Called once by hand so the clock shows at once instead of after the first 1000 ms tick.
    Timer1Timer();

    // FormCreate
    BtnAuthorized = false;
    // The thumbnails button is shown only when a debugger is attached.
    MostrarBotao(BtnWindowsOpen, DepuradorAnexado());
    connect(mdiPrincipal, &QMdiArea::subWindowActivated, this, [this] { HabilitarAtalhos(); });
    // Any focus change may move the active window, so the toolbar is re-evaluated each time.
    connect(qApp, &QApplication::focusChanged, this, [this] { HabilitarAtalhos(); });
    CarregarImpressora();
    HabilitarAtalhos();
    resize(1024, 700);
    Maximizar();
}

void TfrmPadraoPrincipal::Maximizar()
{
    // The frame fills the display: maximised, and sized to the screen for displays without a
    // window manager (Xvfb), where the maximised state alone changes nothing.
    if (QScreen* tela = QGuiApplication::primaryScreen())
        setGeometry(tela->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
}

TfrmPadraoPrincipal::~TfrmPadraoPrincipal()
{
    // From here on HabilitarAtalhos returns at once, so any signal still delivered during teardown
    // touches no button.
    FEncerrando = true;
    // Nothing may call back into this window from here on: the area and the child windows
    // are destroyed after this body (by QWidget), and the area announces the activation of
    // what is left as its sub-windows go.
    Timer1->stop();
    disconnect(qApp, nullptr, this, nullptr);
    disconnect(mdiPrincipal, nullptr, this, nullptr);
    for (QMdiSubWindow* sub : mdiPrincipal->subWindowList())
        if (QWidget* filho = sub->widget())
            disconnect(filho, nullptr, this, nullptr);
    // the windows still open go without their close handlers
    for (QWidget* j : FJanelas.Abertas())
        TRegistroJanelas::Liberar(j);
}

QToolButton* TfrmPadraoPrincipal::CriarBotao(const char* nome, int icone, const QString& dica)
{
    // NoFocus keeps keyboard focus in the child window when a button is clicked. The event filter
    // lets entering a button hide the thumbnails.
    auto* b = new QToolButton(Panel1);
    b->setObjectName(QString::fromLatin1(nome));
    b->setIcon(TIcones::Botao(static_cast<TIcones::TIcone>(icone), 32));
    b->setIconSize(QSize(32, 32));
    b->setFixedSize(44, 42);
    b->setAutoRaise(true);
    b->setToolTip(dica);
    b->setFocusPolicy(Qt::NoFocus);
    b->installEventFilter(this);
    // a toolbar shows and hides its widgets through their actions
    QAction* a = Panel1->addWidget(b);
    // The action dies with its button. The property keeps the action so MostrarBotao and
    // BotaoVisivel can reach it later.
    connect(b, &QObject::destroyed, a, &QObject::deleteLater);
    b->setProperty("acaoBarra", QVariant::fromValue(static_cast<QObject*>(a)));
    return b;
}

void TfrmPadraoPrincipal::MostrarBotao(QToolButton* botao, bool visivel)
{
    // A button without the acaoBarra property is left unchanged.
    if (auto* a = qobject_cast<QAction*>(botao->property("acaoBarra").value<QObject*>()))
        a->setVisible(visivel);
}

bool TfrmPadraoPrincipal::BotaoVisivel(QToolButton* botao)
{
    auto* a = qobject_cast<QAction*>(botao->property("acaoBarra").value<QObject*>());
    // A button with no toolbar action counts as hidden.
    return a && a->isVisible();
}

void TfrmPadraoPrincipal::CriarBarraFerramentas()
{
    Panel1 = new QToolBar(QStringLiteral("Ferramentas"), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setMovable(false);
    Panel1->setFloatable(false);
    Panel1->setFixedHeight(50);
    Panel1->setContextMenuPolicy(Qt::PreventContextMenu);
    Panel1->toggleViewAction()->setEnabled(false);
    addToolBar(Qt::TopToolBarArea, Panel1);
    auto* margem = new QWidget(Panel1);
    margem->setFixedWidth(10);
    Panel1->addWidget(margem);
    BtnNovo = CriarBotao("BtnNovo", TIcones::Novo, QStringLiteral("Novo"));
    BtnSalvar = CriarBotao("BtnSalvar", TIcones::Salvar, QStringLiteral("Salvar"));
    BtnAuthSNGPC = CriarBotao("BtnAuthSNGPC", TIcones::SalvarAutorizado,
                              QStringLiteral("Salvar Conferência, confirmando impressão de etiquetas para Produto SNGPC"));
    // The authorised-save button starts hidden. HabilitarAtalhos enables it with aSalvar, but it
    // shows only if MostrarBotao makes it visible.
    MostrarBotao(BtnAuthSNGPC, false);
    BtnCancelar = CriarBotao("BtnCancelar", TIcones::Cancelar, QStringLiteral("Cancelar"));
    BtnExcluir = CriarBotao("BtnExcluir", TIcones::Excluir, QStringLiteral("Excluir"));
    BtnPesquisar = CriarBotao("BtnPesquisar", TIcones::Pesquisar, QStringLiteral("Pesquisar"));
    BtnImprimir = CriarBotao("BtnImprimir", TIcones::Imprimir, QStringLiteral("Imprimir"));
    BtnExportar = CriarBotao("BtnExportar", TIcones::Exportar, QStringLiteral("Exportar"));
    Panel1->addSeparator();
    BtnLogin = CriarBotao("BtnLogin", TIcones::Login, QStringLiteral("LogOn"));
    BtnContato = CriarBotao("BtnContato", TIcones::Contato, QStringLiteral("Contato Vexa"));
    BtnSair = CriarBotao("BtnSair", TIcones::Sair, QStringLiteral("Fechar"));
    // The expanding spacer pushes the thumbnails button to the right edge.
    auto* mola = new QWidget(Panel1);
    mola->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    Panel1->addWidget(mola);
    BtnWindowsOpen = CriarBotao("BtnWindowsOpen", TIcones::Janelas, QStringLiteral("Novo"));
    BtnWindowsOpen->setFixedSize(44, 44);
    auto* margemDireita = new QWidget(Panel1);
    margemDireita->setFixedWidth(5);
    Panel1->addWidget(margemDireita);

    // The actions belong to the main window with WindowShortcut context, so their keys work while
    // focus is in any child inside the frame. Each trigger runs through TGuardaComando.
    auto acao = [this](const char* nome, const QString& dica, const QKeySequence& atalho, void (TfrmPadraoPrincipal::*f)()) {
        auto* a = new QAction(dica, this);
        a->setObjectName(QString::fromLatin1(nome));
        a->setToolTip(dica);
        if (!atalho.isEmpty())
            a->setShortcut(atalho);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, [this, f] { TGuardaComando::Executar([this, f] { (this->*f)(); }); });
        return a;
    };
    actNovo = acao("actNovo", QStringLiteral("Novo"), QKeySequence(Qt::CTRL | Qt::Key_N), &TfrmPadraoPrincipal::actNovoExecute);
    // Built by hand because its handler takes a flag: Ctrl+S and BtnSalvar save with false, while
    // BtnAuthSNGPC calls with true.
    actSalvar = new QAction(QStringLiteral("Salvar"), this);
    actSalvar->setObjectName(QStringLiteral("actSalvar"));
    actSalvar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    addAction(actSalvar);
    connect(actSalvar, &QAction::triggered, this, [this] { TGuardaComando::Executar([this] { actSalvarExecute(false); }); });
    actCancelar = acao("actCancelar", QStringLiteral("Cancelar"), QKeySequence(Qt::Key_Escape), &TfrmPadraoPrincipal::actCancelarExecute);
    actExcluir = acao("actExcluir", QStringLiteral("Excluir"), QKeySequence(), &TfrmPadraoPrincipal::actExcluirExecute);
    actPesquisar = acao("actPesquisar", QStringLiteral("Pesquisar/Atualizar"), QKeySequence(Qt::Key_F5), &TfrmPadraoPrincipal::actPesquisarExecute);
    actImprimir = acao("actImprimir", QStringLiteral("Imprimir"), QKeySequence(Qt::CTRL | Qt::Key_P), &TfrmPadraoPrincipal::actImprimirExecute);
    actExportar = acao("actExportar", QStringLiteral("Exportar"), QKeySequence(Qt::Key_F12), &TfrmPadraoPrincipal::actExportarExecute);

    // Buttons trigger the same actions as the shortcuts, so both paths share the handlers' enabled
    // checks.
    connect(BtnNovo, &QToolButton::clicked, actNovo, &QAction::trigger);
    connect(BtnSalvar, &QToolButton::clicked, actSalvar, &QAction::trigger);
    connect(BtnAuthSNGPC, &QToolButton::clicked, this, [this] { TGuardaComando::Executar([this] { actSalvarExecute(true); }); });
    connect(BtnCancelar, &QToolButton::clicked, actCancelar, &QAction::trigger);
    connect(BtnExcluir, &QToolButton::clicked, actExcluir, &QAction::trigger);
    connect(BtnPesquisar, &QToolButton::clicked, actPesquisar, &QAction::trigger);
    connect(BtnImprimir, &QToolButton::clicked, actImprimir, &QAction::trigger);
    connect(BtnExportar, &QToolButton::clicked, actExportar, &QAction::trigger);
    connect(BtnLogin, &QToolButton::clicked, this, [this] { TGuardaComando::Executar([this] { AlterarUsurio1Click(); }); });
    connect(BtnContato, &QToolButton::clicked, this, [this] { TGuardaComando::Executar([this] { BtnContatoClick(); }); });
    // closeEvent already runs FormClose through TGuardaComando.
    connect(BtnSair, &QToolButton::clicked, this, [this] { Sair2Click(); });
    connect(BtnWindowsOpen, &QToolButton::clicked, this, [this] { TGuardaComando::Executar([this] { BtnWindowsOpenClick(); }); });
}

void TfrmPadraoPrincipal::CriarMenus()
{
    // f is a member pointer; each menu item calls it on this window through TGuardaComando.
    auto item = [this](QMenu* menu, const QString& texto, const char* nome, auto f) {
        QAction* a = menu->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        connect(a, &QAction::triggered, this, [this, f] { TGuardaComando::Executar([this, f] { (this->*f)(); }); });
        return a;
    };
    mnConfigurar = menuBar()->addMenu(QStringLiteral("Confi&gurar"));
    mnConfigurar->setObjectName(QStringLiteral("Configurar1"));
    Estao1 = item(mnConfigurar, QStringLiteral("&Estação"), "Estao1", &TfrmPadraoPrincipal::Estao1Click);
    mnSair = menuBar()->addMenu(QStringLiteral("&Sair"));
    mnSair->setObjectName(QStringLiteral("Sair1"));
    AlterarSenha1 = item(mnSair, QStringLiteral("&Alterar Senha"), "AlterarSenha1", &TfrmPadraoPrincipal::AbrirAlterarSenha);
    AlterarUsurio1 = item(mnSair, QStringLiteral("Alterar &Usuário"), "AlterarUsurio1", &TfrmPadraoPrincipal::AlterarUsurio1Click);
    Sair2 = item(mnSair, QStringLiteral("&Sair"), "Sair2", &TfrmPadraoPrincipal::Sair2Click);
    mnSair->addSeparator();
    MnSairNotaVersao = item(mnSair, QStringLiteral("Notas da Versão"), "MnSairNotaVersao", &TfrmPadraoPrincipal::MnSairNotaVersaoClick);
    Sobre1 = item(mnSair, QStringLiteral("Sobre"), "Sobre1", &TfrmPadraoPrincipal::Sobre1Click);
}

void TfrmPadraoPrincipal::CriarBarraStatus()
{
    auto* barra = statusBar();
    barra->setObjectName(QStringLiteral("sbrPrincipal"));
    barra->setSizeGripEnabled(false);
    const char* textos[4] = {"Versão:", "Servidor:", "Usuário:", "Hours"};
    const int larguras[4] = {150, 400, 300, 120};
    for (int i = 0; i < 4; ++i) {
        sbrPrincipal[i] = new QLabel(QString::fromUtf8(textos[i]), barra);
        sbrPrincipal[i]->setObjectName(QStringLiteral("sbrPainel%1").arg(i));
        // The user panel is the only stretching one, with a 100-pixel minimum; the others keep
        // fixed widths.
        if (i == 2) {
            sbrPrincipal[i]->setMinimumWidth(100);
            barra->addWidget(sbrPrincipal[i], 1);
        } else {
            sbrPrincipal[i]->setFixedWidth(larguras[i]);
            barra->addWidget(sbrPrincipal[i]);
        }
    }
    sbrPrincipal[3]->setAlignment(Qt::AlignCenter);
    // The sample matches what Timer1Timer writes ("dd/MM/yyyy hh:mm" plus "h"). The panel is that
    // text's width plus 24, but never less than 120.
    sbrPrincipal[3]->setFixedWidth(qMax(120, sbrPrincipal[3]->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 00:00h")) + 24));
}

void TfrmPadraoPrincipal::CarregarImpressora()
{
    // a configuration that cannot be read leaves the station without a printer, silently
    try {
        const TConfiguracaoEstacao c = TConfiguracaoEstacao::Ler(FSessao->Pasta());
        // A model number outside the range from imDataMax to imZebraZPL2 leaves the session with
        // no printer.
        if (c.Modelo < imDataMax || c.Modelo > imZebraZPL2) {
            FSessao->DefinirImpressora(nullptr);
            return;
        }
        auto impressora = std::make_shared<TImpressora>();
        impressora->SetModelo(static_cast<TImpressoraModelo>(c.Modelo));
        impressora->SetPorta(c.Porta);
        FSessao->DefinirImpressora(std::move(impressora));
    } catch (const std::exception&) {
        FSessao->DefinirImpressora(nullptr);
    }
}

void TfrmPadraoPrincipal::showEvent(QShowEvent* evento)
{
    QMainWindow::showEvent(evento);
    // The login runs only on the first show, and only when FLoginAoMostrar is set.
    if (FMostrada || !FLoginAoMostrar)
        return;
    FMostrada = true;
    // the login runs from the message loop, over the main window
    QTimer::singleShot(0, this, [this] {
        try {
            FormShow();
        } catch (const std::exception& e) {
            TVexaApplication::MostrarExcecao(e);
            TExecucaoModal::EncerrarPrograma();
        }
    });
}

void TfrmPadraoPrincipal::FormShow()
{
    EfetuarLogin();
    AtualizarBarraStatus();
}

void TfrmPadraoPrincipal::AtualizarBarraStatus()
{
    sbrPrincipal[0]->setText(QStringLiteral("Versão: ") + FSessao->Versao());
    QString servidor, banco;
    // Without dmPrincipal the panel shows empty server and database names.
    if (dmPrincipal) {
        servidor = dmPrincipal->cntPrincipal.Servidor();
        banco = dmPrincipal->cntPrincipal.Banco();
    }
    sbrPrincipal[1]->setText(QStringLiteral("Servidor/Banco: ") + servidor + QStringLiteral(" / ") + banco);
}

void TfrmPadraoPrincipal::EfetuarLogin()
{
    std::unique_ptr<TfrmLogin> frmLogin(TfrmPadrao::Criar<TfrmLogin>(*FSessao));
    // The session has no user while the login is open.
    FSessao->DefinirUsuario(nullptr);
    frmLogin->vgCodigoModulo = FSessao->CodigoModulo();
    // OK without a loaded user is handled like a cancel.
    if (frmLogin->ExibirModal() == mrOk && frmLogin->tmpUsuario) {
        FSessao->DefinirUsuario(frmLogin->tmpUsuario, frmLogin->vgSenhaPadrao);
        sbrPrincipal[2]->setText(QStringLiteral("Usuário: ") + frmLogin->tmpUsuario->Nome());
        // The login dialog is freed before the password-change dialog opens.
        frmLogin.reset();
        if (FSessao->UsandoSenhaPadrao()) {
            TCaixaMensagem::Aviso(QStringLiteral("Alterar Senha"),
                                  QStringLiteral("Você está usando o sistema pela primeira vez.\rAltere a senha padrão "
                                                 "antes de acessar o sistema"));
            AbrirAlterarSenha();
        }
    } else {
        frmLogin.reset();
        // Cancelling the login releases the session and ends the program.
        LiberarSessao();
        TExecucaoModal::EncerrarPrograma();
    }
    RegistrarVersao(FSessao->CodigoModulo(), FSessao->Versao());
}

void TfrmPadraoPrincipal::RegistrarVersao(int pCodigoModulo, const QString& pVersao)
{
    try {
        if (!dmPrincipal)
            throw EVexaErro(QStringLiteral("Conexão com o banco de dados fechada."));
        TQuery* q = dmPrincipal->QryAutorizhedNewVersion;
        // The query is opened and closed at once, only to reach the server with the module and
        // version. Any failure, including a missing connection, is raised again with its message
        // inside the version-control text. An EVexaErro's own Mensagem is preferred over what().
        q->Close();
        q->ParamByName(QStringLiteral("pCdModulo")).Value = pCodigoModulo;
        q->ParamByName(QStringLiteral("pVersao")).Value = pVersao;
        q->Open();
        q->Close();
    } catch (const std::exception& e) {
        const auto* erro = dynamic_cast<const EVexaErro*>(&e);
        LogErrorRaise(QStringLiteral("Ocorreu um erro ao atualizar o controle de Versão(") +
                      (erro ? erro->Mensagem() : QString::fromStdString(e.what())) + QStringLiteral(")"));
    }
}

void TfrmPadraoPrincipal::AbrirAlterarSenha()
{
    // The dialog is modal and is freed when frm goes out of scope.
    std::unique_ptr<TfrmUsuarioAlterarSenha> frm(TfrmPadrao::Criar<TfrmUsuarioAlterarSenha>(*FSessao));
    frm->ExibirModal();
}

void TfrmPadraoPrincipal::LiberarSessao() { FSessao->Liberar(); }

TfrmPadrao* TfrmPadraoPrincipal::FilhoAtivo() const
{
    // When a dialog or a separate window is active, this returns null, so toolbar keys never act
    // on the MDI child behind it. With no active window at all, the current sub-window is still
    // used.
    const QWidget* ativa = QApplication::activeWindow();
    if (ativa && ativa != this)
        return nullptr; // a separate window or a dialog
    QMdiSubWindow* sub = mdiPrincipal->currentSubWindow();
    return sub ? qobject_cast<TfrmPadrao*>(sub->widget()) : nullptr;
}

void TfrmPadraoPrincipal::HabilitarAtalhos()
{
    if (FEncerrando || !Panel1)
        return;
    // Every button is disabled first. Then only the active MDI child's TAtalhos re-enable them, so
    // a separate window or no child leaves them all off. BtnAuthSNGPC follows aSalvar.
    QToolButton* botoes[] = {BtnNovo, BtnSalvar, BtnAuthSNGPC, BtnCancelar, BtnExcluir, BtnPesquisar, BtnImprimir, BtnExportar};
    for (QToolButton* b : botoes)
        b->setEnabled(false);
    const TfrmPadrao* filho = FilhoAtivo();
    if (!filho || !filho->JanelaFilha())
        return;
    const TAtalhos a = filho->vgAtalhos();
    BtnNovo->setEnabled(a.testFlag(aNovo));
    BtnSalvar->setEnabled(a.testFlag(aSalvar));
    BtnAuthSNGPC->setEnabled(a.testFlag(aSalvar));
    BtnCancelar->setEnabled(a.testFlag(aCancelar));
    BtnExcluir->setEnabled(a.testFlag(aExcluir));
    BtnPesquisar->setEnabled(a.testFlag(aPesquisar));
    BtnImprimir->setEnabled(a.testFlag(aImprimir));
    BtnExportar->setEnabled(a.testFlag(aExportar));
}

void TfrmPadraoPrincipal::actNovoExecute()
{
    // The isEnabled check matters because a shortcut fires even when its button is disabled.
    if (TfrmPadrao* f = FilhoAtivo(); f && BtnNovo->isEnabled())
        f->Novo();
}

void TfrmPadraoPrincipal::actSalvarExecute(bool autorizado)
{
    // Recorded before the enabled check, so it changes even when no save follows.
    BtnAuthorized = autorizado;
    if (TfrmPadrao* f = FilhoAtivo(); f && BtnSalvar->isEnabled())
        f->Salvar();
}

void TfrmPadraoPrincipal::actCancelarExecute()
{
    // Unlike the other handlers, this does not check the button, so Escape reaches the active
    // child's Cancelar whatever its TAtalhos.
    if (TfrmPadrao* f = FilhoAtivo())
        f->Cancelar();
}

void TfrmPadraoPrincipal::actExcluirExecute()
{
    if (TfrmPadrao* f = FilhoAtivo(); f && BtnExcluir->isEnabled())
        f->Excluir();
}

void TfrmPadraoPrincipal::actPesquisarExecute()
{
    if (TfrmPadrao* f = FilhoAtivo(); f && BtnPesquisar->isEnabled())
        f->Pesquisar();
}

void TfrmPadraoPrincipal::actImprimirExecute()
{
    if (TfrmPadrao* f = FilhoAtivo(); f && BtnImprimir->isEnabled())
        f->Imprimir();
}

void TfrmPadraoPrincipal::actExportarExecute()
{
    if (TfrmPadrao* f = FilhoAtivo(); f && BtnExportar->isEnabled())
        f->Exportar();
}

void TfrmPadraoPrincipal::Exibir(QWidget* janela)
{
    auto* filho = qobject_cast<TfrmPadrao*>(janela);
    // An MDI child is wrapped in a sub-window only the first time. Its frame is sized from the
    // designed size: with 784×562, a border of 4 and a title of 22, the frame is 792×588. The
    // AtalhosAlterados connection is therefore made once per window.
    if (filho && filho->JanelaFilha()) {
        QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(janela->parentWidget());
        if (!sub) {
            const QSize desenho = janela->size();
            sub = mdiPrincipal->addSubWindow(janela);
            const int borda = sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
            const int titulo = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
            sub->resize(desenho.width() + 2 * borda, desenho.height() + titulo + borda);
            sub->setWindowIcon(QIcon(TIcones::Desenho(TIcones::Janelas, 16)));
            connect(filho, &TfrmPadrao::AtalhosAlterados, this, [this] { HabilitarAtalhos(); });
        }
        janela->show();
        sub->show();
        mdiPrincipal->setActiveSubWindow(sub);
    } else {
        janela->show();
        janela->raise();
        // Separate windows and dialogs are brought to the front and activated instead.
        janela->activateWindow();
    }
    HabilitarAtalhos();
}

QWidget* TfrmPadraoPrincipal::AbrirJanela(const QString& chave, const TRegistroJanelas::TFabrica& criar)
{
    // The registry creates or reuses the window under that key; Exibir shows it.
    return FJanelas.Abrir(chave, criar, [this](QWidget* j) { Exibir(j); });
}

void TfrmPadraoPrincipal::AlterarUsurio1Click()
{
    // every window opened under the previous user closes first, the separate ones too
    for (QWidget* j : FJanelas.Abertas()) {
        // TfrmPadrao windows close through Fechar so their MDI frame goes too, and their FormClose
        // may refuse.
        if (auto* f = qobject_cast<TfrmPadrao*>(j))
            f->Fechar();
        else
            j->close();
    }
    for (QWidget* j : FJanelas.Abertas())
        if (j->isVisible())
            return; // a window refused to close: the user stays
    EfetuarLogin();
}

void TfrmPadraoPrincipal::Sair2Click() { close(); }

void TfrmPadraoPrincipal::Estao1Click()
{
    try {
        FJanelas.Abrir(
            QStringLiteral("TfrmConfigurarEstacao"), [this] { return TfrmPadrao::Criar<TfrmConfigurarEstacao>(*FSessao); },
            [this](QWidget* janela) {
                // ValidarAcesso raises before Exibir, so a user without access never sees the
                // window. The error is raised again with its message.
                static_cast<TfrmPadrao*>(janela)->ValidarAcesso();
                Exibir(janela);
            });
    } catch (const std::exception& e) {
        const auto* erro = dynamic_cast<const EVexaErro*>(&e);
        LogErrorRaise(erro ? erro->Mensagem() : QString::fromStdString(e.what()));
    }
}

void TfrmPadraoPrincipal::Sobre1Click()
{
    // The dialog lives on the stack and is gone when the method returns.
    TfrmSobre frmSobre(FSessao->Versao(), this);
    frmSobre.ExibirModal();
}

void TfrmPadraoPrincipal::MnSairNotaVersaoClick() {}

QString TfrmPadraoPrincipal::ConfiguracaoAjuda(const QString& chave) const
{
    // Reads the AJUDA section of the station configuration file in the session folder; a missing
    // key gives empty text.
    return TIniFile(FSessao->Pasta() + TConfiguracaoEstacao::NomeArquivo()).ReadString(QStringLiteral("AJUDA"), chave, QString());
}

void TfrmPadraoPrincipal::BtnContatoClick()
{
    const QString endereco = ConfiguracaoAjuda(QStringLiteral("Contato"));
    // With no contact configured, the button does nothing.
    if (!endereco.isEmpty())
        QDesktopServices::openUrl(QUrl::fromUserInput(endereco));
}

void TfrmPadraoPrincipal::Ajuda()
{
    const QString arquivo = ConfiguracaoAjuda(QStringLiteral("Arquivo"));
    if (arquivo.isEmpty())
        return;
    // A relative name is joined to the session folder: "manual.pdf" becomes Pasta() followed by
    // "manual.pdf".
    const QString caminho = QDir::isAbsolutePath(arquivo) ? arquivo : FSessao->Pasta() + arquivo;
    QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
}

void TfrmPadraoPrincipal::keyReleaseEvent(QKeyEvent* evento)
{
    // Help opens on release of F1, not on press.
    if (evento->key() == Qt::Key_F1) {
        TGuardaComando::Executar([this] { Ajuda(); });
        return;
    }
    QMainWindow::keyReleaseEvent(evento);
}

void TfrmPadraoPrincipal::Timer1Timer()
{
    sbrPrincipal[3]->setText(TRelogio::Agora().toString(QStringLiteral("dd/MM/yyyy hh:mm")) + QStringLiteral("h"));
}

void TfrmPadraoPrincipal::EsconderMiniaturas()
{
    if (!ScrollBox1 || !ScrollBox1->isVisible())
        return;
    // The sub-windows minimised for the thumbnails are restored to normal. takeWidget hands back
    // the strip's content, which is then deleted.
    for (QMdiSubWindow* sub : mdiPrincipal->subWindowList())
        sub->showNormal();
    delete ScrollBox1->takeWidget();
    ScrollBox1->hide();
}

void TfrmPadraoPrincipal::BtnWindowsOpenClick()
{
    // The same button shows the strip and hides it again.
    if (ScrollBox1->isVisible()) {
        EsconderMiniaturas();
        return;
    }
    const QList<QMdiSubWindow*> filhos = mdiPrincipal->subWindowList();
    if (!BtnWindowsOpen->isEnabled() || filhos.isEmpty())
        return;
    auto* FlowPanel1 = new QWidget;
    auto* linha = new QHBoxLayout(FlowPanel1);
    linha->setContentsMargins(0, 2, 0, 2);
    linha->setSpacing(1);
    for (int i = 0; i < filhos.size(); ++i) {
        QMdiSubWindow* sub = filhos[i];
        auto* img = new QToolButton(FlowPanel1);
        img->setObjectName(QStringLiteral("Img%1").arg(i, 2, 10, QLatin1Char('0')));
        img->setFixedSize(130, 110);
        img->setIconSize(QSize(126, 106));
        // The image is grabbed before this sub-window is minimised a few lines below, so it shows
        // the window as it was.
        img->setIcon(QIcon(sub->widget()->grab().scaled(126, 106, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
        img->setToolTip(sub->widget()->windowTitle());
        linha->addWidget(img);
        // A QPointer, so a sub-window closed while the strip is open is simply skipped.
        connect(img, &QToolButton::clicked, this, [this, sub = QPointer<QMdiSubWindow>(sub)] {
            EsconderMiniaturas();
            if (sub)
                mdiPrincipal->setActiveSubWindow(sub);
        });
        sub->showMinimized();
    }
    // Each thumbnail takes 131 pixels, its 130-pixel button plus 1 of spacing, so 3 windows make a
    // strip 393 wide.
    FlowPanel1->resize(131 * static_cast<int>(filhos.size()), 114);
    ScrollBox1->setWidget(FlowPanel1);
    // The strip is 135 pixels high across the bottom of the MDI area.
    ScrollBox1->setGeometry(0, mdiPrincipal->height() - 135, mdiPrincipal->width(), 135);
    ScrollBox1->show();
    ScrollBox1->raise();
}

bool TfrmPadraoPrincipal::eventFilter(QObject* alvo, QEvent* evento)
{
    // pointing at any toolbar button but the thumbnails' own puts the thumbnails away
    if (evento->type() == QEvent::Enter && alvo != BtnWindowsOpen && qobject_cast<QToolButton*>(alvo))
        EsconderMiniaturas();
    return QMainWindow::eventFilter(alvo, evento);
}

void TfrmPadraoPrincipal::resizeEvent(QResizeEvent* evento)
{
    QMainWindow::resizeEvent(evento);
    // Keeps the open strip at the bottom edge, at full width, after a resize.
    if (ScrollBox1 && ScrollBox1->isVisible())
        ScrollBox1->setGeometry(0, mdiPrincipal->height() - 135, mdiPrincipal->width(), 135);
}

bool TfrmPadraoPrincipal::FormClose()
{
    // Answering No keeps the program open. Yes logs the user's name, or an empty name when there
    // is none, and releases the session.
    if (!TCaixaMensagem::Pergunta(QStringLiteral("Sair"), QStringLiteral("Deseja SAIR do Vexa WMS?")))
        return false;
    const auto usuario = FSessao->Usuario();
    ::LogInfo((usuario ? usuario->Nome() : QString()) + QStringLiteral(" encerrou a aplicação.\r\r"));
    LiberarSessao();
    return true;
}

void TfrmPadraoPrincipal::closeEvent(QCloseEvent* evento)
{
    bool fechar = false;
    // FormClose runs through TGuardaComando; fechar stays false unless it returns true.
    TGuardaComando::Executar([&] { fechar = FormClose(); });
    if (!fechar) {
        evento->ignore();
        return;
    }
    evento->accept();
    // From here on HabilitarAtalhos does nothing, while the remaining windows are freed and the
    // program ends.
    FEncerrando = true;
    // separate windows (wall panels) must not keep the program alive
    for (QWidget* j : FJanelas.Abertas())
        TRegistroJanelas::Liberar(j);
    TExecucaoModal::EncerrarPrograma();
}
