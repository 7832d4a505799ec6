#pragma once
// Test environment: a scratch folder standing for the executable's folder, a throw-away
// database made from the schema template, a connection file pointing at it, and recorders
// for message boxes and clock changes (the machine's clock is never touched).
#include <QDateTime>
#include <QMessageBox>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

struct TCaixaRegistrada {
    QMessageBox::Icon Icone;
    QString Titulo;
    QString Texto;
};

struct TParametrosConexao;

struct TServidorTeste {
    QString Host;
    int Porta;
    QString Usuario;
    QString Senha;
    static TServidorTeste DoAmbiente(); // PGHOST/PGPORT/PGUSER/PGPASSWORD
    // The libpq connection string of a session on pBanco of this server.
    QByteArray ParametrosLibpq(const QString& pBanco) const;
    // The same for a TConexao of the program's own (a second session in a test).
    TParametrosConexao ParametrosConexao(const QString& pBanco) const;
};

class TAmbienteTeste : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates a database from the schema template and writes the connection file for it.
    void CriarBanco();
    // Points the connection file at the test database through another address (a relay).
    void EscreverUdlBanco(const QString& host, int porta);
    // Creates the main data module (and through it both connections).
    void CriarDmPrincipal();
    // The three steps of a model test: the database, the fixture's statements, the data modules.
    void CriarBancoComDados(const QString& sql);
    // Loads the demonstration warehouse into the test database as scripts/test and scripts/bench
    // load it (the generator of the sources under `raiz`; its own wait of up to ten minutes, since
    // on a loaded machine the generator takes longer than the shared helper's minute).
    void CarregarDemonstracao(const QString& raiz);
    // Sets a system parameter's value on the test database (the row must exist).
    void DefinirParametro(const QString& nome, const QString& valor);
    // The server ends every session on the database (the test's own by default) and the
    // call returns once they are gone, as when the server restarts.
    void DerrubarSessoes(const QString& banco = QString());
    void EscreverUdl(const QString& providerValor, bool utf16 = true);
    void EscreverIni(const QString& texto);
    // The data modules created as the start-up creates them, when that must fail: the message
    // of the EEncerrarPrograma raised (the start-up shows it in its box); empty, and a test
    // failure, when nothing or something else is raised.
    QString MensagemDoInicio();
    // Text of today's log file ("" when absent).
    QString LerLog() const;
    QString Pasta() const { return FPasta.path() + QLatin1Char('/'); }

    QString NomeBanco;
    TServidorTeste Servidor;
    QList<TCaixaRegistrada> Caixas;
    QList<QDateTime> AjustesRelogio;
    QMessageBox::StandardButton RespostaPergunta = QMessageBox::Yes;

private:
    QTemporaryDir FPasta;
};

// A statement run on the template's server (maintenance database), for setting up fixtures.
void ExecutarNoServidor(const QString& banco, const QString& sql);

// The folder the pictures of the screens go to, created if needed: $VEXA_SCREENS_DIR, else
// screens/ beside the build's bin folder. Ends with "/".
QString PastaTelas();
