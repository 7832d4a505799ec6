/*
 * Compiles a filter text once into a test of rows, then runs that test per row index. Separar cuts
 * the text into tokens ending in a Fim sentinel. The TImpl methods Ou, E, Nao and Comparacao walk
 * those tokens with the cursor P, with "or" binding loosest, then "and", then "not" and
 * parentheses, then one comparison. Each of them returns a closure over a row index, and Avaliar
 * only calls the root closure. Field values are read from TFonte at evaluation time and turned
 * into a TValor by the field's type. Literals are converted to the field's class once, while
 * parsing, so a bad literal throws EVexaErro from the constructor and never from Avaliar.
 */
#include "foundation/data/TExpressaoFiltro.h"

#include "foundation/data/DataPacket.h"
#include "foundation/core/EVexaErro.h"
#include "foundation/text/uDataHora.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QRegularExpression>

#include <array>
#include <compare>
#include <vector>

namespace {

// Latin-1 letters without accent and in lower case (other characters unchanged).
constexpr std::array<char16_t, 256> TabelaLatin1()
{
    // Every entry starts as itself, so digits, punctuation and any code not listed below fold to
    // themselves.
    std::array<char16_t, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[static_cast<size_t>(i)] = static_cast<char16_t>(i);
    // ASCII upper case moves 32 places down, so 'A' (65) becomes 'a' (97).
    for (int i = 'A'; i <= 'Z'; ++i)
        t[static_cast<size_t>(i)] = static_cast<char16_t>(i + 32);
    auto faixa = [&t](int de, int ate, char base) {
        for (int i = de; i <= ate; ++i)
            t[static_cast<size_t>(i)] = static_cast<char16_t>(base);
    };
    // Each accented range appears twice: once for the upper-case block and once for the lower-case
    // block 32 places higher, so both cases fold to the same plain letter.
    faixa(0xC0, 0xC6, 'a');
    faixa(0xE0, 0xE6, 'a');
    faixa(0xC7, 0xC7, 'c');
    faixa(0xE7, 0xE7, 'c');
    faixa(0xC8, 0xCB, 'e');
    faixa(0xE8, 0xEB, 'e');
    faixa(0xCC, 0xCF, 'i');
    faixa(0xEC, 0xEF, 'i');
    faixa(0xD0, 0xD0, 'd');
    faixa(0xF0, 0xF0, 'd');
    faixa(0xD1, 0xD1, 'n');
    faixa(0xF1, 0xF1, 'n');
    faixa(0xD2, 0xD6, 'o');
    faixa(0xF2, 0xF6, 'o');
    faixa(0xD8, 0xD8, 'o');
    faixa(0xF8, 0xF8, 'o');
    faixa(0xD9, 0xDC, 'u');
    faixa(0xF9, 0xFC, 'u');
    faixa(0xDD, 0xDD, 'y');
    faixa(0xFD, 0xFD, 'y');
    faixa(0xFF, 0xFF, 'y');
    return t;
}
// Built at compile time, so folding a Latin-1 code unit costs one array lookup.
constexpr std::array<char16_t, 256> LATIN1 = TabelaLatin1();

// Code units below 256 go through the table. Any other unit only gets QChar::toLower, which keeps
// its accent. The function works on one UTF-16 unit, so each half of a surrogate pair is folded
// alone.
inline char16_t Dobrar(char16_t c)
{
    if (c < 256)
        return LATIN1[c];
    return QChar(c).toLower().unicode();
}

// Nulo marks a missing value. Every comparison that meets one is false.
enum class TClasse { Nulo, Numero, Data, Texto, Logico };

// Any type not listed, ftUnknown included, is compared as text.
TClasse ClasseDoTipo(TTipoCampo t)
{
    switch (t) {
    case TTipoCampo::ftSmallint:
    case TTipoCampo::ftInteger:
    case TTipoCampo::ftLargeint:
    case TTipoCampo::ftFloat:
    case TTipoCampo::ftBCD:
        return TClasse::Numero;
    case TTipoCampo::ftBoolean:
        return TClasse::Logico;
    case TTipoCampo::ftDate:
    case TTipoCampo::ftTime:
    case TTipoCampo::ftDateTime:
        return TClasse::Data;
    default:
        return TClasse::Texto;
    }
}

struct TValor {
    TClasse Classe = TClasse::Nulo;
    bool Inteiro = false; // Numero: exact whole number in I
    qint64 I = 0;         // Logico 0/1, Data milliseconds, Numero when Inteiro
    double D = 0;
    QString S;
};

TValor DeVariante(const QVariant& v, TTipoCampo tipo)
{
    TValor r;
    if (!v.isValid() || v.isNull())
        return r;
    r.Classe = ClasseDoTipo(tipo);
    switch (r.Classe) {
    case TClasse::Numero:
        if (tipo == TTipoCampo::ftFloat || tipo == TTipoCampo::ftBCD) {
            r.D = v.toDouble();
        } else {
            r.Inteiro = true;
            r.I = v.toLongLong();
            r.D = static_cast<double>(r.I);
        }
        break;
    case TClasse::Logico:
        r.I = v.toBool() ? 1 : 0;
        break;
    case TClasse::Data:
        // A bare QDate is taken at midnight and a bare QTime is encoded alone. Every date class
        // then compares as one integer from DataPacket.
        if (v.typeId() == QMetaType::QDate)
            r.I = DataPacket::CodificarDataHora(v.toDate(), QTime(0, 0));
        else if (v.typeId() == QMetaType::QTime)
            r.I = DataPacket::CodificarHora(v.toTime());
        else
            r.I = DataPacket::CodificarDataHora(v.toDateTime().date(), v.toDateTime().time());
        break;
    default:
        r.S = v.toString();
    }
    return r;
}

// ---- tokens ----

enum class TTok { Fim, Nome, Texto, Numero, Operador, AbreP, FechaP, Virgula };

// One lexical unit. Texto holds the unquoted value of a string, the digits of a number, or the
// operator's characters.
struct TToken {
    TTok Tipo = TTok::Fim;
    QString Texto;
    bool Colchetes = false; // a [bracketed] name: never a keyword
};

// "Filtro inválido (motivo): filtro", a very long filter cut short in the message.
EVexaErro ErroFiltro(const QString& motivo, const QString& filtro)
{
    constexpr int MOSTRADO = 200;
    const QString mostrado = filtro.size() > MOSTRADO ? filtro.left(MOSTRADO) + QStringLiteral("...") : filtro;
    return EVexaErro(QStringLiteral("Filtro inválido (%1): %2").arg(motivo, mostrado));
}

// s is the text being cut. original is used only to quote the filter in error messages.
QList<TToken> Separar(const QString& s, const QString& original)
{
    auto erro = [&original](const QString& motivo) { return ErroFiltro(motivo, original); };
    QList<TToken> r;
    int i = 0;
    while (i < s.size()) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('\'')) {
            QString t;
            ++i;
            for (;;) {
                if (i >= s.size())
                    throw erro(QStringLiteral("texto sem aspas de fechamento"));
                // Two quotes in a row inside a string stand for one quote, so 'd''agua' yields
                // d'agua.
                if (s[i] == QLatin1Char('\'')) {
                    if (i + 1 < s.size() && s[i + 1] == QLatin1Char('\'')) {
                        t += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                t += s[i++];
            }
            r.append({TTok::Texto, t});
        } else if (c == QLatin1Char('[')) {
            // A bracketed name ends at the first ']', so it cannot itself contain ']'. Spaces at
            // its ends are trimmed.
            const int fim = s.indexOf(QLatin1Char(']'), i);
            if (fim < 0)
                throw erro(QStringLiteral("colchete sem fechamento"));
            r.append({TTok::Nome, s.mid(i + 1, fim - i - 1).trimmed(), true});
            i = fim + 1;
        } else if (c.isDigit() || (c == QLatin1Char('-') && i + 1 < s.size() && s[i + 1].isDigit()
                                   && (r.isEmpty() || r.last().Tipo == TTok::Operador || r.last().Tipo == TTok::AbreP
                                       || r.last().Tipo == TTok::Virgula
                                       || (r.last().Tipo == TTok::Nome && !r.last().Colchetes
                                           && QStringList{"and", "or", "not", "in", "like"}.contains(
                                               r.last().Texto.toLower()))))) {
            // A minus opens a number only where a value is expected: at the start, or after an
            // operator, '(', ',' or an unbracketed keyword. In "x-1" it follows a plain name and
            // falls through to "caractere inesperado".
            int j = i + 1;
            // Digits and dots are taken greedily with no check, so "1.2.3" is one token. Converter
            // refuses it against a numeric field.
            while (j < s.size() && (s[j].isDigit() || s[j] == QLatin1Char('.')))
                ++j;
            r.append({TTok::Numero, s.mid(i, j - i)});
            i = j;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            // Keywords are plain Nome tokens here. Palavra recognises them later,
            // case-insensitively.
            int j = i + 1;
            while (j < s.size() && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('_')))
                ++j;
            r.append({TTok::Nome, s.mid(i, j - i)});
            i = j;
        } else if (c == QLatin1Char('(')) {
            r.append({TTok::AbreP, c});
            ++i;
        } else if (c == QLatin1Char(')')) {
            r.append({TTok::FechaP, c});
            ++i;
        } else if (c == QLatin1Char(',')) {
            r.append({TTok::Virgula, c});
            ++i;
        } else if (QStringLiteral("=<>!").contains(c)) {
            // A second character is taken only for "<>" or a trailing '='. "==" therefore becomes
            // a token, but Comparacao has no mode for it and throws "operador desconhecido".
            QString op = c;
            if (i + 1 < s.size() && (s[i + 1] == QLatin1Char('=') || (c == QLatin1Char('<') && s[i + 1] == QLatin1Char('>'))))
                op += s[i + 1];
            // A lone '!' is refused; only "!=" stands.
            if (op == QLatin1String("!"))
                throw erro(QStringLiteral("operador desconhecido"));
            r.append({TTok::Operador, op});
            i += op.size();
        } else {
            throw erro(QStringLiteral("caractere inesperado '%1'").arg(c));
        }
    }
    // The Fim sentinel lets Atual() read Tokens[P] without a bounds check, because no parser step
    // moves P past it.
    r.append({TTok::Fim, QString()});
    return r;
}

