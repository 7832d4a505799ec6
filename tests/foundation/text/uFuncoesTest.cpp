/*
 * Tests the general helpers of uFuncoes one group at a time: search wildcards, character filters,
 * address codes and masks, and CPF check digits. It also covers hour sums and rates, calendar
 * names, version texts, colour variation and contrast, and the seeded random generator.
 * Day/month/year parsing is checked against a fixed clock, and the reversible text scrambling
 * against a key from the configuration file. Tables of input and expected output drive most tests,
 * and failures print the input.
 */
#include "foundation/text/uFuncoes.h"

#include "foundation/text/EConversao.h"
#include "foundation/text/TRelogio.h"
#include "support/TAmbienteTeste.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {
// Short converters so expected values can be written as UTF-8 literals and compared as
// std::string.
std::string S(const QString& t) { return t.toStdString(); }
QString U(const char* t) { return QString::fromUtf8(t); }
} // namespace

TEST(uFuncoes, CuringaSeVazioTrimsAndTurnsEmptyIntoWildcard)
{
    // Blanks, tabs and line breaks are trimmed; only an empty result becomes "%", and a "%" that
    // was already typed stays as it is.
    const std::pair<const char*, const char*> casos[] = {
        {"   ", "%"}, {"", "%"}, {"  x  ", "x"}, {"\tab c\r\n", "ab c"}, {"%", "%"}};
    for (const auto& [entrada, esperado] : casos) {
        QString t = U(entrada);
        CuringaSeVazio(t);
        EXPECT_EQ(S(t), esperado) << entrada;
    }
}

