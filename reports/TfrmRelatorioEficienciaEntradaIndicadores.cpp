#include "reports/TfrmRelatorioEficienciaEntradaIndicadores.h"

#include "model/receiving/TEntrada.h"
#include "reports/TGraficoPivo.h"
#include "shell/TCatalogoJanelas.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QTabWidget>
#include <QValueAxis>
#include <QVBoxLayout>

namespace {

[[maybe_unused]] const bool registrado =
    TCatalogoJanelas::Registrar(QStringLiteral("TfrmRelatorioEficienciaEntradaIndicadores"), [](TSessao& s) {
        return TfrmPadrao::Criar<TfrmRelatorioEficienciaEntradaIndicadores>(s);
    });

struct TSerie {
    QString Nome;
    const DataPacket* Dados;
    QColor Cor;
};

// One chart of the page: bars, or a line 3 pixels wide, over the days of the series.
QChartView* Grafico(const QString& titulo, const QList<TSerie>& series, bool linha)
{
    auto* chart = new QChart;
    chart->setTitle(titulo);
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto* x = new QBarCategoryAxis;
    auto* y = new QValueAxis;
    QStringList dias;
    if (!series.isEmpty())
        for (int i = 0; i < series[0].Dados->RecordCount(); ++i)
            dias << series[0].Dados->Texto(i, series[0].Dados->IndiceCampo(QStringLiteral("Label")));
    x->append(dias);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    double maior = 0;
    auto valor = [](const DataPacket& p, int i) {
        return p.Texto(i, p.IndiceCampo(QStringLiteral("Value"))).toDouble();
    };
    if (linha) {
        for (const TSerie& s : series) {
            auto* l = new QLineSeries;
            l->setName(s.Nome);
            for (int i = 0; i < s.Dados->RecordCount(); ++i) {
                l->append(i, valor(*s.Dados, i));
                maior = std::max(maior, valor(*s.Dados, i));
            }
            QPen caneta(s.Cor);
            caneta.setWidth(3);
            l->setPen(caneta);
            chart->addSeries(l);
            l->attachAxis(x);
            l->attachAxis(y);
        }
    } else {
        auto* barras = new QBarSeries;
        for (const TSerie& s : series) {
            auto* b = new QBarSet(s.Nome);
            b->setColor(s.Cor);
            for (int i = 0; i < s.Dados->RecordCount(); ++i) {
                *b << valor(*s.Dados, i);
                maior = std::max(maior, valor(*s.Dados, i));
            }
            barras->append(b);
        }
        chart->addSeries(barras);
        barras->attachAxis(x);
        barras->attachAxis(y);
    }
    y->setRange(0, maior > 0 ? maior * 1.1 : 1);
    auto* v = new QChartView(chart);
    v->setRenderHint(QPainter::Antialiasing);
    v->setMinimumHeight(240);
    return v;
}

} // namespace

TfrmRelatorioEficienciaEntradaIndicadores::TfrmRelatorioEficienciaEntradaIndicadores(TSessao& sessao, QWidget* parent)
    : TfrmRelatorioEficienciaEntrada(sessao, parent)
{
    pgcRelatorio->setTabText(1, QStringLiteral("Análise Gráfica"));
    // The page takes the place of the grid's chart.
    chrRelatorio->hide();
    cboDiagrama->parentWidget()->findChild<QLabel*>()->hide();
    cboDiagrama->hide();
}

void TfrmRelatorioEficienciaEntradaIndicadores::FormCreate()
{
    TfrmRelatorioEficienciaEntrada::FormCreate();
    ExibirGrafico();
}

void TfrmRelatorioEficienciaEntradaIndicadores::PesquisarRegistros()
{
    TfrmRelatorioEficienciaEntrada::PesquisarRegistros();
    GerarGraficos();
}

void TfrmRelatorioEficienciaEntradaIndicadores::GerarGraficos()
{
    // All seven series first: a failure leaves the page as it was.
    DataPacket s[7];
    for (int tipo = 0; tipo <= 6; ++tipo)
        s[tipo] = TEntrada::GraficosEficiencia(TextoData(edtDataInicial), TextoData(edtDataFinal), tipo);
    CdsEficienciaNotas = s[0];
    CdsEficNotasConf = s[1];
    CdsEficVolumes = s[2];
    CdsEficVolumesConf = s[3];
    CdsEficUnidades = s[4];
    CdsEficUnidadesConf = s[5];
    CdsEficiencia = s[6];

    delete FPagina;
    FPagina = new QWidget(pgGrafico);
    FPagina->setObjectName(QStringLiteral("Pagina"));
    FPagina->setAutoFillBackground(true);
    FPagina->setStyleSheet(QStringLiteral("background: white;"));
    auto* v = new QVBoxLayout(FPagina);
    auto* titulo = new QLabel(QStringLiteral("Eficiência da Entrada"), FPagina);
    titulo->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: bold;"));
    v->addWidget(titulo);
    v->addWidget(Grafico(QStringLiteral("Notas - Entradas"),
                         {{QStringLiteral("Notas/Entrada"), &CdsEficienciaNotas, QColor(30, 182, 203)},
                          {QStringLiteral("Notas - Conferidas"), &CdsEficNotasConf, QColor(173, 216, 230)}},
                         false));
    v->addWidget(Grafico(QStringLiteral("Volumes"),
                         {{QStringLiteral("Volumes"), &CdsEficVolumes, QColor(160, 82, 45)},
                          {QStringLiteral("Volumes - Conferidos"), &CdsEficVolumesConf, QColor(244, 164, 96)}},
                         false));
    v->addWidget(Grafico(QStringLiteral("Unidades - SKU"),
                         {{QStringLiteral("Unidades"), &CdsEficUnidades, QColor(255, 215, 0)},
                          {QStringLiteral("Unidades - Conferidas"), &CdsEficUnidadesConf, QColor(240, 230, 140)}},
                         false));
    v->addWidget(Grafico(QStringLiteral("Eficiência Diária (%)"),
                         {{QStringLiteral("Eficiência"), &CdsEficiencia, QColor(128, 0, 0)}}, true));
    pgGrafico->layout()->addWidget(FPagina);
}
