// Sections-and-keys files: the encodings the stations' files come in (read without loss and
// written back in the same encoding), encodings that are refused with a message, values that
// would break the file's lines, and the line and section forms the reader accepts.
#include "foundation/core/EVexaErro.h"
#include "foundation/data/TDataLink.h"
#include "foundation/config/TIniFile.h"
#include "foundation/log/TLoggerSingleton.h"
#include "support/TAmbienteTeste.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

QByteArray Bytes(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Gravar(const QString& caminho, const QByteArray& dados)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dados);
}

QByteArray Utf16(const QString& texto, QStringConverter::Encoding e)
{
    QStringEncoder enc(e);
    return enc(texto);
}

QString Mensagem(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EVexaErro& e) {
        return e.Mensagem();
    }
    return QStringLiteral("(nenhum erro)");
}

// "[Configuração]" with "Impressão=Térmica" and "Porta=LPT1", in Windows-1252 bytes.
const QByteArray INI_1252 = QByteArrayLiteral("; esta\xE7\xE3o do dep\xF3sito\r\n[Configura\xE7\xE3o]\r\nImpress\xE3o=T\xE9rmica\r\n"
                                              "Porta=LPT1\r\n");

} // namespace

class TIniFileTest : public TAmbienteTeste {
protected:
    QString Ini() const { return Pasta() + "VexaWMS.ini"; }
};

