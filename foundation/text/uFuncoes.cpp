/*
 * Small helpers shared by the screens: filter wildcards for LIKE queries, digit and letter
 * filters, storage addresses coded as digits and shown again through an edit mask, CPF check
 * digits, sums of durations, rates per hour, month and weekday names, version text, random colours
 * with a contrast floor, and a key-based scrambler. Random, both Randomize overloads and VariarCor
 * share one generator behind a mutex, which is seeded on first use when no Randomize came before.
 */
#include "foundation/text/uFuncoes.h"

#include "foundation/text/EConversao.h"
#include "foundation/core/EVexaErro.h"
#include "foundation/config/TAmbiente.h"
#include "foundation/text/TConversao.h"
#include "foundation/config/TIniFile.h"
#include "foundation/text/TMascaraEdicao.h"

#include <QStringList>
#include <QSysInfo>

#include <cmath>
#include <mutex>
#include <random>

#ifndef VEXA_VERSAO
// The fallback used when the build defines no version; FormatarVersao turns it into four parts
// like any other.
#define VEXA_VERSAO "0.0.0.0"
#endif

namespace {
// Trims control characters and blanks at both ends.
QString Aparar(const QString& texto)
{
    int inicio = 0;
    int fim = texto.size();
    // Every character up to and including the blank counts, so tabs, line breaks and other control
    // characters are trimmed too.
    while (inicio < fim && texto[inicio] <= QLatin1Char(' '))
        ++inicio;
    while (fim > inicio && texto[fim - 1] <= QLatin1Char(' '))
        --fim;
    return texto.mid(inicio, fim - inicio);
}

bool EhDigito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

struct TDuracao {
    qint64 horas = 0;
    qint64 minutos = 0;
    qint64 segundos = 0;
    qint64 TotalSegundos() const { return horas * 3600 + minutos * 60 + segundos; }
};

// "h:mm:ss" with hours of any width.
TDuracao LerDuracao(const QString& texto)
{
    const QStringList campos = Aparar(texto).split(QLatin1Char(':'));
    // Exactly three colon-separated fields are required; "08:30" or "1:2:3:4" throw EConversao.
    if (campos.size() != 3)
        throw EConversao(QStringLiteral("'%1' não é um horário válido").arg(texto));
    TDuracao d;
    d.horas = TConversao::TextoParaInteiro(campos[0]);
    d.minutos = TConversao::TextoParaInteiro(campos[1]);
    d.segundos = TConversao::TextoParaInteiro(campos[2]);
    return d;
}

// Pads to at least two digits and never cuts: 5 gives "05", while 123 hours stay "123".
QString DoisDigitos(qint64 n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

// The program's own key for the scrambler (kept when the configuration names none).
const QString& ChavePadrao()
{
    static const QString chave = QStringLiteral("VexaWMS-Ind2024");
    return chave;
}

struct TGerador {
    // The mutex guards both the engine and semeado, so seeding and drawing from several threads do
    // not overlap.
    std::mutex trava;
    std::mt19937 motor;
    bool semeado = false;
};

TGerador& Gerador()
{
    static TGerador g;
    return g;
}

const char* const MESES[12] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho",
                               "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};
const char* const DIAS[7] = {"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"};

QString Nome(const char* nome, bool abreviado)
{
    const QString n = QString::fromUtf8(nome);
    // left(3) counts characters, not bytes, so accented names abbreviate to three letters: "Março"
    // gives "Mar" and "Sábado" gives "Sáb".
    return abreviado ? n.left(3) : n;
}
} // namespace

void CuringaSeVazio(QString& texto) { texto = Curinga(texto); }

QString Curinga(const QString& texto, TAparoFiltro aparo)
{
    const QString aparado = Aparar(texto);
    // A text of blanks or control characters alone matches everything.
    if (aparado.isEmpty())
        return QStringLiteral("%");
    return aparo == TAparoFiltro::Aparar ? aparado : texto;
}

QString CuringaContem(const QString& texto, TAparoFiltro aparo)
{
    if (Aparar(texto).isEmpty())
        return QStringLiteral("%");
    // Escaping runs after Curinga, so "%" and "_" typed by the user match literally where
    // backslash is the LIKE escape, and only the outer "%" act as wildcards.
    return QLatin1Char('%') + EscaparLike(Curinga(texto, aparo)) + QLatin1Char('%');
}

QString EscaparLike(const QString& texto)
{
    QString r;
    r.reserve(texto.size() + 8);
    for (const QChar c : texto) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            r += QLatin1Char('\\');
        r += c;
    }
    return r;
}