// ---- conversion of literals to a field's type ----

bool LerDataHora(const QString& t, qint64& codigo)
{
    // date and time read apart, as a wall-clock reading: no zone of the workstation moves it
    static const char* const FORMATOS[][2] = {
        {"dd/MM/yyyy", "HH:mm:ss.zzz"}, {"dd/MM/yyyy", "HH:mm:ss"}, {"dd/MM/yyyy", "HH:mm"}, {"dd/MM/yyyy", ""},
        {"yyyy-MM-dd", "HH:mm:ss.zzz"}, {"yyyy-MM-dd", "HH:mm:ss"}, {"yyyy-MM-dd", "HH:mm"}, {"yyyy-MM-dd", ""},
        {"d/M/yyyy", ""},               {"d/M/yyyy", "H:mm:ss"},    {"d/M/yyyy", "H:mm"}};
    // Formats are tried in order and the first valid reading wins. Full two-digit days and months
    // come before the single-digit d/M forms.
    const QString s = t.trimmed();
    for (const auto& f : FORMATOS) {
        const QDateTime dt = LerDataHoraParede(s, QString::fromLatin1(f[0]), QString::fromLatin1(f[1]));
        if (dt.isValid()) {
            codigo = DataPacket::CodificarDataHora(dt.date(), dt.time());
            return true;
        }
    }
    // A text with no date is read as a time only, encoded as DeVariante encodes a QTime field.
    for (const char* f : {"HH:mm:ss", "HH:mm", "H:mm"}) {
        const QTime h = QTime::fromString(s, QLatin1String(f));
        if (h.isValid()) {
            codigo = DataPacket::CodificarHora(h);
            return true;
        }
    }
    return false;
}

