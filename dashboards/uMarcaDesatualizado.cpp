/*
 * Classifies a failed refresh and builds the caption for figures that are out of date.
 */
#include "dashboards/uMarcaDesatualizado.h"

#include "foundation/core/EVexaErro.h"

TCausaDesatualizado CausaDesatualizado(const std::exception& falha)
{
    // a business class's wrapper keeps the statement's SQLSTATE
    const auto* erro = dynamic_cast<const EVexaErro*>(&falha);
    // Only an EVexaErro whose SqlState is 55006 counts as busy. Any other exception type, or any
    // other state, falls to SemConexao.
    return erro && erro->SqlState() == QLatin1String("55006") ? TCausaDesatualizado::Ocupada
                                                              : TCausaDesatualizado::SemConexao;
}

QString TextoDesatualizado(TCausaDesatualizado causa, const QString& desde)
{
    // Example: Ocupada with desde "10:05" gives "Conexão ocupada: dados de 10:05".
    return (causa == TCausaDesatualizado::Ocupada ? QStringLiteral("Conexão ocupada") : QStringLiteral("Sem conexão"))
           + (desde.isEmpty() ? QStringLiteral(": dados não carregados") : QStringLiteral(": dados de ") + desde);
}
