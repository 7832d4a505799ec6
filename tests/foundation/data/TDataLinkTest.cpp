#include "foundation/core/EVexaErro.h"
#include "foundation/data/TDataLink.h"
#include "foundation/config/TIniFile.h"
#include "foundation/data/TDataModules.h"
#include "foundation/data/TdmPrincipal.h"
#include "support/TAmbienteTeste.h"

#include <QProcess>

#include <unistd.h>

class TDataLinkTest : public TAmbienteTeste {};

namespace {
QString ValorUdl(const QString& v);
} // namespace

TEST_F(TDataLinkTest, ReadsTheMainConnectionByItsKeysInEitherEncoding)
{
    for (bool utf16 : {true, false}) {
        EscreverUdl("PostgreSQL.1;Password=s3;Persist Security Info=True;User ID=joão;Initial Catalog=wms;Data Source=srv01,5433",
                    utf16);
        const TParametrosConexao p = TDataLink::Ler(Pasta() + "cntPrincipal.udl").Parametros();
        EXPECT_EQ(p.Host, "srv01");
        EXPECT_EQ(p.Porta, 5433);
        EXPECT_EQ(p.Banco, "wms");
        EXPECT_EQ(p.Usuario, QStringLiteral("joão"));
        EXPECT_EQ(p.Senha, "s3");
    }
}

struct TCasoCorte {
    const char* provider;
    const char* host;
    int porta;
    const char* banco;
    const char* usuario;
    const char* senha;
};

TEST_F(TDataLinkTest, SecondConnectionIsCutByPosition)
{
    const TCasoCorte casos[] = {
        {"SQLOLEDB.1;Password=abc;Persist Security Info=True;User ID=sa;Initial Catalog=WMS;Data Source=(local)",
         "Localhost", 5432, "WMS", "sa", "abc"},
        {"PostgreSQL.1;Password=p;Persist Security Info=True;User ID=u;Initial Catalog=d;Data Source=db1,6000",
         "db1", 6000, "d", "u", "p"},
        // without "Initial Catalog" the values come from the wrong places
        {"PostgreSQL.1;Password=p;Persist Security Info=True;User ID=u;Data Source=db1", "db1", 5432,
         "ssword=p;Persist Security Info=True;User ID=u", "", ""},
        // without "Persist" the password is lost
        {"PostgreSQL.1;Password=p;User ID=u;Initial Catalog=d;Data Source=db1", "db1", 5432, "d", "u", ""},
    };
    for (const TCasoCorte& c : casos) {
        const TParametrosConexao p = TDataLink::CortarProvider(QString::fromUtf8(c.provider));
        EXPECT_EQ(p.Host.toStdString(), c.host) << c.provider;
        EXPECT_EQ(p.Porta, c.porta) << c.provider;
        EXPECT_EQ(p.Banco.toStdString(), c.banco) << c.provider;
        EXPECT_EQ(p.Usuario.toStdString(), c.usuario) << c.provider;
        EXPECT_EQ(p.Senha.toStdString(), c.senha) << c.provider;
    }
}

TEST_F(TDataLinkTest, MissingGarbledOrForeignFilesAreRefused)
{
    EXPECT_THROW(TDataLink::Ler(Pasta() + "cntPrincipal.udl"), EVexaErro);
    QFile f(Pasta() + "cntPrincipal.udl");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\x01\x02 lixo sem secao");
    f.close();
    EXPECT_THROW(TDataLink::Ler(Pasta() + "cntPrincipal.udl"), EVexaErro);
    EscreverUdl("MSDASQL.1;Password=p;User ID=u;Initial Catalog=d;Data Source=x");
    EXPECT_THROW(TDataLink::Ler(Pasta() + "cntPrincipal.udl"), EVexaErro);
}

TEST_F(TDataLinkTest, IniWritesKeepTheFileEncodingAndOtherKeys)
{
    EscreverUdl("PostgreSQL.1;Data Source=a", true);
    TIniFile ini(Pasta() + "cntPrincipal.udl");
    ini.WriteString("ESTACAO", "Porta", "LPT2");
    TIniFile relido(Pasta() + "cntPrincipal.udl");
    EXPECT_EQ(relido.ReadString("oledb", "provider", ""), "PostgreSQL.1;Data Source=a");
    EXPECT_EQ(relido.ReadString("estacao", "PORTA", ""), "LPT2");
    QFile f(Pasta() + "cntPrincipal.udl");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("\xFF\xFE"));
}

