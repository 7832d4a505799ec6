/*
 * Builds the e-mail dialog's widgets in the constructor and fills them from an export in Preparar.
 * The buttons only set the modal result, so reading the fields and sending are left to whoever
 * runs the dialog. FormCreate adds dialog behaviour after the base form's own setup.
 */
#include "reports/TfrmEnviarEmail.h"

#include "reports/TExportacaoEmail.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmEnviarEmail::TfrmEnviarEmail(TSessao& sessao, QWidget* parent) : TfrmPadrao(sessao, parent)
{
    setWindowTitle(QStringLiteral("Enviar por E-mail"));
    resize(460, 330);
    auto* raiz = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    EdtPara = new QLineEdit(this);
    EdtPara->setPlaceholderText(QStringLiteral("nome@empresa.com.br; outro@empresa.com.br"));
    EdtAssunto = new QLineEdit(this);
    MemMensagem = new QPlainTextEdit(this);
    CbFormato = new QComboBox(this);
    LblSenha = new QLabel(QStringLiteral("Senha:"), this);
    EdtSenha = new QLineEdit(this);
    EdtSenha->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Para:"), EdtPara);
    form->addRow(QStringLiteral("Assunto:"), EdtAssunto);
    form->addRow(QStringLiteral("Mensagem:"), MemMensagem);
    form->addRow(QStringLiteral("Anexo:"), CbFormato);
    // The password row has its own label widget so that Preparar can hide the label and the field
    // together.
    form->addRow(LblSenha, EdtSenha);
    raiz->addLayout(form);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    BtnEnviar = new QPushButton(QStringLiteral("&Enviar"), this);
    BtnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    botoes->addWidget(BtnEnviar);
    botoes->addWidget(BtnCancelar);
    raiz->addLayout(botoes);
    // Enviar closes with mrOk and Cancelar with mrCancel; nothing is validated here.
    connect(BtnEnviar, &QPushButton::clicked, this, [this] { DefinirModalResult(mrOk); });
    connect(BtnCancelar, &QPushButton::clicked, this, [this] { DefinirModalResult(mrCancel); });
}

void TfrmEnviarEmail::FormCreate()
{
    TfrmPadrao::FormCreate();
    DefinirDialogo();
}

void TfrmEnviarEmail::Preparar(const TExportacaoEmail& exportacao, const QString& assunto)
{
    EdtAssunto->setText(assunto);
    MemMensagem->setPlainText(exportacao.Mensagem);
    // Cleared first, so preparing the dialog again does not duplicate formats; items follow the
    // order of exportacao.Formatos, so the combo index maps back to that list.
    CbFormato->clear();
    for (const TExportacaoRelatorio* f : exportacao.Formatos)
        CbFormato->addItem(f->Descricao());
    // The password row shows only when the export asks for one, and is hidden otherwise.
    const bool senha = exportacao.PedeSenha();
    LblSenha->setVisible(senha);
    EdtSenha->setVisible(senha);
}
