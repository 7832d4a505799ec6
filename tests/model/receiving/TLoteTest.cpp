// Batches: lookups and listings, the checks of a save, and the save itself: a new batch, new
// dates for a batch (in the legacy stock too), a re-numbered batch that keeps its code and its
// stock, the legacy log of batch changes, and a save inside a caller's transaction.
#include "TEstoqueTeste.h"

#include "foundation/text/TRelogio.h"
#include "foundation/data/TTransacao.h"
#include "foundation/data/TdmPrincipal.h"
#include "foundation/text/uDataHora.h"
#include "model/receiving/TLote.h"

namespace {
// Stock of batch 1 (L1 of product 100) at addresses 1 and 3 and in the waiting area, entered
// in January; its legacy stock rows at two locations; batch 3 (L3 of product 200) waiting.
const char* const Estoque = R"(
insert into tbEstoqueProducao values (1, 1, 40, '2025-01-05 10:00'), (3, 1, 60, '2025-01-06 10:00');
insert into tbEstoqueEspera values (1, 25, '2025-01-07 10:00'), (3, 8, '2025-01-08 10:00');
insert into Estoque (Localizacao, Cod_Prod, Lote, DtFab, DtVencto, Quantidade) values
  ('01010101', 100, 'L1', '2025-01-10', '2027-01-31', 40), ('11010101', 100, 'L1', '2025-01-10', '2027-01-31', 60),
  ('01010102', 100, 'L2', '2025-06-10', '2027-06-30', 5);
)";

QDateTime Data(int a, int m, int d) { return DataHoraParede(QDate(a, m, d)); }

std::unique_ptr<TLote> NovoLote(qint64 produto, const QString& numero, const QDateTime& fabricacao,
                                const QDateTime& vencimento)
{
    auto lote = std::make_unique<TLote>();
    auto p = std::make_unique<TProduto>();
    p->SetCodigo(produto);
    lote->SetProduto(std::move(p));
    lote->SetLote(numero);
    lote->SetDataFabricacao(fabricacao);
    lote->SetDataVencimento(vencimento);
    lote->SetUsuario("ANA");
    return lote;
}
} // namespace

class TLoteTest : public TEstoqueTeste {
protected:
    void SetUp() override
    {
        TEstoqueTeste::SetUp();
        Sql(Estoque);
        TRelogio::DefinirFonte([] { return DataHoraParede(QDate(2025, 9, 1), QTime(12, 0)); });
    }
    void TearDown() override
    {
        TRelogio::DefinirFonte({});
        TEstoqueTeste::TearDown();
    }
    QString Lotes()
    {
        return Valor("select string_agg(cdLote || ':' || cdProduto || ':' || nmLote || ':' || "
                     "coalesce(to_char(dtFabricacao, 'YYYY-MM-DD'), '-') || ':' || "
                     "coalesce(to_char(dtVencimento, 'YYYY-MM-DD'), '-'), ' ' order by cdLote) from tbLote");
    }
    QString Ajustes()
    {
        return Valor("select string_agg(concat_ws('|', Usuario, Localizacao, Cod_Prod, LoteAnterior, "
                     "to_char(DtFabAnterior, 'YYYY-MM-DD'), to_char(DtVenctoAnterior, 'YYYY-MM-DD'), LoteNovo, "
                     "to_char(DtFabNovo, 'YYYY-MM-DD'), to_char(DtVenctoNovo, 'YYYY-MM-DD'), Aplicado), ' ' "
                     "order by Localizacao) from AjusteLote");
    }
};

