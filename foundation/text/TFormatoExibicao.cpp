/*
 * Turns numbers, dates and field values into display text in the Brazilian manner. A number is
 * broken into a TDecimal of significant digits and a power of ten and rounded there in decimal,
 * not in binary. It is then written in general form or through a mask, whose ';'-separated
 * sections are parsed into placeholder parts and filled from integer and fraction digit strings.
 * Date masks are read one letter run at a time, with Portuguese day and month names, and some
 * tokens expand recursively into fixed masks. Formatar chooses the number, date, time or boolean
 * path by field type.
 */
#include "foundation/text/TFormatoExibicao.h"

#include "foundation/text/uDataHora.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A non-negative decimal number 0.d1d2d3... x 10^Expoente, without trailing zero digits;
// no digits means zero.
struct TDecimal {
    // Kept apart from the digits; Decompor and FormatFloat clear it whenever the value is zero.
    bool Negativo = false;
    std::string Digitos;
    // The power of ten that the leading "0.digits" is multiplied by: 123.45 is digits "12345" with
    // Expoente 3.
    int Expoente = 0;
    bool Zero() const { return Digitos.empty(); }
};

// Also resets Expoente when no digits remain, so every zero has the same form.
void TirarZerosFinais(TDecimal& d)
{
    while (!d.Digitos.empty() && d.Digitos.back() == '0')
        d.Digitos.pop_back();
    if (d.Digitos.empty())
        d.Expoente = 0;
}

// The value to 15 significant digits (what a double holds reliably), so that 1.005 is seen
// as 1.005 and not as 1.00499999999999989.
TDecimal Decompor(double valor, bool exato = false)
{
    TDecimal d;
    // signbit is true for -0.0 too; the Zero test below clears it again.
    d.Negativo = std::signbit(valor);
    char buf[64];
    // exato: the shortest digits that read back as the same double
    const auto r = exato ? std::to_chars(buf, buf + sizeof buf, std::fabs(valor), std::chars_format::scientific)
                         : std::to_chars(buf, buf + sizeof buf, std::fabs(valor), std::chars_format::scientific, 14);
    const std::string s(buf, r.ptr);
    const size_t e = s.find('e');
    // For 123.45, "1.23450000000000e+02" gives digits "123450000000000" and Expoente 2 + 1 = 3,
    // which trim to "12345".
    d.Digitos = s.substr(0, 1) + s.substr(2, e - 2);
    d.Expoente = std::stoi(s.substr(e + 1)) + 1;
    // An all-zero mantissa, from 0.0, becomes the empty zero form.
    const size_t primeiro = d.Digitos.find_first_not_of('0');
    if (primeiro == std::string::npos)
        d.Digitos.clear();
    TirarZerosFinais(d);
    if (d.Zero())
        d.Negativo = false;
    return d;
}

