/*
 * Implements the test child windows declared in the header. TfrmTeste records the name of each
 * hook it runs in Chamadas, and its Gravar throws when FalharGravar is set. TfrmExportaTeste owns
 * a two-row table for Exportar to hand to ExportarExcel. TfrmPainelTeste makes itself a separate
 * window.
 */
#include "TJanelasTeste.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/data/DataPacket.h"

#include <QVBoxLayout>

// FormCreate increments this count and the destructor decrements it, so it tracks live
// TfrmFalhaTeste instances.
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
    // The base cancel still runs after the call is recorded.
    TfrmPadrao::Cancelar();
}

void TfrmTeste::Gravar()
{
    Chamadas << QStringLiteral("Gravar");
    // The call is recorded before throwing, so a test sees the attempt even when saving fails.
    if (FalharGravar)
        throw EVexaErro(QStringLiteral("falhou ao gravar"));
}

TfrmPainelTeste::TfrmPainelTeste(TSessao& sessao, QWidget* parent) : TfrmPadrao(sessao, parent)
{
    DefinirJanelaSeparada();
    setWindowTitle(QStringLiteral("Painel"));
}

TfrmExportaTeste::TfrmExportaTeste(TSessao& sessao, QWidget* parent) : TfrmPadrao(sessao, parent)
{
    setWindowTitle(QStringLiteral("Exporta"));
    auto* l = new QVBoxLayout(this);
    edtFiltro = new QLineEdit(this);
    edtOutro = new QLineEdit(this);
    l->addWidget(edtFiltro);
    l->addWidget(edtOutro);
    FTabela = new TClientDataSet(this);
    // Columns Codigo (integer) and Nome (string). Two rows, (1, Ana) and (2, Bruno), are added
    // before the packet is loaded into FTabela.
    DataPacket::Construtor b({{"Codigo", TTipoCampo::ftInteger}, {"Nome", TTipoCampo::ftString}});
    b.AdicionarLinha({1, QStringLiteral("Ana")});
    b.AdicionarLinha({2, QStringLiteral("Bruno")});
    FTabela->Data(b.Concluir());
}

void TfrmExportaTeste::Exportar() { ExportarExcel(*FTabela); }
