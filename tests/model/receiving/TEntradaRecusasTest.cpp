// What checking and confirming an invoice refuse before they write: a batch that does not exist
// or belongs to another product than the one checked, a reason that does not exist, checking
// work of a product that is not on the invoice, and, with automatic checking, an announced
// batch number that no batch of the product has. Each refusal leaves every table as it was
// (the database log excepted: the confirmation traces its steps there whatever happens).
#include "TEntradaTeste.h"

#include "support/TAssinaturaTabelas.h"
#include "support/TConservacaoEstoque.h"
#include "support/TSessaoTeste.h"

#include <QThread>

#include <atomic>
#include <functional>
#include <thread>

// Invoice 10 (type 1, manual checking) as the fixture has it; invoice 11 of type 5 (automatic
// checking, waiting area) announces L1 x 6 and "L9" x 4 of product 100, and no batch is
// numbered L9. Batch 6 "L6" is of product 300, which no invoice carries.
class TEntradaRecusasTest : public TEntradaTeste {
protected:
    void SetUp() override
    {
        TEntradaTeste::SetUp();
        Sql("insert into tbLote (cdLote, cdProduto, nmLote, dtFabricacao, dtVencimento) values "
            "  (6, 300, 'L6', '2025-01-01', '2027-01-01');"
            "insert into tbEntrada (cdEntrada, dtEntrada, nrNotaFiscal, dtNotaFiscal, cdEntradaTipo, cdEntradaStatus, "
            "  cdImpressaoStatus, cdFornecedor) values (11, '2026-03-02 10:00', 'NF11', '2026-02-27', 5, 1, 0, 1);"
            "insert into tbEntradaProduto (cdEntrada, cdProduto, qtNotaFiscal) values (11, 100, 10);"
            "insert into tbEntradaProdutoLote (cdEntrada, cdProduto, nmLote, qtNotaFiscal) values "
            "  (11, 100, 'L1', 6), (11, 100, 'L9', 4)");
    }
    QString Assinatura() const { return AssinaturaTabelas(NomeBanco, {"tblogwmsentrada"}); }
};

