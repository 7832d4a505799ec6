#include "foundation/data/TConexoes.h"

#include <QHash>

namespace {
QHash<QString, TConexao*>& Mapa()
{
    static QHash<QString, TConexao*> m;
    return m;
}
} // namespace

void TConexoes::Registrar(const QString& nome, TConexao* conexao) { Mapa().insert(nome.toLower(), conexao); }

void TConexoes::Remover(const QString& nome, TConexao* conexao)
{
    if (Mapa().value(nome.toLower()) == conexao)
        Mapa().remove(nome.toLower());
}

TConexao* TConexoes::Obter(const QString& nome) { return Mapa().value(nome.toLower(), nullptr); }
