#pragma once
// A person who cancels while the answer is on its way: once a relay holds what the server sent
// (or a request on its way to it), Esc is pressed through the window system, in the given
// window, once. It watches from the event loop, so it acts during a statement's wait.
#include <QTimer>

class QWidget;
class TReleTcp;

class TEscNaRetencao {
public:
    TEscNaRetencao(TReleTcp& rele, QWidget& janela);
    // Watches again for the next hold.
    void Rearmar() { FEnviado = false; }
    bool Enviado() const { return FEnviado; }

private:
    QTimer FVigia;
    bool FEnviado = false;
};