QDate ConverterData(const QString& texto, const QString& rotulo)
{
    try {
        return TConversao::TextoParaData(texto);
    } catch (const EConversao&) {
        // The conversion error is replaced by one naming the field, e.g. rotulo "Data inicial"
        // gives "Data inicial inválida!".
        throw EVexaErro(rotulo + QStringLiteral(" inválida!"));
    }
}

QString SomenteNumeros(const QString& texto)
{
    QString r;
    for (QChar c : texto)
        if (EhDigito(c))
            r += c;
    return r;
}

QString SomenteAlfanumericos(const QString& texto)
{
    QString r;
    // Only ASCII letters pass; accented letters and other symbols are dropped.
    for (QChar c : texto)
        if (EhDigito(c) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')))
            r += c;
    return r;
}

QString RemoverEspacos(const QString& texto)
{
    QString r = texto;
    // Every blank is removed, including inner ones; Aparar then drops control characters left at
    // the ends.
    r.remove(QLatin1Char(' '));
    return Aparar(r);
}

void ValidarTeclaNumerica(QChar& tecla)
{
    if (!EhDigito(tecla) && tecla != QLatin1Char('\b'))
        tecla = QChar();
}

QString CodificarEndereco(const QString& endereco)
{
    QString r = Aparar(endereco.toUpper());
    r.remove(QLatin1Char('.'));
    if (r.isEmpty())
        return r;
    const QChar letra = r[0];
    if (letra >= QLatin1Char('A') && letra <= QLatin1Char('Z'))
        r.replace(letra, DoisDigitos(letra.unicode() - 'A' + 1));
    return r;
}

QString AplicarMascaraEndereco(const QString& codigo, const QString& mascara)
{
    if (Aparar(codigo).isEmpty() || Aparar(mascara).isEmpty())
        return codigo;
    // With no ";" indexOf gives -1 and left(-1) returns the whole mask.
    QString padrao = mascara.left(mascara.indexOf(QLatin1Char(';')));
    padrao.remove(QLatin1Char('.'));

    QString montado;
    int p = 0;
    for (QChar c : padrao) {
        if (p >= codigo.size())
            break; // the code is shorter than the mask: the formatter shows blanks
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
            // Each letter in the mask takes two digits of the code back to a letter (1 gives "A"),
            // with 99 kept as digits. Mask "L.00.00;0;_" and code "010102" build "A0102", which
            // Formatar shows as "A.01.02".
            const int n = TConversao::TextoParaInteiro(codigo.mid(p, 2));
            montado += n == 99 ? QStringLiteral("99") : QString(QChar(n + 64));
            p += 2;
        } else {
            montado += codigo[p++];
        }
    }
    return TMascaraEdicao::Formatar(mascara, montado);
}

