// Moving into and out of segregation, and writing segregated stock off, take a quantity above
// 0: a negative one would move (or write off) the other way. Such calls are refused with
// nothing written; a positive one goes through.
#include "TEstoqueTeste.h"

#include "model/receiving/TEstoqueSegregado.h"
#include "support/TAssinaturaTabelas.h"

#include <functional>

class TEstoqueSegregadoRecusasTest : public TEstoqueTeste {};

TEST_F(TEstoqueSegregadoRecusasTest, QuantitiesThatAreNotAboveZeroAreRefused)
{
    Sql("insert into tbEstoqueProducao values (1, 1, 20, localtimestamp);"
        "insert into EstoqueSegregado values (100, 'L1', 1, 10)");
    const QString quantidade = "Quantidade inválida!\rA quantidade movimentada deve ser maior do que zero.";
    const struct {
        const char* Nome;
        std::function<void()> Operacao;
        QString Esperado; // "" = done
    } casos[] = {
        {"into segregation, negative", [] { TEstoqueSegregado::SalvarMovimentacao(0, 1, 1, 1, -3, "ANA"); }, quantidade},
        {"into segregation, zero", [] { TEstoqueSegregado::SalvarMovimentacao(0, 1, 1, 1, 0, "ANA"); }, quantidade},
        {"out of segregation, negative", [] { TEstoqueSegregado::SalvarMovimentacao(1, 1, 1, 1, -3, "ANA"); }, quantidade},
        {"write-off, negative", [] { TEstoqueSegregado::PostBaixa(1, 100, "L1", -2, "NF-1", "ANA"); }, "Erro: " + quantidade},
        {"into segregation, positive", [] { TEstoqueSegregado::SalvarMovimentacao(0, 1, 1, 1, 3, "ANA"); }, ""},
        {"write-off, positive", [] { TEstoqueSegregado::PostBaixa(1, 100, "L1", 2, "NF-1", "ANA"); }, ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        ConferirRecusa(NomeBanco, caso.Operacao, caso.Esperado);
    }
    EXPECT_EQ(Valor("select concat_ws(' ', (select string_agg(cdEndereco || '/' || cdLote || '=' || qtLote, ' ') "
                    "from tbEstoqueProducao), (select string_agg(cdLote || '/' || cdSegregadoMotivo || '=' || qtLote, ' ') "
                    "from tbEstoqueSegregado), (select string_agg(Quantidade::text, ' ') from EstoqueSegregado))"),
              "1/1=17 1/1=3 8");
}
