/*
 * Parses a report's conditional-colour condition into two operands and an operator, and compares
 * two values by that operator. Ler splits the text with one pattern and gives each side to
 * Operando; the caller reads the field values itself and passes them to Comparar, which compares
 * them as numbers when both read as numbers, else as texts.
 */
#include "reports/TCondicaoRelatorio.h"

#include "foundation/core/EVexaErro.h"

#include <QRegularExpression>

namespace {
// The order of the tests matters: quotes come first, so '5' stays a text, then numbers, so 100
// never reads as a field; anything else must be an identifier or the whole condition is refused.
TCondicaoRelatorio::TOperando Operando(const QString& t, const QString& condicao)
{
    TCondicaoRelatorio::TOperando o;
    if (t.size() >= 2 && t.startsWith(QLatin1Char('\'')) && t.endsWith(QLatin1Char('\''))) {
        o.Constante = t.mid(1, t.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
        return o;
    }
    bool numero = false;
    const double v = t.toDouble(&numero);
    if (numero) {
        o.Constante = v;
        return o;
    }
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!nome.match(t).hasMatch())
        throw EVexaErro(QStringLiteral("Condição inválida no modelo do relatório: %1").arg(condicao));
    o.Campo = true;
    o.Nome = t;
    return o;
}

bool ComoNumero(const QVariant& v, double& n)
{
    // NULL counts as the number 0, so a NULL field against 100 compares as 0 < 100.
    if (v.isNull())
        return (n = 0, true);
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Bool:
        n = v.toDouble();
        return true;
    default:
        break;
    }
    // A text counts as a number only when all of it, once trimmed, parses: " 12 " gives 12, but
    // "12a" fails.
    bool ok = false;
    n = v.toString().trimmed().toDouble(&ok);
    return ok;
}
} // namespace

TCondicaoRelatorio TCondicaoRelatorio::Ler(const QString& texto)
{
    TCondicaoRelatorio c;
    const QString t = texto.trimmed();
    // An empty text gives a condition with an empty FTexto, which Vazia reports, and no error.
    if (t.isEmpty())
        return c;
    static const QRegularExpression re(QStringLiteral("^(\\S+|'[^']*')\\s*(<>|<=|>=|=|<|>)\\s*(\\S+|'[^']*')$"));
    const QRegularExpressionMatch m = re.match(t);
    if (!m.hasMatch())
        throw EVexaErro(QStringLiteral("Condição inválida no modelo do relatório: %1").arg(t));
    c.FTexto = t;
    c.FEsquerda = Operando(m.captured(1), t);
    c.FDireita = Operando(m.captured(3), t);
    const QString op = m.captured(2);
    c.FOperador = op == QLatin1String("=")    ? TOperador::Igual
                  : op == QLatin1String("<>") ? TOperador::Diferente
                  : op == QLatin1String("<")  ? TOperador::Menor
                  : op == QLatin1String("<=") ? TOperador::MenorIgual
                  : op == QLatin1String(">")  ? TOperador::Maior
                                              : TOperador::MaiorIgual;
    return c;
}

bool TCondicaoRelatorio::Comparar(const QVariant& a, const QVariant& b) const
{
    int r = 0;
    double x = 0, y = 0;
    // Both sides must be numbers: "10" against 9 compares as 10 > 9, but 'OK' against 0 compares
    // the texts "OK" and "0".
    if (ComoNumero(a, x) && ComoNumero(b, y))
        r = x < y ? -1 : (x > y ? 1 : 0);
    else
        r = QString::compare(a.toString(), b.toString());
    switch (FOperador) {
    case TOperador::Igual: return r == 0;
    case TOperador::Diferente: return r != 0;
    case TOperador::Menor: return r < 0;
    case TOperador::MenorIgual: return r <= 0;
    case TOperador::Maior: return r > 0;
    case TOperador::MaiorIgual: return r >= 0;
    }
    return false;
}
