#include "foundation/data/TLeitorResultado.h"

#include "foundation/data/EBancoDados.h"

#include <QDateTime>

#include <libpq-fe.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <exception>
#include <string>
#include <thread>
#include <vector>

namespace {
// PostgreSQL type oids (pg_type.dat)
enum : Oid {
    OID_BOOL = 16,
    OID_BYTEA = 17,
    OID_NAME = 19,
    OID_INT8 = 20,
    OID_INT2 = 21,
    OID_INT4 = 23,
    OID_TEXT = 25,
    OID_OID = 26,
    OID_FLOAT4 = 700,
    OID_FLOAT8 = 701,
    OID_BPCHAR = 1042,
    OID_VARCHAR = 1043,
    OID_DATE = 1082,
    OID_TIME = 1083,
    OID_TIMESTAMP = 1114,
    OID_TIMESTAMPTZ = 1184,
    OID_NUMERIC = 1700,
};

TTipoCampo TipoDoOid(Oid oid)
{
    switch (oid) {
    case OID_BOOL:
        return TTipoCampo::ftBoolean;
    case OID_BYTEA:
        return TTipoCampo::ftBlob;
    case OID_INT8:
        return TTipoCampo::ftLargeint;
    case OID_INT2:
        return TTipoCampo::ftSmallint;
    case OID_INT4:
    case OID_OID:
        return TTipoCampo::ftInteger;
    case OID_FLOAT4:
    case OID_FLOAT8:
        return TTipoCampo::ftFloat;
    case OID_NUMERIC:
        return TTipoCampo::ftBCD;
    case OID_DATE:
        return TTipoCampo::ftDate;
    case OID_TIME:
        return TTipoCampo::ftTime;
    case OID_TIMESTAMP:
    case OID_TIMESTAMPTZ:
        return TTipoCampo::ftDateTime;
    case OID_TEXT:
        return TTipoCampo::ftMemo;
    default:
        return TTipoCampo::ftString;
    }
}

// Julian day of 2000-01-01, the origin of the server's binary dates and date-times, and of
// 0001-01-01: a day before that is before Christ, which the packet cannot hold apart.
constexpr qint64 DiaJuliano2000 = 2451545;
constexpr qint64 PrimeiroDiaDepoisDeCristo = 1721426;
constexpr qint64 MsPorDia = 86400000;

// ---- the text form

int Numero(const char*& p, const char* fim, int digitos)
{
    int v = 0;
    for (int i = 0; i < digitos && p < fim && *p >= '0' && *p <= '9'; ++i, ++p)
        v = v * 10 + (*p - '0');
    return v;
}

// "HH:MM:SS[.ffffff]" -> milliseconds of the day
qint64 LerHora(const char*& p, const char* fim)
{
    const int h = Numero(p, fim, 2);
    if (p < fim && *p == ':')
        ++p;
    const int m = Numero(p, fim, 2);
    if (p < fim && *p == ':')
        ++p;
    const int s = Numero(p, fim, 2);
    int ms = 0;
    if (p < fim && *p == '.') {
        ++p;
        int casas = 0;
        while (p < fim && *p >= '0' && *p <= '9') {
            if (casas < 3)
                ms = ms * 10 + (*p - '0');
            ++casas;
            ++p;
        }
        for (; casas < 3; ++casas)
            ms *= 10;
    }
    return ((h * 60LL + m) * 60 + s) * 1000 + ms;
}

// Julian day of a day of the Gregorian calendar (year >= 1), as QDate counts it.
qint64 DiaJuliano(int a, int m, int d)
{
    const int t = (14 - m) / 12;
    const qint64 y = qint64(a) + 4800 - t;
    const int mm = m + 12 * t - 3;
    return d + (153 * mm + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

bool DataValida(int a, int m, int d)
{
    static constexpr int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (a < 1 || m < 1 || m > 12 || d < 1)
        return false;
    const bool bissexto = (a % 4 == 0 && a % 100 != 0) || a % 400 == 0;
    return d <= dias[m - 1] + (m == 2 && bissexto ? 1 : 0);
}

bool LerData(const char*& p, const char* fim, qint64& jd)
{
    const int a = Numero(p, fim, 9);
    if (p >= fim || *p != '-')
        return false;
    ++p;
    const int m = Numero(p, fim, 2);
    if (p >= fim || *p != '-')
        return false;
    ++p;
    const int d = Numero(p, fim, 2);
    if (!DataValida(a, m, d))
        return false;
    jd = DiaJuliano(a, m, d);
    return true;
}

// A date or date-time before Christ ("0044-03-15 BC"): its digits would read as a day after
// Christ, which the packet has no way to hold apart, so it reads as NULL, as infinity does.
bool AntesDeCristo(const char* v, int tam) { return tam > 3 && std::memcmp(v + tam - 3, " BC", 3) == 0; }

// A text as the server sent it (UTF-8). ASCII, the usual codes and names, is widened as it
// stands; anything else goes through the decoder.
QString TextoUtf8(const char* v, int tam)
{
    for (int i = 0; i < tam; ++i)
        if (static_cast<unsigned char>(v[i]) >= 0x80)
            return QString::fromUtf8(v, tam);
    QString texto(tam, Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(texto.data());
    for (int i = 0; i < tam; ++i)
        d[i] = static_cast<unsigned char>(v[i]);
    return texto;
}

double LerReal(const char* v, const char* ate)
{
    double x = 0;
    const auto r = std::from_chars(v, ate, x);
    if (r.ec != std::errc())
        x = std::strtod(v, nullptr); // NaN, Infinity
    return x;
}

// An instant (milliseconds since 1970-01-01 UTC) as this workstation's local clock reads it.
qint64 LocalDeInstante(qint64 msDesdeEpoca)
{
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(msDesdeEpoca, Qt::UTC).toLocalTime();
    return local.date().toJulianDay() * MsPorDia + local.time().msecsSinceStartOfDay();
}

// ---- the binary form (network byte order)

std::uint16_t U16(const char* v)
{
    const auto* b = reinterpret_cast<const unsigned char*>(v);
    return static_cast<std::uint16_t>((b[0] << 8) | b[1]);
}

std::uint32_t U32(const char* v)
{
    const auto* b = reinterpret_cast<const unsigned char*>(v);
    return (std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16) | (std::uint32_t(b[2]) << 8) | b[3];
}

std::uint64_t U64(const char* v) { return (std::uint64_t(U32(v)) << 32) | U32(v + 4); }

qint64 DividirPorMil(qint64 us) { return us >= 0 ? us / 1000 : -((-us + 999) / 1000); } // toward -infinity

// A numeric as the double its text would read as: its base-10000 digits written out in decimal
// with an exponent, read by the same routine as the text form. Returns false for a malformed
// value.
bool LerNumericBinario(const char* v, int tam, double& x)
{
    if (tam < 8)
        return false;
    const int digitos = static_cast<std::int16_t>(U16(v));
    const int peso = static_cast<std::int16_t>(U16(v + 2));
    const std::uint16_t sinal = U16(v + 4);
    if (sinal == 0xC000) {
        x = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (sinal == 0xD000 || sinal == 0xF000) {
        x = sinal == 0xD000 ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
        return true;
    }
    if (digitos < 0 || tam != 8 + 2 * digitos)
        return false;
    if (digitos == 0) {
        x = 0;
        return true;
    }
    std::array<char, 160> curto;
    std::string longo;
    const size_t precisa = 4 * size_t(digitos) + 16;
    char* texto = curto.data();
    if (precisa > curto.size()) {
        longo.resize(precisa);
        texto = longo.data();
    }
    char* p = texto;
    if (sinal == 0x4000)
        *p++ = '-';
    for (int i = 0; i < digitos; ++i) {
        const int d = U16(v + 8 + 2 * i);
        if (d > 9999)
            return false;
        p[0] = static_cast<char>('0' + d / 1000);
        p[1] = static_cast<char>('0' + d / 100 % 10);
        p[2] = static_cast<char>('0' + d / 10 % 10);
        p[3] = static_cast<char>('0' + d % 10);
        p += 4;
    }
    *p++ = 'e';
    p = std::to_chars(p, texto + precisa, 4 * (peso - digitos + 1)).ptr;
    x = LerReal(texto, p);
    return true;
}

// ---- reading a column

// Sizes a column's arrays for the rows of the result.
void PrepararColuna(int linhas, DataPacket::TColuna& c)
{
    c.Nulos.resize(static_cast<size_t>(linhas));
    switch (ArmazenamentoDe(c.Def.Tipo)) {
    case TArmazenamento::Inteiro:
        c.Inteiros.resize(static_cast<size_t>(linhas));
        break;
    case TArmazenamento::Real:
        c.Reais.resize(static_cast<size_t>(linhas));
        break;
    case TArmazenamento::Texto:
        c.Textos.resize(static_cast<size_t>(linhas));
        break;
    case TArmazenamento::Bytes:
        c.Bytes.resize(static_cast<size_t>(linhas));
        break;
    }
}

// The rows of a column's texts already made, by a hash of their bytes: a short text that
// repeats (a client's name on each of its rows, a handful of statuses and names) shares the
// string made for its first row instead of allocating one per row. A result of 150,000 rows
// with five such columns allocated 750,000 strings, and the allocator's upkeep of that many
// small blocks, once the previous packet had freed as many, cost more than the fetch itself.
// Each place keeps a copy of its row's bytes, so rows that arrive one by one (and are freed
// as soon as they are read) are matched as those of a whole result are.
class TTextosRepetidos {
public:
    static constexpr int TamanhoMaximo = 128; // longer texts rarely repeat
    TTextosRepetidos() : vagas(new TVaga[Vagas]) {}
    // The row whose text has the same bytes as this one's, or -1 (then this row is noted).
    int Procurar(int linha, const char* v, int tam)
    {
        if (tam > TamanhoMaximo)
            return -1;
        std::uint32_t h = 2166136261u;
        for (int i = 0; i < tam; ++i)
            h = (h ^ static_cast<unsigned char>(v[i])) * 16777619u;
        TVaga& vaga = vagas[h % Vagas];
        if (vaga.Linha >= 0 && vaga.Tamanho == tam && std::memcmp(vaga.Bytes, v, static_cast<size_t>(tam)) == 0)
            return vaga.Linha;
        vaga.Linha = linha;
        vaga.Tamanho = tam;
        std::memcpy(vaga.Bytes, v, static_cast<size_t>(tam));
        return -1;
    }

private:
    static constexpr int Vagas = 256;
    struct TVaga {
        int Linha = -1;
        int Tamanho = 0;
        char Bytes[TamanhoMaximo];
    };
    std::unique_ptr<TVaga[]> vagas;
};

[[noreturn]] void FormatoInesperado(const PGresult* res, int col)
{
    throw EBancoDados(QStringLiteral("O campo '%1' chegou do banco de dados num formato que o programa não lê (tipo %2); "
                                     "repita a operação.")
                          .arg(QString::fromUtf8(PQfname(res, col)))
                          .arg(PQftype(res, col)),
                      QStringLiteral("XX000"));
}

// One value in the text form.
void LerTexto(Oid oid, size_t i, const char* v, int tam, DataPacket::TColuna& c)
{
    const char* ate = v + tam;
    switch (c.Def.Tipo) {
    case TTipoCampo::ftBoolean:
        c.Inteiros[i] = (tam > 0 && v[0] == 't') ? 1 : 0;
        break;
    case TTipoCampo::ftSmallint:
    case TTipoCampo::ftInteger:
    case TTipoCampo::ftLargeint: {
        qint64 x = 0;
        std::from_chars(v, ate, x);
        c.Inteiros[i] = x;
        break;
    }
    case TTipoCampo::ftFloat:
    case TTipoCampo::ftBCD:
        c.Reais[i] = LerReal(v, ate);
        break;
    case TTipoCampo::ftDate: {
        const char* p = v;
        qint64 jd = 0;
        if (LerData(p, ate, jd) && !AntesDeCristo(v, tam))
            c.Inteiros[i] = jd;
        else
            c.Nulos[i] = true; // infinity and dates before Christ
        break;
    }
    case TTipoCampo::ftTime: {
        const char* p = v;
        c.Inteiros[i] = LerHora(p, ate);
        break;
    }
    case TTipoCampo::ftDateTime: {
        const char* p = v;
        qint64 jd = 0;
        if (!LerData(p, ate, jd) || AntesDeCristo(v, tam)) {
            c.Nulos[i] = true;
            break;
        }
        if (p < ate && (*p == ' ' || *p == 'T'))
            ++p;
        const qint64 ms = LerHora(p, ate);
        if (oid == OID_TIMESTAMPTZ && p < ate && (*p == '+' || *p == '-')) {
            // with time zone: the instant, read on this workstation's local clock
            const int sinal = *p == '-' ? -1 : 1;
            ++p;
            const int oh = Numero(p, ate, 2);
            int om = 0, os = 0;
            if (p < ate && *p == ':') {
                ++p;
                om = Numero(p, ate, 2);
            }
            if (p < ate && *p == ':') {
                ++p;
                os = Numero(p, ate, 2);
            }
            const qint64 desdeEpoca = (jd - 2440588) * MsPorDia + ms - sinal * (oh * 3600 + om * 60 + os) * 1000LL;
            c.Inteiros[i] = LocalDeInstante(desdeEpoca);
            break;
        }
        c.Inteiros[i] = jd * MsPorDia + ms;
        break;
    }
    case TTipoCampo::ftBlob: {
        size_t n = 0;
        unsigned char* b = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &n);
        c.Bytes[i] = QByteArray(reinterpret_cast<const char*>(b), static_cast<qsizetype>(n));
        PQfreemem(b);
        break;
    }
    default:
        break;
    }
}

// One value in the binary form.
void LerBinario(const PGresult* res, int col, Oid oid, size_t i, const char* v, int tam, DataPacket::TColuna& c)
{
    const auto tamanho = [&](int esperado) {
        if (tam != esperado)
            FormatoInesperado(res, col);
    };
    switch (oid) {
    case OID_BOOL:
        tamanho(1);
        c.Inteiros[i] = v[0] != 0 ? 1 : 0;
        break;
    case OID_INT2:
        tamanho(2);
        c.Inteiros[i] = static_cast<std::int16_t>(U16(v));
        break;
    case OID_INT4:
        tamanho(4);
        c.Inteiros[i] = static_cast<std::int32_t>(U32(v));
        break;
    case OID_OID:
        tamanho(4);
        c.Inteiros[i] = U32(v);
        break;
    case OID_INT8:
        tamanho(8);
        c.Inteiros[i] = static_cast<qint64>(U64(v));
        break;
    case OID_FLOAT4: {
        // as its text reads: the shortest decimal that gives the same float, read as a double
        tamanho(4);
        const std::uint32_t bits = U32(v);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        if (f != f || f - f != 0) {
            c.Reais[i] = f;
            break;
        }
        char texto[32];
        const auto r = std::to_chars(texto, texto + sizeof texto, f);
        c.Reais[i] = LerReal(texto, r.ptr);
        break;
    }
    case OID_FLOAT8: {
        tamanho(8);
        const std::uint64_t bits = U64(v);
        std::memcpy(&c.Reais[i], &bits, sizeof(double));
        break;
    }
    case OID_NUMERIC:
        if (!LerNumericBinario(v, tam, c.Reais[i]))
            FormatoInesperado(res, col);
        break;
    case OID_DATE: {
        tamanho(4);
        const std::int32_t dias = static_cast<std::int32_t>(U32(v));
        const qint64 jd = DiaJuliano2000 + dias;
        if (dias == INT32_MAX || dias == INT32_MIN || jd < PrimeiroDiaDepoisDeCristo)
            c.Nulos[i] = true; // infinity and dates before Christ
        else
            c.Inteiros[i] = jd;
        break;
    }
    case OID_TIME:
        tamanho(8);
        c.Inteiros[i] = static_cast<qint64>(U64(v)) / 1000;
        break;
    case OID_TIMESTAMP:
    case OID_TIMESTAMPTZ: {
        tamanho(8);
        const qint64 us = static_cast<qint64>(U64(v));
        if (us == INT64_MAX || us == INT64_MIN) {
            c.Nulos[i] = true;
            break;
        }
        const qint64 ms = DividirPorMil(us);
        qint64 leitura = DiaJuliano2000 * MsPorDia + ms;
        if (oid == OID_TIMESTAMPTZ)
            leitura = LocalDeInstante(ms + (DiaJuliano2000 - 2440588) * MsPorDia);
        if (leitura < PrimeiroDiaDepoisDeCristo * MsPorDia)
            c.Nulos[i] = true;
        else
            c.Inteiros[i] = leitura;
        break;
    }
    case OID_BYTEA:
        c.Bytes[i] = QByteArray(v, tam);
        break;
    default:
        FormatoInesperado(res, col);
    }
}

// Fills rows [inicio, fim) of one column of a packet (its arrays already sized) from the result.
// Whether a column came in binary form; raises when it came so with a type this reader cannot read.
bool FormaBinaria(const PGresult* res, int col)
{
    const bool binario = PQfformat(res, col) == 1;
    if (binario && !TLeitorResultado::LegivelEmBinario(PQftype(res, col)))
        FormatoInesperado(res, col);
    return binario;
}

void LerColuna(const PGresult* res, int col, int inicio, int fim, DataPacket::TColuna& c)
{
    const Oid oid = PQftype(res, col);
    const bool binario = FormaBinaria(res, col);
    const bool texto = ArmazenamentoDe(c.Def.Tipo) == TArmazenamento::Texto;
    TTextosRepetidos repetidos;
    for (int l = inicio; l < fim; ++l) {
        const size_t i = static_cast<size_t>(l);
        // NULL arrives empty: only an empty value needs asking which it is
        const int tam = PQgetlength(res, l, col);
        if (tam == 0 && PQgetisnull(res, l, col)) {
            c.Nulos[i] = true;
            continue;
        }
        const char* v = PQgetvalue(res, l, col);
        if (texto) {
            // the same bytes in both forms
            const int igual = repetidos.Procurar(l, v, tam);
            c.Textos[i] = igual >= 0 ? c.Textos[static_cast<size_t>(igual)] : TextoUtf8(v, tam);
        } else if (binario) {
            LerBinario(res, col, oid, i, v, tam, c);
        } else {
            LerTexto(oid, i, v, tam, c);
        }
    }
}

// Every column of the result. In a large result the columns of numbers, dates and times are
// read in parts by helper threads while this thread reads the texts (the result is only read;
// each part writes rows of one column that no other part writes, in whole words of the NULL
// flags): converting a million rows one value after another took about half again as long as
// libpq's own fetch of them. The texts stay on this thread: strings made by other threads come
// from other allocator arenas, which hand their memory back to the system when the packet goes,
// and every large fetch after that paid for it again in page faults.
void LerColunas(const PGresult* res, int linhas, DataPacket::Construtor& b, int colunas)
{
    for (int c = 0; c < colunas; ++c)
        PrepararColuna(linhas, b.Coluna(c));
    constexpr qint64 CelulasParaDividir = 200000;
    constexpr int LinhasPorParte = 64 * 256; // a multiple of the flags' 64-bit words
    const auto semAlocar = [&](int c) {
        const TArmazenamento arm = ArmazenamentoDe(b.Coluna(c).Def.Tipo);
        return arm == TArmazenamento::Inteiro || arm == TArmazenamento::Real;
    };
    std::vector<int> paralelas, locais;
    for (int c = 0; c < colunas; ++c)
        (semAlocar(c) ? paralelas : locais).push_back(c);
    const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (threads < 2 || paralelas.empty() || qint64(linhas) * colunas < CelulasParaDividir) {
        for (int c = 0; c < colunas; ++c)
            LerColuna(res, c, 0, linhas, b.Coluna(c));
        return;
    }
    const int partesPorColuna = (linhas + LinhasPorParte - 1) / LinhasPorParte;
    const int partes = partesPorColuna * static_cast<int>(paralelas.size());
    std::atomic<int> proxima{0};
    const int ajudantes = std::min(threads - 1, partes);
    std::vector<std::exception_ptr> falhas(static_cast<size_t>(ajudantes) + 1);
    const auto ler = [&](size_t quem) {
        try {
            for (int p = proxima++; p < partes; p = proxima++) {
                const int c = paralelas[static_cast<size_t>(p / partesPorColuna)];
                const int inicio = (p % partesPorColuna) * LinhasPorParte;
                LerColuna(res, c, inicio, std::min(linhas, inicio + LinhasPorParte), b.Coluna(c));
            }
        } catch (...) {
            falhas[quem] = std::current_exception();
            proxima = partes; // the others stop too
        }
    };
    std::vector<std::thread> ajuda;
    ajuda.reserve(static_cast<size_t>(ajudantes));
    for (int t = 0; t < ajudantes; ++t)
        ajuda.emplace_back(ler, static_cast<size_t>(t) + 1);
    try {
        for (int c : locais)
            LerColuna(res, c, 0, linhas, b.Coluna(c));
    } catch (...) {
        falhas[0] = std::current_exception();
    }
    if (!falhas[0])
        ler(0); // then a hand with what is left of the others
    for (std::thread& t : ajuda)
        t.join();
    for (const std::exception_ptr& f : falhas)
        if (f)
            std::rethrow_exception(f);
}
} // namespace

unsigned TLeitorResultado::OidDoTipo(TTipoCampo t)
{
    switch (t) {
    case TTipoCampo::ftSmallint:
        return OID_INT2;
    case TTipoCampo::ftInteger:
        return OID_INT4;
    case TTipoCampo::ftLargeint:
        return OID_INT8;
    case TTipoCampo::ftFloat:
        return OID_FLOAT8;
    case TTipoCampo::ftBCD:
        return OID_NUMERIC;
    case TTipoCampo::ftBoolean:
        return OID_BOOL;
    case TTipoCampo::ftDate:
        return OID_DATE;
    case TTipoCampo::ftTime:
        return OID_TIME;
    case TTipoCampo::ftDateTime:
        return OID_TIMESTAMP;
    case TTipoCampo::ftBlob:
        return OID_BYTEA;
    default:
        return 0;
    }
}

bool TLeitorResultado::LegivelEmBinario(unsigned oid)
{
    switch (oid) {
    case OID_BOOL:
    case OID_BYTEA:
    case OID_NAME:
    case OID_INT8:
    case OID_INT2:
    case OID_INT4:
    case OID_TEXT:
    case OID_OID:
    case OID_FLOAT4:
    case OID_FLOAT8:
    case OID_BPCHAR:
    case OID_VARCHAR:
    case OID_DATE:
    case OID_TIME:
    case OID_TIMESTAMP:
    case OID_TIMESTAMPTZ:
    case OID_NUMERIC:
        return true;
    default:
        return false;
    }
}

bool TLeitorResultado::LegivelEmBinario(const pg_result* resultado)
{
    const int colunas = PQnfields(resultado);
    for (int c = 0; c < colunas; ++c)
        if (!LegivelEmBinario(PQftype(resultado, c)))
            return false;
    return true;
}

namespace {
// The fields of a result's columns: their names, types and the size of a varchar(n).
QList<TCampoDef> CamposDe(const PGresult* r)
{
    const int colunas = PQnfields(r);
    QList<TCampoDef> campos;
    for (int c = 0; c < colunas; ++c) {
        TCampoDef def;
        def.Nome = QString::fromUtf8(PQfname(r, c));
        def.Tipo = TipoDoOid(PQftype(r, c));
        const int mod = PQfmod(r, c);
        if (def.Tipo == TTipoCampo::ftString && mod > 4)
            def.Tamanho = mod - 4; // varchar(n)
        campos.append(def);
    }
    return campos;
}
} // namespace

DataPacket TLeitorResultado::Ler(const pg_result* r)
{
    DataPacket::Construtor b(CamposDe(r));
    LerColunas(r, PQntuples(r), b, PQnfields(r));
    return b.Concluir();
}

// ---- reading rows as they arrive

struct TLeitorResultado::TEstado {
    struct TColunaLida {
        Oid Tipo = 0;
        bool Binaria = false;
        TArmazenamento Armazenamento = TArmazenamento::Inteiro;
        DataPacket::TColuna* Coluna = nullptr;
        std::unique_ptr<TTextosRepetidos> Repetidos; // texts only
    };
    std::optional<DataPacket::Construtor> Construtor; // from the first row's columns
    std::vector<TColunaLida> Colunas;
    int Linhas = 0;
    std::exception_ptr Falha;

    void Iniciar(const PGresult* r)
    {
        Construtor.emplace(CamposDe(r));
        const int colunas = PQnfields(r);
        Colunas.resize(static_cast<size_t>(colunas));
        for (int c = 0; c < colunas; ++c) {
            TColunaLida& l = Colunas[static_cast<size_t>(c)];
            l.Tipo = PQftype(r, c);
            l.Binaria = FormaBinaria(r, c);
            l.Coluna = &Construtor->Coluna(c);
            l.Armazenamento = ArmazenamentoDe(l.Coluna->Def.Tipo);
            if (l.Armazenamento == TArmazenamento::Texto)
                l.Repetidos = std::make_unique<TTextosRepetidos>();
        }
    }

    // Appends the row of a one-row result to every column.
    void Acrescentar(const PGresult* r)
    {
        const size_t i = static_cast<size_t>(Linhas);
        for (size_t col = 0; col < Colunas.size(); ++col) {
            TColunaLida& l = Colunas[col];
            DataPacket::TColuna& c = *l.Coluna;
            const int n = static_cast<int>(col);
            // NULL arrives empty: only an empty value needs asking which it is
            const int tam = PQgetlength(r, 0, n);
            const bool nulo = tam == 0 && PQgetisnull(r, 0, n);
            c.Nulos.push_back(nulo);
            const char* v = nulo ? nullptr : PQgetvalue(r, 0, n);
            switch (l.Armazenamento) {
            case TArmazenamento::Inteiro:
                c.Inteiros.push_back(0);
                break;
            case TArmazenamento::Real:
                c.Reais.push_back(0);
                break;
            case TArmazenamento::Texto:
                if (nulo) {
                    c.Textos.emplace_back();
                } else {
                    const int igual = l.Repetidos->Procurar(Linhas, v, tam);
                    if (igual >= 0) {
                        QString compartilhado = c.Textos[static_cast<size_t>(igual)];
                        c.Textos.push_back(std::move(compartilhado));
                    } else
                        c.Textos.push_back(TextoUtf8(v, tam));
                }
                continue;
            case TArmazenamento::Bytes:
                c.Bytes.emplace_back();
                break;
            }
            if (nulo)
                continue;
            if (l.Binaria) {
                LerBinario(r, n, l.Tipo, i, v, tam, c);
            } else {
                LerTexto(l.Tipo, i, v, tam, c);
            }
        }
        ++Linhas;
    }
};

TLeitorResultado::TLeitorResultado() : d(std::make_unique<TEstado>()) {}

TLeitorResultado::~TLeitorResultado() = default;

void TLeitorResultado::Receber(const pg_result* linha) noexcept
{
    if (d->Falha)
        return;
    try {
        if (!d->Construtor)
            d->Iniciar(linha);
        d->Acrescentar(linha);
    } catch (...) {
        d->Falha = std::current_exception();
    }
}

DataPacket TLeitorResultado::Concluir(const pg_result* final)
{
    if (d->Falha)
        std::rethrow_exception(d->Falha);
    if (!d->Construtor)
        return Ler(final); // no row came on its own: the whole result, or none
    return d->Construtor->Concluir();
}
