#pragma once
// Base of every window the main menu opens and of the login, authorisation, password and
// station dialogs. It gives them one contract with the main window: the session (user,
// printer, folder, computer name), the toolbar operations the main window calls, the fixed
// save and delete flows with their questions and notices, the set of toolbar commands the
// window supports, the wait window, access and permission checks and class-prefixed logging.
//
// Windows are made with Criar<T>(...), which runs the creation handler (FormCreate) once the
// object is complete, so that a descendant's overrides take part in it.
#include "shell/TAtalhos.h"
#include "shell/TSessao.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

class QEventLoop;
class TClientDataSet;
class THistorico;
class QKeyEvent;

enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };

class TfrmPadrao : public QWidget {
    Q_OBJECT
public:
    ~TfrmPadrao() override;

    template <class T, class... A>
    static T* Criar(A&&... args)
    {
        auto janela = std::unique_ptr<T>(new T(std::forward<A>(args)...));
        static_cast<TfrmPadrao*>(janela.get())->FormCreate();
        return janela.release();
    }

    TSessao& Sessao() const { return FSessao; }
    // "TfrmLogin", "TFrmDashSeparacao": the window's class, as the log shows it.
    QString NomeClasse() const;

    // Toolbar commands this window supports.
    TAtalhos vgAtalhos() const { return FAtalhos; }
    // Replaces the set and lets the main window re-evaluate its toolbar.
    void DefinirAtalhos(TAtalhos atalhos);

    // True for windows shown inside the main window; dialogs and wall panels are separate.
    bool JanelaFilha() const { return FJanelaFilha; }
    bool Habilitado() const { return vgHabilitado; }
    int CodigoFuncao() const { return vgCodigoFuncao; }

    // Toolbar operations.
    virtual void Novo();
    virtual void Cancelar();
    virtual void Pesquisar();
    virtual void Imprimir();
    virtual void Exportar();
    void Salvar();
    void Excluir();

    // Raises unless the current user may use this window's function.
    void ValidarAcesso();
    // The code of a user allowed to run the function: the current user, or another user who
    // authorises it.
    int ValidarPermissao(int pCodigoFuncao);
    // Shows the authorisation dialog; the user who authorised, or empty.
    std::shared_ptr<const TUsuarioSessao> SolicitarAutorizacao();

    void MostrarAguarde();
    void FecharAguarde();
    // Runs the work between MostrarAguarde and FecharAguarde (closed whatever happens).
    void ExecutarComAguarde(const std::function<void()>& trabalho);
    // The spreadsheet export of a table (uFuncoesGrade's), its writing under the wait window.
    void ExportarExcel(TClientDataSet& tabela);

    // The system parameter of that name (errors included).
    QString LerParametro(const QString& pNome) const;

    void LogInfo(const QString& texto) const;
    [[noreturn]] void LogErrorRaise(const QString& texto) const;

    // Modal use (dialogs): shows the window and returns its modal result.
    int ExibirModal();
    int ModalResult() const { return FModalResult; }
    // Setting a result other than mrNone closes the window.
    void DefinirModalResult(int resultado);

    // Closes the window (the frame around it too, inside the main window). Windows close
    // themselves through here, not through close().
    void Fechar();

Q_SIGNALS:
    void AtalhosAlterados();

protected:
    explicit TfrmPadrao(TSessao& sessao, QWidget* parent = nullptr);

    // Creation handler: borrows the session's user and printer, leaves edit mode, logs
    // "Form aberto.". Descendants call the base first.
    virtual void FormCreate();
    // Close handler; false keeps the window open.
    virtual bool FormClose();
    // Key preview: true when the key was consumed.
    virtual bool FormKeyPress(QKeyEvent* evento);

    virtual void PrepararHistorico();
    virtual void Desabilitar();
    virtual void ExcluirRegistro();
    virtual void Habilitar();
    virtual void Limpar();
    virtual void LiberarHistorico();
    virtual void Gravar();

    void DefinirJanelaSeparada(); // a wall panel: its own window, freed when closed
    void DefinirDialogo();        // a modal dialog, freed by its caller

    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

    int vgCodigoFuncao = 0;
    std::shared_ptr<const TUsuarioSessao> vgUsuario;
    // The audit record of the current save or delete (from the first one until closing).
    std::unique_ptr<THistorico> vgHistorico;
    std::shared_ptr<TImpressora> vgImpressora;
    QString vgNomeComputador;
    QString vgPath;
    bool vgHabilitado = false;
    QString vgArquivo;

private:
    TSessao& FSessao;
    TAtalhos FAtalhos;
    bool FJanelaFilha = true;
    bool FFechado = false;
    int FModalResult = mrNone;
    QEventLoop* FLaco = nullptr;
    int FAguardes = 0;
};