struct TCasoAspas {
    const char* provider;
    const char* host;
    int porta;
    const char* banco;
    const char* usuario;
    const char* senha;
};

// Quoted values, key case, blanks, repeated keys and key order: both sessions take the values
// the file's rules give.
TEST_F(TDataLinkTest, BothSessionsTakeTheValuesByTheFilesQuotingRules)
{
    const TCasoAspas casos[] = {
        {R"(PostgreSQL.1;Password="a;b";Persist Security Info=True;User ID=u;Initial Catalog=d;Data Source=h,5433)", "h",
         5433, "d", "u", "a;b"},
        {R"(PostgreSQL.1;Password="it's";Persist Security Info=True;User ID=u;Initial Catalog=d;Data Source=h)", "h", 5432,
         "d", "u", "it's"},
        {R"(PostgreSQL.1;Password='say "hi"';Persist Security Info=True;User ID=u;Initial Catalog=d;Data Source=h)", "h",
         5432, "d", "u", "say \"hi\""},
        {R"(PostgreSQL.1;Password=" both ends ";Persist Security Info=True;User ID=u;Initial Catalog=d;Data Source=h)",
         "h", 5432, "d", "u", " both ends "},
        // both quotes: the enclosing one doubled inside
        {R"(PostgreSQL.1;Password="a""b";Persist Security Info=True;User ID=u;Initial Catalog=d;Data Source=h)", "h", 5432,
         "d", "u", "a\"b"},
        {R"(PostgreSQL.1;Password='a''b"c';Persist Security Info=True;User ID=u;Initial Catalog=d;Data Source=h)", "h",
         5432, "d", "u", "a'b\"c"},
        // key names inside a value are only text
        {R"(PostgreSQL.1;Password="x;Data Source=outro,1;User ID=intruso;Persist";Persist Security Info=True;User ID=u;Initial Catalog=d;Data Source=h,6000)",
         "h", 6000, "d", "u", "x;Data Source=outro,1;User ID=intruso;Persist"},
        // unquoted values lose their blanks; quotes inside them are text
        {"PostgreSQL.1;Password= it's ok ;Persist Security Info=True;User ID=u;Initial Catalog=d;Data Source=h", "h", 5432,
         "d", "u", "it's ok"},
        // keys in any case, blanks around "=", a key given twice keeps its last value
        {"postgresql.1; password = velha ;PERSIST SECURITY INFO=True; user id = u0 ;User ID=u; initial catalog= d ;data source = h , 5433;Password=nova",
         "h", 5433, "d", "u", "nova"},
        // any key order, properties after Data Source
        {"SQLOLEDB.1;Data Source=(local),5434;Initial Catalog=d;User ID=u;Password=p;Connect Timeout=15", "Localhost", 5434,
         "d", "u", "p"},
        // the first Provider counts
        {"PostgreSQL.1;Provider=MSDASQL.1;Password=p;Persist Security Info=True;User ID=u;Initial Catalog=d;Data Source=h",
         "h", 5432, "d", "u", "p"},
    };
    for (const TCasoAspas& c : casos) {
        SCOPED_TRACE(c.provider);
        const TDataLink link = TDataLink::DoTexto(QString::fromUtf8(c.provider));
        for (const TParametrosConexao& p : {link.Parametros(), link.ParametrosSegundaSessao()}) {
            EXPECT_EQ(p.Host.toStdString(), c.host);
            EXPECT_EQ(p.Porta, c.porta);
            EXPECT_EQ(p.Banco.toStdString(), c.banco);
            EXPECT_EQ(p.Usuario.toStdString(), c.usuario);
            EXPECT_EQ(p.Senha.toStdString(), c.senha);
        }
    }
    EXPECT_EQ(TDataLink::DoTexto(QString::fromUtf8(casos[9].provider)).Parametros().TempoConexao, 15);
    EXPECT_EQ(TDataLink::DoTexto(QString::fromUtf8(casos[0].provider)).ParametrosSegundaSessao().TempoConexao, 1500);
}

