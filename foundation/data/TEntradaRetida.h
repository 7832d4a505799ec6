#pragma once
// The user's input that arrives while the program waits for the database with the windows
// still painting (a statement's answer, a new session). Nothing of it is acted on during the
// wait, where it could start other work on the same session, and nothing of it is acted on
// elsewhere than where the user aimed it: each click, key, shortcut and wheel turn is kept, in
// order, with what it was aimed at when the user made it (the control under the pointer and,
// in a grid, the row there; the control that had the keyboard focus), and it is delivered from
// the event loop once the last wait is over (so a screen that shows its wait window has closed
// it and enabled its windows again) only where that still holds: the same control, visible,
// enabled, not moved, showing the same row, tab or caption there, and not behind a modal
// window opened meanwhile. Otherwise it is dropped, and the user is told so: a short note at
// the point it was aimed at, and one line in the log.
//
// Held keys follow the focus that held input itself moves (a Tab, an Enter to the next field, a
// click into another field, a grid's cursor moved by an arrow): the result is that of the same
// input without the wait. A delivered event that opens an event loop of its own (a dialog, a
// drag) gets the rest of the input there: a dialog the keys typed after the click that opened
// it, a drag the release that ends it.
//
// A wait opens a scope for as long as it processes events:
//
//     const TEntradaRetida retida;
//     ... QCoreApplication::processEvents() ...
//
// A person's own statement opens its scope with the way to cancel it: Esc pressed during that
// wait (or Cancelar()) cancels it instead of being held, and nothing of that Esc is replayed.
//
// Plain pointer moves without a button are let go (hovering starts nothing).
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

class QWidget;

class TEntradaRetida {
public:
    TEntradaRetida();
    // A wait that the user may cancel (a person's statement): `cancelar` ends it, and says
    // whether there was still something to cancel.
    explicit TEntradaRetida(std::function<bool()> cancelar);
    ~TEntradaRetida();
    TEntradaRetida(const TEntradaRetida&) = delete;
    TEntradaRetida& operator=(const TEntradaRetida&) = delete;

    // Whether a wait holds the input now.
    static bool Ativa();
    // Events kept and not delivered yet.
    static int Pendentes();

    // Whether a wait that the user may cancel runs now, and cancels the innermost one (false
    // when there is none).
    static bool Cancelavel();
    static bool Cancelar();

    // The window that stays usable during a wait (the wait window, with its Cancelar): its
    // clicks and Esc reach it at once. Keys typed into it are held for `foco`, the control the
    // wait window gives the focus back to. Null clears it.
    static void DefinirJanelaLivre(QWidget* janela, QWidget* foco);

    // Held input dropped so far, and the last note shown for it.
    static int Descartados();
    static QString UltimoAviso();

private:
    std::unique_ptr<std::function<bool()>> FCancelar;
};
