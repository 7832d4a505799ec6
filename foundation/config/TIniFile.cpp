#include "foundation/config/TIniFile.h"

#include "foundation/core/EVexaErro.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// Windows-1252 bytes 0x80 to 0x9F; the five bytes the code page leaves undefined keep the
// control character of the same number (as Windows reads them), so every byte round-trips.
// The other bytes are the Latin-1 characters of the same number.
constexpr char16_t WINDOWS_1252_80_9F[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString DeWindows1252(const QByteArray& dados)
{
    QString r(dados.size(), Qt::Uninitialized);
    QChar* p = r.data();
    for (const char b : dados) {
        const auto u = static_cast<unsigned char>(b);
        *p++ = QChar(u >= 0x80 && u <= 0x9F ? WINDOWS_1252_80_9F[u - 0x80] : char16_t(u));
    }
    return r;
}

// The text in Windows-1252; the first character the code page cannot carry goes to
// *recusado and the result is empty.
QByteArray ParaWindows1252(const QString& texto, QString* recusado)
{
    QByteArray r;
    r.reserve(texto.size());
    for (int i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        int byte = -1;
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            byte = c;
        } else {
            for (int k = 0; k < 32; ++k)
                if (WINDOWS_1252_80_9F[k] == c)
                    byte = 0x80 + k;
        }
        if (byte < 0) {
            const bool par = texto[i].isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate();
            *recusado = texto.mid(i, par ? 2 : 1);
            return {};
        }
        r.append(static_cast<char>(byte));
    }
    return r;
}

// Whether the bytes read as UTF-16 without a mark: at least a quarter of them NUL, nearly all in
// the even or nearly all in the odd places (one half of each pair).
bool SemMarcaUtf16(const QByteArray& dados)
{
    qsizetype pares = 0, impares = 0;
    for (qsizetype i = 0; i < dados.size(); ++i)
        if (dados[i] == '\0')
            ++(i % 2 ? impares : pares);
    const qsizetype nulos = pares + impares;
    return nulos * 4 >= dados.size() && qMax(pares, impares) * 10 >= nulos * 9;
}

// "linha 3, coluna 12" of the first NUL of the bytes or of the text; empty when there is none.
template <class T>
QString PosicaoDoNulo(const T& texto)
{
    const qsizetype onde = texto.indexOf(typename T::value_type(0));
    if (onde < 0)
        return {};
    const T antes = texto.left(onde);
    const qsizetype linha = antes.count(typename T::value_type(u'\n')) + 1;
    const qsizetype coluna = onde - (antes.lastIndexOf(typename T::value_type(u'\n')) + 1) + 1;
    return QStringLiteral("linha %1, coluna %2").arg(linha).arg(coluna);
}

// Decodes a file's bytes. Returns false with the name of the encoding in *recusada when it
// is one this program does not read, or with where it is in *nulo when the text holds a NUL
// character (a damaged file, whatever its encoding).
bool Decodificar(const QByteArray& dados, QString& texto, TIniFile::TCodificacao& codificacao, QString* recusada,
                 QString* nulo)
{
    using C = TIniFile::TCodificacao;
    if (dados.startsWith(QByteArrayLiteral("\xFF\xFE\x00\x00")) || dados.startsWith(QByteArrayLiteral("\x00\x00\xFE\xFF"))) {
        *recusada = QStringLiteral("UTF-32");
        return false;
    }
    if (dados.startsWith("\xFE\xFF")) {
        *recusada = QStringLiteral("UTF-16 BE");
        return false;
    }
    if (dados.startsWith("\xFF\xFE")) {
        codificacao = C::Utf16LE;
        QStringDecoder dec(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless);
        texto = dec(dados.mid(2));
        return true;
    }
    if (dados.startsWith("\xEF\xBB\xBF")) {
        codificacao = C::Utf8ComMarca;
        texto = QString::fromUtf8(dados.mid(3));
        return true;
    }
    // Text files hold no NUL byte. UTF-16 (or UTF-32) without a mark has one in every other
    // byte of its Latin text, in the same half of each pair; a stray one is a damaged file.
    if (dados.contains('\0')) {
        if (SemMarcaUtf16(dados)) {
            *recusada = QStringLiteral("UTF-16 sem marca de ordem de bytes (BOM)");
            return false;
        }
        *nulo = PosicaoDoNulo(dados);
        return false;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    texto = utf8(dados);
    if (!utf8.hasError()) {
        codificacao = C::Utf8;
        return true;
    }
    codificacao = C::Windows1252;
    texto = DeWindows1252(dados);
    return true;
}

// Reads a file without raising: false with the reason in *erro when it exists but cannot
// be read.
bool Ler(const QString& caminho, QString& texto, TIniFile::TCodificacao& codificacao, bool& existe, QString* erro)
{
    QFile f(caminho);
    existe = f.exists();
    texto.clear();
    codificacao = TIniFile::TCodificacao::Utf8;
    if (!existe)
        return true;
    if (!f.open(QIODevice::ReadOnly)) {
        *erro = QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, f.errorString());
        return false;
    }
    QString recusada, nulo;
    const bool lido = Decodificar(f.readAll(), texto, codificacao, &recusada, &nulo);
    if (lido)
        nulo = PosicaoDoNulo(texto); // a NUL character also in a file with a mark (UTF-16 LE, UTF-8)
    if (!nulo.isEmpty()) {
        texto.clear();
        *erro = QStringLiteral("O arquivo %1 está danificado: contém um caractere nulo (código 0) na %2. "
                               "Corrija-o ou grave-o de novo.")
                    .arg(caminho, nulo);
        return false;
    }
    if (!lido) {
        texto.clear();
        *erro = QStringLiteral("O arquivo %1 está gravado em %2, codificação que o programa não lê. "
                               "Grave-o em ANSI (Windows-1252), UTF-8 ou UTF-16 LE com BOM.")
                    .arg(caminho, recusada);
        return false;
    }
    return true;
}

