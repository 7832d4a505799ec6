// Routes: searches, loading, the checks of a save, renumbering with the clients and the audit
// records, and deletes with and without links.
#include "TExpedicaoTeste.h"

#include "foundation/data/EBancoDados.h"
#include "foundation/core/EVexaErro.h"
#include "foundation/data/TPrazoAtualizacao.h"
#include "foundation/data/TdmPrincipal.h"
#include "model/shipping/EVexaErroAjuda.h"
#include "model/shipping/TCarga.h"
#include "model/shipping/TRota.h"

#include <functional>

namespace {
// Builds the client list a route save takes: one row per pair, in the order given, with the
// client's code in column 0 and its position on the route in column 1. An empty list gives a
// packet with no rows.
DataPacket Clientes(std::initializer_list<std::pair<int, int>> linhas)
{
    DataPacket::Construtor c({TCampoDef{QStringLiteral("cdCliente"), TTipoCampo::ftInteger},
                              TCampoDef{QStringLiteral("OrdemRota"), TTipoCampo::ftInteger}});
    for (const auto& [cliente, ordem] : linhas) {
        c.Adicionar(0, cliente);
        c.Adicionar(1, ordem);
    }
    return c.Concluir();
}
} // namespace

class TRotaTest : public TExpedicaoTeste {};

TEST_F(TRotaTest, SearchFiltersBlankMatchEverythingNamesContainCodesAndStatusesArePatterns)
{
    struct Caso {
        const char* codigo;
        const char* nome;
        const char* status;
        const char* esperado; // codes, sorted
    };
    // Each expected value is the found route codes, sorted as numbers and joined by "|". The first
    // two rows show that filters made only of blanks still find all four routes. "1%" finds 10 and
    // 12 as well as 1 because the "%" is kept as a wildcard in the code filter.
    const Caso casos[] = {
        {"", "", "", "1|2|10|12"},
        {"  ", " ", "", "1|2|10|12"},
        {"1", "", "", "1"},          // a code is not a prefix
        {"1%", "", "", "1|10|12"},   // unless the user types the wildcard
        {"", "rota c", "", "1|10"}, // contains, ignoring case
        {"", "", "2", "12"},
        {"", "norte", "1", "2"},
        {"3", "", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + "/" + c.nome + "/" + c.status);
        const DataPacket p = TRota::Pesquisar(c.codigo, c.nome, c.status);
        QList<int> codigos;
        for (int l = 0; l < p.RecordCount(); ++l)
            codigos.append(static_cast<int>(p.Inteiro(l, p.IndiceCampoObrigatorio("cdRota"))));
        // The codes are sorted as integers rather than as text, so 2 comes before 10 and 12 in the
        // joined string.
        std::sort(codigos.begin(), codigos.end());
        QStringList t;
        for (int x : codigos)
            t.append(QString::number(x));
        EXPECT_EQ(t.join('|'), c.esperado);
    }
    // Route 12 is the inactive one: searching by status "2" finds only that route. Column 3 of the
    // result holds the status name.
    EXPECT_EQ(TRota::Pesquisar("12", "", "").Texto(0, 3), "Inativa");
}

TEST_F(TRotaTest, LoadingARouteGivesItsReferencesLazilyAndAMissingCodeRaisesWithoutLogging)
{
    auto r = TRota::PegarRota(1);
    EXPECT_EQ(r->Nome(), "Rota Centro");
    EXPECT_EQ(r->CodigoAnterior(), 1);
    EXPECT_EQ(r->Status()->Nome(), "Ativa");
    EXPECT_EQ(r->TipoCaixa()->Nome(), "Caixa Pequena");
    EXPECT_EQ(r->Motorista()->Nome(), "José da Silva");
    EXPECT_EQ(r->Caminhao()->Placa(), "ABC-1D23");
    // The expected "5|57" matches the OrdemRota values 1 and 2 that the renumbering test reads
    // back for route 1.
    EXPECT_EQ(Coluna(r->ListarClientes(), "cdCliente"), "5|57");
    EXPECT_EQ(TRota::GetNome(2), "Rota Norte");
    EXPECT_EQ(TRota::GetNome(99), "");

    // An unknown code raises an error. The next line checks that this refusal is not written to
    // the log.
    EXPECT_EQ(Erro([] { TRota::PegarRota(99); }), "Código da Rota não encontrado!");
    EXPECT_FALSE(LerLog().contains("Código da Rota não encontrado!"));
}

