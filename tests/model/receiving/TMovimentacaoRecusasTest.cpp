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