TEST_F(TDataLinkTest, TheSecondSessionCutsByPositionOnlyWhatTheFileLacks)
{
    // no "Persist": nothing the cut would take is missing, the file's values are used
    const TParametrosConexao sem = TDataLink::DoTexto("PostgreSQL.1;Password=p;User ID=u;Initial Catalog=d;Data Source=h,6000")
                                       .ParametrosSegundaSessao();
    EXPECT_EQ(sem.Banco, "d");
    EXPECT_EQ(sem.Usuario, "u");
    EXPECT_EQ(sem.Senha, "p");
    EXPECT_EQ(sem.Porta, 6000);
    // a key the cut would take from another key's text (the password among it) refuses the
    // file, naming the key and never the text
    const struct {
        const char* provider;
        const char* chave;
    } faltando[] = {
        {"PostgreSQL.1;Password=S3cr3t!;Persist Security Info=True;User ID=u;Data Source=h,6000", "Initial Catalog"},
    };
    for (const auto& c : faltando) {
        SCOPED_TRACE(c.provider);
        const TDataLink link = TDataLink::DoTexto(QString::fromUtf8(c.provider));
        EXPECT_NO_THROW(link.Parametros()); // the main session leaves it to the server
        try {
            link.ParametrosSegundaSessao();
            ADD_FAILURE() << "accepted";
        } catch (const EVexaErro& e) {
            EXPECT_EQ(e.Mensagem(), QStringLiteral("Arquivo de conexão sem a propriedade \"%1\".").arg(c.chave));
        }
    }
}

// The user and the password of both sessions are the file's, whatever keys it lacks: without
// a password, the second session was given a piece of the provider's name ("QL.1").
TEST_F(TDataLinkTest, BothSessionsTakeTheSameCredentials)
{
    const struct {
        const char* provider;
        const char* usuario;
        const char* senha;
    } casos[] = {
        {"PostgreSQL.1;Persist Security Info=False;User ID=u;Initial Catalog=d;Data Source=h", "u", ""},
        {"PostgreSQL.1;Password=p;Persist Security Info=True;Initial Catalog=d;Data Source=h", "", "p"},
        {"PostgreSQL.1;Persist Security Info=False;Initial Catalog=d;Data Source=h", "", ""},
        {"SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False;Initial Catalog=d;Data Source=h", "", ""},
        {"PostgreSQL.1;Password=p;Persist Security Info=True;User ID=u;Initial Catalog=d;Data Source=h", "u", "p"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.provider);
        const TDataLink link = TDataLink::DoTexto(QString::fromUtf8(c.provider));
        const TParametrosConexao principal = link.Parametros(), segunda = link.ParametrosSegundaSessao();
        EXPECT_EQ(principal.Usuario.toStdString(), c.usuario);
        EXPECT_EQ(principal.Senha.toStdString(), c.senha);
        EXPECT_EQ(segunda.Usuario, principal.Usuario);
        EXPECT_EQ(segunda.Senha, principal.Senha);
        EXPECT_EQ(segunda.Banco, QStringLiteral("d"));
    }
}

// A connection file without a password, the password coming from the environment (as a
// password file or PGPASSWORD give it to both sessions): both sessions open.
TEST_F(TDataLinkTest, StartUpWithAFileWithoutAPasswordOpensBothSessions)
{
    CriarBanco();
    ASSERT_FALSE(qEnvironmentVariable("PGPASSWORD").isEmpty());
    EscreverUdl(QStringLiteral("PostgreSQL.1;Persist Security Info=False;User ID=%1;Initial Catalog=%2;Data Source=%3,%4")
                    .arg(Servidor.Usuario, NomeBanco, QStringLiteral("127.0.0.1"))
                    .arg(Servidor.Porta));
    ASSERT_NO_THROW(CriarDmPrincipal());
    EXPECT_TRUE(Caixas.isEmpty());
    EXPECT_TRUE(dmPrincipal->FDConnection1.Aberta());
    EXPECT_EQ(dmPrincipal->FDConnection1.Consultar(TComandoSql::Posicional("select current_user::text", {})).Texto(0, 0),
              Servidor.Usuario);
    TDataModules::DestruirTodos();
}