TEST_F(TRotaTest, ANewRouteOnAnEmptyTableGetsCodeOneAndTakesItsClientsInPacketOrder)
{
    // The clients are released first, so that no client still points at a route the delete
    // removes. This leaves the route table empty when the new route is saved.
    ExecutarNoServidor(NomeBanco, "update tbCliente set cdRota = 0, OrdemRota = 0; delete from tbRota");
    TRota r;
    r.SetCodigo(77); // the code set on a new route is not used
    r.SetNome("Rota Nova");
    r.SetStatus(std::make_unique<TRotaStatus>(1, "Ativa"));
    // Salvar takes the box type, driver and truck codes, then the client list. The packet lists
    // client 57 before client 5, and the save keeps that order: the listing below gives "57|5",
    // not the codes' numeric order.
    r.Salvar(1, 1, 1, Clientes({{57, 1}, {5, 2}}), historico);
    // The save assigns code 1 on an empty table, ignoring the 77 set above. CodigoAnterior follows
    // the new code.
    EXPECT_EQ(r.Codigo(), 1);
    EXPECT_EQ(r.CodigoAnterior(), 1);
    EXPECT_EQ(Coluna(r.ListarClientes(), "cdCliente"), "57|5");
    EXPECT_EQ(Historicos(1), "Cadastro de nova Rota: Rota Nova");

    r.SetNome("Rota Renomeada"); // a second save updates the same row
    r.Salvar(1, 1, 1, Clientes({{57, 1}}), historico);
    EXPECT_EQ(Contar("select count(*) from tbRota"), 1);
    EXPECT_EQ(Coluna(r.ListarClientes(), "cdCliente"), "57");
    // Client 5, left out of the second list, is released with route 0 rather than null. With null,
    // coalesce would have given -1.
    EXPECT_EQ(Contar("select coalesce(cdRota, -1) from tbCliente where cdCliente = 5"), 0);
}

TEST_F(TRotaTest, ARenumberedRouteKeepsItsClientsAndLoadsAndTellsTheChangeUnderBothCodes)
{
    // Load 700 on route 1 must follow the route to its new code, as checked below.
    ExecutarNoServidor(NomeBanco, "insert into tbCarga (cdCarga, cdCargaStatus, cdRota, cdMotorista, cdCaminhao) "
                                  "values (700, 7, 1, 1, 1)");
    auto r = TRota::PegarRota(1);
    const DataPacket clientes = r->ListarClientes();
    r->SetCodigo(31);
    // The list is read before the code changes and saved unchanged. Clients and their order must
    // survive the renumbering.
    r->Salvar(1, 1, 1, clientes, historico);
    EXPECT_EQ(r->Codigo(), 31);
    EXPECT_EQ(Coluna(r->ListarClientes(), "cdCliente"), "5|57");
    EXPECT_EQ(Coluna(r->ListarClientes(), "OrdemRota"), "1|2");
    EXPECT_EQ(Contar("select cdRota from tbCarga where cdCarga = 700"), 31);
    EXPECT_EQ(Contar("select count(*) from tbRota where cdRota = 1"), 0);
    // The audit records are joined by "|". The new code gets the previous code and the change. The
    // old code gets the change and a note of the new code, so a route's history can be found under
    // both codes.
    EXPECT_EQ(Historicos(31), "Código anterior da Rota: 1|Alteração do Cadastro da Rota: Rota Centro");
    EXPECT_EQ(Historicos(1), "Alteração do Cadastro da Rota: Rota Centro|Código da Rota alterado para 31");
}

TEST_F(TRotaTest, SaveChecksRefuseBeforeWritingWithTheFieldToCorrect)
{
    struct Caso {
        int codigo; // the route's new code
        int status;
        int tipo, motorista, caminhao;
        const char* inicio;
        // The duplicate-code refusal is expected as an EVexaErro whose whole message matches. The
        // field refusals are expected as EVexaErroAjuda, checked by prefix and by help context: 1
        // for box type, 2 for driver, 3 for truck. Code 99 tests a missing reference; code 2 tests
        // an inactive one on the active route 1.
        int contexto; // -1: a refusal without a field
    };
    const Caso casos[] = {
        {2, 1, 1, 1, 1, "Código inválido!\rJá existe outra Rota cadastrada com o código informado: \r\rCódigo: 2\rNome: Rota Norte", -1},
        {1, 1, 99, 1, 1, "Tipo de Caixa não encontrado!\r", 1},
        {1, 1, 2, 1, 1, "Tipo de Caixa inválido!\r", 1},
        {1, 1, 1, 99, 1, "Motorista não encontrado!\r", 2},
        {1, 1, 1, 2, 1, "Motorista inválido!\r", 2},
        {1, 1, 1, 1, 99, "Caminhão não encontrado!\r", 3},
        {1, 1, 1, 1, 2, "Caminhão inválido!\r", 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.inicio);
        auto r = TRota::PegarRota(1);
        r->SetCodigo(c.codigo);
        r->SetNome("Alterada");
        try {
            r->Salvar(c.tipo, c.motorista, c.caminhao, Clientes({}), historico);
            ADD_FAILURE() << "saved";
        } catch (const EVexaErroAjuda& e) {
            EXPECT_TRUE(e.Mensagem().startsWith(c.inicio)) << e.Mensagem().toStdString();
            EXPECT_EQ(e.ContextoAjuda(), c.contexto);
        } catch (const EVexaErro& e) {
            EXPECT_EQ(e.Mensagem(), c.inicio);
            EXPECT_EQ(c.contexto, -1);
        }
        // After each refusal, the route's name is unchanged and no audit record exists, which
        // shows the checks run before anything is written.
        EXPECT_EQ(Texto("select nmRota from tbRota where cdRota = 1"), "Rota Centro");
        EXPECT_EQ(Contar("select count(*) from tbHistorico"), 0);
    }
    // an inactive route may keep an inactive box type, driver and truck
    auto sul = TRota::PegarRota(12);
    // Route 12 is saved with box type, driver and truck 2, the codes refused for route 1 above.
    sul->Salvar(2, 2, 2, Clientes({}), historico);
    EXPECT_EQ(Historicos(12), "Alteração do Cadastro da Rota: Rota Sul");
}

