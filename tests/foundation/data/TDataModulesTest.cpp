#include "support/TAmbienteTeste.h"

#include <QCoreApplication>
#include <QProcess>

namespace {

class TDataModulesTest : public TAmbienteTeste {};

// A program that returns or exits with its data modules alive ends cleanly, whichever goes
// first: the application object, the list of modules or the connection map. (The main data
// module's destructor unregisters its connections; the map used to be gone by then.)
TEST_F(TDataModulesTest, ProgramaQueTerminaSemDestruirOsModulosTerminaLimpo)
{
    CriarBanco();
    const QString programa = QCoreApplication::applicationDirPath() + QStringLiteral("/vexa_fim_sem_destruir");
    for (const char* modo : {"retorno", "exit", "sem-aplicacao"}) {
        SCOPED_TRACE(modo);
        QProcess p;
        p.start(programa, {Pasta(), QString::fromLatin1(modo)});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        EXPECT_EQ(p.readAllStandardOutput().trimmed(), QByteArray("resposta 42"));
    }
}

} // namespace
