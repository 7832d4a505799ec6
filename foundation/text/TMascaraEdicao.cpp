/*
 * Lays a stored text over an edit mask. Secoes splits the mask at unescaped semicolons, and
 * Formatar reads only the first two sections: the mask proper, which it walks once while a cursor
 * p moves through the text, and the flag saying whether the text carries the literals. Case set by
 * ">", "<" or "<>" lasts until the next of them.
 */
#include "foundation/text/TMascaraEdicao.h"

#include <QStringList>

namespace {
bool EhMarcador(QChar c)
{
    // Both cases of each letter are listed, so optional placeholders fill exactly like required
    // ones.
    static const QString marcadores = QStringLiteral("09#LlAaCc");
    return marcadores.contains(c);
}

// Splits "mask;save;blank" at the separators that are not escaped.
QStringList Secoes(const QString& mascara)
{
    // Starts with one empty section, so an empty mask still yields an empty mask proper at index
    // 0. An escape keeps its backslash for Formatar to read again: "00\;0;1" splits into "00\;0"
    // and "1".
    QStringList secoes{QString()};
    for (int i = 0; i < mascara.size(); ++i) {
        const QChar c = mascara[i];
        if (c == QLatin1Char('\\') && i + 1 < mascara.size()) {
            secoes.last() += c;
            secoes.last() += mascara[++i];
        } else if (c == QLatin1Char(';')) {
            secoes.append(QString());
        } else {
            secoes.last() += c;
        }
    }
    return secoes;
}
} // namespace

QString TMascaraEdicao::Formatar(const QString& mascara, const QString& texto)
{
    const QStringList secoes = Secoes(mascara);
    const QString& mascaraPropria = secoes[0];
    // Only a second section of exactly "0" (blanks aside) drops the literals; a missing, empty or
    // "1" section keeps them.
    const bool guardaLiterais = secoes.size() < 2 || secoes[1].trimmed() != QLatin1String("0");

    enum { semCaixa, alta, baixa } caixa = semCaixa;
    QString resultado;
    int p = 0;
    for (int i = 0; i < mascaraPropria.size(); ++i) {
        const QChar c = mascaraPropria[i];
        // "<>" is tested before a lone "<", so the pair is not taken as lower-case followed by
        // upper-case.
        if (c == QLatin1Char('<') && i + 1 < mascaraPropria.size() && mascaraPropria[i + 1] == QLatin1Char('>')) {
            caixa = semCaixa;
            ++i;
            continue;
        }
        if (c == QLatin1Char('>')) {
            caixa = alta;
            continue;
        }
        if (c == QLatin1Char('<')) {
            caixa = baixa;
            continue;
        }
        if (c == QLatin1Char('!'))
            continue;
        if (EhMarcador(c)) {
            // A placeholder past the end of the text shows a blank, so the result always has one
            // character per placeholder and literal.
            QChar v = p < texto.size() ? texto[p++] : QLatin1Char(' ');
            if (caixa == alta)
                v = v.toUpper();
            else if (caixa == baixa)
                v = v.toLower();
            resultado += v;
            continue;
        }
        QChar literal = c;
        if (c == QLatin1Char('\\') && i + 1 < mascaraPropria.size())
            literal = mascaraPropria[++i];
        else if (c == QLatin1Char('_'))
            literal = QLatin1Char(' ');
        // When the text carries literals, a matching one is consumed so it is not written twice:
        // mask "00.00" with text "12.34" gives "12.34"; text "1234" also gives "12.34", because
        // the literal is inserted anyway.
        if (guardaLiterais && p < texto.size() && texto[p] == literal)
            ++p;
        resultado += literal;
    }
    return resultado;
}
