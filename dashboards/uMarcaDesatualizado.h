#pragma once
// What a screen that refreshes by itself writes over figures that are not the database's
// latest: why the last refresh failed and since when the figures are. A refresh that only
// found the connection busy with another statement (a person's search on the same connection,
// which it waited for no longer than its deadline) is no lost connection: the server answers,
// and the next interval will most likely go through.
#include <QString>

#include <exception>

enum class TCausaDesatualizado {
    Ocupada,    // the connection was busy with another statement (SQLSTATE 55006)
    SemConexao, // any other failure: the session is gone, the server cannot be reached...
};

TCausaDesatualizado CausaDesatualizado(const std::exception& falha);

// "Conexão ocupada: dados de <desde>" or "Sem conexão: dados de <desde>"; with an empty
// `desde` (nothing read yet), "...: dados não carregados".
QString TextoDesatualizado(TCausaDesatualizado causa, const QString& desde);
