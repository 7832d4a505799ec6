/*
 * Parses user-typed integers, dd/mm dates and yes/no words. Each routine checks the whole text
 * itself, with SoDigitos as the shared digit test, and throws EConversao with the original text in
 * the message.
 */
#include "foundation/text/TConversao.h"

#include "foundation/text/EConversao.h"
#include "foundation/text/TRelogio.h"

#include <QStringList>

namespace {
bool SoDigitos(const QString& t)
{
    // Empty text is not a number, so "", "-" and "/5" fail here.
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

[[noreturn]] void DataInvalida(const QString& texto)
{
    throw EConversao(QStringLiteral("'%1' não é uma data válida").arg(texto));
}
} // namespace

int TConversao::TextoParaInteiro(const QString& texto)
{
    int i = 0;
    while (i < texto.size() && texto[i] == QLatin1Char(' '))
        ++i;
    bool negativo = false;
    if (i < texto.size() && (texto[i] == QLatin1Char('-') || texto[i] == QLatin1Char('+'))) {
        negativo = texto[i] == QLatin1Char('-');
        ++i;
    }
    const QString digitos = texto.mid(i);
    // Ten digits at most always fit in qint64, which lets the int range check come after the sign.
    // "2147483648" fails, and "-2147483648" passes. Trailing blanks fail the digit test.
    bool ok = SoDigitos(digitos) && digitos.size() <= 10;
    qint64 valor = ok ? digitos.toLongLong() : 0;
    if (negativo)
        valor = -valor;
    if (!ok || valor > std::numeric_limits<int>::max() || valor < std::numeric_limits<int>::min())
        throw EConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
    return static_cast<int>(valor);
}

QDate TConversao::TextoParaData(const QString& texto)
{
    const QStringList partes = texto.split(QLatin1Char('/'));
    // One slash gives day/month, two give day/month/year; no slash or more than two is refused.
    if (partes.size() < 2 || partes.size() > 3)
        DataInvalida(texto);
    int numeros[3] = {0, 0, 0};
    for (int i = 0; i < partes.size(); ++i) {
        const QString p = partes[i].trimmed();
        // Each part is trimmed before the check, so " 5 / 3 " reads as day 5 of March.
        if (!SoDigitos(p) || p.size() > 4)
            DataInvalida(texto);
        numeros[i] = p.toInt();
    }
    const int anoAtual = TRelogio::Agora().date().year();
    int ano = anoAtual;
    if (partes.size() == 3) {
        ano = numeros[2];
        // Only one or two written digits use the window. With a current year of 2040, the window
        // starts at 1990: "95" gives 1995, and "20" first gives 1920, below 1990, so 2020. Three
        // or four digits are taken literally, so "125" is year 125.
        if (partes[2].trimmed().size() <= 2) {
            const int inicioJanela = anoAtual - 50;
            ano += inicioJanela / 100 * 100;
            if (ano < inicioJanela)
                ano += 100;
        }
    }
    const QDate data(ano, numeros[1], numeros[0]);
    // A year of zero, such as "0000", is refused, as are impossible days such as 31/4.
    if (ano < 1 || !data.isValid())
        DataInvalida(texto);
    return data;
}

bool TConversao::TextoParaLogico(const QString& texto)
{
    static const QStringList verdadeiros{QStringLiteral("true"), QStringLiteral("t"),   QStringLiteral("1"),
                                         QStringLiteral("s"),    QStringLiteral("sim"), QStringLiteral("y"),
                                         QStringLiteral("yes"),  QStringLiteral("v"),   QStringLiteral("verdadeiro")};
    static const QStringList falsos{QStringLiteral("false"), QStringLiteral("f"),  QStringLiteral("0"),
                                    QStringLiteral("n"),     QStringLiteral("nao"), QStringLiteral("não"),
                                    QStringLiteral("no"),    QStringLiteral("falso")};
    // Trimmed and lower-cased before lookup, so " SIM " is true; "não" matches only with its
    // accent or as "nao".
    const QString t = texto.trimmed().toLower();
    if (verdadeiros.contains(t))
        return true;
    if (falsos.contains(t))
        return false;
    throw EConversao(QStringLiteral("'%1' não é um valor lógico válido").arg(texto));
}
