/*
 * Builds the code field as one row holding an edit, a lookup button and a name label, and forwards
 * their events as the field's signals. A button click becomes Pesquisar and every text change
 * becomes Alterado. The edit losing focus becomes Saiu, caught by an event filter installed on the
 * edit.
 */
#include "reports/TCampoCodigo.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

TCampoCodigo::TCampoCodigo(const QString& nome, const QString& dica, QWidget* parent) : QWidget(parent)
{
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    Edit = new QLineEdit(this);
    Edit->setObjectName(nome);
    Edit->setFixedWidth(80);
    Edit->installEventFilter(this);
    Botao = new QPushButton(QStringLiteral("..."), this);
    // no padding of the style's buttons here: in 28 pixels they left room for one "."
    Botao->setStyleSheet(QStringLiteral("QPushButton { padding: 0; font-weight: bold; }"));
    // The width is the text's width plus 14, never under 28; the height matches the edit's so the
    // two line up.
    Botao->setFixedSize(std::max(28, Botao->fontMetrics().horizontalAdvance(Botao->text()) + 14), Edit->sizeHint().height());
    // With no focus, clicking the button leaves focus in the edit, so the click does not also emit
    // Saiu.
    Botao->setFocusPolicy(Qt::NoFocus);
    Botao->setAutoDefault(false);
    Botao->setToolTip(dica);
    Rotulo = new QLabel(this);
    Rotulo->setStyleSheet(QStringLiteral("color: maroon;"));
    Rotulo->setMinimumWidth(200);
    l->addWidget(Edit);
    l->addWidget(Botao);
    l->addWidget(Rotulo, 1);
    connect(Botao, &QPushButton::clicked, this, &TCampoCodigo::Pesquisar);
    connect(Edit, &QLineEdit::textChanged, this, &TCampoCodigo::Alterado);
}

int TCampoCodigo::Codigo() const
{
    bool ok = false;
    // toInt fails on empty or non-numeric text and the result is then 0: " 12" gives 12, "12a"
    // gives 0.
    const int codigo = Edit->text().trimmed().toInt(&ok);
    return ok ? codigo : 0;
}

bool TCampoCodigo::eventFilter(QObject* alvo, QEvent* evento)
{
    if (alvo == Edit && evento->type() == QEvent::FocusOut) {
        // leaving the edit for another control of the window, not another window taking over
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            Q_EMIT Saiu();
    }
    return QWidget::eventFilter(alvo, evento);
}
