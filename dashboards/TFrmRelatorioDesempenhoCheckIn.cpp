/*
 * Check-in performance report: two masked date edits bound a period, and Pesquisar converts them
 * and loads TEntrada::DesempenhoCheckIn into a dataset shown by a read-only table through
 * TClientDataSetModel. A click on a header sorts by that column's field. Any change to either date
 * closes the result, so the grid never shows data for other dates. AoAbrir and AoFechar keep the
 * record count and the enabled actions in step with whether data is loaded, and Exportar sends the
 * loaded rows to Excel.
 */
#include "dashboards/TFrmRelatorioDesempenhoCheckIn.h"

#include "foundation/core/TPrograma.h"
#include "foundation/core/TCaixaMensagem.h"
#include "foundation/data/TClientDataSet.h"
#include "foundation/data/TClientDataSetModel.h"
#include "foundation/text/uDataHora.h"
#include "foundation/text/uFuncoes.h"
#include "foundation/export/uFuncoesGrade.h"
#include "model/receiving/TEntrada.h"
#include "shell/TCatalogoJanelas.h"
#include "shell/TGuardaComando.h"
#include "shell/uCores.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

// Set in FormCreate and cleared only while it still points to this instance.
TFrmRelatorioDesempenhoCheckIn* FrmRelatorioDesempenhoCheckIn = nullptr;

namespace {

[[maybe_unused]] const bool registrado =
    TCatalogoJanelas::Registrar(QStringLiteral("TFrmRelatorioDesempenhoCheckIn"), [](TSessao& s) {
        return TfrmPadrao::Criar<TFrmRelatorioDesempenhoCheckIn>(s);
    });

// The stylizer uses linha + 1, so row 0 counts as the first, odd row.
const QColor CorLinhaImpar = CorBGR(0x00FFE8E8);
const QColor CorLinhaPar = CorBGR(0x00FFCACA);

// Each digit position blank is shown as '_', which DataDoEdit turns into spaces before checking
// for an empty date.
QLineEdit* EditData(QWidget* pai, const QString& nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    e->setFixedWidth(100);
    return e;
}

} // namespace

