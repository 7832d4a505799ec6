/*
 * Implements the general data module. Its constructor adds four queries, three on cntPrincipal and
 * the search query on FDConnection1. Preparar rewrites a query's text before each use, and
 * OpenSearch builds on Preparar to run a search and return its rows in a new table.
 */
#include "model/receiving/TDmCadastroGeral.h"

#include "foundation/data/TClientDataSet.h"
#include "foundation/data/TDataModules.h"

TDmCadastroGeral* DmCadastroGeral = nullptr;

namespace {
[[maybe_unused]] const bool registrado = TDataModules::Registrar(51, QStringLiteral("DmCadastroGeral"),
                                                [] { return std::make_unique<TDmCadastroGeral>(); });
}

TDmCadastroGeral::TDmCadastroGeral() : TDataModule(QStringLiteral("DmCadastroGeral"), QStringLiteral("receiving"))
{
    QrySalvar = AdicionarQuery(QStringLiteral("QrySalvar"), QStringLiteral("cntPrincipal"));
    qryExcluir = AdicionarQuery(QStringLiteral("qryExcluir"), QStringLiteral("cntPrincipal"));
    qryVinculos = AdicionarQuery(QStringLiteral("qryVinculos"), QStringLiteral("cntPrincipal"));
    // Unlike the other three queries, the search query is added on FDConnection1.
    QryPesquisar = AdicionarQuery(QStringLiteral("QryPesquisar"), QStringLiteral("FDConnection1"));
    DmCadastroGeral = this;
}

TDmCadastroGeral::~TDmCadastroGeral()
{
    if (DmCadastroGeral == this)
        DmCadastroGeral = nullptr;
}

TQuery* TDmCadastroGeral::Preparar(TQuery* pQry, const QStringList& pLinhas)
{
    pQry->Close();
    pQry->SQL = pLinhas;
    // the markers of the new text, without values carried over from the last statement
    TSqlParametros& ps = pQry->Parameters();
    // Example: after a statement that bound :pCodigo to 5, the next text using :pCodigo starts
    // with it NULL, not 5.
    for (int i = 0; i < ps.Count(); ++i)
        ps.Items(i).Value = QVariant();
    return pQry;
}

std::unique_ptr<TClientDataSet> TDmCadastroGeral::OpenSearch(const QStringList& Codigo, const QVariantMap& pParametros)
{
    TQuery* q = Preparar(QryPesquisar, Codigo);
    // Markers that the map does not name keep the NULL that Preparar left.
    for (auto it = pParametros.begin(); it != pParametros.end(); ++it)
        q->ParamByName(it.key()).Value = it.value();
    q->Open();
    auto tabela = std::make_unique<TClientDataSet>();
    // The rows go into the caller's table before Close, so the shared search query is closed again
    // when OpenSearch returns.
    tabela->Data(q->Data());
    q->Close();
    return tabela;
}
