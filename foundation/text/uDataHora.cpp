/*
 * Builds, reads and writes wall-clock date-times, all held as QDateTime in Qt::UTC. DataHoraParede
 * is the one constructor the other routines use. ComoParede turns any QDateTime into that form,
 * ParedeDeVariante and LerDataHoraParede parse values and texts, and TextoIsoParede writes them
 * back.
 */
#include "foundation/text/uDataHora.h"

QDateTime DataHoraParede(const QDate& data, const QTime& hora)
{
    if (!data.isValid())
        return QDateTime();
    // An invalid time falls back to midnight, but an invalid date gives an invalid value.
    return QDateTime(data, hora.isValid() ? hora : QTime(0, 0), Qt::UTC);
}

QDateTime ComoParede(const QDateTime& valor)
{
    // A UTC value already is a reading, so it is returned as it stands rather than rebuilt.
    if (valor.timeSpec() == Qt::UTC)
        return valor;
    // date() and time() give the reading even of a local value that the zone made invalid
    return DataHoraParede(valor.date(), valor.time());
}

QDateTime ParedeDeVariante(const QVariant& valor)
{
    if (!valor.isValid() || valor.isNull())
        return QDateTime();
    switch (valor.typeId()) {
    case QMetaType::QDateTime:
        return ComoParede(valor.toDateTime());
    case QMetaType::QDate:
        return DataHoraParede(valor.toDate());
    case QMetaType::QTime: {
        const QTime t = valor.toTime();
        // An invalid QTime stays invalid instead of becoming midnight of day zero.
        return t.isValid() ? DataHoraParede(QDate(1899, 12, 30), t) : QDateTime();
    }
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString t = valor.toString().trimmed();
        const QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd")); // the whole text, not a prefix
        if (d.isValid())
            return DataHoraParede(d);
        // without a zone the text is read as UTC, which is the wall-clock reading itself;
        // with one it keeps the reading written in its own zone
        const QDateTime semZona = QDateTime::fromString(t + QLatin1Char('Z'), Qt::ISODateWithMs);
        if (semZona.isValid())
            return semZona;
        // A text with its own offset parses to a value in that offset; ComoParede then keeps the
        // digits as written rather than shifting them to UTC.
        return ComoParede(QDateTime::fromString(t, Qt::ISODateWithMs));
    }
    default:
        return QDateTime();
    }
}

QDateTime LerDataHoraParede(const QString& texto, const QString& formatoData, const QString& formatoHora)
{
    const QString t = texto.trimmed();
    QString parteData = t, parteHora;
    if (!formatoHora.isEmpty()) {
        // A blank is looked for before "T", so a text holding both is split at the blank.
        qsizetype sep = t.indexOf(QLatin1Char(' '));
        if (sep < 0)
            sep = t.indexOf(QLatin1Char('T'));
        // A time format was given but the text has no separator, so the text cannot match.
        if (sep < 0)
            return QDateTime();
        parteData = t.left(sep);
        parteHora = t.mid(sep + 1).trimmed();
    }
    const QDate d = QDate::fromString(parteData, formatoData);
    if (!d.isValid())
        return QDateTime();
    if (formatoHora.isEmpty())
        return DataHoraParede(d);
    const QTime h = QTime::fromString(parteHora, formatoHora);
    return h.isValid() ? DataHoraParede(d, h) : QDateTime();
}

QString TextoIsoParede(const QDateTime& valor, QChar separador)
{
    const QDateTime v = ComoParede(valor);
    if (!v.isValid())
        return QString();
    // Milliseconds are always written, even when zero, so every result has the same width.
    return v.date().toString(QStringLiteral("yyyy-MM-dd")) + separador + v.time().toString(QStringLiteral("HH:mm:ss.zzz"));
}
