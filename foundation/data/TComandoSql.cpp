/*
 * Builds a statement whose values follow the markers' order of appearance: missing values bind
 * NULL, extra ones are dropped, and each type is left to the server.
 */
#include "foundation/data/TComandoSql.h"

#include "foundation/data/TSqlTexto.h"

TComandoSql TComandoSql::Posicional(const QString& sql, const QVariantList& valores)
{
    TComandoSql c;
    c.TextoOriginal = sql;
    QStringList nomes;
    c.TextoServidor = TSqlTexto::Converter(sql, false, &nomes);
    for (int i = 0; i < nomes.size(); ++i) {
        c.Valores.append(i < valores.size() ? valores[i] : QVariant());
        c.Tipos.append(TTipoCampo::ftUnknown);
    }
    return c;
}
