/*
 * Implements the base lookup dialog. A descendant declares the grid's fields and the search items,
 * and overrides PesquisarRegistros to fill cdsPesquisar, usually through CarregarDados.
 * ExecutarPesquisa runs that search and shows the record count. Moving the grid's current row
 * moves the dataset's record, which is how ValorAtual reads the chosen row. Double-click or Enter
 * on the grid accepts the dialog, but only when there are rows.
 */
#include "shell/TfrmPadraoPesquisar.h"

#include "foundation/data/TClientDataSetModel.h"
#include "foundation/export/uFuncoesGrade.h"
#include "shell/TExecucaoModal.h"
#include "shell/TGuardaComando.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

TfrmPadraoPesquisar::TfrmPadraoPesquisar(QWidget* parent) : QDialog(parent)
{
    resize(584, 362);
    setMinimumSize(550, 300);
    QFont f = font();
    f.setPixelSize(13);
    setFont(f);
    auto* grade = new QGridLayout(this);
    grade->setContentsMargins(10, 8, 10, 8);
    grade->setHorizontalSpacing(8);
    grade->setVerticalSpacing(3);
    Label1 = new QLabel(QStringLiteral("Pesquisar por"), this);
    cbbPesquisar = new QComboBox(this);
    cbbPesquisar->setObjectName(QStringLiteral("cbbPesquisar"));
    cbbPesquisar->setMinimumWidth(140);
    lblPesquisar = new QLabel(QStringLiteral("Pesquisar"), this);
    edtPesquisar = new QLineEdit(this);
    edtPesquisar->setObjectName(QStringLiteral("edtPesquisar"));
    btnPesquisar = new QPushButton(QStringLiteral("&Pesquisar"), this);
    btnPesquisar->setAutoDefault(false);
    dbgPesquisar = new QTableView(this);
    dbgPesquisar->setObjectName(QStringLiteral("dbgPesquisar"));
    // The model wraps the dataset, so the grid always shows the dataset's current rows.
    cdsPesquisar = new TClientDataSet(this);
    FModelo = new TClientDataSetModel(cdsPesquisar, this);
    dbgPesquisar->setModel(FModelo);
    dbgPesquisar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgPesquisar->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgPesquisar->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgPesquisar->horizontalHeader()->setSectionsClickable(true);
    dbgPesquisar->horizontalHeader()->setHighlightSections(false);
    dbgPesquisar->horizontalHeader()->setStretchLastSection(true);
    dbgPesquisar->verticalHeader()->setDefaultSectionSize(22);
    dbgPesquisar->setAlternatingRowColors(true);
    lblTotal = new QLabel(QStringLiteral("Total de registros: "), this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    grade->addWidget(Label1, 0, 0);
    grade->addWidget(lblPesquisar, 0, 1);
    grade->addWidget(cbbPesquisar, 1, 0);
    grade->addWidget(edtPesquisar, 1, 1);
    grade->addWidget(btnPesquisar, 1, 2);
    grade->addWidget(dbgPesquisar, 2, 0, 1, 3);
    grade->addWidget(lblTotal, 3, 0, 1, 3);
    grade->setColumnStretch(1, 1);
    grade->setRowStretch(2, 1);
    grade->setRowMinimumHeight(2, 8);

    // The search field's label follows the chosen search item.
    connect(cbbPesquisar, &QComboBox::currentTextChanged, lblPesquisar, &QLabel::setText);
    connect(btnPesquisar, &QPushButton::clicked, this, [this] { TGuardaComando::Executar([this] { ExecutarPesquisa(); }); });
    connect(dbgPesquisar, &QTableView::doubleClicked, this, [this] { SelecionarRegistro(); });
    // Filtering the grid lets Enter there choose the row, while Enter elsewhere moves focus (see
    // keyPressEvent).
    dbgPesquisar->installEventFilter(this);
    // a title click sorts by that column; the chosen row follows the grid's cursor
    connect(dbgPesquisar->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        TGuardaComando::Executar([this, coluna] {
            if (cdsPesquisar->Active())
                OrdenarPorColuna(*cdsPesquisar, FModelo->NomeCampo(coluna));
        });
    });
    // Grid rows count from 0 and dataset records from 1: row 0 selects record 1, and row 4 selects
    // record 5.
    connect(dbgPesquisar->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) {
                if (atual.isValid() && cdsPesquisar->Active())
                    cdsPesquisar->SetRecNo(atual.row() + 1);
            });
}

