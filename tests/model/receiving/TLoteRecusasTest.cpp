// Renumbering a batch is refused, with nothing written, when the number to change is no longer
// the product's: another workstation renumbered it meanwhile, or the object now names another
// product. No empty batch is created in its place. Creating a batch and renumbering one that is
// there still work.
#include "TEstoqueTeste.h"

#include "model/receiving/TLote.h"
#include "model/receiving/TProduto.h"
#include "support/TAssinaturaTabelas.h"

#include <functional>
#include <memory>

namespace {
// Batch pCodigo as read now, about to be saved with the number pNovo (from its current one).
std::unique_ptr<TLote> Renumerar(int pCodigo, const QString& pNovo, qint64 pProduto = 0)
{
    auto lote = TLote::PegarLote(pCodigo);
    lote->SetProduto(TProduto::PegarProduto(QString::number(pProduto ? pProduto : lote->CodigoProduto())));
    lote->SetLoteAntigo(lote->Lote());
    lote->SetLote(pNovo);
    lote->SetUsuario("ANA");
    return lote;
}
} // namespace

class TLoteRecusasTest : public TEstoqueTeste {};

TEST_F(TLoteRecusasTest, RenumberingFromANumberTheProductNoLongerHasIsRefused)
{
    // two workstations read L1; the first renumbers it to L8
    auto primeira = Renumerar(1, "L8");
    auto segunda = Renumerar(1, "L9");
    primeira->Salvar();

    const struct {
        const char* Nome;
        std::function<void()> Operacao;
        QString Esperado; // "" = saved
    } casos[] = {
        {"renumbered meanwhile by another workstation", [&] { segunda->Salvar(); },
         "Lote não encontrado!\rO Lote L1 não existe para o Produto 100."},
        {"the number of another product's batch", [] { Renumerar(3, "L7", 100)->Salvar(); },
         "Lote não encontrado!\rO Lote L3 não existe para o Produto 100."},
        {"a number that never was", [] {
             auto lote = Renumerar(2, "L5");
             lote->SetLoteAntigo("LX");
             lote->Salvar();
         },
         "Lote não encontrado!\rO Lote LX não existe para o Produto 100."},
        {"renumbering a batch that is there", [] { Renumerar(2, "L2-B")->Salvar(); }, ""},
        {"a new batch", [] {
             auto lote = Renumerar(4, "L10");
             lote->SetCodigo(0);
             lote->SetLoteAntigo("");
             lote->Salvar();
         },
         ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        ConferirRecusa(NomeBanco, caso.Operacao, caso.Esperado);
    }
    EXPECT_EQ(Valor("select string_agg(cdLote || ':' || cdProduto || ':' || nmLote, ' ' order by cdLote) from tbLote"),
              "1:100:L8 2:100:L2-B 3:200:L3 4:200:L4 5:200:L10");
    EXPECT_TRUE(LerLog().contains("[ERROR] [TLote] Lote não encontrado! O Lote L1 não existe para o Produto 100."));
}
