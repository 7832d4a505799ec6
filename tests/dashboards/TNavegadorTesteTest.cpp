// The browser tests' script helper: an answer that comes after its wait has given up (a busy
// renderer on a loaded machine) is dropped, and the next script gets its own answer.
#include "support/TNavegadorTeste.h"

#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>

#include <gtest/gtest.h>

#include <unistd.h>

TEST(TNavegadorTesteTest, AnAnswerAfterTheWaitGaveUpReachesNoLaterScript)
{
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QWebEnginePage pagina;
    QSignalSpy carregada(&pagina, &QWebEnginePage::loadFinished);
    pagina.setHtml(QStringLiteral("<html><body></body></html>"));
    ASSERT_TRUE(carregada.wait(60000));
    ASSERT_TRUE(carregada.first().first().toBool());

    // the renderer answers each of these well after the helper has stopped waiting for it
    const QString ocupado = QStringLiteral("(function () { var fim = Date.now() + %1; while (Date.now() < fim) {} return '%2'; })()");
    const struct {
        const char* Nome;
        int Ocupado;
    } tardios[] = {{"primeira", 1500}, {"segunda", 800}};
    for (const auto& t : tardios) {
        SCOPED_TRACE(t.Nome);
        EXPECT_FALSE(AvaliarScript(&pagina, ocupado.arg(t.Ocupado).arg(QLatin1String(t.Nome)), 200).isValid());
    }
    // the late answers arrive while this one waits: it is still this script's own
    EXPECT_EQ(AvaliarScript(&pagina, QStringLiteral("'terceira'")).toString(), QStringLiteral("terceira"));
    QTest::qWait(300);
    EXPECT_EQ(AvaliarScript(&pagina, QStringLiteral("1 + 1")).toInt(), 2);
}
