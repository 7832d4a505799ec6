// Suppliers, segregation reasons, receiving types and the receiving status lists.
#include "TEntradaTeste.h"

#include "model/receiving/TEntradaStatus.h"
#include "model/receiving/TEntradaTipo.h"
#include "model/receiving/TEntradaTipoConferencia.h"
#include "model/receiving/TFornecedor.h"
#include "model/receiving/TImpressaoStatus.h"
#include "model/receiving/TSegregadoMotivo.h"

namespace {

// Fixture with no members of its own; the tests use TEntradaTeste's seeded rows and its helpers:
// Erro for thrown messages, LerLog for the log, Sql to run statements, Valor and Numero for single
// results, Coluna to join a column, and historico as the audit target.
class TCadastrosEntradaTest : public TEntradaTeste {};

TEST_F(TCadastrosEntradaTest, FornecedorPegarEPesquisar)
{
    // Erro runs the lambda and returns the message it throws, or "" when nothing is thrown. Code
    // 77 is not seeded, so the lookup throws. The log line carries the class name in brackets,
    // which the returned text does not.
    EXPECT_EQ(Erro([] { TFornecedor::PegarFornecedor(77); }), "Código do Fornecedor inválido!");
    EXPECT_TRUE(LerLog().contains("[TFornecedor] Código do Fornecedor inválido!"));
    const auto f = TFornecedor::PegarFornecedor(2);
    EXPECT_EQ(f->Codigo(), 2);
    EXPECT_EQ(f->Nome(), "Beta Comercial");
    EXPECT_EQ(f->ValidadeMinima(), 12);
    // Coluna joins one column of every row with "|". The second argument filters by name, and
    // "distrib" matches only supplier 1.
    EXPECT_EQ(Coluna(TFornecedor::Pesquisar("", "distrib"), "cdFornecedor"), "1");
    // A code filter made only of blanks counts as no filter, so both seeded suppliers come back, 1
    // before 2.
    EXPECT_EQ(Coluna(TFornecedor::Pesquisar(" ", ""), "cdFornecedor"), "1|2");
}

// Products received from the supplier follow its minimum shelf life when they had its old value
// or none; others keep theirs, and products never received from it are left alone.
TEST_F(TCadastrosEntradaTest, FornecedorSalvarLevaValidadeAosProdutosRecebidos)
{
    // Before the save, 100 holds 6 and 400 holds null. 200 holds 9, a value of its own. 300 keeps
    // what the fixture gave it. 500 holds 6 but has no receipt from supplier 1. Receipt 11 links
    // 400 to supplier 1.
    Sql("insert into tbProduto (cdProduto, nmProduto, ValidadeMinimaEntrada) values (400, 'Gaze', null), (500, 'Luva', 6);"
        "update tbProduto set ValidadeMinimaEntrada = 6 where cdProduto = 100;"
        "update tbProduto set ValidadeMinimaEntrada = 9 where cdProduto = 200;"
        "insert into tbEntrada (cdEntrada, dtEntrada, nrNotaFiscal, cdEntradaTipo, cdFornecedor) values (11, '2026-03-03', '11', 1, 1);"
        "insert into tbEntradaProduto (cdEntrada, cdProduto, qtNotaFiscal) values (11, 400, 1);");
    auto f = TFornecedor::PegarFornecedor(1);
    f->SetValidadeMinima(12);
    f->Salvar(historico);
    EXPECT_EQ(Numero("select ValidadeMinima from tbFornecedor where cdFornecedor = 1"), 12);
    // Each product maps to its value, with null printed as "-". 100 goes 6→12, and 400 goes
    // null→12. 200 keeps its own 9. 500 keeps 6 because no receipt links it to supplier 1. 300
    // stays 0.
    EXPECT_EQ(Valor("select string_agg(cdProduto || '=' || coalesce(ValidadeMinimaEntrada::text, '-'), ' ' order by cdProduto)"
                    " from tbProduto where cdProduto in (100, 200, 300, 400, 500)"),
              "100=12 200=9 300=0 400=12 500=6");
    // One audit row is written, and its cdRegistro is the supplier's code.
    EXPECT_EQ(Valor("select Observacao || '/' || cdRegistro from tbHistorico"), "Alteração do Cadastro do Fornecedor/1");
}

TEST_F(TCadastrosEntradaTest, MotivoNovoRecebeCodigoAcimaDeMil)
{
    struct Caso {
        const char* preparo;
        int esperado;
    };
    // The first case keeps the seeded reasons, whose highest code is 1500, so the new reason gets
    // 1501. The second case removes every code above 1000 first, so numbering restarts at 1001.
    // "select 1" is a no-op preparation that lets both cases share one loop.
    const Caso casos[] = {{"select 1", 1501}, {"delete from tbSegregadoMotivo where cdSegregadoMotivo > 1000", 1001}};
    for (const Caso& c : casos) {
        Sql(c.preparo);
        TSegregadoMotivo m;
        m.SetNome(QStringLiteral("Motivo %1").arg(c.esperado));
        // The first save inserts the row and stores the new code in the object. The second save of
        // the same object must update that row, which the lookup by the same code confirms.
        m.Salvar(historico);
        EXPECT_EQ(m.Codigo(), c.esperado) << c.preparo;
        m.SetNome("Renomeado " + QString::number(c.esperado));
        m.Salvar(historico);
        EXPECT_EQ(Valor(QString("select nmSegregadoMotivo from tbSegregadoMotivo where cdSegregadoMotivo = %1").arg(c.esperado)),
                  "Renomeado " + QString::number(c.esperado));
    }
}

// A reason's name is compared with the others as text: the same name (case and blanks at the
// ends aside) is refused and the object keeps its code; "%" and "_" are plain characters.
TEST_F(TCadastrosEntradaTest, MotivoComparaNomesPorIgualdade)
{
    struct Caso {
        const char* nome;
        bool recusado;
    };
    // " avaria " and "VENCIDO" equal the seeded "Avaria" and "Vencido" once the ends are trimmed
    // and case is ignored. The names holding "%" or "_" would match under a pattern comparison, so
    // these cases check that comparison is by equality.
    const Caso casos[] = {{" avaria ", true}, {"VENCIDO", true}, {"Av%", false}, {"Avari_", false}, {"%", false}};
    for (const Caso& c : casos) {
        TSegregadoMotivo m;
        m.SetNome(c.nome);
        // The lambda captures m by reference, so the code the save assigns can be read after Erro
        // returns.
        const QString erro = Erro([&] { m.Salvar(historico); });
        if (c.recusado) {
            EXPECT_EQ(erro, "Motivo inválido!\rJá existe outro motivo registrado com essa descrição.") << c.nome;
            // A refused save leaves the code at 0, so saving the object again would still insert.
            EXPECT_EQ(m.Codigo(), 0) << c.nome;
        } else {
            EXPECT_EQ(erro, "") << c.nome;
            EXPECT_GT(m.Codigo(), 1000) << c.nome;
        }
    }
    // renaming a reason to its own name is no conflict
    TSegregadoMotivo avaria(1, "Avaria");
    EXPECT_EQ(Erro([&] { avaria.Salvar(historico); }), "");
    // A negative code has its own message. A name of only blanks with code 0 is refused as empty,
    // so the name is trimmed before that check.
    TSegregadoMotivo invalido(-1, "X");
    EXPECT_EQ(Erro([&] { invalido.Salvar(historico); }), "Código do Motivo de Segregação inválido!");
    TSegregadoMotivo vazio(0, "  ");
    EXPECT_EQ(Erro([&] { vazio.Salvar(historico); }), "Informe o Nome do Motivo de Segregação!");
}

TEST_F(TCadastrosEntradaTest, MotivoPesquisarEListarPorProduto)
{
    // Reason 0 is added. Stock on lot 1 is segregated under reason 2, and stock on lot 3 under
    // reason 1500.
    Sql("insert into tbSegregadoMotivo values (0, 'Sem motivo');"
        "insert into tbEstoqueSegregado (cdSegregadoMotivo, cdLote, qtLote) values (2, 1, 5), (1500, 3, 2);");
    // The unfiltered search is not in code order: 0 comes after 1500.
    EXPECT_EQ(Coluna(TSegregadoMotivo::Pesquisar("", ""), "cdSegregadoMotivo"), "1|1500|0|2");
    // The name filter is trimmed, so " Recall " finds reason 1500.
    EXPECT_EQ(Coluna(TSegregadoMotivo::Pesquisar("", " Recall "), "cdSegregadoMotivo"), "1500");
    EXPECT_EQ(Coluna(TSegregadoMotivo::Pesquisar("2", ""), "nmSegregadoMotivo"), "Vencido");
    // With product 0 the list has 1, 1500 and 2 but not the reason 0 added above. Product 100 gets
    // only reason 2, and product 300 gets none.
    EXPECT_EQ(Coluna(TSegregadoMotivo::ListarMotivoByProd(0), "cdSegregadoMotivo"), "1|1500|2");
    EXPECT_EQ(Coluna(TSegregadoMotivo::ListarMotivoByProd(100), "NmSegregadoMotivo"), "Vencido");
    EXPECT_EQ(Coluna(TSegregadoMotivo::ListarMotivoByProd(300), "cdSegregadoMotivo"), "");
}

TEST_F(TCadastrosEntradaTest, MotivoExcluir)
{
    Sql("insert into tbEstoqueSegregado (cdSegregadoMotivo, cdLote, qtLote) values (2, 1, 5);");
    // Reason 2 has segregated stock, so its delete is refused.
    EXPECT_EQ(Erro([&] { TSegregadoMotivo::Excluir(2, historico); }),
              "Operação inválida!\rExistem vínculos que impedem a exclusão deste Motivo.");
    // Code 999 has no row, yet the refusal is word for word the same as for a linked reason.
    EXPECT_EQ(Erro([&] { TSegregadoMotivo::Excluir(999, historico); }),
              "Operação inválida!\rExistem vínculos que impedem a exclusão deste Motivo.");
    // Both refusals leave the three seeded reasons in place.
    EXPECT_EQ(Numero("select count(*) from tbSegregadoMotivo"), 3);
    // Reason 1500 has no segregated stock in this test, so it is deleted and an audit row is
    // written under its code.
    TSegregadoMotivo::Excluir(1500, historico);
    EXPECT_EQ(Coluna(TSegregadoMotivo::Pesquisar("", ""), "cdSegregadoMotivo"), "1|2");
    EXPECT_EQ(Valor("select Observacao || '/' || cdRegistro from tbHistorico"), "Exclusão do Motivo de Segregado/1500");
}

TEST_F(TCadastrosEntradaTest, TipoPegarSalvarExcluir)
{
    EXPECT_EQ(Erro([] { TEntradaTipo::PegarTipo(99); }), "Tipo de Entrada não encontrado!");
    // Type 7 is seeded with stock type 6 and conference type 3; both are loaded as objects inside
    // the type.
    const auto t = TEntradaTipo::PegarTipo(7);
    EXPECT_EQ(t->Nome(), "Bonif. Loja");
    EXPECT_EQ(t->Estoque()->Codigo(), 6);
    EXPECT_EQ(t->TipoConferencia()->Codigo(), 3);
    EXPECT_EQ(t->TipoConferencia()->Nome(), "Sem Conferência");

    TEntradaTipo novo;
    novo.SetNome("Compra");
    // Unlike the reason messages, this one keeps the class tag in front.
    EXPECT_EQ(Erro([&] { novo.Salvar(historico); }),
              "[TEntradaTipo] Tipo de Entrada inválido!\rJá existe outro Tipo de Entrada registrado com essa descrição.");
    EXPECT_EQ(novo.Codigo(), 0);
    novo.SetNome("compra"); // the names of types are compared with their case
    // Estoque() and TipoConferencia() hand out the type's own sub-objects. Codes set on them are
    // saved as cdEstoqueTipo and cdEntradaTipoConferencia, here "2/2".
    novo.Estoque()->SetCodigo(2);
    novo.TipoConferencia()->SetCodigo(2);
    novo.Salvar(historico);
    // The first new entry type gets 1001, just as reasons restart above 1000.
    EXPECT_EQ(novo.Codigo(), 1001);
    EXPECT_EQ(Valor("select cdEstoqueTipo || '/' || cdEntradaTipoConferencia from tbEntradaTipo where cdEntradaTipo = 1001"),
              "2/2");
    EXPECT_EQ(Coluna(TEntradaTipo::ListarTipos(), "cdEntradaTipo"), "1|2|3|4|5|6|7|8|1001");

    // Type 1 is referenced, so the delete is refused.
    EXPECT_EQ(Erro([&] { TEntradaTipo::Excluir(1, historico); }),
              "Operação inválida!\rExistem vínculos que impedem a exclusão deste Tipo de Entrada.");
    // The logged copy of the message has a space where the returned one has "\r".
    EXPECT_TRUE(LerLog().contains("[TEntradaTipo] Operação inválida! Existem vínculos que impedem a exclusão deste Tipo de Entrada."));
    TEntradaTipo::Excluir(1001, historico);
    EXPECT_EQ(Numero("select count(*) from tbEntradaTipo where cdEntradaTipo = 1001"), 0);
}

TEST_F(TCadastrosEntradaTest, ListasDeStatus)
{
    // Fixed seeded lists: two receiving statuses, print statuses 0 and 1, and conference types 1
    // to 3.
    EXPECT_EQ(Coluna(TEntradaStatus::ListarStatus(), "nmEntradaStatus"), "Aberta|Conferida");
    EXPECT_EQ(Coluna(TImpressaoStatus::ListarStatus(), "cdImpressaoStatus"), "0|1");
    EXPECT_EQ(Coluna(TEntradaTipoConferencia::ListarTipos(), "cdEntradaTipoConferencia"), "1|2|3");
}

} // namespace
