#pragma once
// A data-module query: its SQL lines (some callers replace lines by index, so the line
// layout is kept), its parameters, the connection it is bound to by name, and the fields
// its descriptor declares. Opening it runs the statement and keeps the rows as a data packet,
// which is also what the query's provider hands to the screens.
#include "foundation/data/DataPacket.h"
#include "foundation/data/TCampoRef.h"
#include "foundation/data/TComandoSql.h"
#include "foundation/data/TSqlParametros.h"

#include <QMap>
#include <QStringList>

class TConexao;

class TQuery {
public:
    // porNome: one parameter per distinct name (data-module queries); otherwise one per
    // marker occurrence, in order (the ad-hoc statements).
    TQuery(const QString& nome, const QString& nomeConexao, bool porNome = true);

    const QString& Name() const { return FNome; }
    QStringList SQL;
    QList<TCampoDef> CamposDeclarados;
    QMap<QString, TTipoCampo> TiposParametros; // declared parameter types, by lower-case name

    const QString& NomeConexao() const { return FNomeConexao; }
    void DefinirConexao(const QString& nome) { FNomeConexao = nome; }
    TConexao* Conexao() const; // raises when the named connection does not exist (yet)

    TSqlParametros& Parameters();
    TSqlParametro& ParamByName(const QString& nome) { return Parameters().ParamByName(nome); }
    QString TextoSql() const { return SQL.join(QLatin1Char('\n')); }
    TComandoSql Comando();

    void Open();
    void Close();
    int ExecSQL();
    bool Active() const { return FAtiva; }

    // The rows of the last Open (empty when closed).
    const DataPacket& Data() const { return FDados; }
    int RecordCount() const { return FDados.RecordCount(); }
    bool IsEmpty() const { return FDados.IsEmpty(); }
    bool Eof() const { return FLinha >= FDados.RecordCount(); }
    void First() { FLinha = 0; }
    void Next()
    {
        if (FLinha < FDados.RecordCount())
            ++FLinha;
    }
    int RecNo() const { return FLinha; }
    TCampoRef FieldByName(const QString& nome) const;
    TCampoRef Fields(int i) const { return TCampoRef(&FDados, FLinha, i); }

private:
    QString FNome;
    QString FNomeConexao;
    bool FPorNome;
    QString FTextoParametros; // text the parameter list was built from
    TSqlParametros FParametros;
    DataPacket FDados;
    bool FAtiva = false;
    int FLinha = 0;
};