// Rounds half away from zero to a number of digits after the decimal point.
void Arredondar(TDecimal& d, int casas)
{
    if (d.Zero())
        return;
    // manter counts the digits that stay. For 1.005 (digits "1005", Expoente 1) at 2 places,
    // manter is 3; digit '5' rounds up, so "100" becomes "101", which is 1.01.
    const int manter = d.Expoente + casas;
    if (manter >= static_cast<int>(d.Digitos.size()))
        return;
    // The value lies entirely below the last kept place, as 0.005 at one place, so it becomes
    // zero.
    if (manter < 0) {
        d.Digitos.clear();
        TirarZerosFinais(d);
        return;
    }
    const bool subir = d.Digitos[static_cast<size_t>(manter)] >= '5';
    d.Digitos.resize(static_cast<size_t>(manter));
    if (subir) {
        int i = manter - 1;
        // A carry turns trailing 9s into 0s. For 9.995 at 2 places, "999" becomes "000", and then
        // a leading '1' with Expoente 2 gives 10.
        while (i >= 0 && d.Digitos[static_cast<size_t>(i)] == '9') {
            d.Digitos[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.Digitos[static_cast<size_t>(i)];
        } else {
            d.Digitos.insert(d.Digitos.begin(), '1');
            ++d.Expoente;
        }
    }
    TirarZerosFinais(d);
}

// Pads with zeros up to Expoente: digits "12" with Expoente 4 give "1200". A value below 1 gives
// an empty integer part.
std::string ParteInteira(const TDecimal& d)
{
    if (d.Expoente <= 0)
        return {};
    std::string r = d.Digitos.substr(0, static_cast<size_t>(std::min<int>(d.Expoente, static_cast<int>(d.Digitos.size()))));
    r.append(static_cast<size_t>(d.Expoente) - r.size(), '0');
    return r;
}

std::string ParteFracionaria(const TDecimal& d)
{
    if (d.Zero())
        return {};
    // The zeros between the point and the first digit: digits "5" with Expoente -2 give "005",
    // which is 0.005.
    if (d.Expoente < 0)
        return std::string(static_cast<size_t>(-d.Expoente), '0') + d.Digitos;
    if (d.Expoente >= static_cast<int>(d.Digitos.size()))
        return {};
    return d.Digitos.substr(static_cast<size_t>(d.Expoente));
}

// General form with up to 15 significant digits, written into buf (room for
// TFormatoExibicao::MaximoFloatToStr characters);
// returns its length. Built in place: grids and exports write it for every cell.
int GeralEmTexto(double valor, char separadorDecimal, char* buf)
{
    const auto copiar = [buf](const char* t) {
        const int n = static_cast<int>(std::strlen(t));
        std::memcpy(buf, t, static_cast<size_t>(n));
        return n;
    };
    if (std::isnan(valor))
        return copiar("NAN");
    if (std::isinf(valor))
        return copiar(valor < 0 ? "-INF" : "INF");
    // the digits and exponent of Decompor, without building strings
    const auto decompor = [](double v, bool exato, char* digitos, int& quantos, int& expoente) {
        char sci[64];
        const auto r = exato ? std::to_chars(sci, sci + sizeof sci, std::fabs(v), std::chars_format::scientific)
                             : std::to_chars(sci, sci + sizeof sci, std::fabs(v), std::chars_format::scientific, 14);
        const char* e = std::find(sci, r.ptr, 'e');
        quantos = 0;
        digitos[quantos++] = sci[0];
        for (const char* p = sci + 2; p < e; ++p)
            digitos[quantos++] = *p;
        const char* x = e + 1;
        if (x < r.ptr && *x == '+')
            ++x;
        int exp10 = 0;
        std::from_chars(x, r.ptr, exp10);
        expoente = exp10 + 1;
        while (quantos > 0 && digitos[quantos - 1] == '0')
            --quantos;
        if (quantos == 0)
            expoente = 0;
    };
    char digitos[40];
    int quantos = 0, expoente = 0;
    decompor(valor, false, digitos, quantos, expoente);
    if (quantos > 0 && expoente > 308) {
        // the 15 digits of a value next to the greatest double round above it (1.79769313486232E308
        // reads back as infinity): its exact digits then
        char texto[64] = "0.";
        int n = 2;
        std::memcpy(texto + n, digitos, static_cast<size_t>(quantos));
        n += quantos;
        texto[n++] = 'e';
        // Builds "0.<digits>e<Expoente>" so that strtod can tell whether the 15-digit rounding
        // overflowed.
        n = static_cast<int>(std::to_chars(texto + n, texto + sizeof texto - 1, expoente).ptr - texto);
        texto[n] = 0;
        if (std::isinf(std::strtod(texto, nullptr)))
            decompor(valor, true, digitos, quantos, expoente);
    }
    // Zero, including -0.0, prints "0" with no sign because it returns before the sign is written.
    if (quantos == 0) {
        buf[0] = '0';
        return 1;
    }
    int n = 0;
    if (std::signbit(valor))
        buf[n++] = '-';
    // Scientific form when the exponent is out of range. 1e16 has Expoente 17 and gives "1E16".
    // 1e-5 has Expoente -4 and stays fixed as "0,00001", while 1e-6 gives "1E-6".
    if (expoente > 15 || expoente < -4) {
        buf[n++] = digitos[0];
        if (quantos > 1) {
            buf[n++] = separadorDecimal;
            std::memcpy(buf + n, digitos + 1, static_cast<size_t>(quantos - 1));
            n += quantos - 1;
        }
        buf[n++] = 'E';
        // Expoente - 1 turns the 0.d form back into the usual d.ddd power: 1.5e20 has Expoente 21
        // and prints E20.
        n = static_cast<int>(std::to_chars(buf + n, buf + 40, expoente - 1).ptr - buf);
        return n;
    }
    if (expoente <= 0)
        buf[n++] = '0';
    // Integer places past the last significant digit are zeros: digits "12" with Expoente 4 print
    // "1200".
    for (int i = 0; i < expoente; ++i)
        buf[n++] = i < quantos ? digitos[i] : '0';
    if (expoente < quantos) {
        buf[n++] = separadorDecimal;
        // Runs only when Expoente is negative, adding the zeros right after the separator.
        for (int i = expoente; i < 0; ++i)
            buf[n++] = '0';
        for (int i = std::max(expoente, 0); i < quantos; ++i)
            buf[n++] = digitos[i];
    }
    return n;
}

QString Geral(double valor, QChar separadorDecimal)
{
    char buf[40];
    const int n = GeralEmTexto(valor, static_cast<char>(separadorDecimal.unicode()), buf);
    return QString::fromLatin1(buf, n);
}

// ---- numeric masks ----

struct TSecaoNumerica {
    // A mask in order: digit placeholders, the single decimal point and literal texts. Grouping
    // commas become no part and only set Agrupar.
    struct TParte {
        enum TTipo { Digito, Ponto, Literal } Tipo;
        QString Texto;
    };
    QList<TParte> Partes;
    int Inteiros = 0;           // placeholders before the decimal point
    int Decimais = 0;           // placeholders after it
    // Digits written even when the value has none there: the count from the first integer '0' up
    // to the point.
    int InteirosObrigatorios = 0;
    // The position of the last '0' after the point, so "0.0#" requires 1 decimal and allows 2.
    int DecimaisObrigatorios = 0;
    bool Agrupar = false;
    bool TemPonto = false;
};

TSecaoNumerica LerSecao(const QString& s)
{
    TSecaoNumerica r;
    int primeiroZero = -1;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        // Quoted text is one literal; an unclosed quote runs to the end of the section.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int fim = s.indexOf(c, i + 1);
            const int ate = fim < 0 ? s.size() : fim;
            r.Partes.append({TSecaoNumerica::TParte::Literal, s.mid(i + 1, ate - i - 1)});
            i = ate;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            r.Partes.append({TSecaoNumerica::TParte::Digito, c});
            if (!r.TemPonto) {
                // Any '#' after the first integer '0' also becomes required: "#,##0" has 4 integer
                // placeholders, and only the last is required.
                if (c == QLatin1Char('0') && primeiroZero < 0)
                    primeiroZero = r.Inteiros;
                ++r.Inteiros;
            } else {
                ++r.Decimais;
                if (c == QLatin1Char('0'))
                    r.DecimaisObrigatorios = r.Decimais;
            }
        } else if (c == QLatin1Char('.')) {
            // Only the first '.' counts; any later one is dropped without output.
            if (!r.TemPonto) {
                r.TemPonto = true;
                r.Partes.append({TSecaoNumerica::TParte::Ponto, QString()});
            }
        } else if (c == QLatin1Char(',')) {
            r.Agrupar = true;
        } else {
            r.Partes.append({TSecaoNumerica::TParte::Literal, c});
        }
    }
    // No integer '0' means no required digits, so 0.5 with "#.00" prints ",50".
    r.InteirosObrigatorios = primeiroZero < 0 ? 0 : r.Inteiros - primeiroZero;
    return r;
}