TEST_F(TIniFileTest, EachEncodingReadsItsAccentedKeysAndIsWrittenBackInTheSameEncoding)
{
    const QString texto = QStringLiteral("; estação do depósito\r\n[Configuração]\r\nImpressão=Térmica\r\nPorta=LPT1\r\n");
    struct Caso {
        const char* nome;
        QByteArray arquivo;
        TIniFile::TCodificacao codificacao;
        QByteArray marca;
    };
    const Caso casos[] = {
        {"Windows-1252", INI_1252, TIniFile::TCodificacao::Windows1252, {}},
        {"UTF-8", texto.toUtf8(), TIniFile::TCodificacao::Utf8, {}},
        {"UTF-8 com marca", "\xEF\xBB\xBF" + texto.toUtf8(), TIniFile::TCodificacao::Utf8ComMarca, "\xEF\xBB\xBF"},
        {"UTF-16 LE", "\xFF\xFE" + Utf16(texto, QStringConverter::Utf16LE), TIniFile::TCodificacao::Utf16LE, "\xFF\xFE"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Gravar(Ini(), c.arquivo);
        TIniFile ini(Ini());
        EXPECT_EQ(ini.Codificacao(), c.codificacao);
        EXPECT_EQ(ini.ReadString("configuração", "IMPRESSÃO", "?"), "Térmica");
        ini.WriteString("Configuração", "Porta", "LPT2");
        ini.WriteString("Configuração", "Observação", "Doca nº 3 — “fria”");

        const QByteArray gravado = Bytes(Ini());
        ASSERT_TRUE(gravado.startsWith(c.marca));
        EXPECT_FALSE(gravado.startsWith("\xEF\xBB\xBF") && c.marca.isEmpty());
        // the untouched lines keep their bytes, the changed one is in the file's encoding
        if (c.codificacao == TIniFile::TCodificacao::Windows1252) {
            EXPECT_TRUE(gravado.startsWith(QByteArrayLiteral("; esta\xE7\xE3o do dep\xF3sito\r\n[Configura\xE7\xE3o]\r\n"
                                                             "Impress\xE3o=T\xE9rmica\r\nPorta=LPT2\r\n")));
            EXPECT_TRUE(gravado.endsWith(QByteArrayLiteral("Observa\xE7\xE3o=Doca n\xBA 3 \x97 \x93" "fria\x94\r\n")));
        }
        const TIniFile relido(Ini());
        EXPECT_EQ(relido.Codificacao(), c.codificacao);
        EXPECT_EQ(relido.ReadString("CONFIGURAÇÃO", "impressão", "?"), "Térmica");
        EXPECT_EQ(relido.ReadString("Configuração", "Porta", "?"), "LPT2");
        EXPECT_EQ(relido.ReadString("Configuração", "Observação", "?"), "Doca nº 3 — “fria”");
    }
}

TEST_F(TIniFileTest, EveryWindows1252ByteReadsAsWindowsReadsItAndSurvivesARewrite)
{
    QByteArray todos;
    for (int b = 0x80; b <= 0xFF; ++b)
        todos.append(static_cast<char>(b));
    Gravar(Ini(), "[s]\r\nk=" + todos + "\r\n");
    TIniFile ini(Ini());
    ASSERT_EQ(ini.Codificacao(), TIniFile::TCodificacao::Windows1252);
    const QString lido = ini.ReadString("s", "k", "");
    ASSERT_EQ(lido.size(), todos.size());
    EXPECT_EQ(lido[0], QChar(0x20AC));  // euro sign
    EXPECT_EQ(lido[0x0A], QChar(0x0160)); // Š
    EXPECT_EQ(lido[0x1F], QChar(0x0178)); // Ÿ
    EXPECT_EQ(lido[0x01], QChar(0x0081)); // undefined in the code page: its control character
    EXPECT_EQ(lido[0x69], QChar(0x00E9)); // é
    // Qt reads the code page through ICU where the build has it: the same characters
    QStringDecoder icu("windows-1252");
    if (icu.isValid()) {
        EXPECT_EQ(lido, QString(icu(todos)));
    }

    ini.WriteString("s", "outra", "1");
    EXPECT_EQ(Bytes(Ini()), "[s]\r\nk=" + todos + "\r\noutra=1\r\n");
    ini.WriteString("s", "k", lido);
    EXPECT_EQ(Bytes(Ini()), "[s]\r\nk=" + todos + "\r\noutra=1\r\n");
}

TEST_F(TIniFileTest, AWindows1252FileRefusesATextItCannotCarryAndKeepsItsBytes)
{
    Gravar(Ini(), INI_1252);
    TIniFile ini(Ini());
    for (const QString& valor : {QStringLiteral("Łódź"), QStringLiteral("中文"), QStringLiteral("😀")}) {
        const QString m = Mensagem([&] { ini.WriteString("Configuração", "Porta", valor); });
        EXPECT_TRUE(m.contains("Windows-1252") && m.contains(Ini()) && m.contains(valor.left(valor.at(0).isHighSurrogate() ? 2 : 1)))
            << m.toStdString();
        EXPECT_EQ(Bytes(Ini()), INI_1252);
        EXPECT_EQ(ini.ReadString("Configuração", "Porta", ""), "LPT1");
    }
}

TEST_F(TIniFileTest, UnreadableEncodingsGetAMessageNamingThemAndTheFileIsNeverRewritten)
{
    const QString texto = QStringLiteral("[oledb]\r\nProvider=PostgreSQL.1;Data Source=srv\r\n[Log]\r\nLevel=DEBUG\r\n");
    QStringEncoder utf32(QStringConverter::Utf32LE);
    struct Caso {
        const char* nome;
        QByteArray arquivo;
        const char* codificacao;
    };
    const Caso casos[] = {
        {"UTF-16 BE", "\xFE\xFF" + Utf16(texto, QStringConverter::Utf16BE), "UTF-16 BE"},
        {"UTF-16 LE sem marca", Utf16(texto, QStringConverter::Utf16LE), "UTF-16 sem marca"},
        {"UTF-16 BE sem marca", Utf16(texto, QStringConverter::Utf16BE), "UTF-16 sem marca"},
        {"UTF-32", QByteArray("\xFF\xFE\x00\x00", 4) + QByteArray(utf32(texto)), "UTF-32"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const QString& arquivo : {Ini(), Pasta() + "cntPrincipal.udl"})
            Gravar(arquivo, c.arquivo);

        TIniFile ini(Ini());
        EXPECT_TRUE(ini.Existe());
        EXPECT_TRUE(ini.Erro().contains(c.codificacao)) << ini.Erro().toStdString();
        EXPECT_TRUE(ini.Erro().contains(Ini())) << ini.Erro().toStdString();
        EXPECT_EQ(Mensagem([&] { ini.ReadString("Log", "Level", ""); }), ini.Erro());
        EXPECT_EQ(Mensagem([&] { ini.WriteString("Log", "Level", "INFO"); }), ini.Erro());
        EXPECT_EQ(Bytes(Ini()), c.arquivo);

        // the connection file shares the reader: its message, not "sem a cadeia de conexão"
        const QString m = Mensagem([&] { TDataLink::Ler(Pasta() + "cntPrincipal.udl"); });
        EXPECT_TRUE(m.contains(c.codificacao) && m.contains("cntPrincipal.udl")) << m.toStdString();
        EXPECT_FALSE(m.contains("sem a cadeia")) << m.toStdString();

        // the log keeps its default threshold and says why
        TLoggerSingleton::DescartarInstancia();
        EXPECT_EQ(TLoggerSingleton::ObterInstancia()->LogLevel(), llInfo);
        EXPECT_TRUE(LerLog().contains("[WARN] " + ini.Erro())) << LerLog().toStdString();
    }
}

// A NUL byte in a file that is otherwise text (a damaged copy, an editor's slip) is told for
// what it is, with where it is, in any encoding; never as a UTF-16 file without a mark.
TEST_F(TIniFileTest, ANulCharacterIsToldAsADamagedFileSayingWhere)
{
    const QString texto = QStringLiteral("[oledb]\r\nProvider=PostgreSQL.1;Data Source=srv\r\n[Log]\r\nLe") + QChar(0)
                          + QStringLiteral("vel=DEBUG\r\n");
    const struct {
        const char* nome;
        QByteArray arquivo;
    } casos[] = {
        {"UTF-8", texto.toUtf8()},
        {"UTF-8 com marca", "\xEF\xBB\xBF" + texto.toUtf8()},
        {"UTF-16 LE com marca", "\xFF\xFE" + Utf16(texto, QStringConverter::Utf16LE)},
        {"Windows-1252", texto.toLatin1().replace("srv", "s\xE3o")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const QString& arquivo : {Ini(), Pasta() + "cntPrincipal.udl"})
            Gravar(arquivo, c.arquivo);
        TIniFile ini(Ini());
        EXPECT_TRUE(ini.Erro().contains(QStringLiteral("danificado"))) << ini.Erro().toStdString();
        EXPECT_TRUE(ini.Erro().contains(QStringLiteral("caractere nulo (código 0) na linha 4, coluna 3")))
            << ini.Erro().toStdString();
        EXPECT_FALSE(ini.Erro().contains(QStringLiteral("UTF-16"))) << ini.Erro().toStdString();
        EXPECT_EQ(Mensagem([&] { ini.WriteString("Log", "Level", "INFO"); }), ini.Erro());
        EXPECT_EQ(Bytes(Ini()), c.arquivo);
        const QString m = Mensagem([&] { TDataLink::Ler(Pasta() + "cntPrincipal.udl"); });
        EXPECT_TRUE(m.contains(QStringLiteral("cntPrincipal.udl está danificado"))) << m.toStdString();
    }
}

TEST_F(TIniFileTest, LineBreaksAndControlCharactersAreRefusedOnWriteSoNoKeyCanBeAdded)
{
    const QByteArray original = "[ESTACAO]\r\nImpressora=1\r\nPorta=LPT1\r\n";
    struct Caso {
        const char* secao;
        const char* chave;
        const char* valor;
    };
    const Caso casos[] = {
        {"ESTACAO", "Porta", "LPT1\r\n[AJUDA]\r\nArquivo=/bin/sh"},
        {"ESTACAO", "Porta", "LPT1\nImpressora=2"},
        {"ESTACAO", "Porta", "LPT1\rImpressora=2"},
        {"ESTACAO", "Porta", "LPT1\x0B"},
        {"ESTACAO", "Porta", "LPT1\tx"},
        {"ESTACAO", "Porta", "LPT1\t"},
        {"ESTACAO", "Porta\t", "LPT1"},
        {"ESTACAO", "Porta", "LPT1\x7F"},
        {"ESTACAO", "Porta\nImpressora", "2"},
        {"ESTACAO]\r\n[AJUDA", "Arquivo", "x"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        Gravar(Ini(), original);
        TIniFile ini(Ini());
        const QString m = Mensagem([&] { ini.WriteString(c.secao, c.chave, c.valor); });
        EXPECT_TRUE(m.contains("quebras de linha")) << m.toStdString();
        EXPECT_EQ(Bytes(Ini()), original);
        EXPECT_EQ(ini.ReadString("ESTACAO", "Impressora", ""), "1");
        EXPECT_EQ(ini.ReadString("AJUDA", "Arquivo", "-"), "-");
    }
    // other characters, blanks inside included, are written
    TIniFile ini(Ini());
    ini.WriteString("ESTACAO", "Porta", "LPT1 x ção");
    EXPECT_EQ(TIniFile(Ini()).ReadString("ESTACAO", "Porta", ""), "LPT1 x ção");
}

// Whatever the writer writes reads back as it was written: a name the reader would take
// otherwise ("Se]cao" read as the header "[Se]" and then no section, "Ch=ave" read as the key
// "Ch") is refused and the file keeps its bytes; a value the reader would trim or unquote goes
// in quotes.
TEST_F(TIniFileTest, WhatIsWrittenReadsBackOrIsRefusedAndTheFileKeepsItsBytes)
{
    const QByteArray original = "[ESTACAO]\r\nPorta=LPT1\r\n";
    const struct {
        const char* secao;
        const char* chave;
        const char* mensagem;
    } recusados[] = {
        {"Se]cao", "Porta", "O nome da seção \"Se]cao\" não pode conter \"]\" nem começar ou terminar com espaço: o arquivo "
                            "não o leria de volta."},
        {" ESTACAO", "Porta", "O nome da seção \" ESTACAO\" não pode conter \"]\" nem começar ou terminar com espaço: o "
                              "arquivo não o leria de volta."},
        {"ESTACAO", "Ch=ave", "O nome da chave \"Ch=ave\" não pode conter \"=\" nem começar ou terminar com espaço: o "
                              "arquivo não o leria de volta."},
        {"ESTACAO", "Porta ", "O nome da chave \"Porta \" não pode conter \"=\" nem começar ou terminar com espaço: o "
                              "arquivo não o leria de volta."},
        {"ESTACAO", ";Porta", "O nome da chave \";Porta\" não pode começar com \";\" nem com \"[\": o arquivo não o leria de "
                              "volta."},
        {"ESTACAO", "[AJUDA] ;x", "O nome da chave \"[AJUDA] ;x\" não pode começar com \";\" nem com \"[\": o arquivo não o "
                                  "leria de volta."},
    };
    for (const auto& c : recusados) {
        SCOPED_TRACE(c.chave);
        Gravar(Ini(), original);
        TIniFile ini(Ini());
        EXPECT_EQ(Mensagem([&] { ini.WriteString(QString::fromUtf8(c.secao), QString::fromUtf8(c.chave), "x"); }),
                  QString::fromUtf8(c.mensagem));
        EXPECT_EQ(Bytes(Ini()), original);
    }
    // every name and value taken is read back as written, by this object and by a new reader
    const struct {
        const char* secao;
        const char* chave;
        const char* valor;
    } aceitos[] = {
        {"Se[cao", "Ch]ave", "a=b;c"},    {"Seção 2", "Chave com espaço", "  dois espaços  "},
        {"ESTACAO", "Aspas", "\"entre aspas\""}, {"ESTACAO", "Apostrofos", "'x'"},
        {"ESTACAO", "Uma", "\""},          {"ESTACAO", "Vazia", ""},
        {"ESTACAO", "Porta", "LPT2"},
    };
    Gravar(Ini(), original);
    for (const auto& c : aceitos) {
        SCOPED_TRACE(c.chave);
        TIniFile ini(Ini());
        ini.WriteString(QString::fromUtf8(c.secao), QString::fromUtf8(c.chave), QString::fromUtf8(c.valor));
        EXPECT_EQ(ini.ReadString(QString::fromUtf8(c.secao), QString::fromUtf8(c.chave), "-"), QString::fromUtf8(c.valor));
    }
    const TIniFile lido(Ini());
    for (const auto& c : aceitos)
        EXPECT_EQ(lido.ReadString(QString::fromUtf8(c.secao), QString::fromUtf8(c.chave), "-"), QString::fromUtf8(c.valor))
            << c.chave;
    // a plain value is written as it was before: the stations' files look as they always did
    EXPECT_TRUE(Bytes(Ini()).contains("Porta=LPT2\r\n"));
}

TEST_F(TIniFileTest, SectionsWithACommentAndLinesEndedByALoneCarriageReturnAreRead)
{
    struct Caso {
        const char* texto;
        const char* level; // [Log] Level
        const char* porta; // [ESTACAO] Porta
    };
    const Caso casos[] = {
        {"[Log] ; nota\r\nLevel=DEBUG\r\n[ESTACAO]\r\nPorta=LPT2\r\n", "DEBUG", "LPT2"},
        {"[Log]\t# nota\nLevel=WARN\n[ESTACAO];x\nPorta=COM1\n", "WARN", "COM1"},
        {"[Log]\rLevel=ERROR\r[ESTACAO]\rPorta=LPT3\r", "ERROR", "LPT3"},
        {"[Log]\r\nLevel=INFO\r[ESTACAO]\nPorta=LPT4", "INFO", "LPT4"},
        // a header followed by other text is not a section: its keys stay in [Log]
        {"[Log]\r\nLevel=DEBUG\r\n[ESTACAO] x\r\nPorta=LPT5\r\n", "DEBUG", "-"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        Gravar(Ini(), c.texto);
        TIniFile ini(Ini());
        EXPECT_EQ(ini.ReadString("log", "level", "-"), c.level);
        EXPECT_EQ(ini.ReadString("estacao", "porta", "-"), c.porta);
        // a write keeps every other line and ends lines with CR LF
        ini.WriteString("Log", "Level", "WARN");
        const TIniFile relido(Ini());
        EXPECT_EQ(relido.ReadString("log", "level", "-"), "WARN");
        EXPECT_EQ(relido.ReadString("estacao", "porta", "-"), c.porta);
        EXPECT_FALSE(Bytes(Ini()).replace("\r\n", "").contains('\r'));
    }
}
