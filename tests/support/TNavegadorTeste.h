#pragma once
// Runs a script in a page of the embedded browser and waits (up to 10 s) for its result.
#include <QString>
#include <QVariant>

class QWebEnginePage;

QVariant AvaliarScript(QWebEnginePage* pagina, const QString& script);