QStringList Secoes(const QString& mascara)
{
    QStringList r;
    QString atual;
    QChar aspas;
    for (const QChar c : mascara) {
        // A ';' inside quotes does not split. The quote characters stay in the section text, so
        // LerSecao can still read them as literals.
        if (!aspas.isNull()) {
            if (c == aspas)
                aspas = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            aspas = c;
        } else if (c == QLatin1Char(';')) {
            r.append(atual);
            atual.clear();
            continue;
        }
        atual += c;
    }
    // A trailing ';' leaves an empty last section, which FormatFloat treats as absent.
    r.append(atual);
    return r;
}

QString AplicarSecao(const TSecaoNumerica& s, const TDecimal& d)
{
    std::string inteira = ParteInteira(d);
    if (static_cast<int>(inteira.size()) < s.InteirosObrigatorios)
        inteira.insert(0, static_cast<size_t>(s.InteirosObrigatorios) - inteira.size(), '0');
    std::string fracao = ParteFracionaria(d);
    if (static_cast<int>(fracao.size()) < s.DecimaisObrigatorios)
        fracao.append(static_cast<size_t>(s.DecimaisObrigatorios) - fracao.size(), '0');

    // Grouping is counted from the right of the whole integer part, so surplus digits written
    // before the placeholders get dots too.
    const int total = static_cast<int>(inteira.size());
    QString r;
    auto escreverDigito = [&](int j) {
        r += QLatin1Char(inteira[static_cast<size_t>(j)]);
        const int daDireita = total - 1 - j;
        if (s.Agrupar && daDireita > 0 && daDireita % 3 == 0)
            r += QLatin1Char('.');
    };
    int inteiroAtual = 0;
    int decimalAtual = 0;
    bool depoisDoPonto = false;
    for (const auto& p : s.Partes) {
        switch (p.Tipo) {
        case TSecaoNumerica::TParte::Literal:
            r += p.Texto;
            break;
        case TSecaoNumerica::TParte::Ponto:
            // A mask with no integer placeholders, such as ".00", writes the whole integer part at
            // the point.
            if (s.Inteiros == 0)
                for (int j = 0; j < total; ++j)
                    escreverDigito(j);
            // The decimal comma appears only when fraction digits follow: 12 with "0.##" prints
            // "12".
            if (!fracao.empty())
                r += QLatin1Char(',');
            depoisDoPonto = true;
            break;
        case TSecaoNumerica::TParte::Digito:
            if (!depoisDoPonto) {
                // The first integer placeholder also writes the digits beyond the placeholder
                // count. With "#,##0.00", 1234.5 gives "1.234" and then ",50".
                if (inteiroAtual == 0)
                    for (int j = 0; j < total - s.Inteiros; ++j)
                        escreverDigito(j);
                const int j = total - s.Inteiros + inteiroAtual;
                // A negative index means the value has fewer digits than the mask has places, so
                // that '#' writes nothing.
                if (j >= 0)
                    escreverDigito(j);
                ++inteiroAtual;
            } else {
                // Fraction placeholders past the digits present write nothing; required ones were
                // already padded with zeros.
                if (decimalAtual < static_cast<int>(fracao.size()))
                    r += QLatin1Char(fracao[static_cast<size_t>(decimalAtual)]);
                ++decimalAtual;
            }
            break;
        }
    }
    return r;
}

