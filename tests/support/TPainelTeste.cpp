/*
 * Test helpers for the chart dashboards. FotografarPagina waits for the page to report its charts
 * drawn, then for a grab that is both new and settled, and saves it. ConferirAberturaPeloMenu
 * builds a main window, opens a form twice through its menu entry and checks the single borderless
 * subwindow, then closes the form and checks that it is gone.
 */
#include "support/TPainelTeste.h"

#include "dashboards/TWebCharts.h"
#include "shell/TAreaMdi.h"
#include "shell/TfrmPadrao.h"
#include "shell/TfrmPrincipal.h"
#include "support/TAmbienteTeste.h"
#include "support/TTelaTeste.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QWebEngineView>

#include <gtest/gtest.h>

void FotografarPagina(QWidget* pJanela, const TWebCharts& pCharts, const QString& pArquivo, QImage& pUltima)
{
    ASSERT_TRUE(pCharts.PaginaDesenhada(30000));
    auto* navegador = pJanela->findChild<QWebEngineView*>();
    ASSERT_NE(navegador, nullptr);
    ASSERT_TRUE(EsperarGraficos(navegador)) << pArquivo.toStdString() << ": the page was not drawn";
    // the widget shows a new page a few frames after the browser has drawn it
    QImage imagem, anterior;
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        imagem = pJanela->grab().toImage();
        // Stops at the first grab that differs from pUltima and equals the grab before it. For
        // example, grabs A, B, B after pUltima A stop on the third. After 100 tries (about 5 s)
        // the last grab is used and the check below reports it.
        if (imagem != pUltima && imagem == anterior)
            break;
        anterior = imagem;
        QTest::qWait(50);
    }
    EXPECT_NE(imagem, pUltima) << pArquivo.toStdString() << " shows the page of the previous refresh";
    pUltima = imagem;
    EXPECT_TRUE(imagem.save(PastaTelas() + pArquivo));
}

void ConferirAberturaPeloMenu(const QString& pClasse, const QString& pTexto,
                              const std::function<QMenu*(TfrmPrincipal&)>& pMenu,
                              const std::function<QWidget*()>& pGlobal)
{
    auto* principal = new TfrmPrincipal(nullptr);
    principal->DefinirLoginAoMostrar(false);
    principal->resize(1200, 800);
    principal->show();
    QAction* item = principal->ItemMenu(pClasse);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_EQ(item->text(), pTexto);
    EXPECT_TRUE(pMenu(*principal)->actions().contains(item));
    item->trigger();
    QPointer<QWidget> aberta(pGlobal());
    ASSERT_FALSE(aberta.isNull());
    // A second trigger must bring back the open window instead of creating another one.
    item->trigger();
    EXPECT_EQ(pGlobal(), aberta.data());
    ASSERT_EQ(principal->AreaMdi()->subWindowList().size(), 1);
    QCoreApplication::processEvents();
    QMdiSubWindow* moldura = principal->AreaMdi()->subWindowList().first();
    EXPECT_TRUE(moldura->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(moldura->isMaximized());
    // the whole area, or the least size of a window whose boxes need more (the offscreen screen
    // is narrow)
    EXPECT_EQ(moldura->size(), principal->AreaMdi()->viewport()->size().expandedTo(moldura->minimumSizeHint()));

    qobject_cast<TfrmPadrao*>(aberta.data())->Fechar();
    // Fechar only schedules deletion; flushing DeferredDelete here lets the QPointer and pGlobal
    // be checked as cleared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(aberta.isNull());
    EXPECT_EQ(pGlobal(), nullptr);
    delete principal;
}
