/*
 * Parses a typed list of codes into integers and formats integers back as a brace-delimited array
 * literal. The two functions share no state except two compiled patterns.
 */
#include "foundation/data/uListaCodigos.h"

#include "foundation/core/EVexaErro.h"

#include <QRegularExpression>
#include <QStringList>

QList<int> LerListaCodigos(const QString& pTexto, const QString& pRotulo)
{
    static const QRegularExpression separadores(QStringLiteral("[,;\\s]+"));
    // At most nine digits with an optional sign, so toInt never overflows: "+999999999" still fits
    // in an int.
    static const QRegularExpression numero(QStringLiteral("^[+-]?\\d{1,9}$"));
    QList<int> codigos;
    for (const QString& item : pTexto.split(separadores, Qt::SkipEmptyParts)) {
        if (!numero.match(item).hasMatch())
            throw EVexaErro(QStringLiteral("%1 inválida: \"%2\"").arg(pRotulo, item));
        codigos.append(item.toInt());
    }
    return codigos;
}

QString ArrayCodigosSql(const QList<int>& pCodigos)
{
    QStringList textos;
    for (int c : pCodigos)
        textos.append(QString::number(c));
    return QLatin1Char('{') + textos.join(QLatin1Char(',')) + QLatin1Char('}');
}
