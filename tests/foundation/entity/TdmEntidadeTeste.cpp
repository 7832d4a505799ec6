/*
 * Builds the test entity's data module. The constructor registers four statements on cntPrincipal,
 * each with its SQL and parameter types, and then publishes the instance through the global
 * dmEntidadeTeste. Tabelas holds the DDL that must run on the test database first.
 */
#include "TdmEntidadeTeste.h"

// Stays null until a module is constructed, and is reset when that same module is destroyed.
TdmEntidadeTeste* dmEntidadeTeste = nullptr;

// tbEntidadeVinculo references tbEntidadeTeste, so deleting an entity that still has links fails.
const char* const TdmEntidadeTeste::Tabelas = R"(
create table tbEntidadeTeste (
  cdEntidade integer     not null primary key,
  nmEntidade varchar(50) not null,
  dtCadastro timestamp   not null default getdate()
);
create table tbEntidadeVinculo (
  cdVinculo  integer not null primary key,
  cdEntidade integer not null references tbEntidadeTeste
);
)";

namespace {
// Stores the SQL as one entry per line and records each parameter's type under its lower-cased
// name ("pCdEntidade" becomes "pcdentidade").
TQuery* Criar(TDataModule& dm, TQuery* q, const QString& sql, std::initializer_list<std::pair<const char*, TTipoCampo>> tipos)
{
    q->SQL = sql.split(QLatin1Char('\n'));
    for (const auto& [nome, tipo] : tipos)
        q->TiposParametros.insert(QString::fromLatin1(nome).toLower(), tipo);
    return q;
}
} // namespace

TdmEntidadeTeste::TdmEntidadeTeste() : TDataModule(QStringLiteral("dmEntidadeTeste"), QStringLiteral("teste"))
{
    // One statement either inserts or updates. With pCdEntidade 0, Novo inserts the next code and
    // Alterado's condition is false. With code 7, only Alterado runs and returns 7. A nonzero code
    // with no row returns nothing.
    qrySalvar = Criar(*this, AdicionarQuery(QStringLiteral("qrySalvar"), QStringLiteral("cntPrincipal")),
                      QStringLiteral("with Novo as (\n"
                                     "  insert into tbEntidadeTeste (cdEntidade, nmEntidade)\n"
                                     "  select ProximoCodigo('tbEntidadeTeste', 'cdEntidade'), :pNmEntidade\n"
                                     "  where :pCdEntidade = 0\n"
                                     "  returning cdEntidade\n"
                                     "), Alterado as (\n"
                                     "  update tbEntidadeTeste set nmEntidade = :pNmEntidade\n"
                                     "  where cdEntidade = :pCdEntidade and :pCdEntidade <> 0\n"
                                     "  returning cdEntidade\n"
                                     ")\n"
                                     "select cdEntidade as \"cdEntidade\" from Novo\n"
                                     "union all\n"
                                     "select cdEntidade from Alterado"),
                      {{"pCdEntidade", TTipoCampo::ftInteger}, {"pNmEntidade", TTipoCampo::ftString}});
    qryExcluir = Criar(*this, AdicionarQuery(QStringLiteral("qryExcluir"), QStringLiteral("cntPrincipal")),
                       QStringLiteral("delete from tbEntidadeTeste where cdEntidade = :pCdEntidade"),
                       {{"pCdEntidade", TTipoCampo::ftInteger}});
    // The code is matched as text, so its parameter is a string: '1%' matches 1, 10 and 12, and
    // '%' matches any code. The name is matched without regard to case.
    qryPesquisar = Criar(*this, AdicionarQuery(QStringLiteral("qryPesquisar"), QStringLiteral("cntPrincipal")),
                         QStringLiteral("select cdEntidade as \"cdEntidade\", nmEntidade as \"nmEntidade\"\n"
                                        "from tbEntidadeTeste\n"
                                        "where cast(cdEntidade as text) like :pCdEntidade\n"
                                        "  and nmEntidade ilike :pNmEntidade\n"
                                        "order by cdEntidade"),
                         {{"pCdEntidade", TTipoCampo::ftString}, {"pNmEntidade", TTipoCampo::ftString}});
    // Both dates arrive as text and are cast on the server; between includes both ends.
    qryListarPeriodo = Criar(*this, AdicionarQuery(QStringLiteral("qryListarPeriodo"), QStringLiteral("cntPrincipal")),
                             QStringLiteral("select cdEntidade as \"cdEntidade\"\n"
                                            "from tbEntidadeTeste\n"
                                            "where dtCadastro between cast(:pDataInicial as timestamp) and cast(:pDataFinal as timestamp)\n"
                                            "order by cdEntidade"),
                             {{"pDataInicial", TTipoCampo::ftString}, {"pDataFinal", TTipoCampo::ftString}});
    dmEntidadeTeste = this;
}

TdmEntidadeTeste::~TdmEntidadeTeste()
{
    // Clears the global only if it still points here, so destroying an older module does not erase
    // a newer one.
    if (dmEntidadeTeste == this)
        dmEntidadeTeste = nullptr;
}