// ---- dates ----

const char* const MESES[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                             "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
const char* const MESES_CURTOS[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                    "jul", "ago", "set", "out", "nov", "dez"};
// Sunday first, because QDate's dayOfWeek gives 1 for Monday to 7 for Sunday, and % 7 turns 7 into
// 0.
const char* const DIAS[] = {"domingo",      "segunda-feira", "terça-feira", "quarta-feira",
                            "quinta-feira", "sexta-feira",   "sábado"};
const char* const DIAS_CURTOS[] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};

QString DoisDigitos(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

int Repeticoes(const QString& m, int i)
{
    // Counted without regard to case, so "Dd" is a run of two.
    const QChar c = m[i].toLower();
    int n = 1;
    while (i + n < m.size() && m[i + n].toLower() == c)
        ++n;
    return n;
}

// Declared ahead because DataCurta and HoraLonga call it, and it calls them back for 'ddddd', 't'
// and 'c'.
QString FormatarData(const QString& mascara, const QDateTime& v);

QString DataCurta(const QDateTime& v) { return FormatarData(QStringLiteral("dd/mm/yyyy"), v); }
QString HoraLonga(const QDateTime& v) { return FormatarData(QStringLiteral("hh:nn:ss"), v); }

QString FormatarData(const QString& m, const QDateTime& v)
{
    const QDate data = v.date();
    const QTime hora = v.time();
    // Any am/pm or a/p anywhere in the mask switches all hours to 12-hour form: 0 shows 12, and 13
    // shows 1.
    const bool doze = m.contains(QLatin1String("am/pm"), Qt::CaseInsensitive)
                      || m.contains(QLatin1String("a/p"), Qt::CaseInsensitive);
    int horaExibida = hora.hour();
    if (doze) {
        horaExibida %= 12;
        if (horaExibida == 0)
            horaExibida = 12;
    }
    QString r;
    QChar ultimaLetra;
    for (int i = 0; i < m.size();) {
        const QChar c = m[i];
        const QChar l = c.toLower();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int fim = m.indexOf(c, i + 1);
            const int ate = fim < 0 ? m.size() : fim;
            r += m.mid(i + 1, ate - i - 1);
            // Skips the closing quote; an unclosed quote ends the mask.
            i = ate + 1;
            continue;
        }
        if (l == QLatin1Char('a')) {
            if (m.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
                const QString t = hora.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
                // Case follows the mask's first letter, so "AM/PM" prints "PM" and "am/pm" prints
                // "pm".
                r += c.isUpper() ? t.toUpper() : t;
                i += 5;
                continue;
            }
            if (m.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
                const QString t = hora.hour() < 12 ? QStringLiteral("a") : QStringLiteral("p");
                r += c.isUpper() ? t.toUpper() : t;
                i += 3;
                continue;
            }
        }
        // Any character outside the token letters is copied as it stands.
        if (!l.isLetter() || QStringLiteral("dmyhnsztc").indexOf(l) < 0) {
            r += c;
            ++i;
            continue;
        }
        const int n = Repeticoes(m, i);
        QChar token = l;
        // 'm' right after an 'h' run, with only non-letters between them, means minutes, as in
        // "hh:mm".
        if (token == QLatin1Char('m') && ultimaLetra == QLatin1Char('h'))
            token = QLatin1Char('n');
        ultimaLetra = l;
        switch (token.toLatin1()) {
        case 'd':
            if (n == 1)
                r += QString::number(data.day());
            else if (n == 2)
                r += DoisDigitos(data.day());
            else if (n == 3)
                r += QString::fromUtf8(DIAS_CURTOS[data.dayOfWeek() % 7]);
            else if (n == 4)
                r += QString::fromUtf8(DIAS[data.dayOfWeek() % 7]);
            else if (n == 5)
                r += DataCurta(v);
            else
                r += FormatarData(QStringLiteral("dddd, d' de 'mmmm' de 'yyyy"), v);
            break;
        case 'm':
            if (n == 1)
                r += QString::number(data.month());
            else if (n == 2)
                r += DoisDigitos(data.month());
            else if (n == 3)
                r += QString::fromUtf8(MESES_CURTOS[data.month() - 1]);
            else
                r += QString::fromUtf8(MESES[data.month() - 1]);
            break;
        case 'y':
            // One or two letters give the year modulo 100 with two digits; three or more give at
            // least four digits.
            r += n <= 2 ? DoisDigitos(data.year() % 100) : QStringLiteral("%1").arg(data.year(), 4, 10, QLatin1Char('0'));
            break;
        case 'h':
            r += n == 1 ? QString::number(horaExibida) : DoisDigitos(horaExibida);
            break;
        case 'n':
            r += n == 1 ? QString::number(hora.minute()) : DoisDigitos(hora.minute());
            break;
        case 's':
            r += n == 1 ? QString::number(hora.second()) : DoisDigitos(hora.second());
            break;
        case 'z':
            // Fewer than three letters print milliseconds without padding: 5 ms prints "5", not
            // "005".
            r += n < 3 ? QString::number(hora.msec()) : QStringLiteral("%1").arg(hora.msec(), 3, 10, QLatin1Char('0'));
            break;
        case 't':
            r += n == 1 ? FormatarData(QStringLiteral("hh:nn"), v) : HoraLonga(v);
            break;
        case 'c':
            r += DataCurta(v);
            // The time is added only when it is not exactly midnight, so a date-only value prints
            // as the date alone.
            if (hora != QTime(0, 0))
                r += QLatin1Char(' ') + HoraLonga(v);
            break;
        }
        // "mmmmm" and longer runs are taken whole; "dddddd" and longer as the long date
        i += (token == QLatin1Char('c')) ? 1 : n;
    }
    return r;
}

