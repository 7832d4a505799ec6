#pragma once
// Base of the program's main window: the frame that holds the child windows, the session
// (logged-in user, station printer), the login and the forced change of the default
// password, the version record, the status bar with its clock, and the toolbar whose
// commands act on the active child window.
#include "shell/TRegistroJanelas.h"
#include "shell/TSessao.h"

#include <QMainWindow>

class QAction;
class QLabel;
class QMenu;
class QScrollArea;
class QTimer;
class QToolBar;
class QToolButton;
class TAreaMdi;
class TfrmPadrao;

class TfrmPadraoPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmPadraoPrincipal(std::shared_ptr<TServicoUsuarios> usuarios, QWidget* parent = nullptr);
    ~TfrmPadraoPrincipal() override;

    TSessao& Sessao() const { return *FSessao; }
    TAreaMdi* AreaMdi() const { return mdiPrincipal; }
    TRegistroJanelas& Janelas() { return FJanelas; }

    // Toolbar
    QToolBar* Panel1;
    QToolButton *BtnNovo, *BtnSalvar, *BtnAuthSNGPC, *BtnCancelar, *BtnExcluir, *BtnPesquisar, *BtnImprimir,
        *BtnExportar, *BtnLogin, *BtnContato, *BtnSair, *BtnWindowsOpen;
    // Commands with their shortcuts (always enabled; they act when their button is enabled)
    QAction *actNovo, *actSalvar, *actCancelar, *actExcluir, *actPesquisar, *actImprimir, *actExportar;
    // Status bar panels: version, server, user, clock
    QLabel* sbrPrincipal[4];
    // Menus
    QMenu* mnConfigurar;
    QMenu* mnSair;
    QAction *Estao1, *AlterarSenha1, *AlterarUsurio1, *Sair2, *MnSairNotaVersao, *Sobre1;
    QTimer* Timer1;

    // The last save came from the authorised-save button.
    bool BtnAuthorized = false;

    // First show: login, version and server in the status bar. It runs from the message loop
    // after the first show unless switched off (the tests log in by themselves).
    void FormShow();
    void DefinirLoginAoMostrar(bool ligado) { FLoginAoMostrar = ligado; }
    void EfetuarLogin();
    // Version and server panels of the status bar.
    void AtualizarBarraStatus();
    void AbrirAlterarSenha();
    void RegistrarVersao(int pCodigoModulo, const QString& pVersao);
    void LiberarSessao();
    void HabilitarAtalhos();
    // The base child window that the toolbar acts on, or none.
    TfrmPadrao* FilhoAtivo() const;

    // Shows a window: a child window inside the frame, any other as its own window.
    void Exibir(QWidget* janela);
    // Opens the window of that key, at most once (see TRegistroJanelas).
    QWidget* AbrirJanela(const QString& chave, const TRegistroJanelas::TFabrica& criar);

    void actNovoExecute();
    void actSalvarExecute(bool autorizado = false);
    void actCancelarExecute();
    void actExcluirExecute();
    void actPesquisarExecute();
    void actImprimirExecute();
    void actExportarExecute();
    void AlterarUsurio1Click();
    void Sair2Click();
    void Estao1Click();
    void Sobre1Click();
    virtual void MnSairNotaVersaoClick();
    void BtnContatoClick();
    void BtnWindowsOpenClick();
    void Timer1Timer();
    void Ajuda();

protected:
    // Maximised over the screen (the restored size stays the design size).
    void Maximizar();
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void keyReleaseEvent(QKeyEvent* evento) override;
    // Whether closing may go on (asks the user).
    bool FormClose();
    void CarregarImpressora();

private:
    TSessao* FSessao;
    TAreaMdi* mdiPrincipal;
    QScrollArea* ScrollBox1 = nullptr;
    TRegistroJanelas FJanelas;
    bool FMostrada = false;
    bool FLoginAoMostrar = true;
    bool FEncerrando = false;

    void CriarBarraFerramentas();
    void CriarMenus();
    void CriarBarraStatus();
    QToolButton* CriarBotao(const char* nome, int icone, const QString& dica);

public:
    static void MostrarBotao(QToolButton* botao, bool visivel);
    static bool BotaoVisivel(QToolButton* botao);

private:
    void EsconderMiniaturas();
    QString ConfiguracaoAjuda(const QString& chave) const;
};
