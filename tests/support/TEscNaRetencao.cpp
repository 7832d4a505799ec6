/*
 * Polls the relay every 20 ms from the event loop and sends Esc to the window once per arming, as
 * soon as the relay holds a reply.
 */
#include "support/TEscNaRetencao.h"

#include "support/TReleTcp.h"

#include <QTest>
#include <QWidget>

TEscNaRetencao::TEscNaRetencao(TReleTcp& rele, QWidget& janela)
{
    QObject::connect(&FVigia, &QTimer::timeout, [this, &rele, &janela] {
        if (!FEnviado && rele.RespostaRetida()) {
            FEnviado = true;
            QTest::keyClick(janela.windowHandle(), Qt::Key_Escape);
        }
    });
    FVigia.start(20);
}