TEST(uFuncoes, SearchFiltersTrimAsAskedAndOnlyContainsFiltersTakeWildcardsLiterally)
{
    struct Caso {
        const char* texto;
        TAparoFiltro aparo;
        const char* curinga;
        const char* contem;
    };
    // Each row gives text, trim mode, the Curinga result and the CuringaContem result. Curinga
    // leaves % and _ as typed. CuringaContem escapes %, _ and backslash with a backslash and wraps
    // the text in %, so "1%" becomes %1\%%. A blank-only text still gives "%" even when kept as
    // typed.
    const Caso casos[] = {
        {"", TAparoFiltro::Aparar, "%", "%"},
        {" \t ", TAparoFiltro::Aparar, "%", "%"},
        {" \t ", TAparoFiltro::ComoDigitado, "%", "%"},
        {" ana ", TAparoFiltro::Aparar, "ana", "%ana%"},
        {" ana ", TAparoFiltro::ComoDigitado, " ana ", "% ana %"},
        {"1%", TAparoFiltro::Aparar, "1%", "%1\\%%"},
        {"A_B", TAparoFiltro::Aparar, "A_B", "%A\\_B%"},
        {"C:\\dir\\", TAparoFiltro::Aparar, "C:\\dir\\", "%C:\\\\dir\\\\%"},
        {"%", TAparoFiltro::ComoDigitado, "%", "%\\%%"},
        {"\\%_", TAparoFiltro::Aparar, "\\%_", "%\\\\\\%\\_%"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(S(Curinga(U(c.texto), c.aparo)), c.curinga);
        EXPECT_EQ(S(CuringaContem(U(c.texto), c.aparo)), c.contem);
    }
}

TEST(uFuncoes, TextFiltersKeepOnlyWhatTheyPromise)
{
    // Only ASCII digits and letters survive: the superscript ², ç, é and the underscore are
    // dropped. RemoverEspacos drops blank spaces only and leaves the tab.
    EXPECT_EQ(S(SomenteNumeros(U("12.345-6/a x²"))), "123456");
    EXPECT_EQ(S(SomenteAlfanumericos(U("A-1.b_çZ 9é"))), "A1bZ9");
    EXPECT_EQ(S(RemoverEspacos(U(" a b\tc \t"))), "ab\tc");
    EXPECT_EQ(S(RemoverEspacos(U("ABC 123"))), "ABC123");
}

TEST(uFuncoes, ValidarTeclaNumericaCancelsAnythingButDigitsAndBackspace)
{
    // A refused key is replaced by a null QChar; digits and backspace pass unchanged.
    const std::pair<char, bool> casos[] = {{'0', true}, {'9', true}, {'\b', true}, {'a', false}, {'-', false}, {' ', false}};
    for (const auto& [tecla, aceita] : casos) {
        QChar t = QLatin1Char(tecla);
        ValidarTeclaNumerica(t);
        EXPECT_EQ(t, aceita ? QChar(QLatin1Char(tecla)) : QChar()) << int(tecla);
    }
}

TEST(uFuncoes, CodificarEnderecoReplacesEveryLeadingLetter)
{
    // Dots and surrounding blanks vanish and letters come out upper-case. A replaced letter
    // becomes two digits, so "a" gives 01 and "z" gives 26. In "1.A.02", and for the last "a" of
    // "b.b.a", the letter is kept. Empty or dots-only input gives "".
    const std::pair<const char*, const char*> casos[] = {
        {"a.b1", "01B1"},     {"A.12.A", "011201"}, {" z.01.002 ", "2601002"}, {"b.b.a", "0202A"},
        {"1.A.02", "1A02"},   {"", ""},             {" ... ", ""},             {"A", "01"},
    };
    for (const auto& [entrada, esperado] : casos)
        EXPECT_EQ(S(CodificarEndereco(U(entrada))), esperado) << entrada;
}

TEST(uFuncoes, AplicarMascaraEnderecoTurnsCodesBackIntoAddresses)
{
    // The first two code digits turn back into a letter under the mask's L (01 gives A, 26 gives
    // Z), and the mask's literals are inserted. A short code leaves blanks, a blank code comes
    // back as is, and a blank or empty mask returns the code untouched.
    struct {
        const char* codigo;
        const char* mascara;
        const char* esperado;
    } casos[] = {
        {"010203040", "L.00.00.000;0;_", "A.02.03.040"},
        {"260102", "L.00.00;0;_", "Z.01.02"},
        {"010203040", "L.00.00.000", "A.02.03.040"}, // literals not in the code are still inserted
        {"0102", "L.00.00.000;0;_", "A.02.  .   "},  // short code: blanks, no reading past its end
        {"", "L.00.00.000;0;_", ""},
        {"  ", "L.00.00.000;0;_", "  "},
        {"0102", "  ", "0102"},
        {"0102", "", "0102"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(S(AplicarMascaraEndereco(U(c.codigo), U(c.mascara))), c.esperado) << c.codigo << " " << c.mascara;
    // Letters where the L digits belong cannot be read back, so EConversao is raised.
    EXPECT_THROW(AplicarMascaraEndereco("XX0203", "L.00.00;0;_"), EConversao);
}

TEST(uFuncoes, ValidarCPFChecksBothDigits)
{
    // Changing either check digit makes a CPF invalid, and the repeated-digit "11111111111" is
    // accepted. A 9-digit text returns false, while punctuation or only four digits throw
    // EConversao.
    const std::pair<const char*, bool> casos[] = {
        {"52998224725", true},  {"52998224726", false}, {"52998224715", false}, {"11111111111", true},
        {"90748337806", true},  // first check digit from remainder 0
        {"87623286030", true},  // second check digit from remainder 1
        {"90748337816", false}, {"529982247", false},
    };
    for (const auto& [cpf, valido] : casos)
        EXPECT_EQ(ValidarCPF(cpf), valido) << cpf;
    EXPECT_THROW(ValidarCPF("529.982.247-25"), EConversao);
    EXPECT_THROW(ValidarCPF("1234"), EConversao);
}

TEST(uFuncoes, SomarHorasCarriesAcrossMinutesHoursAndDays)
{
    // Texts are H:MM:SS with unbounded hours. Seconds and minutes carry at 60, and hours are
    // padded to two digits, so "1:02:03" gives "01:02:03" and 99:59:59 plus one second gives
    // 100:00:00. A missing seconds part or letters throw.
    const std::tuple<const char*, const char*, const char*> casos[] = {
        {"23:30:00", "01:45:00", "25:15:00"},  {"99:59:59", "00:00:01", "100:00:00"},
        {"100:00:00", "25:00:30", "125:00:30"}, {"00:00:59", "00:00:01", "00:01:00"},
        {"00:59:59", "00:00:01", "01:00:00"},  {"08:05:07", "00:00:00", "08:05:07"},
        {"1:02:03", "0:00:00", "01:02:03"},
    };
    for (const auto& [a, b, esperado] : casos)
        EXPECT_EQ(S(SomarHoras(a, b)), esperado) << a << " + " << b;
    EXPECT_THROW(SomarHoras("01:00", "00:00:01"), EConversao);
    EXPECT_THROW(SomarHoras("aa:00:00", "00:00:01"), EConversao);
}

TEST(uFuncoes, CalcularPorHoraTruncatesUnitsPerHour)
{
    // Rows are quantity, duration and the expected units per hour, truncated. Durations are
    // HH:MM:SS, optionally led by "Nd " days. 100 in 00:45:00 is 133.3, giving 133; 7200 in "2d
    // 01:00:00" (49 hours) is 146.9, giving 146. A zero duration yields 0 instead of failing.
    const std::tuple<double, const char*, int> casos[] = {
        {100, "00:45:00", 133},       {10, "1d 00:00:00", 0},    {240, "1d 00:00:00", 10},
        {115, "01:00:00", 115},       {41, "00:05:00", 492},     {250, "10d 00:00:00", 1},
        {7200, "2d 01:00:00", 146},   {100, "00:00:00", 0},      {100, "0d 00:00:00", 0},
        {0, "08:00:00", 0},           {30, "125:00:00", 0},      {500, "125:00:00", 4},
    };
    for (const auto& [quantidade, duracao, esperado] : casos)
        EXPECT_EQ(CalcularPorHora(quantidade, duracao), esperado) << quantidade << " / " << duracao;
    EXPECT_THROW(CalcularPorHora(1, "xx"), EConversao);
    EXPECT_THROW(CalcularPorHora(1, "1x 00:00:00"), EConversao);
}

TEST(uFuncoes, DiasNoMesFollowsTheGregorianCalendar)
{
    // Leap years follow the century rule: February 2000 has 29 days and February 2100 only 28.
    const std::tuple<int, int, int> casos[] = {
        {2, 2024, 29}, {2, 2023, 28}, {2, 2000, 29}, {2, 2100, 28}, {4, 2023, 30},
        {1, 2023, 31}, {7, 2023, 31}, {8, 2023, 31}, {11, 2023, 30}, {12, 2023, 31},
    };
    for (const auto& [mes, ano, dias] : casos)
        EXPECT_EQ(DiasNoMes(mes, ano), dias) << mes << "/" << ano;
}

TEST(uFuncoes, MonthAndWeekdayNames)
{
    // A true second argument asks for the three-letter form. Months run from 1 to 12 and weekdays
    // from 1 (Sunday) to 7 (Saturday); out-of-range values give an empty string.
    EXPECT_EQ(NomeMes(3, true), U("Mar"));
    EXPECT_EQ(NomeMes(3), U("Março"));
    EXPECT_EQ(NomeMes(1), U("Janeiro"));
    EXPECT_EQ(NomeMes(12, true), U("Dez"));
    EXPECT_EQ(NomeMes(0), QString());
    EXPECT_EQ(NomeMes(13, true), QString());
    EXPECT_EQ(NomeDiaSemana(7, true), U("Sáb"));
    EXPECT_EQ(NomeDiaSemana(7), U("Sábado"));
    EXPECT_EQ(NomeDiaSemana(1), U("Domingo"));
    EXPECT_EQ(NomeDiaSemana(3, true), U("Ter"));
    EXPECT_EQ(NomeDiaSemana(8), QString());
}

TEST(uFuncoes, DireitaAnsiTakesTheLastCharacters)
{
    // A count above the length returns the whole text, and zero returns "".
    EXPECT_EQ(S(DireitaAnsi("2024", 2)), "24");
    EXPECT_EQ(S(DireitaAnsi("4", 2)), "4");
    EXPECT_EQ(S(DireitaAnsi("abc", 0)), "");
}

TEST(uFuncoes, VersionIsFourDecimalParts)
{
    // Each part is read as a number, dropping leading zeros, and a three-part version gains a
    // fourth part of 0.
    const std::pair<const char*, const char*> casos[] = {
        {"4.11.38.3", "4.11.38.3"}, {"4.11.38.105", "4.11.38.105"}, {"04.011.038.0105", "4.11.38.105"}, {"1.0.0", "1.0.0.0"}};
    for (const auto& [versao, esperado] : casos)
        EXPECT_EQ(S(FormatarVersao(versao)), esperado) << versao;
    EXPECT_TRUE(QRegularExpression("^[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+$").match(PegarVersao()).hasMatch()) << S(PegarVersao());
}

TEST(uFuncoes, VariarCorAveragesRedGreenBlueWithDrawsInThatOrder)
{
    // Seeding twice with 1234 reproduces the draws. This shows VariarCor draws red, green, then
    // blue from Random(256) and averages each with the colour's own value by integer division, so
    // red is (r + 255) / 2.
    Randomize(1234);
    const int r = Random(256), g = Random(256), b = Random(256);
    Randomize(1234);
    EXPECT_EQ(S(VariarCor(QColor(255, 0, 100))), S(QStringLiteral("%1, %2, %3").arg((r + 255) / 2).arg(g / 2).arg((b + 100) / 2)));

    // navy: red and green stay in 0..127, blue in 64..191; and the shades do vary
    QSet<QString> cores;
    for (int i = 0; i < 200; ++i) {
        const QStringList partes = VariarCor(QColor(0, 0, 128)).split(QStringLiteral(", "));
        ASSERT_EQ(partes.size(), 3);
        EXPECT_LE(partes[0].toInt(), 127);
        EXPECT_LE(partes[1].toInt(), 127);
        EXPECT_GE(partes[2].toInt(), 64);
        EXPECT_LE(partes[2].toInt(), 191);
        cores.insert(partes.join(','));
    }
    EXPECT_GT(cores.size(), 100);
}

TEST(uFuncoes, ContrastOfTwoColours)
{
    // The ratio does not depend on argument order and runs from 1 for equal colours to 21 for
    // black against white; each case is checked to within 0.01.
    const struct {
        QColor a, b;
        double contraste;
    } casos[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::black, 21.0},
        {QColor(0x23, 0x27, 0x2b), QColor(0x23, 0x27, 0x2b), 1.0},
        {QColor(0x77, 0x77, 0x77), Qt::white, 4.48},
        {QColor(0, 0, 128), QColor(0x23, 0x27, 0x2b), 1.06}, // navy on the dark dashboards' page
    };
    for (const auto& c : casos)
        EXPECT_NEAR(ContrasteCores(c.a, c.b), c.contraste, 0.01) << S(c.a.name()) << " " << S(c.b.name());
}

TEST(uFuncoes, VariarCorOnAPageKeepsTheBarsClearOfItsBackground)
{
    // Parses VariarCor's "r, g, b" text back into a colour; any other shape gives an invalid
    // QColor.
    const auto cor = [](const QString& rgb) {
        const QStringList p = rgb.split(QStringLiteral(", "));
        return p.size() == 3 ? QColor(p[0].toInt(), p[1].toInt(), p[2].toInt()) : QColor();
    };
    const struct {
        QColor fundo;
        double minimo;
    } paginas[] = {{QColor(0x23, 0x27, 0x2b), 3.0}, {Qt::black, 3.0}, {Qt::white, 3.0}, {QColor(0x23, 0x27, 0x2b), 4.5}};
    for (const auto& p : paginas) {
        int ajustadas = 0;
        QSet<QString> cores;
        // Seeding before both calls makes the plain draw and the draw against a page background
        // start from the same numbers. The second result must reach the minimum contrast, and must
        // equal the plain draw whenever that draw already reaches it.
        for (int i = 0; i < 500; ++i) {
            Randomize(1000 + i);
            const QString sorteada = VariarCor(QColor(0, 0, 128));
            Randomize(1000 + i);
            const QString texto = VariarCor(QColor(0, 0, 128), p.fundo, p.minimo);
            const QColor c = cor(texto);
            ASSERT_TRUE(c.isValid()) << S(texto);
            EXPECT_GE(ContrasteCores(c, p.fundo), p.minimo) << S(texto) << " on " << S(p.fundo.name());
            if (texto != sorteada)
                ++ajustadas;
            // a colour already clear of the page is the draw itself
            if (ContrasteCores(cor(sorteada), p.fundo) >= p.minimo)
                EXPECT_EQ(S(texto), S(sorteada));
            cores.insert(texto);
        }
        // Adjusting must not collapse the shades: over 250 of the 500 results must be distinct. On
        // white, navy never needs adjusting, while on black and the dark page some draws must be
        // adjusted.
        EXPECT_GT(cores.size(), 250) << "the colours still vary on " << S(p.fundo.name());
        if (p.fundo == QColor(Qt::white))
            EXPECT_EQ(ajustadas, 0); // navy shades always stand out on white
        else
            EXPECT_GT(ajustadas, 0);
    }
}

TEST(uFuncoes, RandomizeWithASeedRepeatsTheSequence)
{
    // Twenty draws of Random(256); the same seed repeats them and a different seed changes them.
    auto sequencia = [] {
        QList<int> s;
        for (int i = 0; i < 20; ++i)
            s.append(Random(256));
        return s;
    };
    Randomize(7);
    const QList<int> primeira = sequencia();
    Randomize(7);
    EXPECT_EQ(sequencia(), primeira);
    Randomize(8);
    EXPECT_NE(sequencia(), primeira);
}

class uFuncoesData : public ::testing::Test {
protected:
    // Fixes the clock at 15/06/2024 10:00 so texts with a two-digit or missing year resolve
    // against 2024; TearDown clears it.
    void SetUp() override { TRelogio::DefinirFonte([] { return QDateTime(QDate(2024, 6, 15), QTime(10, 0)); }); }
    void TearDown() override { TRelogio::DefinirFonte({}); }
};

TEST_F(uFuncoesData, ConverterDataReadsDayMonthYear)
{
    // The two-digit years 24 and 73 land in the 2000s and 74 in the 1900s. A missing year takes
    // 2024 from the clock, blanks around the text are trimmed, and a date in 1899 is accepted.
    const std::pair<const char*, QDate> casos[] = {
        {"05/03/2024", QDate(2024, 3, 5)}, {"5/3/2024", QDate(2024, 3, 5)},  {" 29/02/2024 ", QDate(2024, 2, 29)},
        {"5/3/24", QDate(2024, 3, 5)},     {"1/1/74", QDate(1974, 1, 1)},    {"1/1/73", QDate(2073, 1, 1)},
        {"01/02", QDate(2024, 2, 1)},      {"31/12/1899", QDate(1899, 12, 31)},
    };
    for (const auto& [texto, data] : casos)
        EXPECT_EQ(ConverterData(texto, "Data Inicial"), data) << texto;
}

TEST_F(uFuncoesData, ConverterDataRaisesTheLabelledMessage)
{
    const char* invalidas[] = {"", "  /  /    ", "31/02/2024", "29/02/2023", "2024-03-05", "05/03/2024 10:00", "13/13/2024", "abc"};
    for (const char* texto : invalidas) {
        // EConversao is caught ahead of EVexaErro, so a bare conversion error counts as a failure;
        // only an EVexaErro with the message "<label> inválida!" passes.
        try {
            ConverterData(texto, "Data Final");
            ADD_FAILURE() << "aceitou " << texto;
        } catch (const EConversao&) {
            ADD_FAILURE() << "erro de conversão sem a mensagem própria: " << texto;
        } catch (const EVexaErro& e) {
            EXPECT_EQ(e.Mensagem(), U("Data Final inválida!")) << texto;
        }
    }
}

class uFuncoesEmbaralhar : public TAmbienteTeste {};

TEST_F(uFuncoesEmbaralhar, ScramblingTwiceGivesTheTextBack)
{
    // The last text starts with a four-byte UTF-8 character, which takes two UTF-16 units in the
    // QString. Scrambling keeps the length, changes any non-empty text, never yields a NUL
    // character and is its own inverse.
    const char* textos[] = {"", "123", "Senha@2024", "ação é çÇ", "\xF0\x9F\x94\x91 chave"};
    for (const char* t : textos) {
        const QString embaralhado = EmbaralharTexto(U(t));
        EXPECT_EQ(embaralhado.size(), U(t).size()) << t;
        if (*t) {
            EXPECT_NE(embaralhado, U(t)) << t;
        }
        EXPECT_FALSE(embaralhado.contains(QChar(0))) << t;
        EXPECT_EQ(EmbaralharTexto(embaralhado), U(t)) << t;
    }
    // stored passwords depend on the program's own key staying the same
    EXPECT_EQ(S(EmbaralharTexto("123")), "8;:");
}

TEST_F(uFuncoesEmbaralhar, KeyComesFromTheConfigurationFile)
{
    EscreverIni("[Log]\nLevel=INFO\n[Seguranca]\nChaveEmbaralhamento=AB\n");
    // 'a' (0x61) exclusive-ored with 0x03 gives 'b' (0x62).
    EXPECT_EQ(S(EmbaralharTexto("abc")), "ba`"); // 'A' then 'B': every character exclusive-ored with 0x03
    EXPECT_EQ(S(EmbaralharTexto("ba`")), "abc");

    // An empty key is ignored and the built-in key still applies, so "123" scrambles as it does
    // without the setting.
    EscreverIni("[Seguranca]\nChaveEmbaralhamento=\n");
    EXPECT_EQ(S(EmbaralharTexto("123")), "8;:"); // an empty key would store passwords in the clear
}
