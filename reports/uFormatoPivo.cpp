/*
 * Turns a pivot cell's number format into display text and into a spreadsheet format code.
 * FormatarValorPivo hands the value to the shared display formatter. FormatoPlanilha first runs
 * Analisar to check that the format's first section holds a digit placeholder outside quotes. It
 * then keeps the number part as written and wraps the literal prefix and suffix in double quotes.
 */
#include "reports/uFormatoPivo.h"

#include "foundation/text/TFormatoExibicao.h"


namespace {

struct TPartes {
    QString Prefixo, Sufixo;
    int DecimaisMin = 0, DecimaisMax = 0, InteirosMin = 0;
    bool Milhar = false;
    bool Valido = false;
};

bool Digito(QChar c) { return c == u'0' || c == u'#'; }

// Splits a format of the "#,##0.00" kind into literal prefix, number part and suffix.
// Quoted text ('...' or "...") is literal.
TPartes Analisar(const QString& formato)
{
    TPartes p;
    // Only the first ';'-separated section is read, so "0.00;(0.00)" is analysed as "0.00".
    const QString f = formato.section(u';', 0, 0);
    int inicio = -1, fim = -1;
    QChar aspa;
    for (int i = 0; i < f.size(); ++i) {
        const QChar c = f[i];
        // Inside quotes every character is literal, so a '0' or '#' there does not start the
        // number part; the matching quote ends the literal.
        if (!aspa.isNull()) {
            if (c == aspa)
                aspa = QChar();
            continue;
        }
        if (c == u'"' || c == u'\'') {
            aspa = c;
            continue;
        }
        // The number part runs from the first to the last placeholder outside quotes: for "R$
        // #,##0.00 un" it is "#,##0.00", with prefix "R$ " and suffix " un".
        if (Digito(c)) {
            if (inicio < 0)
                inicio = i;
            fim = i;
        }
    }
    // With no placeholder, Valido stays false, which FormatoPlanilha turns into "General".
    if (inicio < 0)
        return p;
    auto literal = [](const QString& s) {
        QString r;
        for (QChar c : s)
            if (c != u'"' && c != u'\'')
                r += c;
        return r;
    };
    p.Prefixo = literal(f.left(inicio));
    p.Sufixo = literal(f.mid(fim + 1));
    const QString numero = f.mid(inicio, fim - inicio + 1);
    const int ponto = numero.indexOf(u'.');
    const QString inteira = ponto < 0 ? numero : numero.left(ponto);
    const QString decimal = ponto < 0 ? QString() : numero.mid(ponto + 1);
    p.Milhar = inteira.contains(u',');
    p.InteirosMin = static_cast<int>(inteira.count(u'0'));
    for (QChar c : decimal) {
        // Each '0' raises both counts, so DecimaisMin ends at the position of the last '0': for
        // decimals "0#0#" it is 3 and DecimaisMax is 4.
        if (c == u'0')
            p.DecimaisMin = ++p.DecimaisMax;
        else if (c == u'#')
            ++p.DecimaisMax;
    }
    p.Valido = true;
    return p;
}

} // namespace

QString FormatarValorPivo(double valor, const QString& formato)
{
    // An empty format falls back to the plain conversion instead of giving FormatFloat an empty
    // pattern.
    return formato.isEmpty() ? TFormatoExibicao::FloatToStr(valor) : TFormatoExibicao::FormatFloat(formato, valor);
}

QString FormatoPlanilha(const QString& formato)
{
    const TPartes p = Analisar(formato);
    if (!p.Valido)
        return QStringLiteral("General");
    auto citar = [](const QString& s) {
        // Double quotes are removed from the literal before it is wrapped, so the code never holds
        // an unbalanced quote; an empty literal adds nothing.
        return s.isEmpty() ? QString() : QLatin1Char('"') + QString(s).replace(u'"', QString()) + QLatin1Char('"');
    };
    const QString f = formato.section(u';', 0, 0);
    int inicio = -1, fim = -1;
    for (int i = 0; i < f.size(); ++i)
        if (Digito(f[i])) {
            if (inicio < 0)
                inicio = i;
            fim = i;
        }
    // The number part keeps its commas and points, which mean the same in a spreadsheet: "0.00%"
    // gives 0.00"%".
    return citar(p.Prefixo) + f.mid(inicio, fim - inicio + 1) + citar(p.Sufixo);
}
