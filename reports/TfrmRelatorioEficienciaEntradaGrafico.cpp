/*
 * Base of the efficiency chart pages: an input row that subclasses fill sits above a web view,
 * with one dataset per chart series. Pesquisar checks the year and loads the subclass's
 * DadosGrafico packet into CdsDataGraph. It then adds each row's value of every series column as a
 * point to that series' dataset and lets the subclass build the charts from those datasets.
 * CarregarDados(true) instead empties and closes them.
 */
#include "reports/TfrmRelatorioEficienciaEntradaGrafico.h"

#include "dashboards/uDataSetGrafico.h"
#include "foundation/data/TClientDataSet.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace {

// Every point carries this colour; the series colour them.
const QString CorPonto = QStringLiteral("227,233,235");

} // namespace

TfrmRelatorioEficienciaEntradaGrafico::TfrmRelatorioEficienciaEntradaGrafico(TSessao& sessao, QWidget* parent)
    : TfrmPadrao(sessao, parent)
{
    resize(1000, 640);
    auto* v = new QVBoxLayout(this);
    FEntradas = new QHBoxLayout;
    v->addLayout(FEntradas);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* p = new QVBoxLayout(Panel1);
    p->setContentsMargins(0, 0, 0, 0);
    WebBrowser1 = TWebCharts::NovoNavegador(Panel1);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setContextMenuPolicy(Qt::NoContextMenu);
    p->addWidget(WebBrowser1);
    v->addWidget(Panel1, 1);

    // Each dataset is owned by the form and named after its member.
    auto tabela = [this](const char* nome) {
        auto* t = new TClientDataSet(this);
        t->setObjectName(QString::fromLatin1(nome));
        return t;
    };
    CdsDataGraph = tabela("CdsDataGraph");
    CdsMeta = tabela("CdsMeta");
    CdsAceitavel = tabela("CdsAceitavel");
    CdsUnid = tabela("CdsUnid");
    CdsUnidConf = tabela("CdsUnidConf");
    cdsEficiencia = tabela("cdsEficiencia");
}

void TfrmRelatorioEficienciaEntradaGrafico::FormCreate()
{
    TfrmPadrao::FormCreate();
    DefinirAtalhos(aPesquisar);
}

QList<std::pair<TClientDataSet*, QString>> TfrmRelatorioEficienciaEntradaGrafico::Series() const
{
    return {{CdsMeta, QStringLiteral("VlMeta")},
            {CdsAceitavel, QStringLiteral("VlAceitavel")},
            {cdsEficiencia, QStringLiteral("Eficiencia")}};
}

void TfrmRelatorioEficienciaEntradaGrafico::Pesquisar()
{
    TfrmPadrao::Pesquisar();
    if (TextoAno().trimmed().isEmpty()) {
        EditAno()->setFocus();
        LogErrorRaise(QStringLiteral("Informe o Ano!"));
    }
    MostrarAguarde();
    // The destructor closes the waiting notice on every exit, including an error raised while
    // loading or drawing.
    struct TFechar {
        TfrmRelatorioEficienciaEntradaGrafico* j;
        ~TFechar() { j->FecharAguarde(); }
    } fechar{this};
    // Loading comes first, because Serie reads each dataset's Data() when a chart is built.
    CarregarDados(false);
    GerarGraficos();
}

void TfrmRelatorioEficienciaEntradaGrafico::CarregarDados(bool pLimpar)
{
    // Closed in both branches, so a cleared page keeps no earlier packet open.
    CdsDataGraph->Close();
    if (pLimpar) {
        for (const auto& [dataset, coluna] : Series()) {
            if (dataset->Active())
                dataset->EmptyDataSet();
            dataset->Close();
        }
        return;
    }
    bool ok = false;
    // The year is trimmed first: " 2024 " gives 2024, while "20a4" stops with an error naming the
    // text.
    const int ano = TextoAno().trimmed().toInt(&ok);
    if (!ok)
        LogErrorRaise(QStringLiteral("'%1' não é um número inteiro válido.").arg(TextoAno().trimmed()));
    CdsDataGraph->Data(DadosGrafico(ano));
    const QList<std::pair<TClientDataSet*, QString>> series = Series();
    for (const auto& [dataset, coluna] : series)
        RecriarDataSetGrafico(*dataset, 50);
    // One point per row and series: 20 rows and the seven series of the daily page give 140
    // points, each labelled by Rotulo and valued from the series' column.
    for (CdsDataGraph->First(); !CdsDataGraph->Eof(); CdsDataGraph->Next())
        for (const auto& [dataset, coluna] : series)
            AdicionarPontoGrafico(*dataset, Rotulo(), CdsDataGraph->FieldByName(coluna).AsString(), CorPonto);
}

TSerieGrafico TfrmRelatorioEficienciaEntradaGrafico::Serie(const QString& legenda, const TClientDataSet* dados,
                                                            const QString& cor)
{
    TSerieGrafico s;
    s.textLabel = legenda;
    // Data() is read when the series is built, so the dataset must already be loaded; border and
    // fill share the colour.
    s.DataSet = dados->Data();
    s.BorderColor = cor;
    s.BackgroundColor = cor;
    return s;
}

QString TfrmRelatorioEficienciaEntradaGrafico::FragmentoUnidades()
{
    // Rendered alone to HTML so a subclass can place it as a row of its own project.
    return WebCharts1.ContinuosProject()
        .Charts({TTypeChart::bar, QStringLiteral("Unidades"), 12, 100,
                 {Serie(QStringLiteral("Unidades"), CdsUnid, QStringLiteral("47, 79, 79")),
                  Serie(QStringLiteral("Unidades - Conferidas"), CdsUnidConf, QStringLiteral("0, 100, 0"))}})
        .HTML();
}

TGrafico TfrmRelatorioEficienciaEntradaGrafico::GraficoEficiencia() const
{
    TGrafico g{TTypeChart::line, QStringLiteral("Eficiência"), 12, 100,
               {Serie(QStringLiteral("Meta"), CdsMeta, QStringLiteral("0, 100, 0")),
                Serie(QStringLiteral("Aceitável"), CdsAceitavel, QStringLiteral("255, 255, 0")),
                Serie(QStringLiteral("Eficiência"), cdsEficiencia, QStringLiteral("105, 105, 105"))}};
    // Only the efficiency line, index 2, is filled; the goal and acceptable lines are drawn
    // without fill.
    g.Series[0].Fill = false;
    g.Series[1].Fill = false;
    g.Series[2].Fill = true;
    return g;
}