// Coluna >= 0 marks a field, with Tipo its type. Otherwise Literal is Texto, Numero, or Nome for
// an unbracketed true/false.
struct TOperando {
    int Coluna = -1; // a field; otherwise the literal below
    TTipoCampo Tipo = TTipoCampo::ftUnknown;
    TTok Literal = TTok::Fim; // Texto, Numero or Nome (true/false/null)
    QString Texto;
};

} // namespace

// The parsing state: P indexes Tokens and is advanced by each parsing method. Raiz is the compiled
// root test. Comparison closures capture this, so they depend on the TImpl that the expression
// owns through d.
struct TExpressaoFiltro::TImpl {
    TFonte Fonte;
    bool IgnorarCaixa = false;
    QString Original;
    QList<TToken> Tokens;
    int P = 0;
    std::function<bool(int)> Raiz;

    using TTeste = std::function<bool(int)>;
    using TLeitor = std::function<TValor(int)>;

    EVexaErro Erro(const QString& motivo) const
    {
        return ErroFiltro(motivo, Original);
    }
    const TToken& Atual() const { return Tokens[P]; }
    // A bracketed name never counts as a keyword, so [and] or [null] can name a field.
    bool Palavra(const char* p) const
    {
        return Atual().Tipo == TTok::Nome && !Atual().Colchetes
               && Atual().Texto.compare(QLatin1String(p), Qt::CaseInsensitive) == 0;
    }
    bool PalavraEm(int pos, const char* p) const
    {
        return pos < Tokens.size() && Tokens[pos].Tipo == TTok::Nome && !Tokens[pos].Colchetes
               && Tokens[pos].Texto.compare(QLatin1String(p), Qt::CaseInsensitive) == 0;
    }
    // Consumes the expected token or throws with its description.
    void Esperar(TTok t, const char* descricao)
    {
        if (Atual().Tipo != t)
            throw Erro(QStringLiteral("esperado %1").arg(QLatin1String(descricao)));
        ++P;
    }

