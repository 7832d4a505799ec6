/*
 * Builds this program's main window on the shared frame: the Entrada, Saída and Expedição menus
 * come from a fixed table whose items each name a window class in the window catalogue. An item
 * whose class the catalogue lacks stays visible but disabled, and so does a submenu with no
 * enabled item. Choosing an enabled item goes through TGuardaComando and opens that class's window
 * by its class name through the window register, then shows it in the MDI area. The release-notes
 * item adds a modal notes dialog after the base handling.
 */
#include "shell/TfrmPrincipal.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/core/TPrograma.h"
#include "shell/TAreaMdi.h"
#include "shell/TCatalogoJanelas.h"
#include "shell/TFrmNotasVersao.h"
#include "shell/TGuardaComando.h"

#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace {
// One menu entry: where it goes, what it opens and the object name of its action.
struct TItemMenu {
    // Index into the three menus built in the constructor, in that order.
    int menu; // 0 Entrada, 1 Saída, 2 Expedição
    const char* caminho; // submenu and item separated by ">"
    const char* classe;
    const char* nome; // the item's handler name, as the object name
};

// Table order is menu order. A submenu is created by the first item that names it, and later items
// reuse it, e.g. "&Eficiência>Di&nâmico" creates Eficiência and "&Eficiência>&Diário" adds to it.
const TItemMenu Itens[] = {
    {0, "Acompanhamento Estoque", "TFrmDashboardEstoque", "mnDashboardEstoque"},
    {0, "DashBoard Análise de CheckIn", "TFrmEntradaAnaliseCheckin", "MnEntradaCheckIn"},
    {0, "Dashboard Entrada - Anual", "TFrmDashBoardEntrada", "MnEntradaDashBoard"},
    {0, "Dashboard Movimentação de Estoque", "TFrmDashBoardMovInterna", "mnEntradaMovEstoque"},
    {0, "Desempenho do CheckIn", "TFrmRelatorioDesempenhoCheckIn", "MnEntradaDesempenhoCheckIn"},
    {0, "&Eficiência>Di&nâmico", "TfrmRelatorioEficienciaEntradaIndicadores", "Dinmico1"},
    {0, "&Eficiência>&Diário", "TfrmRelatorioEficienciaEntradaDiario", "Dirio1"},
    {0, "&Eficiência>&Mensal", "TfrmRelatorioEficienciaEntradaMensal", "Mensal1"},
    {0, "&Produtividade>&Geral", "TfrmRelatorioProdutividadeEntradaGeralIndicadores", "ProdutividadeGeral1"},
    {0, "&Produtividade>&Individual", "TfrmRelatorioProdutividadeEntradaIndividualIndicadores", "Individual1"},
    {0, "Painel Recebimento", "TFrmPainelEntrada", "V1"},
    {1, "DashBoard - Separação/Usuário", "TFrmDashSeparacao", "MnRelDashSepUsua"},
    {1, "&Eficiência", "TfrmRelatorioEficienciaSeparacaoIndicadores", "EficienciaSeparacao1"},
    {1, "Erros da &Conferência", "TfrmRelatorioErrosConferenciaIndicadores", "ErrosdaConferncia1"},
    {1, "Erros da &Separação", "TfrmRelatorioErrosSeparacaoIndicadores", "ErrosdaSeparao1"},
    {1, "&Faltas", "TfrmRelatorioFaltasSaidaIndicadores", "Faltas1"},
    {1, "Indicadores Produção", "TFrmPainelProducao", "PainelProducao"},
    {1, "Indicador de Separação Caixa Fechada", "TFrmIndSeparacaoCxFechada", "MnIndSeparacaoCxFechada"},
    {1, "Indicador de Separação Fracionados", "TFrmIndicadorSeparacao", "MnIndicadorSeparacao"},
    {1, "Painel de Produção", "TFrmIndicadorProducao", "IndProducao"},
    {1, "&Produtividade>&Conferência", "TfrmRelatorioProdutividadeConferenciaSaidaIndicadores", "Conferencia1"},
    {1, "&Produtividade>&Separação", "TfrmRelatorioProdutividadeSeparacaoIndicadores", "Separacao1"},
    {1, "&Reconferência", "TfrmRelatorioSaidaReconferenciaIndicadores", "Reconferencia1"},
    {2, "&Caixas>&Status", "TfrmRelatorioCaixaStatusIndicadores", "Status1"},
    {2, "Monitor da Expedição", "TFrmMonitorExpedicao", "MnrelExpMonitor"},
    {2, "&Produtividade", "TfrmRelatorioProdutividadeExpedicaoIndicadores", "Produtividade2"},
};
} // namespace

