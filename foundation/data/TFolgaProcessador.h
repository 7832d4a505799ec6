#pragma once
// Whether this machine has a processor to spare at the moment.
//
// A statement's rows can be read as they arrive (libpq's single-row mode), while the server is
// still sending the next ones, or all at once after the last one (one result, read column by
// column). Reading as they arrive finishes first only while another processor is free to do it
// beside the server's work: it costs the client about twice the processor time (libpq makes a
// result of every row). With every processor taken that extra work is all that is left of it: a
// million rows then took 1.0 to 1.8 times as long as a plain libpq fetch, where the whole result's
// reading stayed at 0.93 to 0.99 of it (bench/bench_fetch).
// So the connection reads as they arrive only while this says there is a processor to spare.
#include <QByteArray>

#include <optional>

class TFolgaProcessador {
public:
    // Asked of the system at most once a second; in between the last answer holds.
    static bool Livre();

    // The rule. `pressao`: the kernel's processor pressure (the text of /proc/pressure/cpu; empty
    // where the kernel keeps none), whose "some avg10" is the share of the last ten seconds in
    // which some task was ready to run and found no processor: free while under PressaoMaxima
    // percent. Without it, the one-minute load average: free while under half the processors.
    static bool LivreDe(const QByteArray& pressao, double carga, int processadores);
    static constexpr double PressaoMaxima = 10;

    // Tests fix the answer; nullopt goes back to asking the system.
    static void Fixar(std::optional<bool> livre);
    // The answer fixed while one lives.
    class TFixada {
    public:
        explicit TFixada(bool livre) { Fixar(livre); }
        ~TFixada() { Fixar(std::nullopt); }
        TFixada(const TFixada&) = delete;
        TFixada& operator=(const TFixada&) = delete;
    };
};
