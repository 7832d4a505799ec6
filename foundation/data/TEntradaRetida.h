#pragma once
// The user's input that arrives while the program waits for the database with the windows
// still painting (a statement's answer, a new session). Nothing of it is acted on during the
// wait, where it could start other work on the same session, and nothing of it is lost: the
// clicks, keys, shortcuts and wheel turns are kept, in order, and delivered to the objects
// they were meant for (those that still exist) from the event loop once the last wait is over
// (so a screen that shows its wait window has closed it and enabled its windows again).
//
// A wait opens a scope for as long as it processes events:
//
//     const TEntradaRetida retida;
//     ... QCoreApplication::processEvents() ...
//
// Plain pointer moves without a button are let go (hovering starts nothing).
#include <QtGlobal>

class TEntradaRetida {
public:
    TEntradaRetida();
    ~TEntradaRetida();
    TEntradaRetida(const TEntradaRetida&) = delete;
    TEntradaRetida& operator=(const TEntradaRetida&) = delete;

    // Whether a wait holds the input now.
    static bool Ativa();
    // Events kept and not delivered yet.
    static int Pendentes();
};
