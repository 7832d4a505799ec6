/*
 * Runs a named query on a connection that is looked up by name at each use, and keeps the
 * parameter list in step with the SQL text. Parameters rebuilds the list only when the joined
 * lines differ from the text it was last built from. Comando converts that same text for the
 * server, with the values and types in list order.
 */
#include "foundation/data/TQuery.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/data/TConexao.h"
#include "foundation/data/TConexoes.h"
#include "foundation/data/TSqlTexto.h"

TQuery::TQuery(const QString& nome, const QString& nomeConexao, bool porNome)
    : FNome(nome), FNomeConexao(nomeConexao), FPorNome(porNome)
{
}

TConexao* TQuery::Conexao() const
{
    // The lookup happens on every call, so DefinirConexao takes effect at the next statement.
    TConexao* c = TConexoes::Obter(FNomeConexao);
    if (!c)
        throw EVexaErro(QStringLiteral("A consulta %1 não tem conexão disponível (%2).").arg(FNome, FNomeConexao));
    return c;
}

TSqlParametros& TQuery::Parameters()
{
    const QString texto = TextoSql();
    if (texto != FTextoParametros) {
        QStringList nomes;
        TSqlTexto::Converter(texto, FPorNome, &nomes);
        FParametros.Atualizar(nomes);
        FTextoParametros = texto;
        for (int i = 0; i < FParametros.Count(); ++i) {
            TSqlParametro& p = FParametros.Items(i);
            // A type already set is kept. An unknown one takes the declared type by lower-case
            // name, and stays ftUnknown when none is declared.
            if (p.DataType == TTipoCampo::ftUnknown)
                p.DataType = TiposParametros.value(p.Name.toLower(), TTipoCampo::ftUnknown);
        }
    }
    return FParametros;
}

TComandoSql TQuery::Comando()
{
    TSqlParametros& ps = Parameters();
    TComandoSql c;
    // Both texts come from FTextoParametros, the text the parameters were just rebuilt from, so
    // the markers and the values line up.
    c.TextoOriginal = FTextoParametros;
    c.TextoServidor = TSqlTexto::Converter(FTextoParametros, FPorNome);
    for (int i = 0; i < ps.Count(); ++i) {
        c.Valores.append(ps.Items(i).Value);
        c.Tipos.append(ps.Items(i).DataType);
    }
    return c;
}

void TQuery::Open()
{
    // Opening an open query does nothing; call Close first to run the statement again and reset
    // the cursor.
    if (FAtiva)
        return;
    TConexao* conexao = Conexao();
    DataPacket dados = conexao->Consultar(Comando());
    FDados = CamposDeclarados.isEmpty() ? dados : std::move(dados).ComCamposDeclarados(CamposDeclarados);
    FAtiva = true;
    FLinha = 0;
}

void TQuery::Close()
{
    FAtiva = false;
    FDados = DataPacket();
    FLinha = 0;
}

int TQuery::ExecSQL()
{
    // The old rows are dropped before the statement runs, even if it then raises.
    Close();
    return Conexao()->Executar(Comando());
}

TCampoRef TQuery::FieldByName(const QString& nome) const
{
    return TCampoRef(&FDados, FLinha, FDados.IndiceCampoObrigatorio(nome));
}
