#pragma once
// The connection file "cntPrincipal.udl": an OLE DB data link. Its section "oledb" holds
// one key "Provider" whose value is the rest of the initialisation string:
//   Provider=PostgreSQL.1;Password=...;Persist Security Info=True;User ID=...;
//   Initial Catalog=...;Data Source=host[,port]
// The main connection reads it by its keys; the second connection cuts the same text by
// position, which relies on that key order with "Data Source" last.
#include "foundation/TConexao.h"

#include <QMap>
#include <QString>

class TDataLink {
public:
    // Raises EVexaErro when the file is missing, holds no initialisation string, or names a
    // provider this program does not speak.
    static TDataLink Ler(const QString& caminho);

    // Accepted providers: "PostgreSQL" (any version suffix, as "PostgreSQL.1") and, for
    // connection files carried over from older workstations, "SQLOLEDB"/"SQLOLEDB.1". Both
    // reach the PostgreSQL warehouse database.
    static bool ProvedorAceito(const QString& provedor);

    QString Provedor() const { return FPropriedades.value(QStringLiteral("provider")); }
    QString Propriedade(const QString& chave) const { return FPropriedades.value(chave.toLower()); }
    TParametrosConexao Parametros() const;

    // The value of key "Provider" of section "oledb", as a sections-and-keys reader sees it.
    static QString ValorProvider(const QString& caminho);
    // The second connection's parameters, cut from that value by position.
    static TParametrosConexao CortarProvider(QString p);
    // "host[,port]" or "host:port"; "(local)" is the local server.
    static void SepararServidor(const QString& dataSource, QString& host, int& porta);

private:
    QMap<QString, QString> FPropriedades; // lower-case keys
};