QStringList Linhas(const QString& texto)
{
    QStringList r;
    int inicio = 0;
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        r.append(texto.mid(inicio, i - inicio));
        if (c == QLatin1Char('\r') && i + 1 < texto.size() && texto[i + 1] == QLatin1Char('\n'))
            ++i;
        inicio = i + 1;
    }
    r.append(texto.mid(inicio));
    return r;
}

// "[name]", optionally followed by a comment ("[Log] ; nota").
bool EhSecao(const QString& t, QString* nome)
{
    const QString s = t.trimmed();
    const int fecha = static_cast<int>(s.indexOf(QLatin1Char(']')));
    if (!s.startsWith(QLatin1Char('[')) || fecha < 0)
        return false;
    const QString resto = s.mid(fecha + 1).trimmed();
    if (!resto.isEmpty() && !resto.startsWith(QLatin1Char(';')) && !resto.startsWith(QLatin1Char('#')))
        return false;
    if (nome)
        *nome = s.mid(1, fecha - 1).trimmed().toLower();
    return true;
}

bool EhChave(const QString& t, const QString& chave, QString* valor)
{
    const int igual = t.indexOf(QLatin1Char('='));
    if (igual < 0 || t.trimmed().startsWith(QLatin1Char(';')))
        return false;
    if (t.left(igual).trimmed().compare(chave, Qt::CaseInsensitive) != 0)
        return false;
    if (valor) {
        QString v = t.mid(igual + 1).trimmed();
        if (v.size() >= 2 && ((v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
                              || (v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\'')))))
            v = v.mid(1, v.size() - 2);
        *valor = v;
    }
    return true;
}

// A line break would end the line early and let the rest be read as further keys or
// sections; the other control characters (the tab among them: the reader trims it off a
// value's ends) would not read back as written.
void ConferirSemQuebra(const QString& texto, const QString& oQue)
{
    for (const QChar c : texto)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            throw EVexaErro(QStringLiteral("%1 não pode conter quebras de linha nem caracteres de controle.").arg(oQue));
}

// A name the reader would take otherwise than it was written: a section's "]" ends its header
// early, a key's "=" ends the key early, a key opening with ";" is a comment and one opening
// with "[" may read as a section header, and blanks at either end are trimmed off.
void ConferirNome(const QString& nome, const QString& oQue, const QString& proibidos)
{
    bool ruim = !nome.isEmpty() && (nome.front().isSpace() || nome.back().isSpace());
    for (const QChar c : proibidos)
        ruim = ruim || nome.contains(c);
    if (ruim)
        throw EVexaErro(QStringLiteral("%1 não pode conter %2 nem começar ou terminar com espaço: o arquivo não "
                                       "o leria de volta.")
                            .arg(oQue, QLatin1Char('"') + proibidos + QLatin1Char('"')));
}

// A value the reader would not give back as written (blanks at its ends trimmed off, or one
// pair of enclosing quotes taken away) goes between double quotes, which the reader removes.
QString ValorGravado(const QString& valor)
{
    QString lido;
    EhChave(QStringLiteral("x=") + valor, QStringLiteral("x"), &lido);
    return lido == valor ? valor : QLatin1Char('"') + valor + QLatin1Char('"');
}

} // namespace

