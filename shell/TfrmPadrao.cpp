/*
 * Implements the base window. The constructor hooks the whole application's key presses, and
 * eventFilter narrows them to this window's enabled widgets before handing them to FormKeyPress.
 * vgHabilitado is the edit-mode flag: FormCreate, Salvar and Excluir clear it, and Cancelar and
 * Escape change behaviour on it. Salvar and Excluir always prepare the audit record before calling
 * the overridable Gravar or ExcluirRegistro. ExibirModal runs a nested event loop that closeEvent
 * quits, and FAguardes counts the wait windows this window opened so each one is paired with a
 * close.
 */
#include "shell/TfrmPadrao.h"

#include "foundation/core/TPrograma.h"
#include "foundation/core/TCaixaMensagem.h"
#include "foundation/entity/THistorico.h"
#include "foundation/entity/TParametro.h"
#include "foundation/log/TLoggerSingleton.h"
#include "foundation/entity/TPadrao.h"
#include "foundation/export/uFuncoesGrade.h"
#include "shell/TExecucaoModal.h"
#include "shell/TfrmAguarde.h"
#include "shell/TfrmUsuarioValidar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMdiSubWindow>

// The filter is installed on qApp, so this window sees every key press in the application;
// eventFilter then keeps only those aimed at its own widgets.
TfrmPadrao::TfrmPadrao(TSessao& sessao, QWidget* parent) : QWidget(parent), FSessao(sessao)
{
    setWindowTitle(QStringLiteral("Form Padrão"));
    resize(784, 562);
    setMaximumSize(2000, 1600);
    // Closing frees the window. DefinirDialogo turns this off so that the code which showed a
    // dialog can still read its results after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    qApp->installEventFilter(this);
}

TfrmPadrao::~TfrmPadrao()
{
    // Each MostrarAguarde not matched by a FecharAguarde is closed here, so destroying the window
    // never leaves behind a wait window it opened.
    while (FAguardes > 0) {
        --FAguardes;
        TfrmAguarde::Fechar();
    }
}

QString TfrmPadrao::NomeClasse() const { return QString::fromLatin1(metaObject()->className()); }

// Criar calls this after construction, so descendants' overrides already take part. Desabilitar
// means every window starts outside edit mode.
void TfrmPadrao::FormCreate()
{
    vgUsuario = FSessao.Usuario();
    vgImpressora = FSessao.Impressora();
    vgPath = FSessao.Pasta();
    vgNomeComputador = FSessao.NomeComputador();
    Desabilitar();
    LogInfo(QStringLiteral("Form aberto."));
}

// Frees the audit record. Returning true lets the close proceed.
bool TfrmPadrao::FormClose()
{
    LiberarHistorico();
    return true;
}

