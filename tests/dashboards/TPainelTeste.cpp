#include "TPainelTeste.h"

#include "support/TTelaTeste.h"

#include <QDir>

#include <unistd.h>

void TPainelTeste::SetUp()
{
    TAmbienteTeste::SetUp();
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    EscreverIni("[Log]\nLevel=DEBUG\n");
    FPastaAnterior = QDir::currentPath();
    QDir::setCurrent(Pasta());
    CriarBanco();
}

void TPainelTeste::TearDown()
{
    FecharJanelas();
    DerrubarBanco(false);
    QDir::setCurrent(FPastaAnterior);
    TAmbienteTeste::TearDown();
}

void TPainelTeste::DerrubarBanco(bool fora) { ::DerrubarBanco(NomeBanco, fora); }

int TPainelTeste::LinhasErro() const { return LerLog().count(QStringLiteral("] [ERROR] ")); }

void TPainelTeste::Fotografar(QWidget* janela, const QString& nome, QWebEngineView* navegador)
{
    janela->setGeometry(0, 0, 1920, 1080);
    EXPECT_TRUE(SalvarTela(janela, nome, navegador)) << nome.toStdString();
}
