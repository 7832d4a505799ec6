// Deleting an order: a code that names no order is refused as not found, with no audit record
// of a deletion that never happened; an order with volumes keeps its refusal; an order without
// volumes goes.
#include "TSaidaTeste.h"

#include "model/shipping/TSaida.h"
#include "support/TAssinaturaTabelas.h"

class TSaidaRecusasTest : public TSaidaTeste {};

TEST_F(TSaidaRecusasTest, DeletingAnOrderThatIsNotThereRecordsNothing)
{
    Saida(10);
    Saida(20);
    Volume(21, 20, 1, 3);
    const struct {
        const char* Nome;
        qint64 Saida;
        QString Esperado; // "" = deleted
    } casos[] = {
        {"no such order", 999, "Código da Saída(999) não encontrado!"},
        {"an order with volumes", 20,
         "Operação não permitida!\rEsta Saída já foi processada e não pode ser excluída. Tente Cancelar a Saída."},
        {"an order without volumes", 10, ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        const QString antes = AssinaturaTabelas(NomeBanco);
        EXPECT_EQ(Erro([&] { TSaida::Excluir(caso.Saida, historico); }), caso.Esperado);
        if (caso.Esperado.isEmpty()) {
            EXPECT_EQ(Contar(QString("select count(*) from tbSaida where cdSaida = %1").arg(caso.Saida)), 0);
            EXPECT_EQ(Historicos(caso.Saida), "Excluída");
        } else {
            EXPECT_EQ(AssinaturaTabelas(NomeBanco), antes);
            EXPECT_EQ(Historicos(caso.Saida), "");
        }
    }
}