TFrmRelatorioDesempenhoCheckIn::TFrmRelatorioDesempenhoCheckIn(TSessao& sessao, QWidget* parent) : TfrmPadrao(sessao, parent)
{
    setObjectName(QStringLiteral("FrmRelatorioDesempenhoCheckIn"));
    setWindowTitle(QStringLiteral("Desempenho do CheckIn"));
    resize(900, 560);

    auto* periodo = new QGroupBox(QStringLiteral("Período do CheckIn"), this);
    auto* gp = new QGridLayout(periodo);
    EdtDataInicial = EditData(periodo, QStringLiteral("EdtDataInicial"));
    EdtDataFinal = EditData(periodo, QStringLiteral("EdtDataFinal"));
    gp->addWidget(new QLabel(QStringLiteral("Data Inicial"), periodo), 0, 0);
    gp->addWidget(new QLabel(QStringLiteral("Data Final"), periodo), 0, 1);
    gp->addWidget(EdtDataInicial, 1, 0);
    gp->addWidget(EdtDataFinal, 1, 1);
    gp->setColumnStretch(2, 1);

    auto* medicao = new QGroupBox(QStringLiteral("Medição do Desempenho"), this);
    auto* gm = new QVBoxLayout(medicao);
    CdsDesempenhoCheckIn = new TClientDataSet(this);
    CdsDesempenhoCheckIn->setObjectName(QStringLiteral("CdsDesempenhoCheckIn"));
    DsDesempenhoCheckIn = new TClientDataSetModel(CdsDesempenhoCheckIn, this);
    DbgDesempenhoCheckIN = new QTableView(medicao);
    DbgDesempenhoCheckIN->setObjectName(QStringLiteral("DbgDesempenhoCheckIN"));
    DbgDesempenhoCheckIN->setModel(DsDesempenhoCheckIn);
    DbgDesempenhoCheckIN->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgDesempenhoCheckIN->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The current row is still tracked; the stylizer draws it bold, and the currentRowChanged
    // connection repaints the viewport.
    DbgDesempenhoCheckIN->setSelectionMode(QAbstractItemView::NoSelection); // the row is drawn bold instead
    DbgDesempenhoCheckIN->setWordWrap(false);
    DbgDesempenhoCheckIN->verticalHeader()->hide();
    DbgDesempenhoCheckIN->verticalHeader()->setDefaultSectionSize(20);
    DbgDesempenhoCheckIN->horizontalHeader()->setSectionsClickable(true);
    DbgDesempenhoCheckIN->horizontalHeader()->setHighlightSections(false);
    DbgDesempenhoCheckIN->setStyleSheet(QStringLiteral("QTableView { outline: 0; }"));
    gm->addWidget(DbgDesempenhoCheckIN, 1);
    auto* rodape = new QHBoxLayout;
    lblTotalRegistros = new QLabel(QStringLiteral("Total Registros:"), medicao);
    LblRegistro = new QLabel(QStringLiteral("0"), medicao);
    LblRegistro->setObjectName(QStringLiteral("LblRegistro"));
    rodape->addWidget(lblTotalRegistros);
    rodape->addWidget(LblRegistro);
    rodape->addStretch(1);
    gm->addLayout(rodape);

    auto* v = new QVBoxLayout(this);
    v->addWidget(periodo);
    v->addWidget(medicao, 1);

    // Black text, bold on the current row; odd and even rows in two shades.
    DsDesempenhoCheckIn->DefinirEstilizador([this](int linha, const QString&) {
        TEstiloCelula e;
        e.Frente = QColor(Qt::black);
        e.Fundo = (linha + 1) % 2 == 1 ? CorLinhaImpar : CorLinhaPar;
        if (DbgDesempenhoCheckIN->currentIndex().isValid() && DbgDesempenhoCheckIN->currentIndex().row() == linha) {
            QFont f = DbgDesempenhoCheckIN->font();
            f.setBold(true);
            e.Fonte = f;
        }
        return e;
    });
    // Bold depends on the current row, which the model does not signal, so the viewport is
    // repainted when it changes.
    connect(DbgDesempenhoCheckIN->selectionModel(), &QItemSelectionModel::currentRowChanged, DbgDesempenhoCheckIN->viewport(),
            [this] { DbgDesempenhoCheckIN->viewport()->update(); });
    // Sorting happens only while the dataset is open, by the field behind the clicked column;
    // errors go through TGuardaComando::Executar.
    connect(DbgDesempenhoCheckIN->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        TGuardaComando::Executar([this, coluna] {
            if (CdsDesempenhoCheckIn->Active())
                OrdenarPorColuna(*CdsDesempenhoCheckIn, DsDesempenhoCheckIn->NomeCampo(coluna));
        });
    });
    for (QLineEdit* e : {EdtDataInicial, EdtDataFinal}) {
        // Any keystroke in either date drops a loaded result through EdtDataFinalChange.
        connect(e, &QLineEdit::textChanged, this, [this] { EdtDataFinalChange(); });
        // checked on leaving the edit
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            TGuardaComando::Executar([this, e] {
                DataDoEdit(e, e == EdtDataInicial ? QStringLiteral("Data Inicial") : QStringLiteral("Data Final"));
            });
        });
    }
}

TFrmRelatorioDesempenhoCheckIn::~TFrmRelatorioDesempenhoCheckIn()
{
    if (FrmRelatorioDesempenhoCheckIn == this)
        FrmRelatorioDesempenhoCheckIn = nullptr;
}

void TFrmRelatorioDesempenhoCheckIn::FormCreate()
{
    TfrmPadrao::FormCreate();
    FrmRelatorioDesempenhoCheckIn = this;
    // Starts with a count of 0 and only the search action enabled.
    AoFechar();
}

bool TFrmRelatorioDesempenhoCheckIn::FormClose()
{
    if (!TfrmPadrao::FormClose())
        return false;
    if (FrmRelatorioDesempenhoCheckIn == this)
        FrmRelatorioDesempenhoCheckIn = nullptr;
    return true;
}

