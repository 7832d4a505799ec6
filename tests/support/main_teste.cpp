// Entry point of every test executable: a Qt application object (offscreen) around the
// GoogleTest run, dressed as the program dresses it (style sheet, Qt's translations, title),
// so every window a test opens, and every picture it saves, is what users see.
#include "foundation/startup/TAplicacao.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TAplicacao::PrepararAparencia(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
