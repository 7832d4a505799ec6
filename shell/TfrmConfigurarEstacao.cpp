/*
 * Builds three printer-model radio buttons and a port field, and loads the stored configuration
 * when the form is created and again on Limpar. Gravar checks the model, updates the printer the
 * session shares and then writes the file. Cancelar cancels through the base and also closes the
 * window when it was editing.
 */
#include "shell/TfrmConfigurarEstacao.h"

#include "shell/TConfiguracaoEstacao.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmConfigurarEstacao::TfrmConfigurarEstacao(TSessao& sessao, QWidget* parent) : TfrmPadrao(sessao, parent)
{
    setWindowTitle(QStringLiteral("Configurar Estação"));
    resize(220, 200);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(10, 10, 10, 10);
    rdgImpressora = new QGroupBox(QStringLiteral("Impressora"), this);
    rdgImpressora->setObjectName(QStringLiteral("rdgImpressora"));
    rdgImpressoraItens = new QButtonGroup(this);
    auto* itens = new QVBoxLayout(rdgImpressora);
    int i = 0;
    // Button ids come out as 0, 1 and 2 in this order. Gravar casts the checked id straight to
    // TImpressoraModelo, so this order must follow that enumeration.
    for (const QString& nome : {QStringLiteral("DataMax"), QStringLiteral("Zebra - EPL2"), QStringLiteral("Zebra - ZPL2")}) {
        auto* r = new QRadioButton(nome, rdgImpressora);
        rdgImpressoraItens->addButton(r, i++);
        itens->addWidget(r);
    }
    raiz->addWidget(rdgImpressora, 1);
    raiz->addWidget(new QLabel(QStringLiteral("Porta"), this));
    edtPorta = new QLineEdit(this);
    edtPorta->setObjectName(QStringLiteral("edtPorta"));
    raiz->addWidget(edtPorta);
    // Unlike the client search, this handler calls setText on every edit and restores the cursor
    // afterwards.
    connect(edtPorta, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int pos = edtPorta->cursorPosition();
        edtPorta->setText(t.toUpper());
        edtPorta->setCursorPosition(pos);
    });
}

void TfrmConfigurarEstacao::FormCreate()
{
    TfrmPadrao::FormCreate();
    vgCodigoFuncao = 11;
    CarregarConfiguracao();
}

int TfrmConfigurarEstacao::ItemSelecionado() const { return rdgImpressoraItens->checkedId(); }

void TfrmConfigurarEstacao::SelecionarItem(int indice)
{
    // For an index with no button (a stored model outside the three), the checked button is
    // cleared instead. The group's exclusive mode must be off for that, because an exclusive group
    // does not let its checked button be unchecked.
    if (QAbstractButton* b = rdgImpressoraItens->button(indice)) {
        b->setChecked(true);
    } else if (QAbstractButton* marcado = rdgImpressoraItens->checkedButton()) {
        rdgImpressoraItens->setExclusive(false);
        marcado->setChecked(false);
        rdgImpressoraItens->setExclusive(true);
    }
}

void TfrmConfigurarEstacao::CarregarConfiguracao()
{
    const TConfiguracaoEstacao c = TConfiguracaoEstacao::Ler(vgPath);
    SelecionarItem(c.Modelo);
    edtPorta->setText(c.Porta);
}

void TfrmConfigurarEstacao::Desabilitar()
{
    TfrmPadrao::Desabilitar();
    DefinirAtalhos(aSalvar | aCancelar);
}

void TfrmConfigurarEstacao::Limpar() { CarregarConfiguracao(); }

void TfrmConfigurarEstacao::Gravar()
{
    TConfiguracaoEstacao c;
    c.Modelo = ItemSelecionado();
    c.Porta = edtPorta->text();
    // The id is checked against the model range before the printer or the file is touched.
    // checkedId gives -1 when no button is checked.
    if (c.Modelo < imDataMax || c.Modelo > imZebraZPL2)
        LogErrorRaise(QStringLiteral("Selecione o modelo da impressora."));
    // the whole program prints on the new printer at once
    if (!vgImpressora) {
        // When the session had no printer, a new one is created and handed to the session, so
        // later readers of Sessao().Impressora() get this same object.
        vgImpressora = std::make_shared<TImpressora>();
        Sessao().DefinirImpressora(vgImpressora);
    }
    // The shared object is changed in place, so every holder of the pointer sees the new model and
    // port at once.
    vgImpressora->SetModelo(static_cast<TImpressoraModelo>(c.Modelo));
    vgImpressora->SetPorta(c.Porta);
    // The file is written last, after the in-memory printer has changed.
    c.Gravar(vgPath);
}

void TfrmConfigurarEstacao::Cancelar()
{
    // the base closes a window that is not editing; this one closes in any case
    const bool editando = vgHabilitado;
    TfrmPadrao::Cancelar();
    // vgHabilitado was read before the base call, because that call may change it.
    if (editando)
        Fechar();
}
