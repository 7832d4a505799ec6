#pragma once
// Reads a libpq result into a data packet: the field definitions from the columns' types, then
// every value, in the text form or in the binary form, column by column as the result carries
// it. Both forms give the same packet. The binary form spares the server writing numbers, dates
// and times as text and the client reading them back: a large fetch in it costs less, on both
// sides, than a plain fetch of the texts (bench/bench_fetch). Only the types listed in
// `LegivelEmBinario` can be read in it; a statement whose result has any other type is fetched
// as text. Field types and server types are matched here both ways (a result's columns, a
// statement's bound values).
#include "foundation/data/DataPacket.h"

#include <memory>

struct pg_result;

class TLeitorResultado {
public:
    // The packet of the result's rows. Raises EBancoDados when a column came in binary form with
    // a type this reader cannot read in that form (a statement whose result changed its types
    // since it was last run).
    static DataPacket Ler(const pg_result* resultado);
    // Whether every column of the result can be read in the binary form: then the same
    // statement can ask for that form the next time.
    static bool LegivelEmBinario(const pg_result* resultado);
    static bool LegivelEmBinario(unsigned oid);
    // The server type a value of the field type is bound as (0: the server infers it).
    static unsigned OidDoTipo(TTipoCampo tipo);

    // Reading a statement's rows as they arrive, one result of one row each (libpq's single-row
    // mode), while the server is still producing the next ones: the packet is ready once the
    // last row comes, instead of being read after the whole result is in. Gives the same packet
    // as `Ler` of the whole result (the same conversions, NULLs and shared repeated texts).
    TLeitorResultado();
    ~TLeitorResultado();
    TLeitorResultado(const TLeitorResultado&) = delete;
    TLeitorResultado& operator=(const TLeitorResultado&) = delete;
    // One row (a result of status PGRES_SINGLE_TUPLE). Never raises: the first failure is kept
    // for `Concluir`, and the rows after it are ignored.
    void Receber(const pg_result* linha) noexcept;
    // The packet of the rows received; `final` is the statement's last result (no rows when they
    // came one by one, every row when they did not). Raises what reading a row raised.
    DataPacket Concluir(const pg_result* final);

private:
    struct TEstado;
    std::unique_ptr<TEstado> d;
};