bool TipoInteiro(TTipoCampo t)
{
    return t == TTipoCampo::ftSmallint || t == TTipoCampo::ftInteger || t == TTipoCampo::ftLargeint;
}

} // namespace

// Comma as the decimal separator, for display.
QString TFormatoExibicao::FloatToStr(double valor) { return Geral(valor, QLatin1Char(',')); }

QString TFormatoExibicao::FloatToStrPonto(double valor) { return Geral(valor, QLatin1Char('.')); }

// Writes no terminator. destino must hold MaximoFloatToStr characters, and each byte is already
// ASCII.
int TFormatoExibicao::FloatToStrPonto(double valor, char16_t* destino)
{
    char buf[MaximoFloatToStr];
    const int n = GeralEmTexto(valor, '.', buf);
    for (int i = 0; i < n; ++i)
        destino[i] = static_cast<unsigned char>(buf[i]);
    return n;
}

QString TFormatoExibicao::FormatFloat(const QString& mascara, double valor)
{
    // NaN and infinity ignore the mask and print as NAN, INF or -INF.
    if (mascara.isEmpty() || std::isnan(valor) || std::isinf(valor))
        return FloatToStr(valor);
    const QStringList secoes = Secoes(mascara);
    const TDecimal original = Decompor(valor);

    int indice = 0;
    bool comSinal = original.Negativo;
    // A non-empty second section takes negatives and supplies its own signs, so no '-' is added.
    if (original.Negativo && secoes.size() > 1 && !secoes[1].isEmpty()) {
        indice = 1;
        comSinal = false;
    }
    TSecaoNumerica secao = LerSecao(secoes[indice]);
    TDecimal d = original;
    // Rounded to the chosen section's decimals before the zero test: -0.001 with "0.00;(0.00)"
    // rounds to zero.
    Arredondar(d, secao.Decimais);
    if (d.Zero()) {
        comSinal = false;
        // Zero uses the third section when there is one. Otherwise, after the negative section was
        // chosen, it falls back to the first one, unsigned: the example above prints "0,00".
        if (secoes.size() > 2 && !secoes[2].isEmpty())
            indice = 2;
        else if (indice == 1)
            indice = 0;
        secao = LerSecao(secoes[indice]);
    }
    d.Negativo = false;
    const QString r = AplicarSecao(secao, d);
    return comSinal ? QLatin1Char('-') + r : r;
}