    // A chain of "or" (or "and") terms is one list tested in a loop, so a long filter does not
    // nest a call per term; parentheses and "not" nest, up to PROFUNDIDADE_MAXIMA levels.
    static constexpr int PROFUNDIDADE_MAXIMA = 200;
    // The number of parentheses and "not" currently open; it bounds recursion depth on hostile or
    // generated filters.
    int Profundidade = 0;

    // With more than one term, the closure returns at the first true term, so later terms are not
    // evaluated for that row.
    TTeste Ou()
    {
        std::vector<TTeste> termos{E()};
        while (Palavra("or")) {
            ++P;
            termos.push_back(E());
        }
        if (termos.size() == 1)
            return std::move(termos.front());
        return [termos = std::move(termos)](int l) {
            for (const TTeste& t : termos)
                if (t(l))
                    return true;
            return false;
        };
    }
    // The closure stops at the first false factor.
    TTeste E()
    {
        std::vector<TTeste> fatores{Nao()};
        while (Palavra("and")) {
            ++P;
            fatores.push_back(Nao());
        }
        if (fatores.size() == 1)
            return std::move(fatores.front());
        return [fatores = std::move(fatores)](int l) {
            for (const TTeste& f : fatores)
                if (!f(l))
                    return false;
            return true;
        };
    }
    // Only a "not" at the start of a factor is handled here. A "not" after an operand, before like
    // or in, belongs to Comparacao.
    TTeste Nao()
    {
        const bool nao = Palavra("not");
        if (!nao && Atual().Tipo != TTok::AbreP)
            return Comparacao();
        if (++Profundidade > PROFUNDIDADE_MAXIMA)
            throw Erro(QStringLiteral("expressão aninhada em mais de %1 níveis").arg(PROFUNDIDADE_MAXIMA));
        ++P;
        TTeste r;
        // "not" binds to the next factor only, so "not a = 1 and b = 2" negates just "a = 1". "not
        // not x" nests twice.
        if (nao) {
            TTeste a = Nao();
            r = [a = std::move(a)](int l) { return !a(l); };
        } else {
            // A parenthesis restarts at Ou, so any expression fits inside it.
            r = Ou();
            Esperar(TTok::FechaP, "')'");
        }
        --Profundidade;
        return r;
    }

