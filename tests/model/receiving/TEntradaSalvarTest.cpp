// Confirmation of a checked invoice: its stock movements per checking type and stock type, the
// confirmed lines, the ERP queue, the statuses, the cleared work; refusals; a failure half-way;
// and the batch lookup of the checking.
#include "TEntradaTeste.h"

#include "model/receiving/TLote.h"
#include "model/receiving/TProduto.h"

namespace {

class TEntradaSalvarTest : public TEntradaTeste {
protected:
    // Every stock balance: "E:batch=q" waiting, "C:batch=q" cross docking, "S:batch:reason=q"
    // segregated, "P:address:batch=q" storage addresses.
    QString Saldos() const
    {
        return Valor("select coalesce(string_agg(x, ' ' order by x), '') from ("
                     " select 'E:' || cdLote || '=' || qtLote x from tbEstoqueEspera union all"
                     " select 'C:' || cdLote || '=' || qtLote from tbEstoqueCrossDocking union all"
                     " select 'S:' || cdLote || ':' || cdSegregadoMotivo || '=' || qtLote from tbEstoqueSegregado union all"
                     " select 'P:' || cdEndereco || ':' || cdLote || '=' || qtLote from tbEstoqueProducao) t");
    }
    // Movements as "type:batch:origin>destination:quantity" in saving order.
    QString Movimentos() const
    {
        return Valor("select coalesce(string_agg(cdMovimentacaoTipo || ':' || cdLote || ':' || Origem || '>' || Destino || ':'"
                     " || qtMovimentada, ' | ' order by cdMovimentacao), '') from tbMovimentacao");
    }
    // Confirmed lines: "L batch:user:q", "S batch:reason:q", "D batch:reason:q".
    QString Confirmadas() const
    {
        return Valor("select coalesce(string_agg(x, ' ' order by x), '') from ("
                     " select 'L' || cdLote || ':' || cdUsuario || ':' || qtEntrada x from tbEntradaLote union all"
                     " select 'S' || cdLote || ':' || cdSegregadoMotivo || ':' || qtSegregada from tbEntradaSegregado union all"
                     " select 'D' || cdLote || ':' || cdDevolucaoMotivo || ':' || qtDevolvida from tbEntradaDevolucao) t");
    }
    qint64 Trabalho() const
    {
        return Numero("select (select count(*) from tbEntradaConferenciaLote) + (select count(*) from tbEntradaConferenciaSegregado)"
                      " + (select count(*) from tbEntradaConferenciaDevolucao)");
    }
    QString Situacao() const
    {
        return Valor("select cdEntradaStatus || '/' || cdImpressaoStatus || '/' || (dtConferencia is not null) || '/'"
                     " || (select count(*) from tbIntegracaoEntradaRetorno) from tbEntrada where cdEntrada = 10");
    }
    // The checking of a manual type: product 100 L1 5 (Ana) + L2 4 (Bruno) + 1 of L1 segregated;
    // product 200 L3 3 + 2 returned.
    void Conferir()
    {
        auto e = Entrada();
        e->ConferirLote(100, 1, 1, 5, taSomar, 0);
        e->ConferirLote(100, 2, 2, 4, taSomar, 0);
        e->ConferirSegregado(100, 1, 1, 1, 1, taSomar);
        e->ConferirLote(200, 3, 1, 3, taSomar, 0);
        e->ConferirDevolucao(200, 3, 1, 1, 2, taSomar);
    }
};

TEST_F(TEntradaSalvarTest, SalvarPorTipoDeConferenciaEEstoque)
{
    struct Caso {
        int tipo;
        const char* saldos;
        const char* confirmadas;
        int movimentos;
    };
    const Caso casos[] = {
        // manual checking: waiting area, cross docking, quarantine (waiting area), the products' addresses
        {1, "E:1=5 E:2=4 E:3=3 S:1:1=1", "D3:1:2 L1:1:5 L2:2:4 L3:1:3 S1:1:1", 5},
        {2, "C:1=5 C:2=4 C:3=3 S:1:1=1", "D3:1:2 L1:1:5 L2:2:4 L3:1:3 S1:1:1", 5},
        {3, "E:1=5 E:2=4 E:3=3 S:1:1=1", "D3:1:2 L1:1:5 L2:2:4 L3:1:3 S1:1:1", 5},
        {4, "P:1:1=5 P:1:2=4 P:2:3=3 S:1:1=1", "D3:1:2 L1:1:5 L2:2:4 L3:1:3 S1:1:1", 5},
        // no manual checking: the announced quantities, by the saving user (Carla)
        {5, "E:1=6 E:2=4 E:3=5", "L1:3:6 L2:3:4 L3:3:5", 3},
        {6, "C:1=6 C:2=4 C:3=5", "L1:3:6 L2:3:4 L3:3:5", 3},
        {7, "P:1:1=6 P:1:2=4 P:2:3=5", "L1:3:6 L2:3:4 L3:3:5", 3},
        {8, "S:1:2=6 S:2:2=4 S:3:2=5", "S1:2:6 S2:2:4 S3:2:5", 6},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        Sql("delete from tbMovimentacao; delete from tbEstoqueEspera; delete from tbEstoqueCrossDocking;"
            "delete from tbEstoqueSegregado; delete from tbEstoqueProducao; delete from tbEntradaLote;"
            "delete from tbEntradaSegregado; delete from tbEntradaDevolucao; delete from tbIntegracaoEntradaRetorno;"
            "delete from tbHistorico; delete from tbEntradaConferenciaLote; delete from tbEntradaConferenciaSegregado;"
            "delete from tbEntradaConferenciaDevolucao;"
            "update tbEntradaProduto set qtEntrada = 0, qtSegregada = 0, qtDevolvida = 0, DtConfIni = null;"
            "update tbEntrada set cdEntradaStatus = 1, cdImpressaoStatus = 0, dtConferencia = null, cdSegregadoMotivo = null;");
        Sql(QString("update tbEntrada set cdEntradaTipo = %1 where cdEntrada = 10").arg(c.tipo));
        if (c.tipo == 8)
            Sql("update tbEntrada set cdSegregadoMotivo = 2 where cdEntrada = 10");
        if (c.tipo <= 4)
            Conferir();
        auto e = Entrada();
        e->Salvar(historico);
        EXPECT_EQ(Saldos(), c.saldos);
        EXPECT_EQ(Confirmadas(), c.confirmadas);
        EXPECT_EQ(Numero("select count(*) from tbMovimentacao"), c.movimentos);
        EXPECT_EQ(Situacao(), "2/1/true/1");
        EXPECT_EQ(Trabalho(), 0);
        EXPECT_EQ(Valor("select Observacao || '/' || cdRegistro || '/' || cdUsuario from tbHistorico"), "Registro de Entrada/10/3");
        EXPECT_EQ(Valor("select string_agg(coalesce(qtEntrada, 0) || '/' || coalesce(qtSegregada, 0) || '/'"
                        " || coalesce(qtDevolvida, 0), ' ' order by cdProduto) from tbEntradaProduto where cdEntrada = 10"),
                  c.tipo <= 4 ? "9/1/0 3/0/2" : c.tipo == 8 ? "0/10/0 0/5/0" : "10/0/0 5/0/0");

        // a second confirmation is refused and changes nothing
        const QString saldos = Saldos();
        EXPECT_EQ(Erro([&] { e->Salvar(historico); }),
                  "[TEntrada] Operação cancelada!\rEsta Entrada já foi salva por outro usuário.");
        EXPECT_EQ(Saldos(), saldos);
        EXPECT_EQ(Numero("select count(*) from tbMovimentacao"), c.movimentos);
        EXPECT_EQ(Situacao(), "2/1/true/1");
    }
}

// The movements of a manual checking into the products' addresses, as recorded: entries from
// outside, the segregated units leave the product's picking address (never address 0), the
// returned units too.
TEST_F(TEntradaSalvarTest, MovimentosDaDevolucaoDeLoja)
{
    Sql("update tbEntrada set cdEntradaTipo = 4 where cdEntrada = 10");
    Conferir();
    Entrada()->Salvar(historico);
    EXPECT_EQ(Movimentos(), "1:1:Entrada n.: 10>Picking(Dev Loja) 01010101:6 | 1:2:Entrada n.: 10>Picking(Dev Loja) 01010101:4"
                            " | 3:1:Picking>Segregado:1 | 1:3:Entrada n.: 10>Picking(Dev Loja) 01010102:5"
                            " | 3:3:Picking (Dev Loja) 01010102>Devolução:2");
    EXPECT_EQ(Valor("select string_agg(cdUsuario || ':' || coalesce(cdEnderecoDestino, 0), ' ' order by cdMovimentacao)"
                    " from tbMovimentacao where cdMovimentacaoTipo = 3"),
              "3:1 3:2");
}

TEST_F(TEntradaSalvarTest, RecusasAntesDeSalvar)
{
    // a divergent product (checking type 1): nothing written but the trace rows
    Sql("update tbEntrada set cdEntradaTipo = 1 where cdEntrada = 10");
    auto e = Entrada();
    e->ConferirLote(100, 1, 1, 10, taSomar, 0);
    EXPECT_EQ(Erro([&] { e->Salvar(historico); }),
              "[TEntrada] Produtos com Divergência!\rConfira todos os produtos antes de confirmar a entrada");
    EXPECT_EQ(Situacao(), "1/0/false/0");
    EXPECT_EQ(Numero("select count(*) from tbMovimentacao"), 0);
    EXPECT_EQ(Valor("select string_agg(descricao || ' [' || dados_adicionais || ']', ' | ' order by id) from tbLogWMSEntrada"),
              "Inicio - TEntrada.Salvar [CdEntrada: 10] | Inicio - TEntrada.ValidarDados [Self.Tipo.TipoConferencia.Codigo = 1\r\n"
              "Self.Tipo.Estoque.Codigo = 1] | TEntrada.ValidarDados [Self.Tipo.TipoConferencia.Codigo <> 3]"
              " | TEntrada.ValidarDados [vlProdutos.IsEmpty = False]");

    // stock type 6 with a product without picking address
    Sql("update tbEntrada set cdEntradaTipo = 7 where cdEntrada = 10; update tbProduto set cdEndereco = null where cdProduto = 200");
    EXPECT_EQ(Erro([&] { Entrada()->Salvar(historico); }), "[TEntrada] Produtos sem Endereço de Picking.");
    EXPECT_EQ(Situacao(), "1/0/false/0");
}

// A failure half-way through (the segregated lines of the first product cannot be confirmed):
// stock, statuses, work rows and lines are as before; the failure's trace row stays.
TEST_F(TEntradaSalvarTest, FalhaNoMeioNaoDeixaNada)
{
    Conferir();
    Sql("insert into tbEntradaLoteValidadeMinima (cdEntrada, cdLote, cdUsuario) values (10, 4, 1);"
        "create function Falhar() returns trigger language plpgsql as $$ begin raise exception 'disco cheio'; end $$;"
        "create trigger trFalhar before insert on tbEntradaSegregado for each row execute function Falhar();");
    const QString linhas = Valor("select string_agg(coalesce(qtEntrada, 0) || '/' || coalesce(qtSegregada, 0) || '/'"
                                 " || coalesce(qtDevolvida, 0), ' ' order by cdProduto) from tbEntradaProduto");
    const QString erro = Erro([&] { Entrada()->Salvar(historico); });
    EXPECT_TRUE(erro.startsWith("[TEntrada] ")) << erro.toStdString();
    EXPECT_TRUE(erro.contains("disco cheio")) << erro.toStdString();
    EXPECT_EQ(Saldos(), "");
    EXPECT_EQ(Numero("select count(*) from tbMovimentacao"), 0);
    EXPECT_EQ(Confirmadas(), "");
    EXPECT_EQ(Situacao(), "1/0/false/0");
    EXPECT_EQ(Trabalho(), 5);
    EXPECT_EQ(Numero("select count(*) from tbEntradaLoteValidadeMinima"), 1);
    EXPECT_EQ(Valor("select string_agg(coalesce(qtEntrada, 0) || '/' || coalesce(qtSegregada, 0) || '/'"
                    " || coalesce(qtDevolvida, 0), ' ' order by cdProduto) from tbEntradaProduto"),
              linhas);
    EXPECT_EQ(linhas, "9/1/0 3/0/2");
    EXPECT_EQ(Numero("select count(*) from tbHistorico"), 0);
    EXPECT_EQ(Valor("select descricao from tbLogWMSEntrada order by id desc limit 1"), "Exception - TEntrada.Salvar");
    EXPECT_TRUE(Valor("select dados_adicionais from tbLogWMSEntrada order by id desc limit 1").contains("disco cheio"));
    EXPECT_EQ(Numero("select count(*) from tbLogWMSEntrada where descricao like '%SalvarEntrada'"), 0);

    // once the cause is gone the same invoice confirms; the shelf-life record of a batch not
    // received goes
    Sql("drop trigger trFalhar on tbEntradaSegregado");
    Entrada()->Salvar(historico);
    EXPECT_EQ(Situacao(), "2/1/true/1");
    EXPECT_EQ(Numero("select count(*) from tbEntradaLoteValidadeMinima"), 0);
    EXPECT_EQ(Valor("select descricao from tbLogWMSEntrada order by id desc limit 1"), "Fim - TEntrada.Salvar");
}

// The batch a checker types, per control code of the product.
TEST_F(TEntradaSalvarTest, LocalizarLotePorControle)
{
    Sql("insert into tbProdutoControle (cdProdutoControle, nmProdutoControle) values (3, 'Lote pela validade'), (4, 'Livre');"
        "insert into tbProduto (cdProduto, nmProduto, cdProdutoControle, cdEndereco) values"
        " (400, 'Seringa', 3, 1), (500, 'Avental', 4, 1);"
        "insert into tbLote (cdLote, cdProduto, nmLote, dtFabricacao, dtVencimento) values (30, 300, '270131', '2025-01-01', '2027-01-31');"
        "insert into tbEntradaProduto (cdEntrada, cdProduto, qtNotaFiscal) values (10, 300, 2), (10, 400, 2), (10, 500, 2);"
        "insert into tbEntradaProdutoLote (cdEntrada, cdProduto, nmLote, qtNotaFiscal) values (10, 300, '270131', 2);");
    struct Caso {
        qint64 produto;
        const char* lote;
        const char* vencimento;
        const char* esperado; // batch name found, "erro" or "nenhum"
    };
    const Caso casos[] = {
        {100, "L1", "", "L1"},
        {100, "L3", "", "erro"},          // another product's batch
        {100, "l1", "", "erro"},
        {300, "qualquer", "31/01/2027", "270131"},
        {300, "270131", "01/02/2027", "erro"},
        {500, "X1", "", "nenhum"},
    };
    auto e = Entrada();
    for (const Caso& c : casos) {
        auto produto = TProduto::PegarProduto(QString::number(c.produto));
        std::unique_ptr<TLote> lote;
        const QString erro = Erro([&] { lote = e->LocalizarLote(*produto, "2", c.lote, c.vencimento); });
        if (QString(c.esperado) == "erro") {
            EXPECT_EQ(erro, "[TEntrada] Lote inválido!\rO Lote informado não faz parte desta Entrada ou foi removido.") << c.lote;
        } else if (QString(c.esperado) == "nenhum") {
            EXPECT_EQ(erro, "") << c.lote;
            EXPECT_EQ(lote, nullptr) << c.lote;
        } else {
            ASSERT_NE(lote, nullptr) << c.lote;
            EXPECT_EQ(lote->Lote(), c.esperado);
            EXPECT_EQ(lote->LoteAntigo(), c.esperado);
            EXPECT_EQ(lote->Produto()->Codigo(), c.produto);
        }
    }
    // control 3 without such a batch: created (expiry 120 months ahead, named by it) and
    // entered with 0 units for the user
    auto seringa = TProduto::PegarProduto("400");
    const auto novo = e->LocalizarLote(*seringa, "2", "", "01/01/2030");
    ASSERT_NE(novo, nullptr);
    EXPECT_GT(novo->Codigo(), 0);
    EXPECT_EQ(novo->Lote(), novo->DataVencimento().toString("yyMMdd"));
    EXPECT_EQ(novo->DataVencimento().date(), novo->DataFabricacao().date().addMonths(120));
    EXPECT_EQ(Valor(QString("select nmLote || ':' || cdProduto from tbLote where cdLote = %1").arg(novo->Codigo())),
              novo->Lote() + ":400");
    EXPECT_EQ(Valor(QString("select cdUsuario || ':' || qtEntrada from tbEntradaConferenciaLote where cdLote = %1").arg(novo->Codigo())),
              "2:0");
}

} // namespace