// Start-up with a wrong password or a database that does not exist: the box says so under its
// first line, and the log tells the server's refusal, not a network failure.
TEST_F(TDataLinkTest, StartUpTellsARefusedLoginAndAMissingDatabase)
{
    CriarBanco();
    const struct {
        const char* caso;
        QString senha, banco;
        QString causa;
    } casos[] = {
        {"wrong password", Servidor.Senha + QStringLiteral("x"), NomeBanco,
         QStringLiteral("Acesso ao banco de dados recusado!\rVerifique o usuário e a senha do arquivo de conexão.")},
        {"missing database", Servidor.Senha, NomeBanco + QStringLiteral("_nenhum"),
         QStringLiteral("Banco de dados não encontrado!\rVerifique o arquivo de conexão.")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Caixas.clear();
        EscreverUdl(QStringLiteral("PostgreSQL.1;Password=%1;Persist Security Info=True;User ID=%2;Initial Catalog=%3;"
                                   "Data Source=127.0.0.1,%4")
                        .arg(ValorUdl(c.senha), Servidor.Usuario, c.banco)
                        .arg(Servidor.Porta));
        EXPECT_EQ(MensagemDoInicio(), QStringLiteral("Erro de conexão com Banco de Dados.\r") + c.causa);
        EXPECT_TRUE(Caixas.isEmpty()) << "the start-up shows the box, not the data module";
        EXPECT_FALSE(LerLog().contains(QStringLiteral("Verifique a rede"))) << LerLog().toStdString();
        TDataModules::DestruirTodos();
    }
}

// Start-up with a connection file that cannot serve says why under the box's line, as the
// connection reopened later says it: a file without a password, or with an empty one, for a
// server that asks for one (and no password from the environment) is told as such, not as a
// network failure; a damaged file says where its NUL stands.
TEST_F(TDataLinkTest, StartUpTellsWhyTheConnectionFileCannotServe)
{
    CriarBanco();
    const QByteArray senhaDoAmbiente = qgetenv("PGPASSWORD"), arquivoDeSenhas = qgetenv("PGPASSFILE");
    qunsetenv("PGPASSWORD");
    qputenv("PGPASSFILE", QFile::encodeName(Pasta() + "nenhum.pgpass"));
    const QString semSenha = QStringLiteral("Erro de conexão com Banco de Dados.\rAcesso ao banco de dados recusado!\rO "
                                            "servidor pede uma senha e o arquivo de conexão não tem nenhuma: falta a "
                                            "propriedade \"Password\" ou ela está vazia.");
    const QString comum = QStringLiteral("Persist Security Info=True;User ID=%1;Initial Catalog=%2;Data Source=127.0.0.1,%3")
                              .arg(Servidor.Usuario, NomeBanco)
                              .arg(Servidor.Porta);
    const struct {
        const char* caso;
        QString provider;
        QString mensagem;
    } casos[] = {
        {"sem senha", QStringLiteral("PostgreSQL.1;") + comum, semSenha},
        {"senha vazia", QStringLiteral("PostgreSQL.1;Password=;") + comum, semSenha},
        {"senha entre aspas vazia", QStringLiteral("PostgreSQL.1;Password=\"\";") + comum, semSenha},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EscreverUdl(c.provider);
        EXPECT_EQ(MensagemDoInicio(), c.mensagem);
        EXPECT_FALSE(LerLog().contains(QStringLiteral("Verifique a rede"))) << LerLog().toStdString();
        TDataModules::DestruirTodos();
    }
    qputenv("PGPASSWORD", senhaDoAmbiente);
    if (arquivoDeSenhas.isNull())
        qunsetenv("PGPASSFILE");
    else
        qputenv("PGPASSFILE", arquivoDeSenhas);
    // a NUL in the file: where it stands
    EscreverUdl(QStringLiteral("PostgreSQL.1;Password=x;User ID=u;Initial") + QChar(0) + QStringLiteral(" Catalog=d;Data Source=h"));
    const QString danificado = MensagemDoInicio();
    EXPECT_TRUE(danificado.startsWith(QStringLiteral("Erro de conexão com Banco de Dados.\rO arquivo ")))
        << danificado.toStdString();
    EXPECT_TRUE(danificado.contains(QStringLiteral("cntPrincipal.udl está danificado"))) << danificado.toStdString();
    EXPECT_TRUE(danificado.contains(QStringLiteral("caractere nulo (código 0) na linha 3, coluna 51"))) << danificado.toStdString();
    TDataModules::DestruirTodos();
}

// A password longer than a server takes (10 MB) is refused before any connection: libpq works
// a password over inside one call that the connect time-out cannot cut short (37 s of a 5 s
// time-out). The longest one a server takes is taken.
TEST_F(TDataLinkTest, APasswordLongerThanAServerTakesIsRefusedBeforeConnecting)
{
    CriarBanco();
    const auto arquivo = [&](const QString& senha) {
        return QStringLiteral("PostgreSQL.1;Password=%1;Persist Security Info=True;User ID=%2;Initial Catalog=%3;"
                              "Data Source=127.0.0.1,%4;Connect Timeout=5")
            .arg(senha, Servidor.Usuario, NomeBanco)
            .arg(Servidor.Porta);
    };
    const QString recusada = QStringLiteral("A senha do arquivo de conexão passa de 65.535 bytes, o máximo que o banco de "
                                            "dados aceita.");
    EscreverUdl(arquivo(QString(10 << 20, QLatin1Char('x'))));
    EXPECT_EQ(MensagemDoInicio(), QStringLiteral("Erro de conexão com Banco de Dados.\r") + recusada);
    TDataModules::DestruirTodos();
    // counted in the bytes that go to the server: "ç" is two
    for (const auto& [senha, aceita] : std::initializer_list<std::pair<QString, bool>>{
             {QString(65535, QLatin1Char('x')), true},
             {QString(65536, QLatin1Char('x')), false},
             {QString(32767, QChar(0xE7)), true},
             {QString(32767, QChar(0xE7)) + QStringLiteral("xx"), false}}) {
        const TDataLink link = TDataLink::DoTexto(arquivo(senha));
        for (int sessao = 0; sessao < 2; ++sessao) {
            try {
                EXPECT_EQ((sessao == 0 ? link.Parametros() : link.ParametrosSegundaSessao()).Senha, senha);
                EXPECT_TRUE(aceita) << senha.size();
            } catch (const EVexaErro& e) {
                EXPECT_FALSE(aceita) << senha.size();
                EXPECT_EQ(e.Mensagem(), recusada);
            }
        }
    }
}

// "Data Source" is the server: without it (or blank) the file is refused for both sessions
// before any connection, with a message naming the key.
TEST_F(TDataLinkTest, AFileWithoutAServerIsRefusedNamingTheKey)
{
    for (const char* provider : {"PostgreSQL.1;Password=1;Password=S3cr3t!;Persist Security Info=True;User ID=u;Initial Catalog=d",
                                 "PostgreSQL.1;Password=S3cr3t!;User ID=u;Initial Catalog=d;Data Source=  "}) {
        SCOPED_TRACE(provider);
        const TDataLink link = TDataLink::DoTexto(QString::fromUtf8(provider));
        for (int sessao = 0; sessao < 2; ++sessao) {
            try {
                sessao == 0 ? link.Parametros() : link.ParametrosSegundaSessao();
                ADD_FAILURE() << "accepted";
            } catch (const EVexaErro& e) {
                EXPECT_EQ(e.Mensagem(), QStringLiteral("Arquivo de conexão sem o servidor: falta a propriedade \"Data Source\"."));
            }
        }
    }
}

TEST_F(TDataLinkTest, ServersSplitIntoHostAndPortIpv6InBracketsToo)
{
    const struct {
        const char* ds;
        const char* host;
        int porta;
    } casos[] = {
        {"[::1]:5433", "::1", 5433}, {"[::1],5434", "::1", 5434}, {"[::1]", "::1", 5432},
        {"[fe80::1%eth0]:6000", "fe80::1%eth0", 6000}, {"srv:5433", "srv", 5433}, {"srv,5433", "srv", 5433},
        {"(local)", "Localhost", 5432}, {"/var/run/postgresql", "/var/run/postgresql", 5432},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ds);
        QString host;
        int porta = 0;
        TDataLink::SepararServidor(QString::fromUtf8(c.ds), host, porta);
        EXPECT_EQ(host.toStdString(), c.host);
        EXPECT_EQ(porta, c.porta);
    }
    QString host;
    int porta = 0;
    EXPECT_THROW(TDataLink::SepararServidor("[::1]:abc", host, porta), EVexaErro);
}

