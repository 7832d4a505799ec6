/*
 * Builds the release notes dialog: a version combo and a read-only date field on the top row, with
 * a read-only notes box spanning the rows below. Picking a version runs CbVersaoClick, which reads
 * the same index from the parallel lists a descendant fills. ExibirModal passes exec through
 * TExecucaoModal, so tests can answer the dialog.
 */
#include "shell/TFrmNotasVersaoPadrao.h"

#include "shell/TExecucaoModal.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

TFrmNotasVersaoPadrao::TFrmNotasVersaoPadrao(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Notas da Versão"));
    resize(724, 346);
    QFont f = font();
    f.setPixelSize(13);
    setFont(f);
    auto* grade = new QGridLayout(this);
    grade->setContentsMargins(12, 10, 12, 12);
    grade->setHorizontalSpacing(12);
    grade->setVerticalSpacing(3);
    CbVersao = new QComboBox(this);
    CbVersao->setObjectName(QStringLiteral("CbVersao"));
    CbVersao->setMinimumWidth(160);
    EdtDtLiberacao = new QLineEdit(this);
    EdtDtLiberacao->setObjectName(QStringLiteral("EdtDtLiberacao"));
    EdtDtLiberacao->setReadOnly(true);
    EdtDtLiberacao->setFixedWidth(120);
    MmNotas = new QPlainTextEdit(this);
    MmNotas->setObjectName(QStringLiteral("MmNotas"));
    MmNotas->setReadOnly(true);
    grade->addWidget(new QLabel(QStringLiteral("Versão"), this), 0, 0);
    grade->addWidget(new QLabel(QStringLiteral("Data Liberação"), this), 0, 1);
    grade->addWidget(CbVersao, 1, 0);
    grade->addWidget(EdtDtLiberacao, 1, 1);
    // Column 2 holds no widget and takes the spare width, so the combo and the date field keep
    // their own widths on the left.
    grade->setColumnStretch(2, 1);
    // Row 2 stays empty as a 6-pixel gap between the fields and the notes.
    grade->setRowMinimumHeight(2, 6);
    grade->addWidget(MmNotas, 3, 0, 1, 3);
    grade->setRowStretch(3, 1);
    // activated fires only on a user's choice, not on setCurrentIndex, so setting the index in
    // code shows nothing.
    connect(CbVersao, &QComboBox::activated, this, [this] { CbVersaoClick(); });
}

void TFrmNotasVersaoPadrao::CbVersaoClick()
{
    const int i = CbVersao->currentIndex();
    // Index -1 (nothing chosen) leaves the fields as they are.
    if (i < 0)
        return;
    MmNotas->clear();
    // value(i) gives an empty string when a list is shorter than the combo.
    EdtDtLiberacao->setText(DtLiberacao.value(i));
    // the notes separate their lines with CR LF or a lone CR
    QString notas = Notas.value(i);
    // CR LF is replaced before the lone CR; in the other order, each CR LF would become two line
    // breaks.
    notas.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    MmNotas->setPlainText(notas);
}

int TFrmNotasVersaoPadrao::ExibirModal()
{
    return TExecucaoModal::Executar(*this, [this] { return exec(); });
}