TEST_F(TEntradaRecusasTest, BatchesOfOtherProductsAndUnknownCodesAreRefusedWithNothingWritten)
{
    const struct {
        const char* Nome;
        std::function<void()> Operacao;
        QString Esperado; // "" = accepted
    } casos[] = {
        {"checked units of another product's batch",
         [] { Entrada()->ConferirLote(100, 3, 1, 5, taSomar, 0); }, "[TEntrada] Lote inválido!\rO Lote L3 não é do Produto 100."},
        {"segregated units of another product's batch",
         [] { Entrada()->ConferirSegregado(100, 3, 1, 1, 2, taSomar); },
         "[TEntrada] Lote inválido!\rO Lote L3 não é do Produto 100."},
        {"returned units of another product's batch",
         [] { Entrada()->ConferirDevolucao(200, 1, 1, 1, 2, taSubstituir); },
         "[TEntrada] Lote inválido!\rO Lote L1 não é do Produto 200."},
        {"checked units of a batch that does not exist",
         [] { Entrada()->ConferirLote(100, 99, 1, 5, taSomar, 0); }, "[TEntrada] Lote não encontrado!\rCódigo informado: 99"},
        {"segregated units under a reason that does not exist",
         [] { Entrada()->ConferirSegregado(100, 1, 1, 77, 2, taSomar); },
         "[TEntrada] Motivo de Segregação não encontrado!\rCódigo informado: 77"},
        {"checked units of the product's own batch", [] { Entrada()->ConferirLote(100, 1, 1, 6, taSomar, 0); }, ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        ConferirRecusa(NomeBanco, caso.Operacao, caso.Esperado, {"tblogwmsentrada"});
    }
    EXPECT_EQ(Total("select coalesce(sum(qtEntrada), 0) from tbEntradaProduto where cdEntrada = 10"), 6);
}

TEST_F(TEntradaRecusasTest, AConfirmationWithBatchesThatCannotEnterStockIsRefused)
{
    // invoice 10 fully checked, plus units of L6, whose product the invoice does not carry
    auto entrada = Entrada();
    entrada->ConferirLote(100, 1, 1, 6, taSomar, 0);
    entrada->ConferirLote(100, 2, 1, 4, taSomar, 0);
    entrada->ConferirLote(200, 3, 1, 5, taSomar, 0);
    Sql("insert into tbEntradaConferenciaLote (cdEntrada, cdLote, cdUsuario, qtEntrada) values (10, 6, 1, 3)");
    const struct {
        const char* Nome;
        int Entrada;
        std::function<void()> Antes;
        QString Esperado;
    } casos[] = {
        {"checking work of a product the invoice does not carry", 10, [] {},
         "[TEntrada] Lote inválido!\rLotes conferidos de Produtos que não são desta Entrada: L6 (Produto 300)"},
        {"automatic checking of an announced batch that no batch has", 11, [] {},
         "[TEntrada] Lote não encontrado!\rLotes da Nota Fiscal sem cadastro (ou renumerados): L9 (Produto 100)"},
        {"automatic checking once the batch was renumbered", 11,
         [this] { Sql("insert into tbLote values (9, 100, 'L9', '2025-01-01', '2027-01-01');"
                      "update tbLote set nmLote = 'L1-B' where cdLote = 1"); },
         "[TEntrada] Lote não encontrado!\rLotes da Nota Fiscal sem cadastro (ou renumerados): L1 (Produto 100)"},
        {"automatic checking with every announced batch", 11, [this] { Sql("update tbLote set nmLote = 'L1' where cdLote = 1"); },
         ""},
        {"the same invoice without the foreign work", 10,
         [this] { Sql("delete from tbEntradaConferenciaLote where cdLote = 6"); }, ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        caso.Antes();
        const QString antes = Assinatura();
        EXPECT_EQ(Erro([&] { Entrada(caso.Entrada)->Salvar(historico); }), caso.Esperado);
        if (caso.Esperado.isEmpty()) {
            EXPECT_EQ(Total(QString("select cdEntradaStatus from tbEntrada where cdEntrada = %1").arg(caso.Entrada)), 2);
        } else {
            EXPECT_EQ(Assinatura(), antes);
            EXPECT_EQ(Total(QString("select cdEntradaStatus from tbEntrada where cdEntrada = %1").arg(caso.Entrada)), 1);
        }
    }
    // what each confirmation put into the waiting area: 10 of product 100 (L1 6 + L9 4) from
    // invoice 11, and invoice 10's own 6 + 4 + 5
    EXPECT_EQ(Valor("select string_agg(cdLote || '=' || qtLote, ' ' order by cdLote) from tbEstoqueEspera"), "1=12 2=4 3=5 9=4");
}

// A batch renumbered while an automatically checked invoice is being confirmed, two sessions in
// a fixed order. Invoice 12 (type 5: automatic checking, waiting area) announces L1 x 10 and
// L2 x 20 of product 100; another session holds a row the confirmation needs, and a third
// renumbers L2 to "L2-N" meanwhile:
//   - held at the invoice's row: the confirmation passed its first check and waits; the
//     renumbering commits first, so L2 no longer names a batch and the confirmation is refused
//     as when the renumbering comes before it, nothing written;
//   - held at the product's invoice line: the confirmation already holds its batches, so the
//     renumbering waits for it and every announced unit enters the waiting area (L2's 20 staying
//     with its code, renamed once the confirmation has committed).
TEST_F(TEntradaRecusasTest, ABatchRenumberedDuringTheConfirmationNeverLeavesItShort)
{
    Sql("insert into tbEntrada (cdEntrada, dtEntrada, nrNotaFiscal, dtNotaFiscal, cdEntradaTipo, cdEntradaStatus, "
        "  cdImpressaoStatus, cdFornecedor) values (12, '2026-03-03 10:00', 'NF12', '2026-02-27', 5, 1, 0, 1);"
        "insert into tbEntradaProduto (cdEntrada, cdProduto, qtNotaFiscal) values (12, 100, 30);"
        "insert into tbEntradaProdutoLote (cdEntrada, cdProduto, nmLote, qtNotaFiscal) values "
        "  (12, 100, 'L1', 10), (12, 100, 'L2', 20)");
    const QString renumerar =
        "select SalvarLote(100, 'L2-N', 'L2', '2025-01-01', '2027-01-01', 'Outra estação')";
    const struct {
        const char* Nome;
        const char* Segura; // what the other session holds while the confirmation starts
        bool RenumeracaoEspera;
        QString Esperado; // "" = confirmed
        const char* Espera; // waiting area afterwards
    } casos[] = {
        {"renumbered while the confirmation waits for the invoice",
         "select 1 from tbEntrada where cdEntrada = 12 for update", false,
         "[TEntrada] Lote não encontrado!\rLotes da Nota Fiscal sem cadastro (ou renumerados): L2 (Produto 100)", ""},
        {"renumbered once the confirmation holds its batches",
         "select 1 from tbEntradaProduto where cdEntrada = 12 and cdProduto = 100 for update", true, "", "1=10 2=20"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        Sql("update tbLote set nmLote = 'L2' where cdLote = 2");
        TConservacaoEstoque::Iniciar();
        const QString antes = AssinaturaTabelas(NomeBanco, {"tblogwmsentrada", "tblote", "tbtesteconservacaosaldo",
                                                            "tbtesteconservacaolote", "tbtesteconservacaomovimento"});
        auto entrada = Entrada(12);
        const int confirmacao = static_cast<int>(Numero("select pg_backend_pid()"));
        TSessaoTeste dona(NomeBanco), renumeradora(NomeBanco), vigia(NomeBanco);
        const int renumeradoraPid = renumeradora.Pid();
        dona.Executar("begin");
        dona.Executar(caso.Segura);
        std::atomic<bool> confirmacaoEsperou{false}, renumeracaoEsperou{false};
        std::string falha;
        std::thread renumeracao;
        std::thread outra([&] {
            try {
                confirmacaoEsperou = vigia.EsperandoTrava(confirmacao);
                if (caso.RenumeracaoEspera) {
                    renumeracao = std::thread([&] { renumeradora.Executar(renumerar); });
                    QThread::msleep(50);
                    renumeracaoEsperou = vigia.EsperandoTrava(renumeradoraPid);
                } else {
                    renumeradora.Executar(renumerar);
                }
                dona.Executar("commit");
            } catch (const std::exception& e) {
                falha = e.what();
            }
        });
        const QString erro = Erro([&] { entrada->Salvar(historico); });
        outra.join();
        if (renumeracao.joinable())
            renumeracao.join();
        ASSERT_EQ(falha, "");
        EXPECT_TRUE(confirmacaoEsperou) << "the confirmation never waited for the other session";
        EXPECT_EQ(renumeracaoEsperou, caso.RenumeracaoEspera) << "whether the renumbering waited for the confirmation";
        EXPECT_EQ(erro, caso.Esperado);
        EXPECT_EQ(Valor("select nmLote from tbLote where cdLote = 2"), "L2-N");
        EXPECT_EQ(Valor("select string_agg(cdLote || '=' || qtLote, ' ' order by cdLote) from tbEstoqueEspera "
                        "where cdLote in (1, 2)"),
                  caso.Espera);
        EXPECT_EQ(TConservacaoEstoque::VerificarSaldos(), "");
        if (caso.Esperado.isEmpty()) {
            EXPECT_EQ(Total("select cdEntradaStatus from tbEntrada where cdEntrada = 12"), 2);
            EXPECT_EQ(Total("select qtEntrada from tbEntradaProduto where cdEntrada = 12"), 30);
        } else {
            EXPECT_EQ(AssinaturaTabelas(NomeBanco, {"tblogwmsentrada", "tblote", "tbtesteconservacaosaldo",
                                                    "tbtesteconservacaolote", "tbtesteconservacaomovimento"}),
                      antes);
        }
    }
}