TEST_F(TRotaTest, InactivatingARouteIsRefusedWhileALoadOfItIsNotDelivered)
{
    // Load 700 has status 7 and load 701 has status 6. Only 701 blocks the inactivation, and once
    // it is set to 7 the same save goes through.
    ExecutarNoServidor(NomeBanco, "insert into tbCarga (cdCarga, cdCargaStatus, cdRota, cdMotorista, cdCaminhao) "
                                  "values (700, 7, 2, 1, 1), (701, 6, 2, 1, 1)");
    auto r = TRota::PegarRota(2);
    r->SetStatus(std::make_unique<TRotaStatus>(2, "Inativa"));
    EXPECT_EQ(Erro([&] { r->Salvar(1, 1, 1, Clientes({}), historico); }),
              "Operação não permitida!\rEsta Rota possui vínculos com Cargas que estão ativas.");
    // The refused save leaves the route with status 1, active.
    EXPECT_EQ(Contar("select cdRotaStatus from tbRota where cdRota = 2"), 1);

    ExecutarNoServidor(NomeBanco, "update tbCarga set cdCargaStatus = 7");
    r->Salvar(1, 1, 1, Clientes({}), historico);
    EXPECT_EQ(Contar("select cdRotaStatus from tbRota where cdRota = 2"), 2);
}

TEST_F(TRotaTest, DeleteReleasesTheClientsOrGivesTheLinkMessageAndChangesNothing)
{
    ExecutarNoServidor(NomeBanco, "insert into tbCarga (cdCarga, cdCargaStatus, cdRota, cdMotorista, cdCaminhao) "
                                  "values (700, 7, 2, 1, 1)");
    TRota::Excluir(1, historico);
    EXPECT_EQ(Contar("select count(*) from tbRota where cdRota = 1"), 0);
    // Deleting route 1 sets both of its clients to route 0 and position 0.
    EXPECT_EQ(Contar("select count(*) from tbCliente where cdRota = 0 and OrdemRota = 0 and cdCliente in (5, 57)"), 2);
    EXPECT_EQ(Historicos(1), "Exclusão do Cadastro da Rota");

    // Route 2 is referenced by load 700, so its delete is refused. Its row, its client 10 and its
    // history stay unchanged, and no transaction is left open.
    EXPECT_EQ(Erro([&] { TRota::Excluir(2, historico); }),
              "Operação inválida!\rExistem vínculos que impedem a exclusão desta Rota.");
    EXPECT_EQ(Contar("select count(*) from tbRota where cdRota = 2"), 1);
    EXPECT_EQ(Contar("select cdRota from tbCliente where cdCliente = 10"), 2); // its client was not released
    EXPECT_EQ(Historicos(2), "");
    EXPECT_FALSE(dmPrincipal->cntPrincipal.EmTransacao());
}

// A lost connection while a save checks its references is the database's error, not "... não
// encontrado!": the route's duplicate-code check is not skipped for it, and neither a route
// nor a load save goes on as if a reference were missing.
TEST_F(TRotaTest, ALostConnectionDuringTheChecksIsNotTakenForAMissingRecord)
{
    // Runs f while a TPrazoAtualizacao holds a registered database failure. The result is
    // "EBancoDados" plus its SqlState for a database error, the what() text for any other
    // exception, or "saved" if nothing was thrown.
    const auto comConexaoPerdida = [](const std::function<void()>& f) -> QString {
        TPrazoAtualizacao prazo(nullptr, 5000);
        prazo.RegistrarFalha(EBancoDados(QStringLiteral("Sem conexão com o banco de dados."), QStringLiteral("08006")));
        try {
            f();
        } catch (const EBancoDados& e) {
            return QStringLiteral("EBancoDados ") + e.SqlState();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return QStringLiteral("saved");
    };
    auto r = TRota::PegarRota(1);
    // No route has code 3, per the search test. With a working connection, the duplicate-code
    // check would pass; here it must surface the connection error instead.
    r->SetCodigo(3); // renumbered: the duplicate-code check runs first
    EXPECT_EQ(comConexaoPerdida([&] { r->Salvar(1, 1, 1, Clientes({}), historico); }), "EBancoDados 08006");
    TCarga carga;
    // The load's first argument is the route code; code 99 below reports the route as missing.
    EXPECT_EQ(comConexaoPerdida([&] { carga.Salvar(1, 1, 1, {}, {}, {}, {}, historico); }), "EBancoDados 08006");
    // with the connection, a missing record is still reported as such
    EXPECT_EQ(Erro([&] { carga.Salvar(99, 1, 1, {}, {}, {}, {}, historico); }).left(22), "Rota não encontrada!\rA");
}
