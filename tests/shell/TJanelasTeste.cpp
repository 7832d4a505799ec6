#include "TJanelasTeste.h"

#include "foundation/EVexaErro.h"

#include <QVBoxLayout>

int TfrmFalhaTeste::Instancias = 0;

TfrmTeste::TfrmTeste(TSessao& sessao, QWidget* parent) : TfrmPadrao(sessao, parent)
{
    setWindowTitle(QStringLiteral("Janela de teste"));
    auto* l = new QVBoxLayout(this);
    edtA = new QLineEdit(this);
    edtB = new QLineEdit(this);
    l->addWidget(edtA);
    l->addWidget(edtB);
}

void TfrmTeste::Cancelar()
{
    Chamadas << QStringLiteral("Cancelar");
    TfrmPadrao::Cancelar();
}

void TfrmTeste::Gravar()
{
    Chamadas << QStringLiteral("Gravar");
    if (FalharGravar)
        throw EVexaErro(QStringLiteral("falhou ao gravar"));
}

TfrmPainelTeste::TfrmPainelTeste(TSessao& sessao, QWidget* parent) : TfrmPadrao(sessao, parent)
{
    DefinirJanelaSeparada();
    setWindowTitle(QStringLiteral("Painel"));
}