QString TIniFile::LerTexto(const QString& caminho, TCodificacao* codificacao, bool* existe)
{
    QString texto, erro;
    TCodificacao c;
    bool e = false;
    const bool ok = Ler(caminho, texto, c, e, &erro);
    if (existe)
        *existe = e;
    if (codificacao)
        *codificacao = c;
    if (!ok)
        throw EVexaErro(erro);
    return texto;
}

TIniFile::TIniFile(const QString& caminho) : FCaminho(caminho)
{
    QString texto;
    if (!Ler(caminho, texto, FCodificacao, FExiste, &FErro))
        return;
    QString secao;
    for (const QString& l : Linhas(texto)) {
        EhSecao(l, &secao);
        FLinhas.append({secao, l});
    }
    while (!FLinhas.isEmpty() && FLinhas.last().texto.isEmpty())
        FLinhas.removeLast();
}

QString TIniFile::ReadString(const QString& secao, const QString& chave, const QString& padrao) const
{
    if (!FErro.isEmpty())
        throw EVexaErro(FErro);
    const QString s = secao.toLower();
    for (const TLinha& l : FLinhas) {
        QString v;
        if (l.secao == s && !EhSecao(l.texto, nullptr) && EhChave(l.texto, chave, &v))
            return v;
    }
    return padrao;
}

void TIniFile::WriteString(const QString& secao, const QString& chave, const QString& valor)
{
    if (!FErro.isEmpty())
        throw EVexaErro(FErro);
    ConferirSemQuebra(secao, QStringLiteral("O nome da seção %1").arg(secao.simplified()));
    ConferirSemQuebra(chave, QStringLiteral("O nome da chave %1").arg(chave.simplified()));
    ConferirSemQuebra(valor, QStringLiteral("O valor da chave %1").arg(chave));
    ConferirNome(secao, QStringLiteral("O nome da seção \"%1\"").arg(secao), QStringLiteral("]"));
    ConferirNome(chave, QStringLiteral("O nome da chave \"%1\"").arg(chave), QStringLiteral("="));
    if (chave.startsWith(QLatin1Char(';')) || chave.startsWith(QLatin1Char('[')))
        throw EVexaErro(QStringLiteral("O nome da chave \"%1\" não pode começar com \";\" nem com \"[\": o arquivo não "
                                       "o leria de volta.")
                            .arg(chave));
    const QString s = secao.toLower();
    const QString nova = chave + QLatin1Char('=') + ValorGravado(valor);
    QList<TLinha> linhas = FLinhas;
    int ultimaDaSecao = -1;
    bool trocada = false;
    for (int i = 0; i < linhas.size() && !trocada; ++i) {
        if (linhas[i].secao != s)
            continue;
        if (!EhSecao(linhas[i].texto, nullptr) && EhChave(linhas[i].texto, chave, nullptr)) {
            linhas[i].texto = nova;
            trocada = true;
        } else if (!linhas[i].texto.trimmed().isEmpty()) {
            ultimaDaSecao = i;
        }
    }
    if (!trocada && ultimaDaSecao >= 0) {
        linhas.insert(ultimaDaSecao + 1, {s, nova});
    } else if (!trocada) {
        if (!linhas.isEmpty())
            linhas.append({linhas.last().secao, QString()});
        linhas.append({s, QLatin1Char('[') + secao + QLatin1Char(']')});
        linhas.append({s, nova});
    }
    Gravar(linhas);
    FLinhas = linhas;
    FExiste = true;
}

void TIniFile::Gravar(const QList<TLinha>& linhas) const
{
    QString texto;
    for (const TLinha& l : linhas)
        texto += l.texto + QLatin1String("\r\n");
    QByteArray dados;
    switch (FCodificacao) {
    case TCodificacao::Utf16LE: {
        QStringEncoder enc(QStringEncoder::Utf16LE);
        dados = QByteArray("\xFF\xFE") + QByteArray(enc(texto));
        break;
    }
    case TCodificacao::Windows1252: {
        QString recusado;
        dados = ParaWindows1252(texto, &recusado);
        if (!recusado.isEmpty())
            throw EVexaErro(QStringLiteral("O arquivo %1 está gravado em Windows-1252, que não tem o caractere \"%2\". "
                                           "Nada foi gravado.")
                                .arg(FCaminho, recusado));
        break;
    }
    case TCodificacao::Utf8ComMarca:
        dados = QByteArray("\xEF\xBB\xBF") + texto.toUtf8();
        break;
    case TCodificacao::Utf8:
        dados = texto.toUtf8();
        break;
    }
    QSaveFile f(FCaminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size() || !f.commit())
        throw EVexaErro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(FCaminho));
}
