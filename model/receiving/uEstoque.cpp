/*
 * Helpers the stock classes share for one data-module query at a time. Each closes the query,
 * binds its values by name, opens it, takes the balance or the rows, and closes it again, so the
 * shared query never stays open for the next caller.
 */
#include "model/receiving/uEstoque.h"

#include "foundation/entity/TPadrao.h"
#include "foundation/data/TQuery.h"

int AplicarAlteracaoSaldo(TQuery& pQry, std::initializer_list<std::pair<const char*, int>> pValores)
{
    pQry.Close();
    for (const auto& [nome, valor] : pValores)
        pQry.ParamByName(QString::fromLatin1(nome)).Value = valor;
    pQry.Open();
    const int saldo = pQry.FieldByName(QStringLiteral("qtLote")).AsInteger();
    pQry.Close();
    return saldo;
}

DataPacket AbrirConsulta(TQuery& pQry)
{
    pQry.Close();
    pQry.Open();
    DataPacket p = pQry.Data();
    pQry.Close();
    return p;
}

DataPacket ListarPorProdutoLote(TQuery& pQry, const QString& pProduto, const QString& pLote)
{
    pQry.Close();
    pQry.ParamByName(QStringLiteral("pCdProduto")).Value = TPadrao::FiltroTexto(pProduto);
    pQry.ParamByName(QStringLiteral("pNmLote")).Value = TPadrao::FiltroNome(pLote);
    return AbrirConsulta(pQry);
}
