#pragma once
// What the benchmarks that draw chart pages share.
#include <QEventLoop>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>

// Waits until the browser has loaded the page it was given (carregou quits on its
// loadFinished, which sets carregada) and the page says its charts are drawn.
inline bool Desenhado(QWebEngineView* navegador, QEventLoop& carregou, bool& carregada)
{
    if (!carregada)
        carregou.exec();
    carregada = false;
    for (int tentativa = 0; tentativa < 2000; ++tentativa) {
        QVariant r;
        QEventLoop laco;
        navegador->page()->runJavaScript(QStringLiteral("document.body && document.body.getAttribute('data-graficos')"),
                                         [&](const QVariant& v) {
                                             r = v;
                                             laco.quit();
                                         });
        laco.exec();
        if (r.toString() == QLatin1String("prontos"))
            return true;
        QEventLoop espera;
        QTimer::singleShot(1, &espera, &QEventLoop::quit);
        espera.exec();
    }
    return false;
}