TfrmPrincipal::TfrmPrincipal(std::shared_ptr<TServicoUsuarios> usuarios, QWidget* parent)
    : TfrmPadraoPrincipal(std::move(usuarios), parent)
{
    setWindowTitle(TPrograma::Titulo());
    Sessao().DefinirCodigoModulo(2);

    mnEntrada = new QMenu(QStringLiteral("&Entrada"), this);
    mnSaida = new QMenu(QStringLiteral("Saída"), this);
    mnExpedicao = new QMenu(QStringLiteral("E&xpedição"), this);
    QMenu* menus[] = {mnEntrada, mnSaida, mnExpedicao};
    // Inserting each menu before Configurar's action puts all three ahead of it, keeping their
    // order.
    for (QMenu* m : menus)
        menuBar()->insertMenu(mnConfigurar->menuAction(), m);
    // the station configuration is not offered in this program
    mnConfigurar->menuAction()->setVisible(false);

    for (const TItemMenu& item : Itens) {
        QMenu* menu = menus[item.menu];
        // "&Caixas>&Status" splits into "&Caixas" and "&Status"; takeLast leaves the submenu path
        // and gives the item text.
        QStringList partes = QString::fromUtf8(item.caminho).split(QLatin1Char('>'));
        const QString texto = partes.takeLast();
        for (const QString& sub : partes) {
            QMenu* existente = nullptr;
            // Only actions that own a menu match, compared by text with its & markers, so a plain
            // item named like a submenu is not reused.
            for (QAction* a : menu->actions())
                if (a->menu() && a->text() == sub)
                    existente = a->menu();
            menu = existente ? existente : menu->addMenu(sub);
        }
        const QString classe = QString::fromLatin1(item.classe);
        QAction* a = menu->addAction(texto);
        a->setObjectName(QString::fromLatin1(item.nome));
        // The action exists either way so the menu layout stays fixed; only its enabled state
        // follows the catalogue.
        a->setEnabled(TCatalogoJanelas::Existe(classe));
        // The class name is captured by value, so each action opens its own class.
        connect(a, &QAction::triggered, this, [this, classe] {
            TGuardaComando::Executar([this, classe] { AbrirJanelaMenu(classe); });
        });
        FItens.insert(classe, a);
    }
    // a submenu with no window to open is disabled too
    for (QMenu* m : menus)
        for (QAction* a : m->actions())
            if (QMenu* sub = a->menu()) {
                // Only the submenu's direct items are checked; one enabled item is enough to
                // enable it.
                bool algum = false;
                for (QAction* item : sub->actions())
                    algum = algum || item->isEnabled();
                a->setEnabled(algum);
            }
    resize(683, 442 + 50);
    // Runs after resize so the restored size is this design size.
    Maximizar();
}

QWidget* TfrmPrincipal::AbrirJanelaMenu(const QString& classe)
{
    const TCatalogoJanelas::TFabrica fabrica = TCatalogoJanelas::Fabrica(classe);
    // A class the catalogue cannot build raises an error naming it instead of opening anything.
    if (!fabrica)
        throw EVexaErro(QStringLiteral("Janela %1 indisponível nesta versão.").arg(classe));
    // The class name is the register key; the factory receives the session, and the last callback
    // gets the window to show.
    return Janelas().Abrir(
        classe, [this, fabrica] { return fabrica(Sessao()); },
        [this, classe](QWidget* janela) {
            Exibir(janela);
            // the re-check report spans the main window less 30 pixels, at the top, 5 pixels from
            // the left: its frame's geometry in the MDI area, set once the area has adopted it
            // (set before, the area's own placement cascaded it past the right edge)
            if (classe == QLatin1String("TfrmRelatorioSaidaReconferenciaIndicadores"))
                if (auto* quadro = qobject_cast<QMdiSubWindow*>(janela->parentWidget())) {
                    const QRect area = AreaMdi()->viewport()->rect();
                    // E.g. a 1366-pixel main window and a 1300-pixel viewport give min(1336, 1295)
                    // = 1295; the height is kept unless it exceeds the viewport.
                    const int largura = std::min(width() - 30, area.width() - 5);
                    quadro->setGeometry(5, 0, largura, std::min(quadro->height(), area.height()));
                }
        });
}

void TfrmPrincipal::MnSairNotaVersaoClick()
{
    // Base handling first, then the notes dialog; it lives on the stack and is destroyed when the
    // modal display returns.
    TfrmPadraoPrincipal::MnSairNotaVersaoClick();
    TFrmNotasVersao FrmNotasVersao(this);
    FrmNotasVersao.ExibirModal();
}