TEST_F(TLoteTest, LookupsAndListings)
{
    auto lote = TLote::PegarLote(2);
    EXPECT_EQ(lote->Lote(), "L2");
    EXPECT_EQ(lote->CodigoProduto(), 100);
    EXPECT_EQ(lote->DataFabricacao(), Data(2025, 6, 10));
    EXPECT_EQ(lote->DataVencimento(), Data(2027, 6, 30));
    EXPECT_TRUE(lote->LoteAntigo().isEmpty());
    EXPECT_EQ(lote->Produto()->Nome(), "Dipirona 500mg"); // loaded on first use
    EXPECT_EQ(TLote::PegarLote(200, "L4")->Codigo(), 4);
    EXPECT_EQ(Erro([] { TLote::PegarLote(200, "l4"); }), "Lote não encontrado!");
    EXPECT_EQ(Erro([] { TLote::PegarLote(99); }), "Lote não encontrado!");
    EXPECT_TRUE(LerLog().contains("[TLote] Lote não encontrado!"));

    EXPECT_EQ(Coluna(TLote::PegarLoteEspera("100"), "NmLote"), "L1");
    EXPECT_EQ(Coluna(TLote::PegarLoteEspera("100"), "QtLote"), "25");
    EXPECT_EQ(TLote::PegarLoteEspera("10").RecordCount(), 0);
    EXPECT_EQ(Coluna(TLote::ListarLotes(100), "nmLote"), "L1|L2");

    struct Caso {
        const char* lote;
        const char* vencimento;
        const char* lotes;
    };
    const Caso casos[] = {
        {"", "", "L1|L2"},       {" L 1 ", "", "L1"},          {"L%", "  /  /    ", "L1|L2"},
        {"", "30/06/2027", "L2"}, {"", "30/06/27", "L2"},       {"L1", "30/06/2027", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.lote) + " / " + c.vencimento);
        EXPECT_EQ(Coluna(TLote::Pesquisar(100, c.lote, c.vencimento), "nmLote"), c.lotes);
    }
    EXPECT_EQ(Erro([] { TLote::Pesquisar(0, "", ""); }), "Código do Produto inválido!");
    EXPECT_EQ(Erro([] { TLote::Pesquisar(100, "", "31/02/2027"); }), "Data de Vencimento inválida!");
    EXPECT_TRUE(LerLog().contains("[TLote] Data de Vencimento inválida!"));

    Sql("insert into tbEstoqueReserva (cdEstoqueTipo, cdEndereco, cdLote, cdReservaMotivo, cdRegistro, qtReservada) "
        "values (4, 1, 1, 1, 7, 3), (1, null, 1, 1, 7, 2); insert into tbEstoqueExpedicao values (4, 9)");
    const DataPacket relatorio = TLote::RelatorioEstoqueGeral("", "");
    EXPECT_EQ(Coluna(relatorio, "nmLote"), "L1|L3|L4");
    EXPECT_EQ(Coluna(relatorio, "qtProducao"), "100|0|0");
    EXPECT_EQ(Coluna(relatorio, "qtEspera"), "25|8|0");
    EXPECT_EQ(Coluna(relatorio, "qtExpedicao"), "0|0|9");
    EXPECT_EQ(Coluna(relatorio, "qtReservada"), "5|0|0"); // every reservation of the batch
    EXPECT_EQ(Coluna(TLote::RelatorioEstoqueGeral("2%", "4"), "nmLote"), "L4");
}

TEST_F(TLoteTest, ChecksOfASaveWriteNothing)
{
    struct Caso {
        const char* nome;
        std::function<void(TLote&)> ajuste;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"negative code", [](TLote& l) { l.SetCodigo(-1); }, "Código do Lote inválido!"},
        {"blank number", [](TLote& l) { l.SetLote("  "); }, "Informe o Número do Lote!"},
        {"equal dates", [](TLote& l) { l.SetDataVencimento(Data(2025, 2, 1)); },
         "A Data de Fabricação deve ser menor que a Data de Vencimento!"},
        {"expiry first", [](TLote& l) { l.SetDataVencimento(Data(2025, 1, 31)); },
         "A Data de Fabricação deve ser menor que a Data de Vencimento!"},
        {"made tomorrow", [](TLote& l) { l.SetDataFabricacao(Data(2025, 9, 2)); },
         "A Data de Fabricação não pode ser maior que a Data Atual!"},
        {"product by code only", [](TLote& l) { l.SetCodigoProduto(200); },
         "Informe o Produto ao qual este Lote pertence!"},
    };
    const QString antes = Lotes();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto lote = NovoLote(100, "L9", Data(2025, 2, 1), Data(2027, 2, 1));
        c.ajuste(*lote);
        EXPECT_EQ(Erro([&] { lote->Salvar(); }), QString("[TLote] ") + c.mensagem);
        EXPECT_TRUE(LerLog().contains(QString("[TLote] ") + c.mensagem));
    }
    EXPECT_EQ(Lotes(), antes);
    EXPECT_EQ(Ajustes(), "");
}