    // An unbracketed true or false is a literal. Any other name must be a field of Fonte, or this
    // throws with the field name instead of the filter text.
    TOperando Operando()
    {
        const TToken t = Atual();
        TOperando o;
        switch (t.Tipo) {
        case TTok::Texto:
        case TTok::Numero:
            o.Literal = t.Tipo;
            o.Texto = t.Texto;
            break;
        case TTok::Nome:
            if (!t.Colchetes
                && (t.Texto.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                    || t.Texto.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)) {
                o.Literal = TTok::Nome;
                o.Texto = t.Texto.toLower();
                break;
            }
            o.Coluna = Fonte.IndiceCampo(t.Texto);
            if (o.Coluna < 0)
                throw EVexaErro(QStringLiteral("Campo '%1' não encontrado.").arg(t.Texto));
            o.Tipo = Fonte.TipoCampo(o.Coluna);
            break;
        default:
            throw Erro(QStringLiteral("esperado um campo ou um valor"));
        }
        ++P;
        return o;
    }

    // The literal as a value of the given class.
    TValor Converter(const TOperando& o, TClasse classe) const
    {
        TValor v;
        v.Classe = classe;
        const QString& t = o.Texto;
        auto invalido = [&]() { return Erro(QStringLiteral("valor '%1' impróprio para a comparação").arg(t)); };
        switch (classe) {
        case TClasse::Numero: {
            // A true/false literal against a number field becomes 1 or 0.
            if (o.Literal == TTok::Nome) {
                v.Inteiro = true;
                v.I = t == QLatin1String("true") ? 1 : 0;
                v.D = static_cast<double>(v.I);
                break;
            }
            QString n = t.trimmed();
            // A comma counts as the decimal mark only when there is no dot, so "3,5" reads as 3.5.
            // "1.234,5" keeps its comma and fails as invalid.
            if (!n.contains(QLatin1Char('.')))
                n.replace(QLatin1Char(','), QLatin1Char('.'));
            bool ok = false;
            v.I = n.toLongLong(&ok);
            v.Inteiro = ok;
            // A whole number past the 64-bit range would be compared as the nearest double,
            // which equals the greatest whole number: refused instead.
            static const QRegularExpression inteiro(QStringLiteral("^[-+]?[0-9]+$"));
            if (!ok && inteiro.match(n).hasMatch())
                throw Erro(QStringLiteral("valor '%1' fora do intervalo dos números inteiros").arg(t));
            v.D = ok ? static_cast<double>(v.I) : n.toDouble(&ok);
            if (!ok)
                throw invalido();
            break;
        }
        case TClasse::Logico: {
            const QString n = t.trimmed().toLower();
            if (n == QLatin1String("true") || n == QLatin1String("1"))
                v.I = 1;
            else if (n == QLatin1String("false") || n == QLatin1String("0"))
                v.I = 0;
            else
                throw invalido();
            break;
        }
        case TClasse::Data:
            // Only a quoted literal can be a date or time; an unquoted number against a date field
            // is refused.
            if (o.Literal != TTok::Texto || !LerDataHora(t, v.I))
                throw invalido();
            break;
        default:
            // Text keeps the literal as written, so the number token 10 against a text field is
            // the string "10".
            v.S = t;
        }
        return v;
    }

    TLeitor LeitorCampo(int col, TTipoCampo tipo) const
    {
        // The reader captures its own copy of Fonte and reads the cell at every call.
        return [fonte = Fonte, col, tipo](int l) { return DeVariante(fonte.Valor(l, col), tipo); };
    }
    TLeitor LeitorTexto(const TOperando& o) const
    {
        // A literal becomes a constant text. A field is read through toString, and a null cell
        // stays Nulo.
        if (o.Coluna < 0) {
            TValor v;
            v.Classe = TClasse::Texto;
            v.S = o.Texto;
            return [v](int) { return v; };
        }
        return [fonte = Fonte, col = o.Coluna](int l) {
            TValor r;
            const QVariant x = fonte.Valor(l, col);
            if (x.isValid() && !x.isNull()) {
                r.Classe = TClasse::Texto;
                r.S = x.toString();
            }
            return r;
        };
    }

