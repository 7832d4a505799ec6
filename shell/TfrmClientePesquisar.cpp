/*
 * Sets up a lookup with a single search item and two columns, and turns typing into capitals. When
 * that item is chosen, it replaces the base search with a client search by name whose rows are
 * loaded into the base's dataset.
 */
#include "shell/TfrmClientePesquisar.h"

#include "model/shipping/TCliente.h"

#include <QComboBox>
#include <QLineEdit>

TfrmClientePesquisar::TfrmClientePesquisar(QWidget* parent) : TfrmPadraoPesquisar(parent)
{
    setObjectName(QStringLiteral("frmClientePesquisar"));
    setWindowTitle(QStringLiteral("Pesquisar Clientes"));
    DefinirItensPesquisa({QStringLiteral("Nome")});
    TCampoDef codigo;
    codigo.Nome = QStringLiteral("cdCliente");
    codigo.Tipo = TTipoCampo::ftInteger;
    codigo.Rotulo = QStringLiteral("Código");
    TCampoDef nome;
    nome.Nome = QStringLiteral("nmCliente");
    nome.Tipo = TTipoCampo::ftString;
    nome.Tamanho = 255;
    nome.Rotulo = QStringLiteral("Cliente");
    DefinirCampos({codigo, nome});
    // typed letters become capitals as they are typed (the cursor stays where it was)
    connect(edtPesquisar, &QLineEdit::textEdited, this, [this](const QString& texto) {
        const QString maiusculas = texto.toUpper();
        // Returning when the text is already in capitals skips setText. setText does not emit
        // textEdited, so the handler is not entered again by its own change.
        if (maiusculas == texto)
            return;
        const int cursor = edtPesquisar->cursorPosition();
        edtPesquisar->setText(maiusculas);
        edtPesquisar->setCursorPosition(cursor);
    });
}

void TfrmClientePesquisar::PesquisarRegistros()
{
    TfrmPadraoPesquisar::PesquisarRegistros();
    // The base search runs first; any index other than the "Nome" item keeps the base class's
    // result.
    if (cbbPesquisar->currentIndex() != 0)
        return;
    // The dataset is closed before the client rows are loaded into it.
    cdsPesquisar->Close();
    CarregarDados(TCliente::Pesquisar(QString(), edtPesquisar->text()));
}
