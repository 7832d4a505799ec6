/*
 * Builds the route lookup, which has one search item, "Nome", and three result columns: code, name
 * and status. A search first runs the base class's step. Then, only while the first item is
 * chosen, it reloads the results with the routes that match the typed name.
 */
#include "shell/TfrmRotaPesquisar.h"

#include "model/shipping/TRota.h"

#include <QComboBox>
#include <QLineEdit>

TfrmRotaPesquisar::TfrmRotaPesquisar(QWidget* parent) : TfrmPadraoPesquisar(parent)
{
    setObjectName(QStringLiteral("frmRotaPesquisar"));
    setWindowTitle(QStringLiteral("Pesquisar Rotas"));
    DefinirItensPesquisa({QStringLiteral("Nome")});
    auto campo = [](const char* nome, TTipoCampo tipo, const QString& titulo) {
        TCampoDef c;
        c.Nome = QString::fromLatin1(nome);
        c.Tipo = tipo;
        c.Rotulo = titulo;
        return c;
    };
    DefinirCampos({campo("cdRota", TTipoCampo::ftInteger, QStringLiteral("Código")),
                   campo("nmRota", TTipoCampo::ftString, QStringLiteral("Rota")),
                   campo("nmRotaStatus", TTipoCampo::ftString, QStringLiteral("Status"))});
}

void TfrmRotaPesquisar::PesquisarRegistros()
{
    TfrmPadraoPesquisar::PesquisarRegistros();
    // Index 0 is "Nome", the only item defined. Any other index keeps whatever the base step
    // produced.
    if (cbbPesquisar->currentIndex() != 0)
        return;
    cdsPesquisar->Close();
    // The two empty strings are passed for the other arguments of TRota::Pesquisar, so only the
    // typed text narrows the search here.
    CarregarDados(TRota::Pesquisar(QString(), edtPesquisar->text(), QString()));
}
