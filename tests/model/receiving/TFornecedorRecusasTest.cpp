// A supplier's minimum shelf life: a number of months below 0 is refused before anything is
// written; 0 and above are saved.
#include "TEntradaTeste.h"

#include "model/receiving/TFornecedor.h"
#include "support/TAssinaturaTabelas.h"

class TFornecedorRecusasTest : public TEntradaTeste {};

TEST_F(TFornecedorRecusasTest, ANegativeMinimumShelfLifeIsRefused)
{
    const struct {
        int Meses;
        QString Esperado; // "" = saved
    } casos[] = {
        {-7, "[TFornecedor] Validade Mínima inválida!\rA Validade Mínima não pode ser menor que zero."},
        {-1, "[TFornecedor] Validade Mínima inválida!\rA Validade Mínima não pode ser menor que zero."},
        {0, ""},
        {9, ""},
    };
    // Each case reads supplier 1 afresh, so one case's value does not carry into the next.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Meses);
        auto fornecedor = TFornecedor::PegarFornecedor(1);
        fornecedor->SetValidadeMinima(caso.Meses);
        // The signature is taken after the value is set and before the save, so a refusal must
        // leave every table exactly as it was.
        const QString antes = AssinaturaTabelas(NomeBanco);
        EXPECT_EQ(Erro([&] { fornecedor->Salvar(historico); }), caso.Esperado);
        // Accepted cases (0 and 9) check the stored months instead of an unchanged database.
        if (caso.Esperado.isEmpty())
            EXPECT_EQ(Numero("select ValidadeMinima from tbFornecedor where cdFornecedor = 1"), caso.Meses);
        else
            EXPECT_EQ(AssinaturaTabelas(NomeBanco), antes);
    }
}
