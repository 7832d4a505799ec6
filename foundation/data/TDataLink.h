#pragma once
// The connection file "cntPrincipal.udl": an OLE DB data link. Its section "oledb" holds
// one key "Provider" whose value is the rest of the initialisation string:
//   Provider=PostgreSQL.1;Password=...;Persist Security Info=True;User ID=...;
//   Initial Catalog=...;Data Source=host[,port]
//
// The string is read by the data-link rules: "key=value" pairs separated by ";"; keys ignore
// case and the blanks around them ("==" inside a key stands for "="); a value runs to the next
// ";" without its surrounding blanks or, when it starts with ' or ", to the matching quote,
// where that quote doubled stands for itself (so a quoted value may hold ";", either quote
// and blanks at either end). A key given twice keeps its last value, except Provider, which
// keeps its first. Both sessions take the values read this way.
//
// The second session was historically cut from the text by position (which needs the key
// order Password, Persist Security Info, User ID, Initial Catalog, Data Source last); that cut
// still supplies a value only where the file lacks the key, and a cut value that would carry
// another key's text (the password, say) refuses the file instead. A file without
// "Data Source" is refused before any connection.
#include "foundation/data/TConexao.h"

#include <QMap>
#include <QString>

class TDataLink {
public:
    // Raises EVexaErro when the file is missing, holds no initialisation string, breaks the
    // quoting rules, or names a provider this program does not speak.
    static TDataLink Ler(const QString& caminho);
    // The same from the initialisation string itself (the value of "Provider").
    static TDataLink DoTexto(const QString& valorProvider);

    // Accepted providers: "PostgreSQL" (any version suffix, as "PostgreSQL.1") and, for
    // connection files carried over from older workstations, "SQLOLEDB"/"SQLOLEDB.1". Both
    // reach the PostgreSQL warehouse database.
    static bool ProvedorAceito(const QString& provedor);

    QString Provedor() const { return FPropriedades.value(QStringLiteral("provider")); }
    QString Propriedade(const QString& chave) const { return FPropriedades.value(chave.toLower()); }
    bool TemPropriedade(const QString& chave) const { return FPropriedades.contains(chave.toLower()); }
    // The longest password taken, in UTF-8 bytes: what a server reads in a password message.
    static constexpr int MaximoSenha = 65535;
    // The main session's parameters. Raises EVexaErro for a port or time-out that is not a
    // valid number, or a password longer than MaximoSenha.
    TParametrosConexao Parametros() const;
    // The second session's parameters: the same values, the positional cut filling in only
    // the server and the database where the file lacks them; the user and password are always
    // the main session's.
    TParametrosConexao ParametrosSegundaSessao() const;

    // The value of key "Provider" of section "oledb", as a sections-and-keys reader sees it.
    static QString ValorProvider(const QString& caminho);
    // The second connection's parameters, cut from that value by position alone.
    static TParametrosConexao CortarProvider(QString p);
    // "host[,port]", "host:port" or an IPv6 address in brackets ("[::1]:5433"); "(local)" is
    // the local server. Raises EVexaErro when the port is not a whole number from 1 to 65535.
    static void SepararServidor(const QString& dataSource, QString& host, int& porta);

private:
    QMap<QString, QString> FPropriedades; // lower-case keys
    QString FTexto;                       // the initialisation string after "Provider="
};