    // Both sides read in one class.
    std::pair<TLeitor, TLeitor> Leitores(const TOperando& a, const TOperando& b) const
    {
        // Two fields of the same class, or two fields that are each numeric or logical, keep their
        // types. Any other pair of fields is compared as text.
        if (a.Coluna >= 0 && b.Coluna >= 0) {
            const TClasse ca = ClasseDoTipo(a.Tipo), cb = ClasseDoTipo(b.Tipo);
            const bool numericos = (ca == TClasse::Numero || ca == TClasse::Logico)
                                   && (cb == TClasse::Numero || cb == TClasse::Logico);
            if (ca == cb || numericos) {
                TLeitor la = LeitorCampo(a.Coluna, a.Tipo), lb = LeitorCampo(b.Coluna, b.Tipo);
                // A boolean field next to a number field is read as a whole number 0 or 1, so both
                // sides share the Numero class.
                if (numericos && ca != cb) {
                    auto comoNumero = [](TLeitor l) {
                        return [l = std::move(l)](int x) {
                            TValor v = l(x);
                            if (v.Classe == TClasse::Logico) {
                                v.Classe = TClasse::Numero;
                                v.Inteiro = true;
                                v.D = static_cast<double>(v.I);
                            }
                            return v;
                        };
                    };
                    la = comoNumero(std::move(la));
                    lb = comoNumero(std::move(lb));
                }
                return {la, lb};
            }
            return {LeitorTexto(a), LeitorTexto(b)};
        }
        // With one field, the literal takes the field's class now, so an unreadable literal fails
        // at construction.
        if (a.Coluna >= 0 || b.Coluna >= 0) {
            const TOperando& campo = a.Coluna >= 0 ? a : b;
            const TOperando& literal = a.Coluna >= 0 ? b : a;
            const TValor v = Converter(literal, ClasseDoTipo(campo.Tipo));
            TLeitor lc = LeitorCampo(campo.Coluna, campo.Tipo);
            TLeitor ll = [v](int) { return v; };
            return a.Coluna >= 0 ? std::pair{lc, ll} : std::pair{ll, lc};
        }
        // Two literals compare as numbers only when both are number tokens. So 1 = 1.0 is true,
        // but '1' = 1.0 compares the texts "1" and "1.0" and is false.
        const TClasse c = (a.Literal == TTok::Numero && b.Literal == TTok::Numero) ? TClasse::Numero : TClasse::Texto;
        const TValor va = Converter(a, c), vb = Converter(b, c);
        return {[va](int) { return va; }, [vb](int) { return vb; }};
    }