void TfrmPadrao::DefinirJanelaSeparada()
{
    FJanelaFilha = false;
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

// DefinirJanelaSeparada is called only for its FJanelaFilha = false; the flags it sets are
// replaced on the next line.
void TfrmPadrao::DefinirDialogo()
{
    DefinirJanelaSeparada();
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void TfrmPadrao::DefinirAtalhos(TAtalhos atalhos)
{
    FAtalhos = atalhos;
    Q_EMIT AtalhosAlterados();
}

// The record is created on the first save or delete and reused afterwards. Every field is
// rewritten each time, so nothing carries over from the previous operation. With no user the code
// recorded is 0.
void TfrmPadrao::PrepararHistorico()
{
    if (!vgHistorico)
        vgHistorico = std::make_unique<THistorico>();
    vgHistorico->SetDataHora(QDateTime()); // the server's clock
    vgHistorico->SetCodigoUsuario(vgUsuario ? vgUsuario->Codigo() : 0);
    vgHistorico->SetCodigoFuncao(vgCodigoFuncao);
    vgHistorico->SetEstacao(vgNomeComputador);
    vgHistorico->SetModulo(TPrograma::NomeAplicacao());
    vgHistorico->SetVersao(FSessao.Versao());
    vgHistorico->SetObservacao(QString());
}
void TfrmPadrao::Desabilitar() { vgHabilitado = false; }
void TfrmPadrao::ExcluirRegistro() {}
void TfrmPadrao::Habilitar() { vgHabilitado = true; }
void TfrmPadrao::Limpar() {}
void TfrmPadrao::LiberarHistorico() { vgHistorico.reset(); }

QString TfrmPadrao::LerParametro(const QString& pNome) const { return TParametro::PegarParametro(pNome); }
void TfrmPadrao::Gravar() {}

void TfrmPadrao::Novo() { Limpar(); }

// Outside edit mode, cancelling means closing the window. In edit mode the user is asked first,
// and answering No keeps the typed data and edit mode.
void TfrmPadrao::Cancelar()
{
    if (!vgHabilitado) {
        Fechar();
        return;
    }
    if (!TCaixaMensagem::Pergunta(QStringLiteral("Cancelar"), QStringLiteral("Deseja CANCELAR a digitação?")))
        return;
    Desabilitar();
    Limpar();
}

void TfrmPadrao::Pesquisar() {}
void TfrmPadrao::Imprimir() {}
void TfrmPadrao::Exportar() {}

// The history is prepared before Gravar so the record is ready when Gravar runs. If Gravar throws,
// the success notice and Desabilitar are skipped and the window stays in edit mode.
void TfrmPadrao::Salvar()
{
    LogInfo(QStringLiteral("Salvando registro..."));
    PrepararHistorico();
    Gravar();
    LogInfo(QStringLiteral("Registro salvo com sucesso."));
    TCaixaMensagem::Informacao(QStringLiteral("Sucesso"), QStringLiteral("Registro salvo com sucesso!"));
    Desabilitar();
}

// Any answer but Yes leaves the record untouched. The steps that follow run in the same order as
// in Salvar.
void TfrmPadrao::Excluir()
{
    if (TCaixaMensagem::Mostrar(QMessageBox::Warning, QStringLiteral("Excluir"),
                                QStringLiteral("Deseja EXCLUIR o registro selecionado?"),
                                QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    LogInfo(QStringLiteral("Excluindo registro..."));
    PrepararHistorico();
    ExcluirRegistro();
    LogInfo(QStringLiteral("Registro excluído com sucesso."));
    TCaixaMensagem::Informacao(QStringLiteral("Sucesso"), QStringLiteral("Registro excluído com sucesso!"));
    Limpar();
    Desabilitar();
    focusNextChild();
}

// Raises when there is no user as well as when the user lacks vgCodigoFuncao.
void TfrmPadrao::ValidarAcesso()
{
    if (!vgUsuario || !vgUsuario->PossuiFuncao(vgCodigoFuncao))
        LogErrorRaise(QStringLiteral("Acesso não permitido!\rVocê não tem permissão de acesso para esta função."));
}

// If the current user holds the function, that user's code is returned without asking. Otherwise
// the result is another user's authorisation. Declining the question, cancelling the dialog, or an
// authoriser without the function all leave autorizador empty and end in LogErrorRaise.
int TfrmPadrao::ValidarPermissao(int pCodigoFuncao)
{
    if (vgUsuario && vgUsuario->PossuiFuncao(pCodigoFuncao))
        return vgUsuario->Codigo();
    std::shared_ptr<const TUsuarioSessao> autorizador;
    if (TCaixaMensagem::Mostrar(QMessageBox::Critical, QString(),
                                QStringLiteral("Função não permitida!\rVocê não tem permissão para executar essa "
                                               "função.\rDeseja solicitar autorização de outro usuário?"),
                                QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes) {
        autorizador = SolicitarAutorizacao();
        if (autorizador && !autorizador->PossuiFuncao(pCodigoFuncao))
            autorizador.reset();
    }
    if (!autorizador)
        LogErrorRaise(QStringLiteral("Operação cancelada!\rUsuário sem permissão."));
    // LogErrorRaise does not return, so autorizador is never null here.
    return autorizador->Codigo();
}

std::shared_ptr<const TUsuarioSessao> TfrmPadrao::SolicitarAutorizacao()
{
    std::unique_ptr<TfrmUsuarioValidar> dialogo(TfrmPadrao::Criar<TfrmUsuarioValidar>(FSessao));
    // The authorising user is handed over only on OK; any other result counts as no authorisation.
    if (dialogo->ExibirModal() == mrOk)
        return dialogo->tmpUsuario;
    return nullptr;
}

void TfrmPadrao::MostrarAguarde()
{
    TfrmAguarde::Mostrar(this);
    ++FAguardes;
}

// With nothing counted, the call is ignored, so an extra close never reaches TfrmAguarde::Fechar.
void TfrmPadrao::FecharAguarde()
{
    if (FAguardes == 0)
        return;
    --FAguardes;
    TfrmAguarde::Fechar();
}

void TfrmPadrao::ExecutarComAguarde(const std::function<void()>& trabalho)
{
    MostrarAguarde();
    // An exception closes the wait window and is then rethrown unchanged to the caller.
    try {
        trabalho();
    } catch (...) {
        FecharAguarde();
        throw;
    }
    FecharAguarde();
}

void TfrmPadrao::ExportarExcel(TClientDataSet& tabela)
{
    ::ExportarExcel(tabela, [this](const std::function<void()>& gravar) { ExecutarComAguarde(gravar); });
}

void TfrmPadrao::LogInfo(const QString& texto) const { TPadrao::Registrar(NomeClasse(), texto, llInfo); }

void TfrmPadrao::LogErrorRaise(const QString& texto) const { TPadrao::ErroPrefixado(NomeClasse(), texto); }

// The result and FFechado are reset so the same window can be shown modally again. FLaco lets
// closeEvent end the nested loop. A close without a result, such as the title-bar button, returns
// mrCancel.
int TfrmPadrao::ExibirModal()
{
    return TExecucaoModal::Executar(*this, [this] {
        FModalResult = mrNone;
        FFechado = false;
        setWindowModality(Qt::ApplicationModal);
        show();
        QEventLoop laco;
        FLaco = &laco;
        laco.exec();
        FLaco = nullptr;
        return FModalResult == mrNone ? static_cast<int>(mrCancel) : FModalResult;
    });
}

void TfrmPadrao::DefinirModalResult(int resultado)
{
    FModalResult = resultado;
    // FormClose may refuse the close. The result then goes back to mrNone so the loop keeps
    // running, and a later plain close will not report this result.
    if (resultado != mrNone && !close())
        FModalResult = mrNone;
}

void TfrmPadrao::Fechar()
{
    // Inside the main window the widget's parent is the QMdiSubWindow frame. Closing the frame
    // also closes the widget, so no empty frame is left behind.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

bool TfrmPadrao::FormKeyPress(QKeyEvent* evento)
{
    const int tecla = evento->key();
    // Enter without modifiers acts as Tab. Escape closes the window only outside edit mode; during
    // editing the key is not consumed here.
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && evento->modifiers() == Qt::NoModifier) {
        focusNextChild();
        return true;
    }
    if (tecla == Qt::Key_Escape && !vgHabilitado) {
        Fechar();
        return true;
    }
    return false;
}

bool TfrmPadrao::eventFilter(QObject* alvo, QEvent* evento)
{
    // Because the filter sees the whole application, only key presses for this visible window or
    // its descendants are taken, and only when the target is enabled. Returning true swallows a
    // consumed key.
    if (evento->type() == QEvent::KeyPress && alvo->isWidgetType() && isVisible()) {
        auto* w = static_cast<QWidget*>(alvo);
        if ((w == this || isAncestorOf(w)) && w->isEnabled()) {
            return FormKeyPress(static_cast<QKeyEvent*>(evento));
        }
    }
    return QWidget::eventFilter(alvo, evento);
}

void TfrmPadrao::closeEvent(QCloseEvent* evento)
{
    // A window already accepted for closing accepts further close events without running FormClose
    // again.
    if (FFechado) {
        evento->accept();
        return;
    }
    if (!FormClose()) {
        evento->ignore();
        return;
    }
    FFechado = true;
    evento->accept();
    if (FLaco)
        FLaco->quit();
}
