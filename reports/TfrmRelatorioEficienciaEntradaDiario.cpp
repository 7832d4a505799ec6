/*
 * Draws one month's receiving efficiency per day as web charts. The year edit and month list,
 * added to the base form's input row, choose the month, and each row of the loaded packet becomes
 * a point in seven series. A global pointer names the open instance from FormCreate until that
 * instance closes or is destroyed.
 */
#include "reports/TfrmRelatorioEficienciaEntradaDiario.h"

#include "foundation/data/TClientDataSet.h"
#include "foundation/text/TRelogio.h"
#include "foundation/text/uFuncoes.h"
#include "model/receiving/TEntrada.h"
#include "shell/TCatalogoJanelas.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

// Set in FormCreate; the close and the destructor clear it only while it still points to that
// form, so a pointer to another instance survives.
TfrmRelatorioEficienciaEntradaDiario* frmRelatorioEficienciaEntradaDiario = nullptr;

namespace {

// The year edit's key filter: digits and backspace only.
class TFiltroNumerico : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        if (evento->type() == QEvent::KeyPress) {
            const QString texto = static_cast<QKeyEvent*>(evento)->text();
            // Only single printable characters are checked, so backspace, arrows and other control
            // keys reach the edit unchanged.
            if (texto.size() == 1 && texto[0].isPrint()) {
                QChar c = texto[0];
                ValidarTeclaNumerica(c);
                // A character that ValidarTeclaNumerica nulls is swallowed; the event itself is
                // never altered, so an accepted key arrives as typed.
                if (c.isNull())
                    return true;
            }
        }
        return QObject::eventFilter(alvo, evento);
    }
};

// Registered at static initialisation under the class name, through TfrmPadrao::Criar.
[[maybe_unused]] const bool registrado =
    TCatalogoJanelas::Registrar(QStringLiteral("TfrmRelatorioEficienciaEntradaDiario"), [](TSessao& s) {
        return TfrmPadrao::Criar<TfrmRelatorioEficienciaEntradaDiario>(s);
    });
} // namespace

TfrmRelatorioEficienciaEntradaDiario::TfrmRelatorioEficienciaEntradaDiario(TSessao& sessao, QWidget* parent)
    : TfrmRelatorioEficienciaEntradaGrafico(sessao, parent)
{
    setObjectName(QStringLiteral("frmRelatorioEficienciaEntradaDiario"));
    setWindowTitle(QStringLiteral("Relatório de Eficiência da Entrada - Diário"));
    edtAno = new QLineEdit(this);
    edtAno->setObjectName(QStringLiteral("edtAno"));
    edtAno->setMaxLength(4);
    edtAno->setFixedWidth(70);
    edtAno->installEventFilter(new TFiltroNumerico(edtAno));
    cbbMes = new QComboBox(this);
    cbbMes->setObjectName(QStringLiteral("cbbMes"));
    // Index 0 is month 1, which DadosGrafico undoes by adding one.
    for (int m = 1; m <= 12; ++m)
        cbbMes->addItem(NomeMes(m));
    cbbMes->setCurrentIndex(0);
    Entradas()->addWidget(new QLabel(QStringLiteral("Ano"), this));
    Entradas()->addWidget(edtAno);
    Entradas()->addSpacing(12);
    Entradas()->addWidget(new QLabel(QStringLiteral("Mês"), this));
    Entradas()->addWidget(cbbMes);
    Entradas()->addStretch(1);

    CdsNotas = new TClientDataSet(this);
    CdsNotas->setObjectName(QStringLiteral("CdsNotas"));
    CdsNotasConf = new TClientDataSet(this);
    CdsNotasConf->setObjectName(QStringLiteral("CdsNotasConf"));

    // A change of month or year drops the chart data; the page shown stays until F5.
    connect(cbbMes, &QComboBox::currentIndexChanged, this, [this] { CarregarDados(true); });
    connect(edtAno, &QLineEdit::textChanged, this, [this] { CarregarDados(true); });
}

TfrmRelatorioEficienciaEntradaDiario::~TfrmRelatorioEficienciaEntradaDiario()
{
    if (frmRelatorioEficienciaEntradaDiario == this)
        frmRelatorioEficienciaEntradaDiario = nullptr;
}

void TfrmRelatorioEficienciaEntradaDiario::FormCreate()
{
    TfrmRelatorioEficienciaEntradaGrafico::FormCreate();
    frmRelatorioEficienciaEntradaDiario = this;
    const QDate hoje = TRelogio::Agora().date();
    // Setting the year fires textChanged, so the chart data starts cleared.
    edtAno->setText(QString::number(hoje.year()));
    cbbMes->setCurrentIndex(hoje.month() - 1);
}

bool TfrmRelatorioEficienciaEntradaDiario::FormClose()
{
    // When the base refuses to close, the pointer stays.
    if (!TfrmRelatorioEficienciaEntradaGrafico::FormClose())
        return false;
    if (frmRelatorioEficienciaEntradaDiario == this)
        frmRelatorioEficienciaEntradaDiario = nullptr;
    return true;
}

QString TfrmRelatorioEficienciaEntradaDiario::TextoAno() const { return edtAno->text(); }
QWidget* TfrmRelatorioEficienciaEntradaDiario::EditAno() const { return edtAno; }

DataPacket TfrmRelatorioEficienciaEntradaDiario::DadosGrafico(int pAno)
{
    // Month 1 to 12 comes from the list index; an invalid year never gets here, since
    // CarregarDados rejects it first.
    return TEntrada::RelatorioEficienciaDiario(cbbMes->currentIndex() + 1, pAno, 2);
}

QString TfrmRelatorioEficienciaEntradaDiario::Rotulo() const
{
    // Read while CarregarDados sits on a row of CdsDataGraph, so each point takes that row's
    // Label.
    return CdsDataGraph->FieldByName(QStringLiteral("Label")).AsString();
}

QList<std::pair<TClientDataSet*, QString>> TfrmRelatorioEficienciaEntradaDiario::Series() const
{
    // The base's goal, acceptable and efficiency series plus four count series, each filled from
    // the named column of every row.
    return TfrmRelatorioEficienciaEntradaGrafico::Series()
           + QList<std::pair<TClientDataSet*, QString>>{{CdsNotas, QStringLiteral("QtNotas")},
                                                       {CdsNotasConf, QStringLiteral("QtNotasConf")},
                                                       {CdsUnid, QStringLiteral("QtUnid")},
                                                       {CdsUnidConf, QStringLiteral("QtUnidConf")}};
}

void TfrmRelatorioEficienciaEntradaDiario::GerarGraficos()
{
    const QString unidades = FragmentoUnidades();
    // The invoices and units charts are rendered to HTML first and placed as rows under the
    // efficiency chart in a new project shown in WebBrowser1.
    const QString notas =
        WebCharts1.ContinuosProject()
            .Charts({TTypeChart::bar, QStringLiteral("Notas - Entradas"), 12, 60,
                     {Serie(QStringLiteral("Notas"), CdsNotas, QStringLiteral("160, 82, 45")),
                      Serie(QStringLiteral("Notas - Conferidas"), CdsNotasConf, QStringLiteral("244, 164, 96"))}})
            .HTML();
    WebCharts1.NewProject()
        .Title(TTitulo::H5, QStringLiteral("Análide de Eficiência Diária da Entrada"))
        .Charts(GraficoEficiencia())
        .Rows({notas})
        .Rows({unidades})
        .WebBrowser(WebBrowser1)
        .Generated();
}