TEST_F(TLoteTest, NewBatchOrNewDatesForTheBatchOfThatNumber)
{
    // a new number: a new batch with the next code; its product may lie beyond 32 bits
    auto novo = NovoLote(100, " L 9 ", Data(2025, 2, 1), Data(2027, 2, 1));
    novo->Salvar();
    EXPECT_EQ(novo->Codigo(), 5);
    EXPECT_EQ(novo->Lote(), "L9");
    Sql("insert into tbProduto (cdProduto, nmProduto) values (5000000000, 'Produto do ERP')");
    auto grande = NovoLote(5000000000LL, "G1", Data(2025, 2, 1), QDateTime());
    grande->SetDataFabricacao(QDateTime());
    grande->SetDataVencimento(Data(2027, 2, 1));
    grande->Salvar();
    EXPECT_EQ(Valor("select concat_ws(':', cdLote, cdProduto, nmLote, coalesce(dtFabricacao::text, '-')) from tbLote "
                    "where nmLote = 'G1'"),
              "6:5000000000:G1:-");

    // a number the product already has: that batch's dates change, no second batch
    auto mesmo = NovoLote(100, "L1", Data(2025, 1, 15), Data(2027, 3, 31));
    mesmo->Salvar();
    EXPECT_EQ(mesmo->Codigo(), 1);
    EXPECT_EQ(Lotes(), "1:100:L1:2025-01-15:2027-03-31 2:100:L2:2025-06-10:2027-06-30 3:200:L3:2025-02-01:2026-02-28 "
                       "4:200:L4:2025-08-01:2027-08-31 5:100:L9:2025-02-01:2027-02-01 6:5000000000:G1:-:2027-02-01");
    // ... in the legacy stock too, and each legacy row of the batch is logged for the older modules
    EXPECT_EQ(Valor("select string_agg(Lote || ':' || to_char(DtFab, 'YYYY-MM-DD') || ':' || to_char(DtVencto, "
                    "'YYYY-MM-DD'), ' ' order by Localizacao) from Estoque"),
              "L1:2025-01-15:2027-03-31 L2:2025-06-10:2027-06-30 L1:2025-01-15:2027-03-31");
    EXPECT_EQ(Ajustes(), "ANA|01010101|100|L1|2025-01-10|2027-01-31|L1|2025-01-15|2027-03-31|0 "
                         "ANA|11010101|100|L1|2025-01-10|2027-01-31|L1|2025-01-15|2027-03-31|0");
    EXPECT_EQ(Numero("select count(*) from tbEstoqueProducao where cdLote = 1 and dtEntrada < '2025-02-01'"), 2);
}

