#pragma once
// One statement ready for the server: the text as the program wrote it (with ":name"
// markers, which is what the statement log shows), the text PostgreSQL receives (with
// "$n"), and one value per "$n".
#include "foundation/text/TTipoCampo.h"

#include <QList>
#include <QString>
#include <QVariant>

struct TComandoSql {
    QString TextoOriginal;
    QString TextoServidor;
    QVariantList Valores;     // a null QVariant binds NULL
    QList<TTipoCampo> Tipos;  // ftUnknown lets the server infer the type

    // A statement without markers, or with values in the order of the markers' appearance.
    static TComandoSql Posicional(const QString& sql, const QVariantList& valores);
};
