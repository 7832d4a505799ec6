#pragma once
// Connections by name. Queries are bound to "cntPrincipal" or "FDConnection1" by name; the
// name is resolved when a statement runs, so data modules created before the main data
// module work once it exists.
#include <QString>

class TConexao;

class TConexoes {
public:
    static void Registrar(const QString& nome, TConexao* conexao);
    static void Remover(const QString& nome, TConexao* conexao);
    static TConexao* Obter(const QString& nome);
};