void TfrmPadraoPesquisar::DefinirCampos(const QList<TCampoDef>& campos) { cdsPesquisar->DeclararCampos(campos); }

// With an empty list there is no current item (-1), so the label is set to empty text.
void TfrmPadraoPesquisar::DefinirItensPesquisa(const QStringList& itens)
{
    cbbPesquisar->clear();
    cbbPesquisar->addItems(itens);
    cbbPesquisar->setCurrentIndex(itens.isEmpty() ? -1 : 0);
    lblPesquisar->setText(cbbPesquisar->currentText());
}

void TfrmPadraoPesquisar::PesquisarRegistros() {}

// The dataset is closed before taking the new data. Each column's width is its content width plus
// 16, with a floor of 70 for the first column and 110 for the others. For example, a first column
// 40 wide becomes 70, and a third column 200 wide becomes 216. Making row 0 current fires
// currentRowChanged, which moves the dataset to record 1.
void TfrmPadraoPesquisar::CarregarDados(const DataPacket& dados)
{
    cdsPesquisar->Close();
    cdsPesquisar->Data(dados);
    cdsPesquisar->First();
    dbgPesquisar->resizeColumnsToContents();
    for (int c = 0; c < FModelo->columnCount(); ++c)
        dbgPesquisar->setColumnWidth(c, qMax(dbgPesquisar->columnWidth(c) + 16, c == 0 ? 70 : 110));
    if (cdsPesquisar->RecordCount() > 0)
        dbgPesquisar->setCurrentIndex(FModelo->index(0, 0));
}

QVariant TfrmPadraoPesquisar::ValorAtual(const QString& campo) const
{
    // Returns an invalid value instead of calling FieldByName when the dataset is closed, is
    // empty, or has no field of that name.
    if (!cdsPesquisar->Active() || cdsPesquisar->IsEmpty() || cdsPesquisar->IndiceCampo(campo) < 0)
        return QVariant();
    return cdsPesquisar->FieldByName(campo).Value();
}

void TfrmPadraoPesquisar::ExecutarPesquisa()
{
    // A field that is blank or holds only spaces does nothing at all; even the count is left as it
    // was.
    if (edtPesquisar->text().trimmed().isEmpty())
        return;
    PesquisarRegistros();
    // If PesquisarRegistros did not open the dataset, the count shown is 0.
    const int total = cdsPesquisar->Active() ? cdsPesquisar->RecordCount() : 0;
    lblTotal->setText(QStringLiteral("Total de registros: ") + QString::number(total));
    if (total > 0)
        dbgPesquisar->setFocus();
}

void TfrmPadraoPesquisar::SelecionarRegistro()
{
    // With no rows, Enter or a double-click leaves the dialog open.
    if (!cdsPesquisar->Active() || cdsPesquisar->IsEmpty())
        return;
    accept();
}

int TfrmPadraoPesquisar::ExibirModal()
{
    // exec runs through the modal service and returns QDialog's accepted or rejected result.
    return TExecucaoModal::Executar(*this, [this] { return exec(); });
}

void TfrmPadraoPesquisar::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    // Enter moves to the next widget instead of pressing a default button, so in the search field
    // it does not start the search.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(evento);
}

bool TfrmPadraoPesquisar::eventFilter(QObject* alvo, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        // The key is consumed, so keyPressEvent never sees this Enter and focus stays on the grid.
        if (alvo == dbgPesquisar && enter) {
            SelecionarRegistro();
            return true;
        }
    }
    return QDialog::eventFilter(alvo, evento);
}
