#pragma once
// The application object. Exceptions cannot cross Qt's event loop: this is the one place
// where an exception that escaped an event handler is caught, shown in an error box with its
// message, and the loop goes on.
#include <QApplication>

class TVexaApplication : public QApplication {
    Q_OBJECT
public:
    TVexaApplication(int& argc, char** argv);
    bool notify(QObject* receptor, QEvent* evento) override;

    static void MostrarExcecao(const std::exception& e);
};
