#pragma once
// Small routines shared by the whole program: search filters, date checks, storage-address
// codes and their display masks, durations and rates per hour, calendar names, the program's
// version and the computer's name, chart colours and the scrambler of stored passwords.
//
// Conversion routines raise EConversao on texts outside their formats; only ConverterData
// turns it into a message of its own.
#include <QColor>
#include <QDate>
#include <QString>

// Trims the text in place; an empty result becomes "%" (matches everything in a LIKE).
void CuringaSeVazio(QString& texto);

// Search filters matched by LIKE. A filter blank after trimming (CuringaSeVazio's trim) is
// "%". Otherwise the text is trimmed, or kept exactly as typed where the search uses it
// untrimmed (users and profiles).
enum class TAparoFiltro { Aparar, ComoDigitado };
// Codes, statuses and other patterns: the text itself, so a "%" or "_" the user types stays
// a wildcard ("1" matches only 1, "1%" every code starting with 1).
QString Curinga(const QString& texto, TAparoFiltro aparo = TAparoFiltro::Aparar);
// Names that contain the text: "%" + the text + "%", the text escaped (EscaparLike) so that
// a "%" or "_" in it matches only itself.
QString CuringaContem(const QString& texto, TAparoFiltro aparo = TAparoFiltro::Aparar);
// The backslash, "%" and "_" each preceded by a backslash, the default escape character of
// PostgreSQL's LIKE and ILIKE, so that the text matches literally.
QString EscaparLike(const QString& texto);

// The text read as a date in the workstation's short date format (TConversao::TextoParaData).
// A text that is not a date raises EVexaErro(rotulo + " inválida!"), e.g. "Data Inicial inválida!".
QDate ConverterData(const QString& texto, const QString& rotulo);

// Only the characters "0" to "9".
QString SomenteNumeros(const QString& texto);
// Only the ASCII letters and digits.
QString SomenteAlfanumericos(const QString& texto);
// Every blank removed, then the ends trimmed.
QString RemoverEspacos(const QString& texto);

// For key-press handlers: turns the key into a null character (cancelled) unless it is a
// digit or backspace.
void ValidarTeclaNumerica(QChar& tecla);

// A typed address ("A.01.02.003") as the database stores it: upper case, trimmed, dots
// removed and, when the text starts with a letter A-Z, every occurrence of that letter
// replaced by its two-digit alphabet position ("A" -> "01" ... "Z" -> "26").
QString CodificarEndereco(const QString& endereco);

// A stored address code shown through an edit mask (e.g. "L.00.00.000;0;_"): each upper-case
// letter of the mask reads two digits of the code as a letter (1 = "A"), or "99" for 99; every
// other mask character takes one character of the code; then the mask is applied
// (TMascaraEdicao). A code or mask blank after trimming returns the code unchanged.
QString AplicarMascaraEndereco(const QString& codigo, const QString& mascara);

// Check digits of a CPF number: the text holds 11 digits (the caller removes punctuation and
// checks the length). A non-digit among the first 9 raises EConversao.
bool ValidarCPF(const QString& cpf);

// Sum of two durations "h:mm:ss" (hours of any width), as "hh:mm:ss" with at least two hour
// digits; hours are not reduced to a day ("23:30:00" + "01:45:00" = "25:15:00").
QString SomarHoras(const QString& a, const QString& b);

// Units per hour: quantidade over a duration "hh:mm:ss" or "Nd hh:mm:ss" (N days of any
// width), truncated toward zero. A zero duration gives 0.
int CalcularPorHora(double quantidade, const QString& duracao);

// Days of a month (1-12) of a Gregorian year.
int DiasNoMes(int mes, int ano);
// "Janeiro" ... "Dezembro"; abbreviated: the first three letters ("Mar"). Empty outside 1-12.
QString NomeMes(int mes, bool abreviado = false);
// "Domingo" (1) ... "Sábado" (7); abbreviated: the first three letters ("Sáb"). Empty outside 1-7.
QString NomeDiaSemana(int dia, bool abreviado = false);
// The last n characters (all of them when shorter; empty for n <= 0).
QString DireitaAnsi(const QString& texto, int n);

// The program's version as stamped by the build: major.minor.release.build in decimal
// without leading zeros ("4.11.38.3").
QString PegarVersao();
// A version text "a.b.c.d" in that form; a missing or unreadable part counts as 0.
QString FormatarVersao(const QString& versao);

// The computer's host name ("" when unknown).
QString PegarNomeComputador();

// A chart colour near the given one: each of red, green and blue averaged (integer halving)
// with a random number 0-255 drawn in that order; "r, g, b" (e.g. "128, 64, 200").
QString VariarCor(const QColor& cor);
// The same draw, on a page of colour `fundo`: a colour that would be hard to tell from the
// background (a contrast ratio below `minimo`) is lightened (on a dark page) or darkened (on a
// light one) just enough to reach it; one already clear of the background is kept as drawn.
QString VariarCor(const QColor& cor, const QColor& fundo, double minimo = 3.0);
// The contrast ratio of two colours as the accessibility guidelines define it, from 1 (the
// same luminance) to 21 (black on white): (the lighter's relative luminance + 0.05) / (the
// darker's + 0.05). 3 is what a bar or a line needs against its background.
double ContrasteCores(const QColor& a, const QColor& b);

// The process-wide pseudo-random generator (used by VariarCor). Randomize() seeds it from
// the system's entropy, once at start-up; Randomize(semente) gives a repeatable sequence.
// A generator never seeded seeds itself from entropy on first use.
void Randomize();
void Randomize(quint32 semente);
// A number from 0 to limite - 1 (0 when limite <= 0).
int Random(int limite);

// The program's symmetric text scrambler for stored passwords: every 16-bit character is
// exclusive-ored with each character of the key in turn; applied twice it gives the text back,
// and the result has the text's length. The key is the value ChaveEmbaralhamento of the
// section [Seguranca] in "VexaWMS.ini" (the executable's folder); absent or empty, the
// program's own 15-character key. Texts scrambled with one key read back only with that key.
QString EmbaralharTexto(const QString& texto);
