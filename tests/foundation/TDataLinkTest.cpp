/*
 * Tests how TDataLink reads the connection file in the test folder. Ler returns an object whose
 * Parametros hold host, port, database, user and password. CortarProvider slices the same values
 * straight out of a provider string. Missing, non-text and unaccepted-provider files must raise
 * EVexaErro, and TIniFile writes must keep the file's encoding and its other keys.
 */
#include "foundation/EVexaErro.h"
#include "foundation/TDataLink.h"
#include "foundation/TIniFile.h"
#include "support/TAmbienteTeste.h"

class TDataLinkTest : public TAmbienteTeste {};

TEST_F(TDataLinkTest, ReadsTheMainConnectionByItsKeysInEitherEncoding)
{
    // The same provider text is written once as UTF-16 and once as 8-bit, and the accented user
    // name must come back equal either way.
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

// One provider string and the values CortarProvider is expected to cut from it.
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
    // "(local)" comes back as "Localhost", and with no ",port" after Data Source the port is 5432.
    // For example, "db1,6000" gives host db1 and port 6000.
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
    // No file has been written yet in this test, so this is the missing-file case.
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
    // Section and key lookups ignore case: [ESTACAO] Porta is found as estacao/PORTA, and the
    // untouched provider key survives the write.
    EXPECT_EQ(relido.ReadString("oledb", "provider", ""), "PostgreSQL.1;Data Source=a");
    EXPECT_EQ(relido.ReadString("estacao", "PORTA", ""), "LPT2");
    QFile f(Pasta() + "cntPrincipal.udl");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The UTF-16 little-endian byte-order mark the file started with must still be there after the
    // write.
    EXPECT_TRUE(f.readAll().startsWith("\xFF\xFE"));
}
