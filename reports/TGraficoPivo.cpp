/*
 * Draws a chart of a pivot layout. Atualizar flattens the layout into category names, series names
 * and a value list per series, then asks for a redraw. Redesenhar only marks the drawing pending
 * while it is deferred and the view is hidden; showEvent or DesenharPendente draws it later.
 * Desenhar rebuilds the axes and series from scratch each time, with a whole-number scale when
 * every value is whole.
 */
#include "reports/TGraficoPivo.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// The texts of an item's path, top level first ("2025 - Janeiro - 3").
QString Caminho(const std::vector<TNoPivo>& nos, int no)
{
    // Walks Pai links up to, but not including, node 0, so the root gives an empty string.
    QStringList partes;
    for (int n = no; n > 0; n = nos[static_cast<size_t>(n)].Pai)
        partes.prepend(nos[static_cast<size_t>(n)].Texto);
    return partes.join(QStringLiteral(" - "));
}

// The value axis of counts: whole-number ticks 1, 2 or 5 times a power of ten apart, about
// five of them, from zero (or below the least value) to the first tick at or past the greatest.
struct TEscalaInteira {
    double Base, Topo;
    int Marcas;
};

TEscalaInteira EscalaInteira(double menor, double maior)
{
    // The raw step is a fifth of the span, at least 1. For example, menor 0 and maior 37 give
    // bruto 7.4 and fracao 7.4, so the step is 10, the range is 0 to 40, and there are 5 marks.
    const double bruto = std::max((maior - menor) / 5.0, 1.0);
    const double potencia = std::pow(10.0, std::floor(std::log10(bruto)));
    const double fracao = bruto / potencia;
    const double passo = (fracao <= 1.0 ? 1.0 : fracao <= 2.0 ? 2.0 : fracao <= 5.0 ? 5.0 : 10.0) * potencia;
    const double base = std::floor(menor / passo) * passo;
    double topo = std::ceil(maior / passo) * passo;
    // When every value is 0, base and topo are both 0, so one step is added: range 0 to 1 with 2
    // marks.
    if (topo <= base)
        topo = base + passo;
    return {base, topo, static_cast<int>(std::lround((topo - base) / passo)) + 1};
}

} // namespace

TGraficoPivo::TGraficoPivo(QWidget* parent) : QChartView(parent)
{
    // Axis numbers as a Brazilian workstation writes them ("1.234,5").
    chart()->setLocalizeNumbers(true);
    chart()->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    setRenderHint(QPainter::Antialiasing);
    chart()->legend()->setAlignment(Qt::AlignBottom);
    chart()->legend()->setPen(Qt::NoPen);
}

void TGraficoPivo::Atualizar(const TLayoutPivo* layout)
{
    // A null layout leaves everything empty, so the chart is cleared.
    FCategorias.clear();
    FSeries.clear();
    FValores.clear();
    if (layout) {
        const TResultadoPivo& r = layout->Resultado();
        std::vector<int> linhas, colunas;
        for (size_t i = 0; i < layout->Linhas().size(); ++i)
            if (!layout->Linhas()[i].Total) {
                linhas.push_back(static_cast<int>(i));
                FCategorias << Caminho(r.NosLinha(), layout->Linhas()[i].No);
            }
        for (size_t j = 0; j < layout->Colunas().size(); ++j) {
            const TItemEixoPivo& c = layout->Colunas()[j];
            // Total columns are dropped only when there are column nodes besides the root; with no
            // column field, the grand total column is the only one and is kept.
            if (c.Total && !layout->Colunas().empty() && r.NosColuna().size() > 1)
                continue;
            colunas.push_back(static_cast<int>(j));
            QString nome = Caminho(r.NosColuna(), c.No);
            const QString dado = c.Dado < 0 ? QString() : r.Campos()[r.CamposDados()[c.Dado]].Rotulo;
            // The series name is the column path joined to the data caption, or just the caption
            // for the root column.
            FSeries << (nome.isEmpty() ? dado : nome + QStringLiteral(" - ") + dado);
        }
        // Without a row field, the axis holds only the grand total item at index 0, which then
        // becomes the single category.
        if (linhas.empty() && !layout->Linhas().empty()) { // no row field: the grand total row
            linhas.push_back(0);
            FCategorias << TLayoutPivo::TextoTotalGeral;
        }
        // FValores is indexed [series][category], and an empty cell counts as 0.
        for (int j : colunas) {
            QList<double> v;
            for (int i : linhas)
                v << layout->Valor(i, j).value_or(0.0);
            FValores << v;
        }
    }
    Redesenhar();
}

