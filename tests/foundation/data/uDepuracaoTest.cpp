// Statement dumps: the lines as they stand, and a file that cannot be written never stops
// the caller.
#include "foundation/data/TQuery.h"
#include "foundation/data/uDepuracao.h"
#include "support/TAmbienteTeste.h"

#include <QDir>
#include <QFile>

class uDepuracaoTest : public TAmbienteTeste {};

TEST_F(uDepuracaoTest, GravarSqlWritesTheLinesAsTheyStandAndOnlyWarnsWhenItCannot)
{
    QDir::setCurrent(Pasta());
    TQuery q(QStringLiteral("qryTeste"), QStringLiteral("cntPrincipal"));
    q.SQL = QStringList{QStringLiteral("select 1"), QStringLiteral(" -- ação"), QString()};
    GravarSql(q, QStringLiteral("Teste.Sql"), QStringLiteral("TClasse"));
    q.SQL = QStringList{QStringLiteral("select 2"), QStringLiteral("where x = 'é'")};
    GravarSql(q, QStringLiteral("Teste.Sql"), QStringLiteral("TClasse"));
    QFile f(Pasta() + "Teste.Sql");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("select 2\r\nwhere x = 'é'\r\n"));

    // a folder in the file's place: the caller goes on, the log says why
    ASSERT_TRUE(QDir(Pasta()).mkdir("Ocupado.Sql"));
    EXPECT_NO_THROW(GravarSql(q, QStringLiteral("Ocupado.Sql"), QStringLiteral("TClasse")));
    EXPECT_TRUE(LerLog().contains("[WARN] [TClasse] " + Pasta() + "Ocupado.Sql não gravado: ")) << LerLog().toStdString();
}
