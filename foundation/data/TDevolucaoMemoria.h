#pragma once
// Gives the memory of large packets back to the system once the program stops fetching.
//
// The allocator keeps what a packet frees for the next fetch (TConexao sets it so: memory
// handed back and asked for again costs a page fault per 4 kB, which on this kind of machine
// made a large fetch several times slower). Kept for good, though, the memory of the largest
// report ever opened stayed in the process for the rest of the day. So when packets or tables
// of at least `Limiar` bytes in all have been freed, the free memory goes back to the system
// (glibc `malloc_trim`, on a thread of its own) as soon as no fetch has run for `EsperaMs`: fetches that follow one
// another (a report's search run again, a benchmark's rounds) keep reusing it, and a closed
// window's memory leaves a moment after the window. It needs the event loop of the application
// (a timer on its thread); a process without one keeps the memory, as before.
#include <QtGlobal>

#include <functional>

class TDevolucaoMemoria {
public:
    static constexpr qint64 Limiar = 16 * 1024 * 1024;
    static constexpr int EsperaMs = 2000;

    // Arrays of about so many bytes were freed (from any thread).
    static void Liberada(qint64 bytes);

    // While one lives (a fetch runs), and for EsperaMs after the last, nothing goes back.
    class TLeitura {
    public:
        TLeitura();
        ~TLeitura();
        TLeitura(const TLeitura&) = delete;
        TLeitura& operator=(const TLeitura&) = delete;
    };

    // Bytes freed since memory last went back.
    static qint64 Pendente();
    // What gives the memory back (malloc_trim by default); tests count the calls. An empty
    // function restores the default.
    static void DefinirDevolucao(std::function<void()> devolver);
};