TEST_F(TLoteTest, RenumberingKeepsTheCodeAndTheStock)
{
    // Alterar to a number another batch of the product has: refused, the code kept
    auto lote = TLote::PegarLote(1);
    auto produto = std::make_unique<TProduto>();
    produto->SetCodigo(100);
    lote->SetProduto(std::move(produto));
    lote->SetUsuario("BRUNO");
    lote->SetLoteAntigo("L1");
    lote->SetLote("L2");
    EXPECT_EQ(Erro([&] { lote->Alterar(); }), "[TLote] Alteração inválida!\rExiste outro Lote cadastrado com essa descrição");
    EXPECT_EQ(lote->Codigo(), 1);
    EXPECT_EQ(Ajustes(), "");

    // to an unused number: same code, same quantities, entered again at the time of the save
    lote->SetLote("L7");
    lote->Alterar();
    EXPECT_EQ(lote->Codigo(), 1);
    EXPECT_EQ(Valor("select nmLote from tbLote where cdLote = 1"), "L7");
    EXPECT_EQ(Valor("select string_agg(cdEndereco || '=' || qtLote, ' ' order by cdEndereco) from tbEstoqueProducao "
                    "where cdLote = 1"),
              "1=40 3=60");
    EXPECT_EQ(Numero("select qtLote from tbEstoqueEspera where cdLote = 1"), 25);
    EXPECT_EQ(Numero("select count(*) from (select dtEntrada from tbEstoqueProducao where cdLote = 1 union all "
                     "select dtEntrada from tbEstoqueEspera where cdLote = 1) e "
                     "where dtEntrada > localtimestamp - interval '1 minute'"),
              3);
    EXPECT_EQ(Numero("select count(*) from tbEstoqueEspera where cdLote = 3 and dtEntrada = '2025-01-08 10:00'"), 1);
    // the legacy stock keeps the previous number; the change is logged per legacy row
    EXPECT_EQ(Numero("select count(*) from Estoque where Lote = 'L1'"), 2);
    EXPECT_EQ(Ajustes(), "BRUNO|01010101|100|L1|2025-01-10|2027-01-31|L7|2025-01-10|2027-01-31|0 "
                         "BRUNO|11010101|100|L1|2025-01-10|2027-01-31|L7|2025-01-10|2027-01-31|0");

    // a batch without waiting stock is re-numbered as well
    auto sem = NovoLote(200, "L5", Data(2025, 8, 1), Data(2027, 8, 31));
    sem->SetCodigo(4);
    sem->SetLoteAntigo("L4");
    sem->Salvar();
    EXPECT_EQ(Valor("select nmLote from tbLote where cdLote = 4"), "L5");
    EXPECT_EQ(Numero("select count(*) from tbLote"), 4);
}

TEST_F(TLoteTest, InsideACallersTransactionASaveNeitherCommitsNorRollsBack)
{
    Sql("alter table tbLote add constraint ckLoteTeste check (nmLote <> 'ERRO')");
    {
        TTransacao transacao;
        auto lote = NovoLote(100, "L8", Data(2025, 2, 1), Data(2027, 2, 1));
        lote->Salvar();
        EXPECT_TRUE(dmPrincipal->cntPrincipal.EmTransacao());
        // a save the database refuses: the plain message, the cause in the log, and only the
        // failed save is undone
        auto erro = NovoLote(100, "ERRO", Data(2025, 2, 1), Data(2027, 2, 1));
        EXPECT_EQ(Erro([&] { erro->Salvar(); }), "Não foi possível Alterar o Lote!!!");
        EXPECT_EQ(erro->Codigo(), 0);
        const QString log = LerLog();
        EXPECT_TRUE(log.contains("[TLote] Não foi possível Alterar o Lote!!! (") && log.contains("cklote"));
        EXPECT_TRUE(dmPrincipal->cntPrincipal.EmTransacao());
        EXPECT_EQ(Numero("select count(*) from tbLote where nmLote = 'L8'"), 1);
        transacao.Rollback(); // the caller decides
    }
    EXPECT_EQ(Numero("select count(*) from tbLote where nmLote in ('L8', 'ERRO')"), 0);
    // on its own: refused, nothing open afterwards
    auto erro = NovoLote(100, "ERRO", Data(2025, 2, 1), Data(2027, 2, 1));
    EXPECT_EQ(Erro([&] { erro->Salvar(); }), "Não foi possível Alterar o Lote!!!");
    EXPECT_FALSE(dmPrincipal->cntPrincipal.EmTransacao());
}

// A batch number with a NUL character (pasted from a label reader): the rename is refused with a
// clear message and nothing changes (the number used to be stored cut at the NUL, "L", and the
// save said it had succeeded).
TEST_F(TLoteTest, ANumberWithANulIsRefusedAndNothingChanges)
{
    const QString antes = Lotes();
    auto lote = TLote::PegarLote(1);
    auto produto = std::make_unique<TProduto>();
    produto->SetCodigo(100);
    lote->SetProduto(std::move(produto));
    lote->SetUsuario("BRUNO");
    lote->SetLoteAntigo("L1");
    lote->SetLote(QStringLiteral("L") + QChar(0) + QStringLiteral(" 2"));
    const QString erro = Erro([&] { lote->Alterar(); });
    EXPECT_TRUE(erro.contains(QStringLiteral("Texto inválido!\r"))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("caractere nulo"))) << erro.toStdString();
    EXPECT_EQ(Lotes(), antes);
    EXPECT_EQ(Ajustes(), "");
}
