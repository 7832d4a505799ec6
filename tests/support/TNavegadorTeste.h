#pragma once
// Runs a script in a page of the embedded browser and waits (30 s unless told) for its result;
// an invalid value when none came in time. An answer that comes after the wait has given up is
// dropped: it never reaches a later call.
#include <QString>
#include <QVariant>

class QWebEnginePage;

QVariant AvaliarScript(QWebEnginePage* pagina, const QString& script, int esperaMs = 30000);
