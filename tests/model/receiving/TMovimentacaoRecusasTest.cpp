// A movement takes exactly what it puts, so its quantity must be above 0: 0 moves nothing, a
// negative one would move the other way, and the least integer has no opposite at all. Such
// movements, and those naming a batch that does not exist, are refused with every balance as
// it was; a positive one moves.
#include "TEstoqueTeste.h"

#include "model/receiving/TMovimentacao.h"
#include "support/TAssinaturaTabelas.h"
#include "support/uMovimentoTeste.h"

#include <climits>

class TMovimentacaoRecusasTest : public TEstoqueTeste {};

TEST_F(TMovimentacaoRecusasTest, QuantitiesThatAreNotAboveZeroMoveNothing)
{
    Sql("insert into tbEstoqueEspera values (1, 10, localtimestamp)");
    const QString quantidade = "Quantidade inválida!\rA quantidade movimentada deve ser maior do que zero.";
    const struct {
        const char* Nome;
        int Lote;
        int Quantidade;
        QString Esperado; // "" = moved
    } casos[] = {
        {"zero", 1, 0, "[TMovimentacao] Erro ao salvar movimentação (Lote=1, Tipo=2): " + quantidade},
        {"negative", 1, -5, "[TMovimentacao] Erro ao salvar movimentação (Lote=1, Tipo=2): " + quantidade},
        {"the least integer", 1, INT_MIN, "[TMovimentacao] Erro ao salvar movimentação (Lote=1, Tipo=2): " + quantidade},
        {"a batch that does not exist", 99, 5,
         "[TMovimentacao] Erro ao salvar movimentação (Lote=99, Tipo=2): Lote não encontrado! (código 99)"},
        {"a positive quantity", 1, 4, ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        TMovimentacao m;
        PrepararGuarda(m, caso.Lote, caso.Quantidade);
        ConferirRecusa(NomeBanco, [&] { m.Salvar(); }, caso.Esperado);
    }
    EXPECT_EQ(Valor("select string_agg(qtLote::text, ' ') from tbEstoqueEspera"), "6");
    EXPECT_EQ(Valor("select string_agg(cdEndereco || '/' || cdLote || '=' || qtLote, ' ') from tbEstoqueProducao"), "1/1=4");
}

// A movement between stock types: an end that is no stock type would credit the other end from
// nowhere (or debit it into nothing), so it is refused with nothing written; every known pairing
// still moves.
TEST_F(TMovimentacaoRecusasTest, StockTypesThatDoNotExistAreRefused)
{
    Sql("insert into tbEstoqueProducao (cdEndereco, cdLote, qtLote, dtEntrada) values (1, 1, 500, localtimestamp);"
        "insert into tbEstoqueEspera values (1, 10, localtimestamp)");
    const auto recusa = [](int tipo, int codigo) {
        return QString("[TMovimentacao] Erro ao salvar movimentação (Lote=1, Tipo=%1): Tipo de Estoque não encontrado! "
                       "(código %2)")
            .arg(tipo)
            .arg(codigo);
    };
    const struct {
        const char* Nome;
        int Tipo;
        int Origem;
        int Destino;
        QString Esperado; // "" = moved
    } casos[] = {
        {"internal from type 8 into an address", 2, 8, 4, recusa(2, 8)},
        {"internal from the waiting area to type 9", 2, 1, 9, recusa(2, 9)},
        {"internal from a negative type into the waiting area", 2, -1, 1, recusa(2, -1)},
        {"entry from type 8 into the waiting area", 1, 8, 1, recusa(1, 8)},
        {"exit from the waiting area to type 12", 3, 1, 12, recusa(3, 12)},
        {"picking reservation to type 8", 2, 7, 8, recusa(2, 8)},
        {"internal from the waiting area into the address", 2, 1, 4, ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        TMovimentacao m;
        PrepararGuarda(m, 1, 5);
        m.Tipo()->SetCodigo(caso.Tipo);
        m.EstoqueOrigem()->SetCodigo(caso.Origem);
        m.EstoqueDestino()->SetCodigo(caso.Destino);
        ConferirRecusa(NomeBanco, [&] { m.Salvar(); }, caso.Esperado);
    }
    // only the known pairing moved: 5 from the waiting area into the address
    EXPECT_EQ(Valor("select string_agg(cdEndereco || '/' || cdLote || '=' || qtLote, ' ') from tbEstoqueProducao"), "1/1=505");
    EXPECT_EQ(Valor("select string_agg(cdLote || '=' || qtLote, ' ') from tbEstoqueEspera"), "1=5");
    EXPECT_EQ(Numero("select count(*) from tbMovimentacao"), 1);
}

// An internal movement takes what it puts: from outside the warehouse (0), the segregated stock
// (3) or an address named as an exit names it (6) it takes nothing, and its destination would
// gain units from nowhere (an address of 500 became 515). Refused with nothing written; from the
// areas it does take from, the units leave their origin.
TEST_F(TMovimentacaoRecusasTest, AnInternalMovementFromWhereItTakesNothingIsRefused)
{
    Sql("insert into tbEstoqueProducao (cdEndereco, cdLote, qtLote, dtEntrada) values (1, 1, 500, localtimestamp);"
        "insert into tbEstoqueEspera values (1, 20, localtimestamp);"
        "insert into tbEstoqueSegregado values (1, 1, 10)");
    const auto recusa = [](int origem) {
        return QString("[TMovimentacao] Erro ao salvar movimentação (Lote=1, Tipo=2): Movimentação inválida!\rUma "
                       "Movimentação Interna não retira unidades do Tipo de Estoque %1: informe a área de onde as "
                       "unidades saem.")
            .arg(origem);
    };
    const struct {
        const char* Nome;
        int Origem;
        int Destino;
        QString Esperado; // "" = moved
    } casos[] = {
        {"from outside into the address", 0, 4, recusa(0)},
        {"from the segregated stock into the address", 3, 4, recusa(3)},
        {"from an exit's address into the address", 6, 4, recusa(6)},
        {"from outside into the waiting area", 0, 1, recusa(0)},
        {"from the segregated stock into the dispatch area", 3, 5, recusa(3)},
        {"from the waiting area into the address", 1, 4, ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        TMovimentacao m;
        PrepararGuarda(m, 1, 15);
        m.EstoqueOrigem()->SetCodigo(caso.Origem);
        m.EstoqueDestino()->SetCodigo(caso.Destino);
        ConferirRecusa(NomeBanco, [&] { m.Salvar(); }, caso.Esperado);
    }
    EXPECT_EQ(Valor("select string_agg(cdEndereco || '/' || cdLote || '=' || qtLote, ' ') from tbEstoqueProducao"), "1/1=515");
    EXPECT_EQ(Valor("select string_agg(cdLote || '=' || qtLote, ' ') from tbEstoqueEspera"), "1=5");
    EXPECT_EQ(Valor("select string_agg(cdLote || '=' || qtLote, ' ') from tbEstoqueSegregado"), "1=10");
    EXPECT_EQ(Numero("select count(*) from tbMovimentacao"), 1);
}