    // Both values non-null and of the same class. A NaN is unordered: it equals nothing (not
    // even NaN) and is neither smaller nor greater than anything.
    static std::partial_ordering Comparar(const TValor& a, const TValor& b)
    {
        switch (a.Classe) {
        case TClasse::Numero:
            // Two whole numbers compare exactly through I. A mixed pair falls back to D.
            if (a.Inteiro && b.Inteiro)
                return a.I <=> b.I;
            return a.D <=> b.D;
        case TClasse::Texto:
            // Text ordering folds case and Latin-1 accents through CompararTexto and ignores
            // IgnorarCaixa.
            return CompararTexto(a.S, b.S) <=> 0;
        default:
            return a.I <=> b.I;
        }
    }
    bool Iguais(const TValor& a, const TValor& b) const
    {
        // Equality of texts consults only IgnorarCaixa and keeps accents, so 'é' = 'e' is false.
        if (a.Classe == TClasse::Texto)
            return a.S.compare(b.S, IgnorarCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
        return Comparar(a, b) == 0;
    }

    TTeste Comparacao()
    {
        const TOperando a = Operando();
        bool negar = false;
        // This "not" is consumed only when like or in follows. The whole comparison is then
        // negated at the end, so a row whose value is null passes "not like" and "not in".
        if (Palavra("not") && (PalavraEm(P + 1, "like") || PalavraEm(P + 1, "in"))) {
            negar = true;
            ++P;
        }
        TTeste r;
        if (Palavra("is")) {
            ++P;
            bool naoNulo = false;
            if (Palavra("not")) {
                naoNulo = true;
                ++P;
            }
            if (!Palavra("null"))
                throw Erro(QStringLiteral("esperado null"));
            ++P;
            // Only a field can be tested for null; a literal is refused after its syntax is read.
            if (a.Coluna < 0)
                throw Erro(QStringLiteral("is null pede um campo"));
            r = [fonte = Fonte, col = a.Coluna, naoNulo](int l) {
                const QVariant v = fonte.Valor(l, col);
                return (v.isValid() && !v.isNull()) == naoNulo;
            };
        } else if (Palavra("like")) {
            ++P;
            // The pattern must be a quoted literal. The left side is read as text, so a number
            // field matches on its toString form.
            if (Atual().Tipo != TTok::Texto)
                throw Erro(QStringLiteral("like pede um texto entre aspas"));
            const QString padrao = Atual().Texto;
            ++P;
            const TLeitor l = LeitorTexto(a);
            r = [l, padrao, ic = IgnorarCaixa](int x) {
                const TValor v = l(x);
                return v.Classe != TClasse::Nulo && Semelhante(v.S, padrao, ic);
            };
        } else if (Palavra("in")) {
            ++P;
            Esperar(TTok::AbreP, "'('");
            std::vector<TTeste> opcoes;
            for (;;) {
                const TOperando b = Operando();
                // a pair, not a structured binding: clang 14 cannot capture those
                const std::pair<TLeitor, TLeitor> leitores = Leitores(a, b);
                // Each option builds its own reader pair, so each literal in the list is converted
                // to the field's class separately, and one bad option fails the whole filter.
                opcoes.push_back([this, la = leitores.first, lb = leitores.second](int x) {
                    const TValor va = la(x), vb = lb(x);
                    return va.Classe != TClasse::Nulo && vb.Classe != TClasse::Nulo && Iguais(va, vb);
                });
                if (Atual().Tipo != TTok::Virgula)
                    break;
                ++P;
            }
            Esperar(TTok::FechaP, "')'");
            r = [opcoes = std::move(opcoes)](int x) {
                for (const auto& o : opcoes)
                    if (o(x))
                        return true;
                return false;
            };
        } else if (Atual().Tipo == TTok::Operador) {
            const QString op = Atual().Texto;
            ++P;
            const TOperando b = Operando();
            const std::pair<TLeitor, TLeitor> leitores = Leitores(a, b);
            // The operator is resolved once here, so each row only switches on an integer.
            int modo = 0;
            if (op == QLatin1String("="))
                modo = 0;
            else if (op == QLatin1String("<>") || op == QLatin1String("!="))
                modo = 1;
            else if (op == QLatin1String("<"))
                modo = 2;
            else if (op == QLatin1String("<="))
                modo = 3;
            else if (op == QLatin1String(">"))
                modo = 4;
            else if (op == QLatin1String(">="))
                modo = 5;
            else
                throw Erro(QStringLiteral("operador desconhecido"));
            r = [this, la = leitores.first, lb = leitores.second, modo](int x) {
                const TValor va = la(x), vb = lb(x);
                // A null on either side is false for every operator, "<>" included: a null field
                // is neither equal nor different.
                if (va.Classe == TClasse::Nulo || vb.Classe == TClasse::Nulo)
                    return false;
                switch (modo) {
                case 0:
                    return Iguais(va, vb);
                case 1:
                    return !Iguais(va, vb);
                case 2:
                    return Comparar(va, vb) < 0;
                case 3:
                    return Comparar(va, vb) <= 0;
                case 4:
                    return Comparar(va, vb) > 0;
                default:
                    return Comparar(va, vb) >= 0;
                }
            };
        } else {
            if (negar)
                throw Erro(QStringLiteral("esperado like ou in"));
            if (a.Coluna < 0)
                throw Erro(QStringLiteral("esperada uma comparação"));
            // A lone field acts as a truth test. Zero, an empty text, a false boolean and a date
            // encoded as 0 fail it, and so does null.
            const TLeitor l = LeitorCampo(a.Coluna, a.Tipo);
            return [l](int x) {
                const TValor v = l(x);
                switch (v.Classe) {
                case TClasse::Numero:
                    return v.Inteiro ? v.I != 0 : v.D != 0;
                case TClasse::Logico:
                case TClasse::Data:
                    return v.I != 0;
                case TClasse::Texto:
                    return !v.S.isEmpty();
                default:
                    return false;
                }
            };
        }
        if (negar)
            return [r = std::move(r)](int x) { return !r(x); };
        return r;
    }
};

// The whole filter is compiled here; any syntax, field or literal error throws before the object
// exists.
TExpressaoFiltro::TExpressaoFiltro(const QString& texto, TFonte fonte, bool ignorarCaixa) : d(std::make_unique<TImpl>())
{
    d->Fonte = std::move(fonte);
    d->IgnorarCaixa = ignorarCaixa;
    d->Original = texto;
    d->Tokens = Separar(texto, texto);
    // A single token can only be the Fim sentinel, so the text was empty or only spaces.
    if (d->Tokens.size() == 1)
        throw d->Erro(QStringLiteral("expressão vazia"));
    d->Raiz = d->Ou();
    // Tokens left after a complete expression are refused; "a = 1 b" reports "texto a mais em
    // 'b'".
    if (d->Atual().Tipo != TTok::Fim)
        throw d->Erro(QStringLiteral("texto a mais em '%1'").arg(d->Atual().Texto));
}

TExpressaoFiltro::~TExpressaoFiltro() = default;

// Runs the compiled closures for one row index; no text is parsed at this point.
bool TExpressaoFiltro::Avaliar(int linha) const { return d->Raiz(linha); }

// Orders texts by folded case and Latin-1 accents first, then by length. Only a full tie falls
// back to QString::compare, so 0 comes back only for identical strings. "Abc" against "abd"
// differs at index 2 and gives -1.
int TExpressaoFiltro::CompararTexto(const QString& a, const QString& b)
{
    const char16_t* pa = reinterpret_cast<const char16_t*>(a.constData());
    const char16_t* pb = reinterpret_cast<const char16_t*>(b.constData());
    const qsizetype na = a.size(), nb = b.size();
    const qsizetype n = na < nb ? na : nb;
    for (qsizetype i = 0; i < n; ++i) {
        // Identical code units skip the folding.
        if (pa[i] == pb[i])
            continue;
        const char16_t x = Dobrar(pa[i]), y = Dobrar(pb[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (na != nb)
        return na < nb ? -1 : 1;
    return a.compare(b);
}

// '%' matches any run and '_' exactly one character; there is no escape character. Tracing pattern
// "a%c" over "abcbc": the first 'c' matches at index 2, the text goes on, and the search returns
// to the '%' to match at index 4, so the result is true.
bool TExpressaoFiltro::Semelhante(const QString& texto, const QString& padrao, bool ignorarCaixa)
{
    // iterative match with back-tracking to the last %
    const qsizetype nt = texto.size(), np = padrao.size();
    qsizetype t = 0, p = 0, estrela = -1, volta = 0;
    auto igual = [&](QChar a, QChar b) {
        // Case folding applies only when asked, and accents always count.
        return a == b || (ignorarCaixa && a.toCaseFolded() == b.toCaseFolded());
    };
    while (t < nt) {
        if (p < np && padrao[p] == QLatin1Char('%')) {
            estrela = p++;
            volta = t;
        } else if (p < np && (padrao[p] == QLatin1Char('_') || igual(padrao[p], texto[t]))) {
            ++p;
            ++t;
        } else if (estrela >= 0) {
            p = estrela + 1;
            t = ++volta;
        } else {
            return false;
        }
    }
    // Trailing '%' signs match the empty rest, so "ab%" matches "ab".
    while (p < np && padrao[p] == QLatin1Char('%'))
        ++p;
    return p == np;
}
