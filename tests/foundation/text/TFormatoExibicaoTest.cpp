/*
 * Fixes the output of TFormatoExibicao's number, date and field formatting with table-driven
 * cases. Number masks cover digit placeholders, grouping, sections and quoted literals, and they
 * render with comma decimals and dot grouping whatever the process locale is. The general form
 * from FloatToStr and FloatToStrPonto is checked three ways: against fixed cases, by reading back
 * values at the ends of the range, and against GeralReferencia over many random values.
 * GeralReferencia builds the same 15-significant-digit text with plain strings.
 */
#include "foundation/text/TFormatoExibicao.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

struct TCasoNumero {
    const char* Mascara;
    double Valor;
    const char* Esperado;
};

// Some traced cases. 999.5 rounds to 1000 before grouping. With "00-00", 12345 becomes "123-45":
// extra digits go left of the first placeholder and "-" stays literal. A negative value puts its
// sign before a literal prefix ("-R$"). A mask without "," does not group, so 1234567.0005 gives
// "1234567,001".
const TCasoNumero CASOS_NUMERO[] = {
    {"#,##0", 1234567.891, "1.234.568"},
    {"#,##0", 100, "100"},
    {"#,##0", 1000, "1.000"},
    {"#,##0", 999.5, "1.000"},         // the carry reaches a new group
    {"#,##0", 1e15, "1.000.000.000.000.000"},
    {"#,##0.00", 1234.5, "1.234,50"},
    {"#,##0.00", -1234.5, "-1.234,50"},
    {"#,##0.00", 0.125, "0,13"},       // half away from zero
    {"#,##0.00", -0.125, "-0,13"},
    {"0.00", 1.005, "1,01"},           // decided on the decimal value, not its binary neighbour
    {"0.00%", 12.345, "12,35%"},       // "%" is only text: nothing is multiplied
    {"0.00%", 0.5, "0,50%"},
    {"0", 2.5, "3"},
    {"0", -2.5, "-3"},
    {"0", 0.4, "0"},
    {"0", -0.4, "0"},                  // no "-0"
    {"0.0", 0.05, "0,1"},
    {"0.0", 0.04, "0,0"},
    {"0.0", 99.96, "100,0"},
    {"#", 0, ""},
    {"#.##", 0.5, ",5"},
    {"0.##", 12, "12"},
    {"0.##", 12.1, "12,1"},
    {"0.0#", 12, "12,0"},
    {"00000", 42, "00042"},
    {"#0", 7, "7"},
    {"00-00", 12345, "123-45"},
    {"#,##0.00;(#,##0.00);Zero", -5, "(5,00)"},
    {"#,##0.00;(#,##0.00);Zero", 0, "Zero"},
    {"#,##0.00;(#,##0.00);Zero", 0.001, "Zero"},   // rounds to zero
    {"#,##0.00;(#,##0.00);Zero", -0.001, "Zero"},
    {"#,##0.00;(#,##0.00);Zero", 5, "5,00"},
    {"#,##0;;-", -5, "-5"},            // empty negative section: the positive one with a sign
    {"#,##0;;-", 0, "-"},
    {"'R$ '#,##0.00", 1234.5, "R$ 1.234,50"},
    {"\"#\"0", 3, "#3"},
    {"R$ #,##0.00", -3, "-R$ 3,00"},
    {"0.000", 1234567.0005, "1234567,001"},
    {"", 12.5, "12,5"},
};

TEST(TFormatoExibicaoTest, NumericMasksRenderAsABrazilianWorkstation)
{
    for (const TCasoNumero& c : CASOS_NUMERO)
        EXPECT_EQ(TFormatoExibicao::FormatFloat(QString::fromUtf8(c.Mascara), c.Valor), QString::fromUtf8(c.Esperado))
            << c.Mascara << " " << c.Valor;
}