bool ValidarCPF(const QString& cpf)
{
    int d[9];
    for (int i = 0; i < 9; ++i) {
        const QChar c = i < cpf.size() ? cpf[i] : QChar();
        if (!EhDigito(c))
            throw EConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(c.isNull() ? QString() : QString(c)));
        d[i] = c.unicode() - '0';
    }
    auto verificador = [](int soma) {
        const int c = 11 - soma % 11;
        // Remainders leaving 10 or 11 give check digit 0.
        return c >= 10 ? 0 : c;
    };
    int soma = 0;
    for (int i = 0; i < 9; ++i)
        soma += (10 - i) * d[i];
    const int c1 = verificador(soma);
    soma = 2 * c1;
    for (int i = 0; i < 9; ++i)
        soma += (11 - i) * d[i];
    const int c2 = verificador(soma);
    // The second sum weights the first check digit by 2 and the nine digits by 11 down to 3. For
    // "123456789" the sums are 210 and 255, giving check digits 0 and 9, so "12345678909" passes;
    // characters after the eleventh are ignored.
    return cpf.mid(9, 2) == QString::number(c1) + QString::number(c2);
}

QString SomarHoras(const QString& a, const QString& b)
{
    const TDuracao x = LerDuracao(a);
    const TDuracao y = LerDuracao(b);
    const qint64 segundos = x.segundos + y.segundos;
    // Carries run from seconds to minutes to hours: "01:50:40" plus "00:20:30" gives 70 s, 71 min
    // and 2 h, so "02:11:10". Hours are never wrapped at 24.
    const qint64 minutos = x.minutos + y.minutos + segundos / 60;
    const qint64 horas = x.horas + y.horas + minutos / 60;
    return DoisDigitos(horas) + QLatin1Char(':') + DoisDigitos(minutos % 60) + QLatin1Char(':') + DoisDigitos(segundos % 60);
}

int CalcularPorHora(double quantidade, const QString& duracao)
{
    QString tempo = Aparar(duracao);
    qint64 dias = 0;
    // An optional day count before "d" is added as 24-hour days: "1d 02:00:00" is 93600 s, so 260
    // units make 10 per hour.
    const int d = tempo.indexOf(QLatin1Char('d'));
    if (d >= 0) {
        dias = TConversao::TextoParaInteiro(tempo.left(d));
        tempo = tempo.mid(d + 1);
    }
    const qint64 total = dias * 24 * 3600 + LerDuracao(tempo).TotalSegundos();
    if (total == 0)
        return 0;
    // multiplied before dividing, so whole rates stay whole (3 units in an hour are 3, not 2.999...)
    return static_cast<int>(std::trunc(quantidade * 3600.0 / static_cast<double>(total)));
}

int DiasNoMes(int mes, int ano)
{
    switch (mes) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return 31;
    case 2:
        return QDate::isLeapYear(ano) ? 29 : 28;
    default:
        // Any number outside 1–12 also gives 30.
        return 30;
    }
}

QString NomeMes(int mes, bool abreviado)
{
    // Out-of-range numbers give an empty text instead of indexing past the table.
    return mes >= 1 && mes <= 12 ? Nome(MESES[mes - 1], abreviado) : QString();
}

QString NomeDiaSemana(int dia, bool abreviado)
{
    // Day 1 is Sunday, as the table begins.
    return dia >= 1 && dia <= 7 ? Nome(DIAS[dia - 1], abreviado) : QString();
}

QString DireitaAnsi(const QString& texto, int n)
{
    // Gives the last n characters, the whole text when n exceeds its length, and empty for zero or
    // negative n.
    return n <= 0 ? QString() : texto.right(n);
}

QString PegarVersao() { return FormatarVersao(QStringLiteral(VEXA_VERSAO)); }

QString FormatarVersao(const QString& versao)
{
    const QStringList partes = versao.split(QLatin1Char('.'));
    QStringList r;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const uint n = i < partes.size() ? partes[i].trimmed().toUInt(&ok) : 0;
        r.append(QString::number(ok ? n : 0));
    }
    return r.join(QLatin1Char('.'));
}

QString PegarNomeComputador() { return QSysInfo::machineHostName(); }

void Randomize()
{
    TGerador& g = Gerador();
    std::lock_guard<std::mutex> l(g.trava);
    g.motor.seed(std::random_device{}());
    g.semeado = true;
}