// Start-up with a file without a server: start-up ends, and neither the log nor the message
// (the start-up's box) holds the password.
TEST_F(TDataLinkTest, StartUpWithAFileWithoutAServerNeverLogsThePassword)
{
    EscreverIni("[Log]\nLevel=DEBUG\n");
    EscreverUdl("PostgreSQL.1;Password=1;Password=S3cr3t!;Persist Security Info=True;User ID=u;Initial Catalog=d");
    EXPECT_EQ(MensagemDoInicio(), QStringLiteral("Erro de conexão com Banco de Dados.\rArquivo de conexão sem o servidor: "
                                                 "falta a propriedade \"Data Source\"."));
    EXPECT_TRUE(Caixas.isEmpty()) << "the start-up shows the box, not the data module";
    const QString log = LerLog();
    EXPECT_TRUE(log.contains(QStringLiteral("falta a propriedade \"Data Source\""))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("S3cr3t"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("Password"))) << log.toStdString();
    TDataModules::DestruirTodos();
}

TEST_F(TDataLinkTest, BadPortsTimeOutsAndQuotingAreClearErrors)
{
    const char* const portas[] = {"h,abc", "h,0", "h,65536", "h,", "h:-1", "h,54 32", "h,5432x", "h,99999999999"};
    for (const char* ds : portas) {
        SCOPED_TRACE(ds);
        const QString texto = QStringLiteral("PostgreSQL.1;Password=p;Persist Security Info=True;User ID=u;"
                                             "Initial Catalog=d;Data Source=%1")
                                  .arg(QString::fromUtf8(ds));
        const TDataLink link = TDataLink::DoTexto(texto);
        for (int sessao = 0; sessao < 2; ++sessao) {
            try {
                sessao == 0 ? link.Parametros() : link.ParametrosSegundaSessao();
                ADD_FAILURE() << "accepted";
            } catch (const EVexaErro& e) {
                EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("Porta inválida"))) << e.Mensagem().toStdString();
            }
        }
    }
    for (const char* t : {"0", "x", "-5", "1.5"}) {
        SCOPED_TRACE(t);
        EXPECT_THROW(TDataLink::DoTexto(QStringLiteral("PostgreSQL.1;Data Source=h;Connect Timeout=%1").arg(t)).Parametros(),
                     EVexaErro);
    }
    // quoting errors never show the value (it may be the password)
    const char* const malformados[] = {
        R"(PostgreSQL.1;Password="segredo;User ID=u;Data Source=h)", // no closing quote
        R"(PostgreSQL.1;Password="segr"edo;User ID=u;Data Source=h)", // text after it
        "PostgreSQL.1;Password=p;segredo;Data Source=h",               // no "="
    };
    for (const char* m : malformados) {
        SCOPED_TRACE(m);
        try {
            TDataLink::DoTexto(QString::fromUtf8(m));
            ADD_FAILURE() << "accepted";
        } catch (const EVexaErro& e) {
            EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("Arquivo de conexão inválido"))) << e.Mensagem().toStdString();
            EXPECT_FALSE(e.Mensagem().contains(QStringLiteral("segr"))) << e.Mensagem().toStdString();
        }
    }
}

