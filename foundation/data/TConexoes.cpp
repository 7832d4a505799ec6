#include "foundation/data/TConexoes.h"

#include <QHash>

namespace {
// Never destroyed: a data module left alive until the program's static objects go (a tool that
// returns from main without destroying them) still unregisters its connections from here, and
// the order in which static objects are destroyed must not decide whether that works.
QHash<QString, TConexao*>& Mapa()
{
    static auto* const m = new QHash<QString, TConexao*>;
    return *m;
}
} // namespace

void TConexoes::Registrar(const QString& nome, TConexao* conexao) { Mapa().insert(nome.toLower(), conexao); }

void TConexoes::Remover(const QString& nome, TConexao* conexao)
{
    if (Mapa().value(nome.toLower()) == conexao)
        Mapa().remove(nome.toLower());
}

TConexao* TConexoes::Obter(const QString& nome) { return Mapa().value(nome.toLower(), nullptr); }
