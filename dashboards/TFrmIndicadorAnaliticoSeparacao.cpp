/*
 * Shows one picker's lines for one day, volume by volume. Carregar closes the dataset, loads the
 * packet and reopens it through the after-close and after-open steps. Those steps apply the
 * "Somente Divergentes" filter again and show the count, and export is offered only while that
 * count is above zero. Only the Separado column gets its own look: bold, and coloured by how it
 * compares with the served quantity on the same line. The static pointer names the open view from
 * FormCreate until it closes or is destroyed.
 */
#include "dashboards/TFrmIndicadorAnaliticoSeparacao.h"

#include "dashboards/uGradeIndicador.h"
#include "foundation/data/TClientDataSet.h"
#include "foundation/text/TFormatoExibicao.h"
#include "model/shipping/TSaidaVolume.h"
#include "shell/TGuardaComando.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

// Set in FormCreate, not in the constructor; the destructor and FormClose clear it only while it
// points to this view.
TFrmIndicadorAnaliticoSeparacao* TFrmIndicadorAnaliticoSeparacao::FrmIndicadorAnaliticoSeparacao = nullptr;

TFrmIndicadorAnaliticoSeparacao::TFrmIndicadorAnaliticoSeparacao(TSessao& sessao, QWidget* parent)
    : TfrmPadrao(sessao, parent)
{
    setObjectName(QStringLiteral("FrmIndicadorAnaliticoSeparacao"));
    setWindowTitle(QStringLiteral("Indicador Analiítico de Separação"));
    resize(860, 520);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(8, 6, 8, 8);
    raiz->setSpacing(6);
    auto* barra = new QHBoxLayout;
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont negrito = Label1->font();
    negrito.setBold(true);
    Label1->setFont(negrito);
    CheckBox1 = new QCheckBox(QStringLiteral("Somente Divergentes"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    barra->addWidget(Label1);
    barra->addStretch(1);
    barra->addWidget(CheckBox1);
    raiz->addLayout(barra);

    CdsIndAnaliticoSep = new TClientDataSet(this);
    CdsIndAnaliticoSep->setObjectName(QStringLiteral("CdsIndAnaliticoSep"));
    // The caption list turns the dataset's fields into grid columns with Portuguese headings.
    CdsIndAnaliticoSep->DeclararCampos(CamposDaGrade(TSaidaVolume::CamposIndAnaliticoSep(),
                                                     {{QStringLiteral("CdVolume"), QStringLiteral("Volume")},
                                                      {QStringLiteral("CdProduto"), QStringLiteral("Cód.Prod.")},
                                                      {QStringLiteral("nmProduto"), QStringLiteral("Produto")},
                                                      {QStringLiteral("qtAtendida"), QStringLiteral("Qtd.Atendida")},
                                                      {QStringLiteral("Separado"), QStringLiteral("Qtd.Separada")},
                                                      {QStringLiteral("DataHora"), QStringLiteral("Data")},
                                                      {QStringLiteral("nmEndereco"), QString(), false}}));
    DbgIndicadorSeparacao = CriarGradeColorida(this, QStringLiteral("DbgIndicadorSeparacao"), CdsIndAnaliticoSep,
                                               [this](int linha, const QString& campo) {
        TEstiloCelula e;
        e.Fundo = QColor(Qt::white);
        e.Frente = QColor(Qt::black);
        if (campo.compare(QLatin1String("Separado"), Qt::CaseInsensitive) == 0) {
            const qint64 atendida = CdsIndAnaliticoSep->CampoNaLinha(linha, QStringLiteral("QtAtendida")).AsLargeInt();
            const qint64 separado = CdsIndAnaliticoSep->CampoNaLinha(linha, QStringLiteral("Separado")).AsLargeInt();
            QFont f = DbgIndicadorSeparacao->font();
            f.setBold(true);
            e.Fonte = f;
            // Example: served 10 and picked 8 gives bold on red; picked 12 gives bold white on
            // navy; 10 and 10 stays bold black on white.
            if (atendida > separado) {
                e.Fundo = QColor(255, 0, 0); // clRed
            } else if (atendida < separado) {
                e.Fundo = QColor(0, 0, 128); // clNavy, the figure in white to be read
                e.Frente = QColor(Qt::white);
            }
        }
        return e;
    });
    raiz->addWidget(DbgIndicadorSeparacao, 1);

    // The click goes through TGuardaComando::Executar instead of calling CheckBox1Click directly.
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { TGuardaComando::Executar([this] { CheckBox1Click(); }); });
}

TFrmIndicadorAnaliticoSeparacao::~TFrmIndicadorAnaliticoSeparacao()
{
    if (FrmIndicadorAnaliticoSeparacao == this)
        FrmIndicadorAnaliticoSeparacao = nullptr;
}

void TFrmIndicadorAnaliticoSeparacao::FormCreate()
{
    TfrmPadrao::FormCreate();
    FrmIndicadorAnaliticoSeparacao = this;
    DbgIndicadorSeparacao->setColumnWidth(0, 60);
    // Run before any load, so the label reads "Registro(s): 0" and export is withdrawn until lines
    // arrive.
    CdsIndAnaliticoSepAfterClose();
}

bool TFrmIndicadorAnaliticoSeparacao::FormClose()
{
    if (!TfrmPadrao::FormClose())
        return false;
    if (FrmIndicadorAnaliticoSeparacao == this)
        FrmIndicadorAnaliticoSeparacao = nullptr;
    return true;
}

void TFrmIndicadorAnaliticoSeparacao::Carregar(const DataPacket& dados)
{
    // The order matters: closing and counting first shows 0 and withdraws export, so a failure in
    // Data leaves no stale count offering export.
    CdsIndAnaliticoSep->Close();
    CdsIndAnaliticoSepAfterClose();
    CdsIndAnaliticoSep->Data(dados);
    CdsIndAnaliticoSepAfterOpen();
}

void TFrmIndicadorAnaliticoSeparacao::CdsIndAnaliticoSepAfterOpen()
{
    // a filter ticked before stays in force on the new lines
    CheckBox1Click();
    AjustarColunasGrade(DbgIndicadorSeparacao, QStringLiteral("nmProduto"));
    DbgIndicadorSeparacao->setColumnWidth(0, 60);
}

void TFrmIndicadorAnaliticoSeparacao::CdsIndAnaliticoSepAfterClose() { MostrarContagem(); }

void TFrmIndicadorAnaliticoSeparacao::CheckBox1Click()
{
    // With the dataset closed only the count is refreshed; the tick is kept and applied by the
    // next Carregar.
    if (CdsIndAnaliticoSep->Active()) {
        if (CheckBox1->isChecked()) {
            CdsIndAnaliticoSep->SetFilter(QStringLiteral("(QtAtendida <> Separado)"));
            CdsIndAnaliticoSep->SetFiltered(true);
        } else {
            // Filtering is switched off before the expression is cleared, so the dataset is never
            // left filtered with an empty expression.
            CdsIndAnaliticoSep->SetFiltered(false);
            CdsIndAnaliticoSep->SetFilter(QString());
        }
    }
    MostrarContagem();
}

// The count of the lines shown; export is offered while there are any.
void TFrmIndicadorAnaliticoSeparacao::MostrarContagem()
{
    // A closed dataset counts 0; an open one counts the lines that pass the filter, so ticking the
    // box can drop the count to 0 and withdraw export.
    const int n = CdsIndAnaliticoSep->Active() ? CdsIndAnaliticoSep->RecordCount() : 0;
    Label1->setText(QStringLiteral("Registro(s): ") + TFormatoExibicao::FormatFloat(QStringLiteral("###0"), n));
    DefinirAtalhos(n > 0 ? TAtalhos(aExportar) : TAtalhos());
}

void TFrmIndicadorAnaliticoSeparacao::Exportar()
{
    TfrmPadrao::Exportar();
    // Checked after the base Exportar, and the export below is reached only when the dataset is
    // open and has lines.
    if (!CdsIndAnaliticoSep->Active() || CdsIndAnaliticoSep->IsEmpty())
        LogErrorRaise(QStringLiteral("Operação inválida!\rNão existem registros para serem exportados."));
    ExportarExcel(*CdsIndAnaliticoSep);
    // Returns the cursor to the first line after the export has walked the rows.
    CdsIndAnaliticoSep->First();
}
