#include "TPainelTeste.h"

#include "support/TNavegadorTeste.h"
#include "support/TTelaTeste.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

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
    janela->show();
    QCoreApplication::processEvents();
    if (navegador) {
        QString estado;
        for (int tentativa = 0; tentativa < 100 && estado != QLatin1String("prontos"); ++tentativa) {
            estado = AvaliarScript(navegador->page(), QStringLiteral("document.body && document.body.getAttribute('data-graficos')"))
                         .toString();
            if (estado != QLatin1String("prontos"))
                QTest::qWait(100);
        }
        ASSERT_EQ(estado, QStringLiteral("prontos"));
    }
    QImage imagem;
    for (int tentativa = 0; tentativa < 50; ++tentativa) { // the widget shows the page a few frames later
        QTest::qWait(100);
        imagem = janela->grab().toImage();
        if (!navegador)
            break;
        // drawn when a line across the page meets something other than its background
        const QImage pagina = navegador->grab().toImage();
        bool desenhada = false;
        for (int x = 0; x < pagina.width() && !desenhada; x += 4)
            desenhada = pagina.pixel(x, pagina.height() / 4) != pagina.pixel(1, 1);
        if (desenhada)
            break;
    }
    EXPECT_TRUE(imagem.save(PastaTelas() + nome + QStringLiteral(".png")));
}