namespace {
// A value as the data-link writers put it: in double quotes when it holds ";", a quote or
// blanks at an end; in single quotes when it holds a double quote; with both, the double
// quote doubled.
QString ValorUdl(const QString& v)
{
    const bool aspas = v.contains(QLatin1Char(';')) || v.contains(QLatin1Char('\'')) || v.contains(QLatin1Char('"'))
                       || v != v.trimmed();
    if (!aspas)
        return v;
    if (!v.contains(QLatin1Char('"')))
        return QLatin1Char('"') + v + QLatin1Char('"');
    if (!v.contains(QLatin1Char('\'')))
        return QLatin1Char('\'') + v + QLatin1Char('\'');
    return QLatin1Char('"') + QString(v).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}
} // namespace

// A role whose password holds every quote and separator of the file opens both sessions on
// the real server; a wrong password does not (the server checks it).
TEST_F(TDataLinkTest, PasswordsWithQuotesAndSeparatorsOpenBothSessions)
{
    CriarBanco();
    const QString papel = QStringLiteral("vexa_senha_%1").arg(getpid());
    const QString senhas[] = {
        QStringLiteral("a;b"),
        QStringLiteral("it's"),
        QStringLiteral("say \"hi\""),
        QStringLiteral(" both ends "),
        QStringLiteral("a\"b'c"),
        QStringLiteral("x;Data Source=127.0.0.1,1;User ID=ninguem"),
        QStringLiteral("p;Initial Catalog=outro;Persist"),
        QStringLiteral("= ;'\" ==;\"\"''"),
        QStringLiteral("tab\tno meio e no fim\t"),
        QStringLiteral("barra\\invertida çã€"),
    };
    for (const QString& senha : senhas) {
        SCOPED_TRACE(senha.toStdString());
        ExecutarNoServidor(QStringLiteral("postgres"),
                           QStringLiteral("do $do$ begin execute format('create role %I login password %L', '%1', "
                                          "$senha$%2$senha$); end $do$")
                               .arg(papel, senha));
        for (const bool certa : {true, false}) {
            Caixas.clear();
            EscreverUdl(QStringLiteral("PostgreSQL.1;Password=%1;Persist Security Info=True;User ID=%2;"
                                       "Initial Catalog=%3;Data Source=%4,%5")
                            .arg(ValorUdl(certa ? senha : senha + QLatin1Char('x')), papel, NomeBanco, Servidor.Host)
                            .arg(Servidor.Porta));
            if (!certa) {
                EXPECT_TRUE(MensagemDoInicio().startsWith(QStringLiteral("Erro de conexão com Banco de Dados.")));
                EXPECT_TRUE(Caixas.isEmpty()) << "the start-up shows the box, not the data module";
                TDataModules::DestruirTodos();
                continue;
            }
            ASSERT_NO_THROW(CriarDmPrincipal());
            EXPECT_EQ(dmPrincipal->ExecuteScalar("select current_user", "").toString(), papel);
            EXPECT_EQ(dmPrincipal->FDConnection1.Consultar(TComandoSql::Posicional("select current_user::text", {})).Texto(0, 0),
                      papel);
            EXPECT_EQ(dmPrincipal->FDConnection1.Banco(), NomeBanco);
            TDataModules::DestruirTodos();
        }
        ExecutarNoServidor(QStringLiteral("postgres"), QStringLiteral("drop role %1").arg(papel));
    }
}

