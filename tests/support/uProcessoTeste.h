#pragma once
// Programs that are not ours, run by the tests to read the program's files back (poppler,
// Python with xlrd).
#include <QByteArray>
#include <QString>
#include <QStringList>

// Runs a program and returns its standard output; fails the test (and returns "") when it
// does not end well.
QString Executar(const QString& programa, const QStringList& argumentos, const QByteArray& entrada = {});
// Runs a Python script with Debian's python3.
QString Python(const QString& script, const QStringList& argumentos = {});
