#include "TPainelTeste.h"

#include "shell/TfrmAguarde.h"
#include "support/TNavegadorTeste.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QPointer>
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
    while (TfrmAguarde::Pedidos() > 0)
        TfrmAguarde::Fechar();
    QList<QPointer<QWidget>> janelas;
    for (QWidget* w : QApplication::topLevelWidgets())
        janelas << w;
    for (const QPointer<QWidget>& w : janelas)
        delete w.data();
    DerrubarBanco(false);
    QDir::setCurrent(FPastaAnterior);
    TAmbienteTeste::TearDown();
}

void TPainelTeste::DerrubarBanco(bool fora)
{
    ExecutarNoServidor(QStringLiteral("postgres"),
                       QStringLiteral("alter database %1 allow_connections %2").arg(NomeBanco, fora ? "false" : "true"));
    if (fora)
        ExecutarNoServidor(QStringLiteral("postgres"),
                           QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity "
                                          "where datname = '%1' and pid <> pg_backend_pid()")
                               .arg(NomeBanco));
}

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
    const QString pasta = qEnvironmentVariableIsSet("VEXA_SCREENS_DIR")
                              ? qEnvironmentVariable("VEXA_SCREENS_DIR")
                              : QCoreApplication::applicationDirPath() + QStringLiteral("/../screens");
    QDir().mkpath(pasta);
    EXPECT_TRUE(imagem.save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png")));
}
