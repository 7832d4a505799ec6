/*
 * Builds the user lookup on the shared search form. It has one search item, "Nome", four visible
 * columns, and the status and profile codes as hidden columns. Every search runs the base step,
 * then reloads the rows from the TServicoUsuarios given at construction, filtered by the typed
 * text.
 */
#include "shell/TfrmUsuarioPesquisar.h"

#include "shell/TServicoUsuarios.h"

#include <QLineEdit>

TfrmUsuarioPesquisar::TfrmUsuarioPesquisar(TServicoUsuarios& usuarios, QWidget* parent)
    : TfrmPadraoPesquisar(parent), FUsuarios(usuarios)
{
    setWindowTitle(QStringLiteral("Pesquisar Usuário"));
    DefinirItensPesquisa({QStringLiteral("Nome")});
    auto campo = [](const char* nome, TTipoCampo tipo, const QString& titulo, bool visivel) {
        TCampoDef c;
        c.Nome = QString::fromLatin1(nome);
        c.Tipo = tipo;
        c.Rotulo = titulo;
        c.Visivel = visivel;
        return c;
    };
    // the password is never part of a search
    DefinirCampos({campo("cdUsuario", TTipoCampo::ftInteger, QStringLiteral("Código"), true),
                   campo("nmUsuario", TTipoCampo::ftString, QStringLiteral("Usuário"), true),
                   campo("nmUsuarioStatus", TTipoCampo::ftString, QStringLiteral("Status"), true),
                   campo("nmPerfil", TTipoCampo::ftString, QStringLiteral("Perfil"), true),
                   campo("cdUsuarioStatus", TTipoCampo::ftInteger, QString(), false),
                   campo("cdPerfil", TTipoCampo::ftInteger, QString(), false)});
}

void TfrmUsuarioPesquisar::PesquisarRegistros()
{
    TfrmPadraoPesquisar::PesquisarRegistros();
    // Unlike the route lookup, this reload runs whichever search item is selected.
    cdsPesquisar->Close();
    CarregarDados(FUsuarios.Pesquisar(QString(), edtPesquisar->text()));
}