void Randomize(quint32 semente)
{
    TGerador& g = Gerador();
    std::lock_guard<std::mutex> l(g.trava);
    g.motor.seed(semente);
    g.semeado = true;
}

int Random(int limite)
{
    if (limite <= 0)
        return 0;
    TGerador& g = Gerador();
    std::lock_guard<std::mutex> l(g.trava);
    // Without a prior Randomize the engine is seeded from random_device on the first draw, so
    // results differ between runs unless Randomize(semente) fixes them.
    if (!g.semeado) {
        g.motor.seed(std::random_device{}());
        g.semeado = true;
    }
    // Values run from 0 to limite - 1 inclusive; a limit of zero or less returns 0 without
    // drawing.
    return std::uniform_int_distribution<int>(0, limite - 1)(g.motor);
}

namespace {
QColor CorVariada(const QColor& cor)
{
    const int r = Random(256);
    const int g = Random(256);
    const int b = Random(256);
    // Each channel averages a random value with the given one, so it stays within half the range
    // around the base: red 200 with a draw of 100 gives 150.
    return QColor((r + cor.red()) / 2, (g + cor.green()) / 2, (b + cor.blue()) / 2);
}

QString TextoRgb(const QColor& c) { return QStringLiteral("%1, %2, %3").arg(c.red()).arg(c.green()).arg(c.blue()); }

double Luminancia(const QColor& c)
{
    const auto linear = [](int componente) {
        const double v = componente / 255.0;
        // The sRGB linearisation and weights of the WCAG relative luminance, giving 0 for black
        // and 1 for white.
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

QColor Misturar(const QColor& a, const QColor& b, double t)
{
    // t = 0 gives a, t = 1 gives b, and values between are rounded per channel.
    const auto m = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return QColor(m(a.red(), b.red()), m(a.green(), b.green()), m(a.blue(), b.blue()));
}
} // namespace

QString VariarCor(const QColor& cor) { return TextoRgb(CorVariada(cor)); }

double ContrasteCores(const QColor& a, const QColor& b)
{
    const double la = Luminancia(a), lb = Luminancia(b);
    // WCAG contrast ratio, from 1 for equal colours up to 21 for white against black; the order of
    // the arguments does not matter.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QString VariarCor(const QColor& cor, const QColor& fundo, double minimo)
{
    const QColor sorteada = CorVariada(cor);
    if (ContrasteCores(sorteada, fundo) >= minimo)
        return TextoRgb(sorteada);
    // towards white or black, whichever stands out more from the page; the least mixture that
    // reaches the contrast keeps as much of the drawn hue as it can
    const QColor extremo = ContrasteCores(Qt::white, fundo) >= ContrasteCores(Qt::black, fundo) ? QColor(Qt::white)
                                                                                                 : QColor(Qt::black);
    double baixo = 0, alto = 1;
    // Twenty halvings bisect the mix fraction to within about one millionth. alto only ever moves
    // to a fraction that met the contrast, or stays at 1, the pure extreme.
    for (int i = 0; i < 20; ++i) {
        const double meio = (baixo + alto) / 2;
        (ContrasteCores(Misturar(sorteada, extremo, meio), fundo) >= minimo ? alto : baixo) = meio;
    }
    return TextoRgb(Misturar(sorteada, extremo, alto));
}

QString EmbaralharTexto(const QString& texto)
{
    QString chave = TIniFile(TAmbiente::PastaExecutavel() + QStringLiteral("VexaWMS.ini"))
                        .ReadString(QStringLiteral("Seguranca"), QStringLiteral("ChaveEmbaralhamento"), QString());
    if (chave.isEmpty())
        chave = ChavePadrao();
    QString r = texto;
    // Each key character is applied to the whole text in turn. Since XOR undoes itself, scrambling
    // a scrambled text with the same key gives the original back.
    for (QChar k : chave)
        for (QChar& c : r)
            c = QChar(static_cast<char16_t>(c.unicode() ^ k.unicode()));
    return r;
}
