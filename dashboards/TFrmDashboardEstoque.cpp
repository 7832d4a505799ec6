/*
 * Loads the stock figures per address type and sector once and draws them as one dark chart page:
 * a pie of the total, near-expiry and expired stock, and bars of stock per sector for picking and
 * for pallet addresses. FormCreate fills CdsDhsEstoque, CriarDadosGrafico turns it into the three
 * chart data sets, and GerarGraficos renders each chart as an HTML fragment and puts the three in
 * one row under a title.
 */
#include "dashboards/TFrmDashboardEstoque.h"

#include "dashboards/uDataSetGrafico.h"
#include "dashboards/uJanelaPainel.h"
#include "foundation/data/TClientDataSet.h"
#include "foundation/text/uFuncoes.h"
#include "model/receiving/TEstoqueProducao.h"
#include "shell/TCatalogoJanelas.h"
#include "shell/TGuardaComando.h"

#include <QVBoxLayout>
#include <QWebEngineView>

// FormClose and the destructor clear it only while it still names this instance.
TFrmDashboardEstoque* FrmDashboardEstoque = nullptr;

namespace {

[[maybe_unused]] const bool registrado = TCatalogoJanelas::Registrar(
    QStringLiteral("TFrmDashboardEstoque"), [](TSessao& s) { return TfrmPadrao::Criar<TFrmDashboardEstoque>(s); });

const QColor clNavy(0, 0, 128);

// One chart with a single series taken from the data set's Data(), spanning 4 columns.
TGrafico Fragmento(TTypeChart pTipo, const QString& pNome, const QString& pLegenda, const TClientDataSet& pDados)
{
    return TGrafico{pTipo, pNome, 4, 250, {TSerieGrafico{pLegenda, pDados.Data()}}};
}

} // namespace

