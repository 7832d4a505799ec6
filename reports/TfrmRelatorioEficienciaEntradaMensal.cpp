/*
 * Monthly inbound efficiency chart window. It adds a year spin box to the inputs row and fetches
 * that year's rows through TEntrada::RelatorioEficienciaMensal. Each row is labelled by its month,
 * two unit series are added to the base series, and the page is built from the efficiency line
 * chart and a units fragment. The global frmRelatorioEficienciaEntradaMensal points at this window
 * from FormCreate until it closes or is destroyed.
 */
#include "reports/TfrmRelatorioEficienciaEntradaMensal.h"

#include "foundation/data/TClientDataSet.h"
#include "foundation/text/TRelogio.h"
#include "foundation/text/uFuncoes.h"
#include "model/receiving/TEntrada.h"
#include "shell/TCatalogoJanelas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

#include <limits>

// Null until a window finishes FormCreate. FormClose and the destructor clear it only while it
// still points at that window, so an older window that closes does not clear the pointer to a
// newer one.
TfrmRelatorioEficienciaEntradaMensal* frmRelatorioEficienciaEntradaMensal = nullptr;

namespace {
[[maybe_unused]] const bool registrado =
    TCatalogoJanelas::Registrar(QStringLiteral("TfrmRelatorioEficienciaEntradaMensal"), [](TSessao& s) {
        return TfrmPadrao::Criar<TfrmRelatorioEficienciaEntradaMensal>(s);
    });
} // namespace

TfrmRelatorioEficienciaEntradaMensal::TfrmRelatorioEficienciaEntradaMensal(TSessao& sessao, QWidget* parent)
    : TfrmRelatorioEficienciaEntradaGrafico(sessao, parent)
{
    setObjectName(QStringLiteral("frmRelatorioEficienciaEntradaMensal"));
    setWindowTitle(QStringLiteral("Relatório de Eficiência de Entrada - Mensal"));
    EdtAno = new QSpinBox(this);
    EdtAno->setObjectName(QStringLiteral("EdtAno"));
    // The full int range means the spin box never clamps what is typed.
    EdtAno->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()); // no limits
    // Without a group separator, cleanText gives "2024" rather than a grouped form, so TextoAno
    // stays a plain number.
    EdtAno->setGroupSeparatorShown(false);
    QFont f = EdtAno->font();
    f.setPixelSize(16);
    EdtAno->setFont(f);
    EdtAno->setFixedWidth(100);
    Entradas()->addWidget(new QLabel(QStringLiteral("Ano"), this));
    Entradas()->addWidget(EdtAno);
    // The stretch keeps the label and the year packed at the left of the inputs row.
    Entradas()->addStretch(1);
}

TfrmRelatorioEficienciaEntradaMensal::~TfrmRelatorioEficienciaEntradaMensal()
{
    if (frmRelatorioEficienciaEntradaMensal == this)
        frmRelatorioEficienciaEntradaMensal = nullptr;
}

void TfrmRelatorioEficienciaEntradaMensal::FormCreate()
{
    TfrmRelatorioEficienciaEntradaGrafico::FormCreate();
    frmRelatorioEficienciaEntradaMensal = this;
    // Set after the base FormCreate, to the current year from TRelogio::Agora.
    EdtAno->setValue(TRelogio::Agora().date().year());
}

bool TfrmRelatorioEficienciaEntradaMensal::FormClose()
{
    // If the base refuses the close, the global keeps pointing at this window.
    if (!TfrmRelatorioEficienciaEntradaGrafico::FormClose())
        return false;
    if (frmRelatorioEficienciaEntradaMensal == this)
        frmRelatorioEficienciaEntradaMensal = nullptr;
    return true;
}

// cleanText drops any prefix or suffix, so only the typed digits reach the base search.
QString TfrmRelatorioEficienciaEntradaMensal::TextoAno() const { return EdtAno->cleanText(); }
QWidget* TfrmRelatorioEficienciaEntradaMensal::EditAno() const { return EdtAno; }

DataPacket TfrmRelatorioEficienciaEntradaMensal::DadosGrafico(int pAno)
{
    return TEntrada::RelatorioEficienciaMensal(pAno, 1);
}

// The month's first three letters ("Mar").
QString TfrmRelatorioEficienciaEntradaMensal::Rotulo() const
{
    // Reads the current row of CdsDataGraph, whose Data column holds the month number; true
    // selects the short name.
    return NomeMes(CdsDataGraph->FieldByName(QStringLiteral("Data")).AsInteger(), true);
}

QList<std::pair<TClientDataSet*, QString>> TfrmRelatorioEficienciaEntradaMensal::Series() const
{
    // The base pairs come first; CdsUnid is then filled from QtUnidades and CdsUnidConf from
    // QtUnidadesConferidas.
    return TfrmRelatorioEficienciaEntradaGrafico::Series()
           + QList<std::pair<TClientDataSet*, QString>>{{CdsUnid, QStringLiteral("QtUnidades")},
                                                       {CdsUnidConf, QStringLiteral("QtUnidadesConferidas")}};
}

void TfrmRelatorioEficienciaEntradaMensal::GerarGraficos()
{
    // The units fragment is built before NewProject. The title adds the trimmed year, for example
    // "... Referência: 2024".
    const QString unidades = FragmentoUnidades();
    WebCharts1.NewProject()
        .Title(TTitulo::H5, QStringLiteral("Análide de Eficiência Mensal da Entrada. Referência: ") + TextoAno().trimmed())
        .Charts(GraficoEficiencia())
        .Rows({unidades})
        .WebBrowser(WebBrowser1)
        .Generated();
}
