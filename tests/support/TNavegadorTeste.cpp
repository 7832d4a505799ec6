#include "support/TNavegadorTeste.h"

#include <QEventLoop>
#include <QTimer>
#include <QWebEnginePage>

QVariant AvaliarScript(QWebEnginePage* pagina, const QString& script)
{
    QVariant resultado;
    QEventLoop laco;
    pagina->runJavaScript(script, [&](const QVariant& v) {
        resultado = v;
        laco.quit();
    });
    QTimer::singleShot(10000, &laco, &QEventLoop::quit);
    laco.exec();
    return resultado;
}