TFrmDashboardEstoque::TFrmDashboardEstoque(TSessao& sessao, QWidget* parent) : TfrmPadrao(sessao, parent)
{
    setObjectName(QStringLiteral("FrmDashboardEstoque"));
    setWindowTitle(QStringLiteral("Dashboard Estoque]"));
    resize(900, 560);

    WebBrowser1 = TWebCharts::NovoNavegador(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setContextMenuPolicy(Qt::NoContextMenu);
    auto* corpo = new QVBoxLayout(this);
    corpo->setContentsMargins(0, 0, 0, 0);
    corpo->addWidget(WebBrowser1);

    CdsDhsEstoque = new TClientDataSet(this);
    CdsGraphEstoqueAnual = new TClientDataSet(this);
    CdsGraphPicking = new TClientDataSet(this);
    CdsGraphPulmao = new TClientDataSet(this);
}

TFrmDashboardEstoque::~TFrmDashboardEstoque()
{
    if (FrmDashboardEstoque == this)
        FrmDashboardEstoque = nullptr;
}

void TFrmDashboardEstoque::FormCreate()
{
    TfrmPadrao::FormCreate();
    FrmDashboardEstoque = this;
    // The one load: a failure reaches the error box and leaves the window without a page.
    TGuardaComando::Executar([this] {
        // The query must succeed before anything is drawn, so a failure leaves no page at all.
        CdsDhsEstoque->Data(TEstoqueProducao::DhsEstoque());
        CriarDadosGrafico();
    });
}

bool TFrmDashboardEstoque::FormClose()
{
    if (!TfrmPadrao::FormClose())
        return false;
    if (FrmDashboardEstoque == this)
        FrmDashboardEstoque = nullptr;
    return true;
}

void TFrmDashboardEstoque::showEvent(QShowEvent* evento)
{
    TfrmPadrao::showEvent(evento);
    PreencherAreaPrincipal(this);
}

void TFrmDashboardEstoque::CriarDadosGrafico()
{
    // The totals are summed over every row, whatever its address type, in 64-bit integers.
    qint64 estoque = 0;
    qint64 preVencido = 0;
    qint64 vencido = 0;
    // First pass, for the pie. Rows (type 1, sector A, 100), (type 2, B, 40) and (type 3, C, 5)
    // give a Geral of 145.
    for (CdsDhsEstoque->First(); !CdsDhsEstoque->Eof(); CdsDhsEstoque->Next()) {
        estoque += CdsDhsEstoque->FieldByName(QStringLiteral("Estoque")).AsLargeInt();
        preVencido += CdsDhsEstoque->FieldByName(QStringLiteral("PreVencido")).AsLargeInt();
        vencido += CdsDhsEstoque->FieldByName(QStringLiteral("Vencido")).AsLargeInt();
    }
    RecriarDataSetGrafico(*CdsGraphEstoqueAnual);
    AdicionarPontoGrafico(*CdsGraphEstoqueAnual, QStringLiteral("Geral"), QString::number(estoque),
                          QStringLiteral("0, 136, 0"));
    AdicionarPontoGrafico(*CdsGraphEstoqueAnual, QStringLiteral("Pré Vencido"), QString::number(preVencido),
                          QStringLiteral("255, 255, 0"));
    AdicionarPontoGrafico(*CdsGraphEstoqueAnual, QStringLiteral("Vencido"), QString::number(vencido),
                          QStringLiteral("255, 0, 0"));

    RecriarDataSetGrafico(*CdsGraphPicking);
    RecriarDataSetGrafico(*CdsGraphPulmao);
    // Second pass over the same rows: in the example, A with 100 goes to picking, B with 40 to
    // pallet, and C counts only in the pie's total.
    for (CdsDhsEstoque->First(); !CdsDhsEstoque->Eof(); CdsDhsEstoque->Next()) {
        TClientDataSet* destino = nullptr;
        switch (CdsDhsEstoque->FieldByName(QStringLiteral("CdEnderecoTipo")).AsInteger()) {
        case 1: destino = CdsGraphPicking; break;
        case 2: destino = CdsGraphPulmao; break;
        // The continue goes to the next row of the for loop, not just out of the switch.
        default: continue; // other address types count in the pie only
        }
        AdicionarPontoGrafico(*destino, CdsDhsEstoque->FieldByName(QStringLiteral("NmEnderecoSetor")).AsString(),
                              QString::number(CdsDhsEstoque->FieldByName(QStringLiteral("Estoque")).AsLargeInt()),
                              VariarCor(clNavy, FundoPaginaEscura));
    }
    GerarGraficos();
}

void TFrmDashboardEstoque::GerarGraficos()
{
    // ContinuosProject returns each chart as an HTML fragment without loading anything; only the
    // NewProject below renders into WebBrowser1.
    const QString pulmao =
        WebCharts1.ContinuosProject()
            .Charts(Fragmento(TTypeChart::bar, QStringLiteral("Pulmao"), QStringLiteral("Estoque no Pulmão"), *CdsGraphPulmao))
            .HTML();
    const QString picking = WebCharts1.ContinuosProject()
                                .Charts(Fragmento(TTypeChart::bar, QStringLiteral("Picking"),
                                                  QStringLiteral("Estoque Em Picking"), *CdsGraphPicking))
                                .HTML();
    const QString pizza = WebCharts1.ContinuosProject()
                              .Charts(Fragmento(TTypeChart::pie, QStringLiteral("Pie"), QStringLiteral("Meu DataSet 1"),
                                                *CdsGraphEstoqueAnual))
                              .HTML();
    // Dark background and light font are set on WebCharts1 before the page holding the fragments
    // is generated.
    WebCharts1.SetBackgroundColor(FundoPaginaEscura.name());
    WebCharts1.SetFontColor(TextoPaginaEscura.name());
    // The row shows the pie first, then picking, then pallet.
    WebCharts1.NewProject()
        .Title(TTitulo::H1, QStringLiteral("Visão do Estoque."))
        .Rows({pizza, picking, pulmao})
        .WebBrowser(WebBrowser1)
        .Generated();
}