void TGraficoPivo::DefinirDiagrama(TDiagrama diagrama)
{
    FDiagrama = diagrama;
    Redesenhar();
}

void TGraficoPivo::Redesenhar()
{
    // Marks the drawing pending; it runs now unless drawing is deferred and the view is hidden.
    FPendente = true;
    if (!FAdiado || isVisible())
        DesenharPendente();
}

void TGraficoPivo::DesenharPendente()
{
    // The flag makes repeated calls and show events draw at most once per change.
    if (!FPendente)
        return;
    FPendente = false;
    Desenhar();
}

void TGraficoPivo::showEvent(QShowEvent* evento)
{
    DesenharPendente();
    QChartView::showEvent(evento);
}

QList<double> TGraficoPivo::Valores(int serie) const { return FValores.value(serie); }

void TGraficoPivo::Desenhar()
{
    QChart* c = chart();
    c->removeAllSeries(); // deletes them
    // a removed axis goes back to the caller: deleted here, or every redraw leaks two
    for (QAbstractAxis* a : c->axes()) {
        c->removeAxis(a);
        delete a;
    }
    // With nothing to draw, the chart stays empty, without axes.
    if (FSeries.isEmpty() || FCategorias.isEmpty())
        return;
    auto* eixoX = new QBarCategoryAxis;
    eixoX->append(FCategorias);
    auto* eixoY = new QValueAxis;
    c->addAxis(eixoX, Qt::AlignBottom);
    c->addAxis(eixoY, Qt::AlignLeft);
    // Starting at 0 keeps zero inside the axis range even when every value is positive.
    double menor = 0, maior = 0;
    bool inteiros = true;
    for (const auto& v : FValores)
        for (double x : v) {
            menor = std::min(menor, x);
            maior = std::max(maior, x);
            inteiros = inteiros && x == std::floor(x);
        }
    if (inteiros) { // counts: no "8,4 notas" on the axis
        const TEscalaInteira escala = EscalaInteira(menor, maior);
        eixoY->setRange(escala.Base, escala.Topo);
        eixoY->setTickCount(escala.Marcas);
        eixoY->setLabelFormat(QStringLiteral("%.0f"));
    } else {
        // The top gets 5% of headroom; when every value is equal, the range is menor to menor + 1.
        eixoY->setRange(menor, maior > menor ? maior * 1.05 : menor + 1);
        eixoY->applyNiceNumbers();
    }
    if (FDiagrama == dgColunas) {
        auto* s = new QBarSeries;
        for (int i = 0; i < FSeries.size(); ++i) {
            auto* conjunto = new QBarSet(FSeries[i]);
            for (double x : FValores[i])
                *conjunto << x;
            s->append(conjunto);
        }
        c->addSeries(s);
        s->attachAxis(eixoX);
        s->attachAxis(eixoY);
    } else {
        // In line mode each series is a separate QLineSeries whose x is the category index k.
        for (int i = 0; i < FSeries.size(); ++i) {
            auto* s = new QLineSeries;
            s->setName(FSeries[i]);
            for (int k = 0; k < FValores[i].size(); ++k)
                s->append(k, FValores[i][k]);
            QPen caneta = s->pen();
            caneta.setWidth(3);
            s->setPen(caneta);
            c->addSeries(s);
            s->attachAxis(eixoX);
            s->attachAxis(eixoY);
        }
    }
}
