#include "shell/TfrmSobre.h"

#include "foundation/core/TPrograma.h"
#include "foundation/text/TRelogio.h"
#include "shell/TExecucaoModal.h"
#include "shell/TIcones.h"
#include "shell/uCores.h"

#include <QKeyEvent>
#include <QLabel>

TfrmSobre::TfrmSobre(const QString& versao, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmSobre"));
    setWindowTitle(QStringLiteral("Sobre"));
    setFixedSize(444, 359);
    setAttribute(Qt::WA_StyledBackground, true);
    // The object-name selector keeps the white background on the dialog itself. A bare rule would
    // also paint every child widget.
    setStyleSheet(QStringLiteral("#frmSobre { background: white; }"));

    auto* Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, 273, 359);
    Panel1->setAttribute(Qt::WA_StyledBackground, true);
    // The panel and its full-width labels share the width 273, so centred text centres on the
    // panel. The labels are transparent so the panel colour shows through.
    Panel1->setStyleSheet(QStringLiteral("#Panel1 { background: %1; } QLabel { background: transparent; color: white; }")
                              .arg(CorVexa().name()));
    auto* Image1 = new QLabel(Panel1);
    // 86 is (273 - 100) / 2 rounded down, which centres the 100-pixel logo across the panel.
    Image1->setGeometry(86, 50, 100, 100);
    Image1->setPixmap(TIcones::Marca(100));
    auto* Label3 = new QLabel(QStringLiteral("Vexa"), Panel1);
    Label3->setGeometry(0, 160, 273, 56);
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setStyleSheet(QStringLiteral("font-family: Nunito; font-weight: bold; font-size: 40px;"));
    // The end year is read from TRelogio once, at construction, so a dialog left open across New
    // Year keeps the old year.
    lblDireitos = new QLabel(QStringLiteral("Copyright © 2008-%1 Vexa Sistemas Ltda.").arg(TRelogio::Agora().date().year()),
                             Panel1);
    lblDireitos->setGeometry(0, 300, 273, 18);
    lblDireitos->setAlignment(Qt::AlignCenter);
    lblDireitos->setStyleSheet(QStringLiteral("font-size: 11px;"));
    lblReservados = new QLabel(QStringLiteral("Todos os direitos reservados."), Panel1);
    lblReservados->setGeometry(0, 318, 273, 18);
    lblReservados->setAlignment(Qt::AlignCenter);
    lblReservados->setStyleSheet(QStringLiteral("font-size: 11px;"));

    const QString rotulo = QStringLiteral("color: #5a5f69; font-size: 12px; background: transparent;");
    const QString valor = QStringLiteral("color: #0000ff; font-weight: bold; font-size: 15px; background: transparent;");
    auto* Label1 = new QLabel(QStringLiteral("Módulo:"), this);
    Label1->setGeometry(292, 92, 140, 18);
    Label1->setStyleSheet(rotulo);
    // The module name comes from TPrograma; only the version is supplied by the caller.
    lblModulo = new QLabel(TPrograma::NomeAplicacao(), this);
    lblModulo->setObjectName(QStringLiteral("lblModulo"));
    lblModulo->setGeometry(292, 112, 145, 22);
    lblModulo->setStyleSheet(valor);
    auto* Label2 = new QLabel(QStringLiteral("Versão:"), this);
    Label2->setGeometry(292, 152, 140, 18);
    Label2->setStyleSheet(rotulo);
    lblVersao = new QLabel(versao, this);
    lblVersao->setObjectName(QStringLiteral("lblVersao"));
    lblVersao->setGeometry(292, 172, 145, 22);
    lblVersao->setStyleSheet(valor);
}

int TfrmSobre::ExibirModal()
{
    return TExecucaoModal::Executar(*this, [this] { return exec(); });
}

void TfrmSobre::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape)
        return; // closes on release, from any control
    QDialog::keyPressEvent(evento);
}

void TfrmSobre::keyReleaseEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape) {
        // reject() makes exec() return QDialog::Rejected to the lambda in ExibirModal.
        reject();
        return;
    }
    QDialog::keyReleaseEvent(evento);
}