TEST(TFormatoExibicaoTest, GeneralFormHasFifteenSignificantDigitsAndSwitchesToExponents)
{
    // Per GeralReferencia, plain notation holds while the decimal exponent of the leading digit is
    // from -5 to 14. So 1e20 and 1.5e-7 switch to exponents, while 0.0001 stays plain.
    // 123456789012345678 is cut to 15 significant digits, rounding the last one up.
    struct {
        double Valor;
        const char* Virgula;
        const char* Ponto;
    } casos[] = {
        {0.1 + 0.2, "0,3", "0.3"},
        {12.5, "12,5", "12.5"},
        {-12.5, "-12,5", "-12.5"},
        {100, "100", "100"},
        {0, "0", "0"},
        {0.0001, "0,0001", "0.0001"},
        {1e20, "1E20", "1E20"},
        {1.5e-7, "1,5E-7", "1.5E-7"},
        {123456789012345678.0, "1,23456789012346E17", "1.23456789012346E17"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN", "NAN"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(TFormatoExibicao::FloatToStr(c.Valor), QString::fromUtf8(c.Virgula)) << c.Valor;
        EXPECT_EQ(TFormatoExibicao::FloatToStrPonto(c.Valor), QString::fromUtf8(c.Ponto)) << c.Valor;
    }
}

TEST(TFormatoExibicaoTest, DoesNotDependOnTheProcessLocale)
{
    // Both the number masks and the point form must ignore QLocale::setDefault. The test switches
    // the default locale to en_US and then to pt_BR, and restores the saved one at the end.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(TFormatoExibicao::FormatFloat("#,##0.00", 1234.5), "1.234,50");
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    EXPECT_EQ(TFormatoExibicao::FloatToStrPonto(1234.5), "1234.5");
    QLocale::setDefault(antes);
}

TEST(TFormatoExibicaoTest, DateMasks)
{
    // The 45 ms must print as "045" under "zzz".
    const QDateTime manha(QDate(2024, 1, 5), QTime(9, 7, 3, 45)); // a Friday
    const QDateTime noite(QDate(2024, 12, 31), QTime(21, 30, 0));
    const QDateTime meiaNoite(QDate(2024, 1, 5), QTime(0, 0));
    // "m" right after "h" means minutes, "mmm" and "mmmm" give Portuguese month names, and "c"
    // drops the time part at midnight. An empty mask always shows date and time, and the letter
    // case of am/pm in the mask is kept.
    struct {
        const char* Mascara;
        QDateTime Valor;
        const char* Esperado;
    } casos[] = {
        {"dd/mm/yyyy", manha, "05/01/2024"},
        {"DD/MM/YYYY", manha, "05/01/2024"},
        {"dd/mm/yyyy hh:nn", manha, "05/01/2024 09:07"},
        {"hh:nn:ss", manha, "09:07:03"},
        {"hh:mm", manha, "09:07"}, // m right after h is the minute
        {"d/m/yy h:n:s", manha, "5/1/24 9:7:3"},
        {"hh:nn:ss.zzz", manha, "09:07:03.045"},
        {"dddd, d 'de' mmmm 'de' yyyy", manha, "sexta-feira, 5 de janeiro de 2024"},
        {"ddd dd/mmm", noite, "ter 31/dez"},
        {"dddddd", noite, "terça-feira, 31 de dezembro de 2024"},
        {"ddddd", noite, "31/12/2024"},
        {"c", manha, "05/01/2024 09:07:03"},
        {"c", meiaNoite, "05/01/2024"},
        {"", noite, "31/12/2024 21:30:00"},
        {"t", noite, "21:30"},
        {"tt", noite, "21:30:00"},
        {"h am/pm", noite, "9 pm"},
        {"hh:nn AM/PM", manha, "09:07 AM"},
        {"yyyy-mm-dd'T'hh:nn:ss.zzz", manha, "2024-01-05T09:07:03.045"},
        {"mmmm/yyyy", QDateTime(QDate(2024, 3, 1), QTime(0, 0)), "março/2024"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TFormatoExibicao::FormatDateTime(QString::fromUtf8(c.Mascara), c.Valor), QString::fromUtf8(c.Esperado))
            << c.Mascara;
    // An invalid QDateTime formats as empty text.
    EXPECT_EQ(TFormatoExibicao::FormatDateTime("dd/mm/yyyy", QDateTime()), "");
}

TEST(TFormatoExibicaoTest, FieldValuesByTypeWithAndWithoutFormat)
{
    // A null value prints as empty text. A date given a time mask shows 00:00, and a boolean with
    // "Sim;Não" takes the second part for false. Numeric masks leave strings untouched.
    const QDateTime dh(QDate(2024, 1, 5), QTime(9, 7, 3));
    struct {
        TTipoCampo Tipo;
        QVariant Valor;
        const char* Formato;
        const char* Esperado;
    } casos[] = {
        {TTipoCampo::ftInteger, 1234, "", "1234"},
        {TTipoCampo::ftInteger, 1234, "#,##0", "1.234"},
        {TTipoCampo::ftLargeint, qint64(9000000000), "", "9000000000"},
        {TTipoCampo::ftFloat, 12.5, "", "12,5"},
        {TTipoCampo::ftFloat, QVariant(), "#,##0", ""},
        {TTipoCampo::ftInteger, QVariant(), "", ""},
        {TTipoCampo::ftBCD, 0.5, "0.00%", "0,50%"},
        {TTipoCampo::ftDate, QDate(2024, 1, 5), "", "05/01/2024"},
        {TTipoCampo::ftDate, QDate(2024, 1, 5), "dd/mm/yyyy hh:nn", "05/01/2024 00:00"},
        {TTipoCampo::ftDateTime, dh, "", "05/01/2024 09:07:03"},
        {TTipoCampo::ftDateTime, dh, "dd/mm/yyyy", "05/01/2024"},
        {TTipoCampo::ftTime, QTime(14, 5), "", "14:05:00"},
        {TTipoCampo::ftBoolean, true, "", "True"},
        {TTipoCampo::ftBoolean, false, "Sim;Não", "Não"},
        {TTipoCampo::ftString, QString("abc"), "#,##0", "abc"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TFormatoExibicao::Formatar(c.Tipo, c.Valor, QString::fromUtf8(c.Formato)), QString::fromUtf8(c.Esperado))
            << NomeTipoCampo(c.Tipo).toStdString() << " " << c.Formato;
}

} // namespace

// The point-decimal text of a number reads back as the same number at the very ends of the
// range: the greatest double is not written as a value above it (which reads as infinity).
TEST(TFormatoExibicaoTest, FloatToStrPontoReadsBackAtTheEndsOfTheRange)
{
    const double maior = std::numeric_limits<double>::max();
    for (const double v : {maior, -maior, 1e308, 1.7976931348623e308, std::numeric_limits<double>::min(), 12.5, -0.001}) {
        const QString t = TFormatoExibicao::FloatToStrPonto(v);
        bool ok = false;
        const double lido = t.toDouble(&ok);
        EXPECT_TRUE(ok) << t.toStdString();
        EXPECT_TRUE(std::isfinite(lido)) << t.toStdString();
        EXPECT_LE(std::fabs(lido), maior) << t.toStdString();
        // Exact equality is required only at magnitudes of 1e308 and above. There, 15-digit
        // rounding could exceed the largest double and read back as infinity.
        if (std::fabs(v) >= 1e308)
            EXPECT_EQ(lido, v) << t.toStdString();
    }
    EXPECT_EQ(TFormatoExibicao::FloatToStrPonto(12.5), "12.5");
    EXPECT_EQ(TFormatoExibicao::FloatToStrPonto(1e308), "1E308");
}

namespace {

// The general form built the plain way, with strings (the way the program wrote it before it
// wrote it in place): 15 significant digits without trailing zeros, exponent form outside
// 1E-5 .. 1E15.
std::string GeralReferencia(double valor, char separador)
{
    if (std::isnan(valor))
        return "NAN";
    if (std::isinf(valor))
        return valor < 0 ? "-INF" : "INF";
    // Splits a value into significant digits and an exponent such that value = 0.digits ×
    // 10^exponent. For example, 12.5 gives "1.25000000000000e+01", so the digits are "125" and the
    // exponent is 2. The exato flag asks for the shortest round-trip digits; otherwise 15
    // significant digits are used.
    const auto decompor = [](double v, bool exato, std::string& digitos, int& expoente) {
        char buf[64];
        const auto r = exato ? std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific)
                             : std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
        const std::string t(buf, r.ptr);
        const size_t e = t.find('e');
        digitos = t.substr(0, 1) + t.substr(2, e - 2);
        expoente = std::stoi(t.substr(e + 1)) + 1;
        while (!digitos.empty() && digitos.back() == '0')
            digitos.pop_back();
    };
    std::string digitos;
    int expoente = 0;
    decompor(valor, false, digitos, expoente);
    // If the 15-digit rounding reads back as infinity, the exact digits are used instead. For
    // example, the largest double rounds to 1.79769313486232e308, which is above the maximum.
    if (!digitos.empty() && expoente > 308
        && std::isinf(std::strtod(("0." + digitos + "e" + std::to_string(expoente)).c_str(), nullptr)))
        decompor(valor, true, digitos, expoente);
    // All-zero digits return "0" before any sign is added, so -0.0 also gives "0".
    if (digitos.empty())
        return "0";
    std::string r = std::signbit(valor) ? "-" : "";
    // The exponent form is used only when the exponent is above 15 or below -4. For 1e15 the
    // exponent is 16, giving "1E15"; for 0.00001 it is -4, so the value stays plain.
    if (expoente > 15 || expoente < -4) {
        r += digitos[0];
        if (digitos.size() > 1)
            r += separador + digitos.substr(1);
        return r + "E" + std::to_string(expoente - 1);
    }
    std::string inteira = expoente > 0 ? digitos.substr(0, std::min<size_t>(expoente, digitos.size())) : "";
    // Pads the integer part with zeros. For example, digits "1" with exponent 3 give "100".
    inteira.append(expoente > 0 ? static_cast<size_t>(expoente) - inteira.size() : 0, '0');
    r += inteira.empty() ? "0" : inteira;
    std::string fracao;
    if (expoente < 0)
        fracao = std::string(static_cast<size_t>(-expoente), '0') + digitos;
    else if (expoente < static_cast<int>(digitos.size()))
        fracao = digitos.substr(static_cast<size_t>(expoente));
    if (!fracao.empty())
        r += separador + fracao;
    return r;
}

} // namespace

// The general form, written in place for the exports, equals the plain construction for values
// of every size: whole, with cents, tiny, huge, rounding at the 15th digit, at the ends of the
// range.
TEST(TFormatoExibicaoTest, GeneralFormEqualsItsPlainConstructionForValuesOfEverySize)
{
    // Fixed edge values: signed zeros, the 15-digit boundary around 1e15, subnormals, both ends of
    // the range, the infinities and NaN.
    std::vector<double> valores = {0.0, -0.0, 1, -1, 0.5, 12.5, 100, 1e15, 999999999999999.0, 1e16, 0.0001, 0.00001,
                                   1.005, 2.675, 0.1 + 0.2, 123456789012345678.0, 5e-324, 2.2250738585072014e-308,
                                   std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(), 1e308,
                                   1.7976931348623e308, 9.99999999999999e307, std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    // The fixed seed makes every run draw the same values. Each iteration adds one value of random
    // magnitude from 1e-330 to 1e310, which can underflow or overflow at the extremes, and one
    // value with cents within ±1,000,000.
    std::mt19937_64 gerador(29);
    std::uniform_int_distribution<int> expoente(-330, 310);
    std::uniform_real_distribution<double> mantissa(1, 10);
    std::uniform_int_distribution<int> centavos(-100000000, 100000000);
    for (int i = 0; i < 20000; ++i) {
        valores.push_back((i % 2 ? -1 : 1) * mantissa(gerador) * std::pow(10.0, expoente(gerador)));
        valores.push_back(centavos(gerador) / 100.0);
    }
    int diferentes = 0;
    for (const double v : valores) {
        // The in-place overload fills this buffer and returns the number of characters written,
        // which becomes the QString length.
        char16_t buf[TFormatoExibicao::MaximoFloatToStr];
        const int n = TFormatoExibicao::FloatToStrPonto(v, buf);
        const QString noLugar = QString(reinterpret_cast<const QChar*>(buf), n);
        const QString esperado = QString::fromStdString(GeralReferencia(v, '.'));
        const QString virgula = QString::fromStdString(GeralReferencia(v, ','));
        // All three outputs must match the reference. Only the first 10 mismatches are reported,
        // but every mismatch is counted.
        if ((noLugar != esperado || TFormatoExibicao::FloatToStrPonto(v) != esperado
             || TFormatoExibicao::FloatToStr(v) != virgula)
            && ++diferentes <= 10)
            ADD_FAILURE() << v << ": " << noLugar.toStdString() << " / " << TFormatoExibicao::FloatToStr(v).toStdString()
                          << ", esperado " << esperado.toStdString();
    }
    EXPECT_EQ(diferentes, 0);
}
