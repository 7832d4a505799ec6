/*
 * Test helpers that wait on WebEngine chart pages and window pictures. EsperarGraficos polls the
 * page by script, then the widget's grab. SalvarTela, PaginaCabe and ImagemEstavel poll until
 * their condition holds or a QDeadlineTimer runs out. FecharJanelas clears leftover windows, and
 * DerrubarBanco switches a database's connections off or on.
 */
#include "support/TTelaTeste.h"

#include "support/TAmbienteTeste.h"
#include "support/TNavegadorTeste.h"

#include "shell/TfrmAguarde.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// A null image counts as uniform. Otherwise the grab is shrunk to 64x64 without smoothing and
// every sample is compared with the top-left one.
bool Uniforme(const QImage& imagem)
{
    if (imagem.isNull())
        return true;
    const QImage amostra = imagem.scaled(64, 64, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QRgb primeira = amostra.pixel(0, 0);
    for (int y = 0; y < amostra.height(); ++y)
        for (int x = 0; x < amostra.width(); ++x)
            if (amostra.pixel(x, y) != primeira)
                return false;
    return true;
}

} // namespace

bool EsperarGraficos(QWebEngineView* navegador, int esperaMs)
{
    const QDeadlineTimer prazo(esperaMs);
    const QString pagina = navegador->page()->requestedUrl().toString();
    // No page has been requested, so nothing can become ready; fail at once.
    if (pagina.isEmpty())
        return false;
    // the page the browser was given last, not the one it still shows
    const QString script = QStringLiteral("document.URL === %1 && document.body && document.body.getAttribute('data-graficos')")
                               .arg(QStringLiteral("'") + QString(pagina).replace(QLatin1Char('\''), QStringLiteral("\\'")) +
                                    QLatin1Char('\''));
    // The script yields the attribute only when the URL matches, so an older page that says
    // prontos does not end this wait.
    while (AvaliarScript(navegador->page(), script).toString() != QLatin1String("prontos")) {
        if (prazo.hasExpired())
            return false;
        QTest::qWait(50);
    }
    // A widget still showing one plain colour has not displayed the drawn page yet, even though
    // the page reports it is ready.
    while (Uniforme(navegador->grab().toImage())) {
        if (prazo.hasExpired())
            return false;
        QTest::qWait(50);
    }
    QTest::qWait(100); // a frame more, so the picture holds the whole page
    return true;
}

bool SalvarTela(QWidget* janela, const QString& nome, QWebEngineView* navegador)
{
    janela->show();
    // Delivers the events posted by show before the page is waited on and grabbed.
    QCoreApplication::sendPostedEvents();
    if (navegador != nullptr && !EsperarGraficos(navegador))
        return false;
    return janela->grab().save(PastaTelas() + nome + QStringLiteral(".png"));
}

bool PaginaCabe(QWebEngineView* navegador, QString* medida, int esperaMs)
{
    const QString script = QStringLiteral(
        "(function () { var d = document.documentElement; var cabe = d.scrollHeight <= innerHeight + 1"
        " && d.scrollWidth <= innerWidth + 1; var fora = [];"
        " document.querySelectorAll('canvas').forEach(function (c) { var r = c.getBoundingClientRect();"
        "   if (r.bottom > innerHeight + 1 || r.right > innerWidth + 1 || r.height < 40) fora.push(c.getAttribute('aria-label')); });"
        " return (cabe && fora.length === 0 ? 'sim' : 'não') + ' ' + d.scrollWidth + 'x' + d.scrollHeight + ' em '"
        " + innerWidth + 'x' + innerHeight + (fora.length ? ', fora: ' + fora.join(', ') : ''); })()");
    const QDeadlineTimer prazo(esperaMs);
    QString r;
    // The check runs at least once, each time after a 100 ms wait. A canvas shorter than 40 px
    // also counts as not fitting.
    do {
        QTest::qWait(100); // the page follows the widget's size, then the charts redraw
        r = AvaliarScript(navegador->page(), script).toString();
    } while (!r.startsWith(QLatin1String("sim")) && !prazo.hasExpired());
    if (medida)
        *medida = r;
    return r.startsWith(QLatin1String("sim"));
}

QImage ImagemEstavel(QWidget* janela, int esperaMs)
{
    const QDeadlineTimer prazo(esperaMs);
    QImage anterior = janela->grab().toImage();
    for (;;) {
        QTest::qWait(200);
        const QImage atual = janela->grab().toImage();
        // On timeout the latest grab is returned anyway, even if it never settled.
        if (atual == anterior || prazo.hasExpired())
            return atual;
        anterior = atual;
    }
}

void FecharJanelas()
{
    // Calls Fechar until Pedidos reports none outstanding.
    while (TfrmAguarde::Pedidos() > 0)
        TfrmAguarde::Fechar();
    // Guarded pointers are used because deleting one top-level window may delete another listed
    // one. Its pointer then reads null, and deleting null does nothing.
    QList<QPointer<QWidget>> janelas;
    for (QWidget* w : QApplication::topLevelWidgets())
        janelas << w;
    for (const QPointer<QWidget>& w : janelas)
        delete w.data();
}

void DerrubarBanco(const QString& banco, bool fora)
{
    ExecutarNoServidor(QStringLiteral("postgres"),
                       QStringLiteral("alter database %1 allow_connections %2").arg(banco, fora ? "false" : "true"));
    // Blocking new connections comes first, so terminated sessions cannot reconnect. The query
    // leaves out its own backend.
    if (fora)
        ExecutarNoServidor(QStringLiteral("postgres"), QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity "
                                                                      "where datname = '%1' and pid <> pg_backend_pid()")
                                                           .arg(banco));
}
