/*
 * Scans the statement text once, left to right, and skips quoted, commented and dollar-quoted
 * stretches so that only real ':name' markers are collected. Converter then copies the text
 * between those markers unchanged and writes '$n' in their places.
 */
#include "foundation/data/TSqlTexto.h"

namespace {
bool InicioNome(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool ParteNome(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }
} // namespace

QList<TSqlTexto::TMarcador> TSqlTexto::Marcadores(const QString& sql)
{
    QList<TMarcador> r;
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // literal or quoted identifier; a doubled quote stays inside
            const QChar q = c;
            ++i;
            while (i < n) {
                if (sql[i] == q) {
                    if (i + 1 < n && sql[i + 1] == q) {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            // Steps past the closing quote; an unclosed literal leaves i beyond n, which still
            // ends the scan.
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            // A line comment runs up to the newline, which is then scanned as ordinary text.
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const int fim = sql.indexOf(QLatin1String("*/"), i + 2);
            i = fim < 0 ? n : fim + 2;
        } else if (c == QLatin1Char('$')) {
            // dollar quoting: $$...$$ or $tag$...$tag$
            int j = i + 1;
            // Digits end the tag, so a positional '$1' is not taken as the start of a quoted body.
            while (j < n && ParteNome(sql[j]) && !sql[j].isDigit())
                ++j;
            if (j < n && sql[j] == QLatin1Char('$')) {
                const QString tag = sql.mid(i, j - i + 1);
                const int fim = sql.indexOf(tag, j + 1);
                // The body ends at the next identical tag, so '$f$ a:b $f$' yields no marker; with
                // no closing tag the rest of the text is skipped.
                i = fim < 0 ? n : fim + tag.size();
            } else {
                ++i;
            }
        } else if (c == QLatin1Char(':')) {
            if (i + 1 < n && sql[i + 1] == QLatin1Char(':')) {
                i += 2; // cast
                continue;
            }
            // The name must start with a letter or underscore, so ':1' and ':=' are not markers;
            // the check on the previous character keeps the third ':' of ':::x' from starting one.
            if (i + 1 < n && InicioNome(sql[i + 1]) && (i == 0 || sql[i - 1] != QLatin1Char(':'))) {
                int j = i + 1;
                while (j < n && ParteNome(sql[j]))
                    ++j;
                r.append({i, j - i, sql.mid(i + 1, j - i - 1)});
                i = j;
            } else {
                ++i;
            }
        } else {
            ++i;
        }
    }
    return r;
}

QString TSqlTexto::Converter(const QString& sql, bool porNome, QStringList* nomes)
{
    const QList<TMarcador> ms = Marcadores(sql);
    QStringList ordem;
    QString r;
    int ultimo = 0;
    for (const TMarcador& m : ms) {
        r += QStringView(sql).mid(ultimo, m.Posicao - ultimo);
        int numero;
        if (porNome) {
            int k = -1;
            // The lookup ignores case, so 'a = :x or b = :X' becomes '$1 ... $1', and nomes keeps
            // the first spelling seen.
            for (int x = 0; x < ordem.size(); ++x)
                if (ordem[x].compare(m.Nome, Qt::CaseInsensitive) == 0) {
                    k = x;
                    break;
                }
            if (k < 0) {
                ordem.append(m.Nome);
                k = static_cast<int>(ordem.size()) - 1;
            }
            numero = k + 1;
        } else {
            // The same text gives '$1' and '$2' here, and nomes holds x, then X.
            ordem.append(m.Nome);
            numero = static_cast<int>(ordem.size());
        }
        r += QLatin1Char('$') + QString::number(numero);
        ultimo = m.Posicao + m.Tamanho;
    }
    r += QStringView(sql).mid(ultimo);
    if (nomes)
        *nomes = ordem;
    return r;
}

QString TSqlTexto::SemBrancosFinais(const QString& sql)
{
    int fim = sql.size();
    // isSpace covers spaces, tabs, CR and LF; a text that is all blanks returns empty.
    while (fim > 0 && sql[fim - 1].isSpace())
        --fim;
    return sql.left(fim);
}
