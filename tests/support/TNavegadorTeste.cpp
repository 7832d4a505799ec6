#include "support/TNavegadorTeste.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>

#include <memory>

QVariant AvaliarScript(QWebEnginePage* pagina, const QString& script, int esperaMs)
{
    // The browser keeps the callback until the renderer answers, which on a busy machine can be
    // long after this wait has given up: it holds its own copy of the answer and quits the loop
    // only while the loop still exists.
    const auto resultado = std::make_shared<QVariant>();
    QEventLoop laco;
    QPointer<QEventLoop> ativo(&laco);
    pagina->runJavaScript(script, [resultado, ativo](const QVariant& v) {
        *resultado = v;
        if (ativo)
            ativo->quit();
    });
    QTimer::singleShot(esperaMs, &laco, &QEventLoop::quit);
    laco.exec();
    return *resultado;
}