QDateTime TFrmRelatorioDesempenhoCheckIn::DataDoEdit(const QLineEdit* edit, const QString& rotulo)
{
    // An empty edit shows "__/__/____"; after the replace only slashes and spaces remain, so it
    // returns a null QDateTime instead of converting.
    const QString texto = edit->displayText().replace(QLatin1Char('_'), QLatin1Char(' '));
    if (QString(texto).remove(QLatin1Char('/')).trimmed().isEmpty())
        return {};
    return DataHoraParede(ConverterData(texto, rotulo));
}

void TFrmRelatorioDesempenhoCheckIn::Pesquisar()
{
    // Both dates are converted before Close, so a conversion that throws leaves the previous
    // result in place.
    TfrmPadrao::Pesquisar();
    const QDateTime inicial = DataDoEdit(EdtDataInicial, QStringLiteral("Data Inicial"));
    const QDateTime final_ = DataDoEdit(EdtDataFinal, QStringLiteral("Data Final"));
    // Closed and reset before loading, so a load that throws leaves the count at 0 and export
    // disabled.
    CdsDesempenhoCheckIn->Close();
    AoFechar();
    CdsDesempenhoCheckIn->Data(TEntrada::DesempenhoCheckIn(inicial, final_));
    // An empty result is closed, so the header sort and Exportar find no open data.
    if (CdsDesempenhoCheckIn->RecordCount() == 0) {
        CdsDesempenhoCheckIn->Close();
        LogErrorRaise(QStringLiteral("Não há registro de CheckIn nesse período!"));
    }
    // the operator's code and name, then a column per sector titled by its field name
    CdsDesempenhoCheckIn->FieldByName(QStringLiteral("CdUsuario")).SetDisplayLabel(QStringLiteral("Cód.Oper."));
    CdsDesempenhoCheckIn->FieldByName(QStringLiteral("NmUsuario")).SetDisplayLabel(QStringLiteral("Operador"));
    // 60, 120 and 70 pixels, or what the title needs in the style's header (sector names
    // cut to their middle, "mentos Ge" and "mentos de", could not be told apart)
    QHeaderView* titulos = DbgDesempenhoCheckIN->horizontalHeader();
    // Column 0 gets at least 60 pixels, column 1 at least 120 and the rest at least 70, or the
    // header's size hint when that is larger.
    for (int c = 0; c < DsDesempenhoCheckIn->columnCount(); ++c)
        titulos->resizeSection(c, std::max(c == 0 ? 60 : c == 1 ? 120 : 70, titulos->sectionSizeHint(c)));
    // Reached only after a non-empty load, so the count and the export action match the loaded
    // rows.
    AoAbrir();
}

void TFrmRelatorioDesempenhoCheckIn::AoAbrir()
{
    LblRegistro->setText(QString::number(CdsDesempenhoCheckIn->RecordCount()));
    DefinirAtalhos(aPesquisar | aExportar);
}

void TFrmRelatorioDesempenhoCheckIn::AoFechar()
{
    LblRegistro->setText(QStringLiteral("0"));
    DefinirAtalhos(aPesquisar);
}

void TFrmRelatorioDesempenhoCheckIn::EdtDataFinalChange()
{
    // With nothing loaded, edits to the dates change nothing.
    if (!CdsDesempenhoCheckIn->Active())
        return;
    CdsDesempenhoCheckIn->Close();
    AoFechar();
}

void TFrmRelatorioDesempenhoCheckIn::Imprimir()
{
    // Only shows a message; nothing is printed.
    TCaixaMensagem::Informacao(TPrograma::Titulo(), QStringLiteral("Relatório em Desenvolvimento."));
}

void TFrmRelatorioDesempenhoCheckIn::Exportar()
{
    // Does nothing when the dataset is closed or has no rows.
    if (!CdsDesempenhoCheckIn->Active() || CdsDesempenhoCheckIn->RecordCount() == 0)
        return;
    // the grid lets go of the table while the export walks it, and takes it back after
    CdsDesempenhoCheckIn->DisableControls();
    // The destructor re-enables the controls even when ExportarExcel throws.
    struct TReativar {
        TClientDataSet* t;
        ~TReativar() { t->EnableControls(); }
    } reativar{CdsDesempenhoCheckIn};
    ExportarExcel(*CdsDesempenhoCheckIn);
}