// The connection file that scripts/lib/pg.sh writes reads back with the same password,
// whatever it begins with or holds.
TEST_F(TDataLinkTest, TheScriptsConnectionFileKeepsEveryPassword)
{
    const QString senhas[] = {QStringLiteral("=abc"), QStringLiteral("=="), QStringLiteral("= x"), QStringLiteral("a=b"),
                              QStringLiteral("a;b"),  QStringLiteral("it's"), QStringLiteral("say \"hi\""),
                              QStringLiteral(" both "), QStringLiteral("a\"b'c"), QStringLiteral("plain")};
    const QString arquivo = Pasta() + "script.udl";
    for (const QString& senha : senhas) {
        SCOPED_TRACE(senha.toStdString());
        QProcess bash;
        bash.start(QStringLiteral("bash"), {QStringLiteral("-c"),
                                            QStringLiteral("source \"$1/scripts/lib/pg.sh\" && escrever_udl \"$2\" h 5433 d u \"$3\""),
                                            QStringLiteral("_"), QStringLiteral(VEXA_RAIZ_FONTES), arquivo, senha});
        ASSERT_TRUE(bash.waitForFinished(30000));
        ASSERT_EQ(bash.exitCode(), 0) << bash.readAllStandardError().toStdString();
        const TParametrosConexao p = TDataLink::Ler(arquivo).Parametros();
        EXPECT_EQ(p.Senha, senha);
        EXPECT_EQ(p.Usuario, "u");
        EXPECT_EQ(p.Host, "h");
        EXPECT_EQ(p.Porta, 5433);
    }
}
