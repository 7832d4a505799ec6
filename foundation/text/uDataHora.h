#pragma once
// Wall-clock date-times.
//
// Dates and times "without zone" (timestamp columns, date-time fields of packets and tables,
// the program's clock) are readings of a calendar and a clock, not instants: 2018-11-04
// 00:00 exists even on a workstation whose zone skipped that midnight. A QDateTime in local
// time cannot hold such a reading (Qt makes it invalid or moves it), so the program keeps
// every wall-clock value as a QDateTime in Qt::UTC, which no zone rule touches, and builds
// and reads them only through the routines below. Only TRelogio meets the workstation's zone:
// it reads the local clock as a wall-clock value and turns a wall-clock value back into the
// instant the system clock needs.
#include <QDateTime>
#include <QString>
#include <QVariant>

// The wall-clock value of a date and a time of day.
QDateTime DataHoraParede(const QDate& data, const QTime& hora = QTime(0, 0));

// The same calendar and clock reading of any QDateTime (local, UTC, with an offset or a
// zone), also of a local one that falls in a gap of the workstation's zone. Invalid when it
// has no valid date.
QDateTime ComoParede(const QDateTime& valor);

// A date, time or date-time value as a wall-clock date-time: a QDate is its midnight, a QTime
// lies on 30/12/1899 (day zero of the old date-time numbers), a QDateTime keeps its reading
// and a text is read as ISO ("yyyy-mm-dd[Thh:nn[:ss[.zzz]]]", a blank in place of the T, an
// optional zone keeping its own reading). Invalid for anything else.
QDateTime ParedeDeVariante(const QVariant& valor);

// A text in the date format followed, when formatoHora is not empty, by a blank (or "T")
// and the time format (QDate/QTime format letters). Invalid when the text does not match.
QDateTime LerDataHoraParede(const QString& texto, const QString& formatoData, const QString& formatoHora);

// "yyyy-MM-ddTHH:mm:ss.zzz" (the separator given), never with a zone; empty when invalid.
QString TextoIsoParede(const QDateTime& valor, QChar separador = QLatin1Char('T'));