QString TFormatoExibicao::FormatDateTime(const QString& mascara, const QDateTime& valor)
{
    // the reading of the value, also of a local one that the workstation's zone skipped
    const QDateTime parede = ComoParede(valor);
    if (!parede.isValid())
        return QString();
    // An empty mask means "c": the short date, plus the time when it is not midnight.
    return FormatarData(mascara.isEmpty() ? QStringLiteral("c") : mascara, parede);
}

QString TFormatoExibicao::Formatar(TTipoCampo tipo, const QVariant& valor, const QString& formato)
{
    // Null and invalid values print as empty text for every type.
    if (!valor.isValid() || valor.isNull())
        return QString();
    if (TipoInteiro(tipo))
        return formato.isEmpty() ? QString::number(valor.toLongLong()) : FormatFloat(formato, valor.toDouble());
    switch (tipo) {
    case TTipoCampo::ftFloat:
    case TTipoCampo::ftBCD:
        return formato.isEmpty() ? FloatToStr(valor.toDouble()) : FormatFloat(formato, valor.toDouble());
    case TTipoCampo::ftDate: // the day alone, at midnight
        return FormatDateTime(formato.isEmpty() ? QStringLiteral("dd/mm/yyyy") : formato,
                              DataHoraParede(ParedeDeVariante(valor).date()));
    case TTipoCampo::ftTime: { // the time alone, on day zero (30/12/1899)
        const QDateTime v = ParedeDeVariante(valor);
        return FormatDateTime(formato.isEmpty() ? QStringLiteral("hh:nn:ss") : formato,
                              v.isValid() ? DataHoraParede(QDate(1899, 12, 30), v.time()) : v);
    }
    case TTipoCampo::ftDateTime:
        return FormatDateTime(formato, ParedeDeVariante(valor));
    case TTipoCampo::ftBoolean: {
        // a format "Sim;Não" names the texts for true and false
        const QStringList textos = formato.split(QLatin1Char(';'));
        // Exactly two parts are needed; any other format prints "True" or "False".
        if (textos.size() == 2)
            return valor.toBool() ? textos[0] : textos[1];
        return valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    }
    default:
        // Other types print their variant text as Qt converts it.
        return valor.toString();
    }
}
