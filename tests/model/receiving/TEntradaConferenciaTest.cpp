// Checking of an open invoice: the quantity rules, removals, clearing, minimum shelf life,
// batch correction, controlled-product checks, and two stations on one line at once.
#include "TEntradaTeste.h"

#include <QCoreApplication>
#include <QProcess>

#include <memory>
#include <vector>

namespace {

// Fixture whose helpers read invoice 10's stored state back as one string each, so a whole step
// can be checked with a single EXPECT_EQ against a literal.
class TEntradaConferenciaTest : public TEntradaTeste {
protected:
    // Work rows of a batch as "user:quantity" by user.
    QString Trabalho(int lote) const
    {
        // Rows are joined in user order so the text is stable, and coalesce turns "no rows" into
        // an empty string. For example, user 1 with 4 and user 2 with 2 give "1:4 2:2".
        return Valor(QString("select coalesce(string_agg(cdUsuario || ':' || qtEntrada, ' ' order by cdUsuario), '')"
                             " from tbEntradaConferenciaLote where cdEntrada = 10 and cdLote = %1").arg(lote));
    }
    // The invoice line of a product as "checked/segregated/returned".
    QString Linha(int produto) const
    {
        // Each of the three quantities reads null as 0, so a line that has not been checked yet
        // shows "0/0/0".
        return Valor(QString("select coalesce(qtEntrada, 0) || '/' || coalesce(qtSegregada, 0) || '/' || coalesce(qtDevolvida, 0)"
                             " from tbEntradaProduto where cdEntrada = 10 and cdProduto = %1").arg(produto));
    }
};

// The exact refusal text, with its \r\n separator. Every step marked "acima" must produce this
// message.
const QString ACIMA_LOTE = "[TEntrada] Quantidade do Lote inválida!\r\nA quantidade total dos Lotes está acima da quantidade do Produto.";

// Product 100 (invoice quantity 10) checked step by step; each step's outcome and what the
// batches hold after it.
TEST_F(TEntradaConferenciaTest, RegrasDeQuantidadeDoLote)
{
    // One call and the state expected after it. erro is "", "acima" or "menor" and picks the
    // expected message; lote1 and lote2 are the expected Trabalho of batches 1 and 2.
    struct Passo {
        int usuario;
        int lote;
        int quantidade;
        TTipoAcao acao;
        const char* erro;
        const char* lote1;
        const char* lote2;
        const char* linha;
    };
    // The steps share one instance, so each expectation depends on the steps before it. A refused
    // step must leave every value as it was. Trace of step 5: batch 2 holds 2 and nothing is left
    // of the 10, so the limit is 2 + 0 = 2, and 3 is refused.
    const Passo passos[] = {
        {1, 1, 10, taSomar, "", "1:10", "", "10/0/0"},                         // the whole divergence
        {1, 1, 1, taSomar, "acima", "1:10", "", "10/0/0"},                     // nothing left to add
        {2, 1, 8, taSubstituir, "", "2:8", "", "8/0/0"},                       // every user's count replaced
        {1, 2, 2, taSomar, "", "2:8", "1:2", "10/0/0"},                        // another batch, what is left
        {1, 2, 3, taSubstituir, "acima", "2:8", "1:2", "10/0/0"},              // 2 held + 0 left < 3
        {2, 1, 11, taSubstituir, "acima", "2:8", "1:2", "10/0/0"},             // above the invoice
        {1, 1, -1, taSomar, "menor", "2:8", "1:2", "10/0/0"},                  // below zero
        {3, 1, 0, taSubstituir, "", "3:0", "1:2", "2/0/0"},                    // empties the batch, keeps a 0 row
        {3, 1, 8, taSomar, "", "3:8", "1:2", "10/0/0"},
    };
    auto e = Entrada();
    int n = 0;
    for (const Passo& p : passos) {
        ++n;
        // The last argument is the authorising user; 0 keeps whatever is already stored (see the
        // next test).
        const QString erro = Erro([&] { e->ConferirLote(100, p.lote, p.usuario, p.quantidade, p.acao, 0); });
        if (QString(p.erro) == "acima")
            EXPECT_EQ(erro, ACIMA_LOTE) << "passo " << n;
        else if (QString(p.erro) == "menor")
            EXPECT_EQ(erro, "[TEntrada] Quantidade do Lote inválida!\r\nA quantidade do lote não pode ser menor que zero.")
                << "passo " << n;
        else
            EXPECT_EQ(erro, "") << "passo " << n;
        // These are checked after refusals too, to prove a refused call wrote nothing.
        EXPECT_EQ(Trabalho(1), p.lote1) << "passo " << n;
        EXPECT_EQ(Trabalho(2), p.lote2) << "passo " << n;
        EXPECT_EQ(Linha(100), p.linha) << "passo " << n;
    }
    // By now the checking calls have stamped the line's start date and time.
    EXPECT_EQ(Valor("select DtConfIni is not null and HrInicio is not null from tbEntradaProduto where cdEntrada = 10 and cdProduto = 100"),
              "true");
}

TEST_F(TEntradaConferenciaTest, AutorizacaoEProdutoForaDaEntrada)
{
    auto e = Entrada();
    e->ConferirLote(100, 1, 1, 2, taSomar, 2);
    e->ConferirLote(100, 1, 1, 2, taSomar, 0); // 0 keeps the authorising user
    // The two calls are summed into one row (2 + 2 = 4), and the second call's 0 left the
    // authoriser at 2 instead of clearing it.
    EXPECT_EQ(Valor("select qtEntrada || '/' || CdUsuarioAuth from tbEntradaConferenciaLote where cdEntrada = 10"), "4/2");
    // Product 300 is not on the invoice. The lot, segregated and returned calls each refuse it.
    EXPECT_EQ(Erro([&] { e->ConferirLote(300, 1, 1, 1, taSomar, 0); }),
              "[TEntrada] Produto inválido!\r\nO produto selecionado foi removido desta Entrada.");
    EXPECT_EQ(Erro([&] { e->ConferirSegregado(300, 1, 1, 1, 1, taSomar); }),
              "[TEntrada] Produto inválido!\rO produto selecionado foi removido desta Entrada.");
    EXPECT_EQ(Erro([&] { e->ConferirDevolucao(300, 1, 1, 1, 1, taSomar); }),
              "[TEntrada] Produto inválido!\r\nO produto selecionado foi removido desta Entrada.");
}

// Segregated and returned units: the user's count of a batch and reason is set, within the
// divergence plus that count (the user's with taSomar, everyone's with taSubstituir).
TEST_F(TEntradaConferenciaTest, RegrasDeSegregadosEDevolvidos)
{
    auto e = Entrada();
    // Product 200 has 5 on the invoice, and 3 are checked here, so 2 remain for the segregated and
    // returned counts.
    e->ConferirLote(200, 3, 1, 3, taSomar, 0); // product 200: 5 on the invoice, 2 left
    struct Passo {
        bool devolucao;
        int usuario;
        int motivo;
        int quantidade;
        TTipoAcao acao;
        bool aceito;
        const char* linha;
    };
    // Trace of steps 2 to 5. User 1 sets 2 segregated units, which uses the 2 left. His next 1
    // replaces his own 2: the limit is 0 + 2, so it is accepted and the total is 1. User 2 asks
    // for 2 with taSomar: the limit is 1 left + 0 of his, so it is refused. With taSubstituir
    // every user's count of the reason is replaced: the limit is 1 + 1, so 2 is accepted.
    const Passo passos[] = {
        {false, 1, 1, 0, taSomar, false, "3/0/0"},      // must be above 0
        {false, 1, 1, 2, taSomar, true, "3/2/0"},
        {false, 1, 1, 1, taSomar, true, "3/1/0"},       // the user's count replaced: 0 left + 2 of his
        {false, 2, 1, 2, taSomar, false, "3/1/0"},      // Bruno has nothing: 1 left
        {false, 2, 1, 2, taSubstituir, true, "3/2/0"},  // every count of the reason: 1 left + 1
        {true, 1, 1, 1, taSomar, false, "3/2/0"},       // nothing left for returns
        {false, 2, 1, 1, taSubstituir, true, "3/1/0"},
        {true, 1, 1, 1, taSomar, true, "3/1/1"},
        {true, 1, 2, 0, taSubstituir, false, "3/1/1"},
    };
    int n = 0;
    for (const Passo& p : passos) {
        ++n;
        const QString erro = Erro([&] {
            if (p.devolucao)
                e->ConferirDevolucao(200, 3, p.usuario, p.motivo, p.quantidade, p.acao);
            else
                e->ConferirSegregado(200, 3, p.usuario, p.motivo, p.quantidade, p.acao);
        });
        // A quantity of 0 or less gets the "greater than zero" message even with taSubstituir. Any
        // other refusal is checked only by its second sentence.
        if (p.aceito)
            EXPECT_EQ(erro, "") << "passo " << n;
        else if (p.quantidade <= 0)
            EXPECT_EQ(erro, "[TEntrada] Quantidade do Lote inválida!\r\nA quantidade do lote deve ser maior do que zero.")
                << "passo " << n;
        else
            EXPECT_TRUE(erro.contains("A quantidade total dos Lotes está acima da quantidade do Produto.")) << "passo " << n;
        EXPECT_EQ(Linha(200), p.linha) << "passo " << n;
    }
    // The listings reflect the final state: 1 segregated, reason 1's name on the return, the user
    // holding the segregated units, and 3 checked.
    EXPECT_EQ(Coluna(e->ListarSegregados(200, 0), "qtSegregada"), "1");
    EXPECT_EQ(Coluna(e->ListarDevolvidos(200, 1), "nmDevolucaoMotivo"), "Avaria no transporte");
    EXPECT_EQ(Coluna(e->ListarUsuarios(tlSegregados, 200), "nmUsuario"), "Bruno");
    EXPECT_EQ(Coluna(e->ListarUsuarios(tlEntrada, 200), "qtLote"), "3");
}

TEST_F(TEntradaConferenciaTest, Remocoes)
{
    auto e = Entrada();
    e->ConferirLote(100, 1, 1, 3, taSomar, 0);
    e->ConferirLote(100, 1, 2, 2, taSomar, 0);
    e->ConferirSegregado(100, 1, 1, 1, 1, taSomar);
    e->ConferirSegregado(100, 1, 2, 2, 1, taSomar);
    e->ConferirDevolucao(100, 1, 1, 1, 1, taSomar);
    // Only user 2's batch row goes. The segregated and returned counts keep their 2 and 1, and the
    // line drops to 3 from 5.
    e->ExcluirLote(100, 1, 2);
    EXPECT_EQ(Trabalho(1), "1:3");
    EXPECT_EQ(Linha(100), "3/2/1");
    // 0 for both user and reason removes every segregated row of the batch.
    e->ExcluirSegregado(100, 1, 0, 0); // every user, every reason
    EXPECT_EQ(Linha(100), "3/0/1");
    e->ExcluirDevolucao(100, 1, 1, 2); // another reason: nothing goes
    EXPECT_EQ(Linha(100), "3/0/1");
    e->ExcluirDevolucao(100, 1, 0, 1);
    e->ExcluirLote(100, 1, 0);
    EXPECT_EQ(Linha(100), "0/0/0");
}

// Clearing the work of an open invoice resets its lines and minimum shelf-life records; of a
// confirmed one it keeps its totals.
TEST_F(TEntradaConferenciaTest, LimparConferencia)
{
    // The same work is cleared once with status 1 and once with status 2.
    for (const int status : {1, 2}) {
        // The status is set before the object is built and again before clearing. Between those,
        // it is set to 1 so the checking calls are accepted.
        Sql(QString("update tbEntrada set cdEntradaStatus = %1 where cdEntrada = 10").arg(status));
        auto e = Entrada();
        Sql("update tbEntrada set cdEntradaStatus = 1 where cdEntrada = 10");
        e->ConferirLote(100, 1, 1, 3, taSubstituir, 0);
        e->ConferirSegregado(100, 1, 1, 1, 1, taSubstituir);
        e->ConferirLoteAbaixoValidadeMinima(1, 1, QDate(2026, 5, 1), QDate(2026, 9, 1));
        Sql(QString("update tbEntrada set cdEntradaStatus = %1 where cdEntrada = 10").arg(status));
        e->LimparConferencia();
        EXPECT_EQ(Numero("select (select count(*) from tbEntradaConferenciaLote) + (select count(*) from tbEntradaConferenciaSegregado)"),
                  0);
        // With status 1 the line returns to 0/0/0. With status 2 it keeps the 3 checked and 1
        // segregated, even though the work rows are gone.
        EXPECT_EQ(Linha(100), status == 1 ? "0/0/0" : "3/1/0") << status;
        EXPECT_EQ(Numero("select count(*) from tbEntradaLoteValidadeMinima"), status == 1 ? 0 : 1) << status;
        // Emptied so the next pass starts without a minimum shelf-life record.
        Sql("delete from tbEntradaLoteValidadeMinima");
    }
}

TEST_F(TEntradaConferenciaTest, LoteAbaixoDaValidadeMinima)
{
    auto e = Entrada();
    e->ConferirLoteAbaixoValidadeMinima(1, 1, QDate(2026, 5, 1), QDate(2026, 9, 1));
    // The second call for the same batch and user replaces the dates instead of adding a row, so
    // the group holds one row with the later dates.
    e->ConferirLoteAbaixoValidadeMinima(1, 1, QDate(2026, 6, 1), QDate(2026, 10, 1));
    EXPECT_EQ(Valor("select count(*) || ' ' || dtVencimento::date || ' ' || max(dtValidadeMinima)::date"
                    " from tbEntradaLoteValidadeMinima group by dtVencimento"),
              "1 2026-06-01 2026-10-01");
}

// Batches checked that expire before today + the supplier's minimum shelf life (6 months) are
// reset only when the person says yes; the model asks through the screen's callback.
TEST_F(TEntradaConferenciaTest, VerificarValidades)
{
    // Batch 1 expires in 30 days, which is short of a 6-month minimum. Batch 2 expires in 400
    // days, which is not.
    Sql("update tbLote set dtVencimento = current_date + 30 where cdLote = 1;"
        "update tbLote set dtVencimento = current_date + 400 where cdLote = 2;");
    auto e = Entrada();
    e->ConferirLote(100, 1, 1, 4, taSomar, 0);
    e->ConferirLote(100, 1, 2, 2, taSomar, 0);
    e->ConferirLote(100, 2, 1, 4, taSomar, 0);
    QStringList perguntas;
    // Builds a callback that records "title|text" and gives the fixed answer. perguntas is
    // captured by reference, so every question asked is counted.
    const auto responder = [&](bool resposta) {
        return [&perguntas, resposta](const QString& titulo, const QString& texto) {
            perguntas << titulo + "|" + texto;
            return resposta;
        };
    };
    // Answering no returns false and leaves both users' rows of batch 1 untouched.
    EXPECT_FALSE(e->VerificarValidades(3, responder(false)));
    EXPECT_EQ(Trabalho(1), "1:4 2:2");
    ASSERT_EQ(perguntas.size(), 1);
    EXPECT_EQ(perguntas[0], "Confirmação|Existem Lotes com Data de Vencimento abaixo da Validade Mínima!\rO sistema irá REMOVER "
                            "esses Lotes para nova conferência.\r\rDeseja continuar?");
    // Answering yes replaces batch 1's rows with one 0-unit row under user 3, the argument given.
    // The line falls to batch 2's 4.
    EXPECT_TRUE(e->VerificarValidades(3, responder(true)));
    EXPECT_EQ(Trabalho(1), "3:0");
    EXPECT_EQ(Trabalho(2), "1:4");
    EXPECT_EQ(Linha(100), "4/0/0");
    EXPECT_TRUE(e->VerificarValidades(3, responder(true)));
    EXPECT_EQ(perguntas.size(), 3); // the 0-unit row of the batch still counts as checked
    // Once batch 1 clears the minimum, no question is asked, and the result is true even though
    // the callback would say no.
    Sql("update tbLote set dtVencimento = current_date + 400 where cdLote = 1");
    EXPECT_TRUE(e->VerificarValidades(3, responder(false)));
    EXPECT_EQ(perguntas.size(), 3);
    // The question went only through the callback; nothing was queued in Caixas.
    EXPECT_TRUE(Caixas.isEmpty());
}

TEST_F(TEntradaConferenciaTest, UpdConferenciaLoteMoveOuRecusa)
{
    auto e = Entrada();
    e->ConferirLote(100, 1, 1, 3, taSomar, 0);
    e->ConferirLote(100, 1, 2, 1, taSomar, 0);
    e->ConferirLote(100, 2, 2, 2, taSomar, 0);
    // The codes must exist for the product. L9 and L3 are refused before anything moves.
    EXPECT_EQ(Erro([&] { e->UpdConferenciaLote(100, "L9", "L1", 3); }), "[TEntrada] Lote inválido!\rO Lote L9 não existe para este Produto.");
    EXPECT_EQ(Erro([&] { e->UpdConferenciaLote(100, "L2", "L3", 3); }), "[TEntrada] Lote inválido!\rO Lote L3 não existe para este Produto.");
    // Batch 1's work moves into batch 2, summed per user: user 1 has 0 + 3 and user 2 has 2 + 1.
    // Both rows take 3 as authoriser, and the line total of 6 is unchanged.
    e->UpdConferenciaLote(100, "L2", "L1", 3);
    EXPECT_EQ(Trabalho(1), "");
    EXPECT_EQ(Valor("select string_agg(cdUsuario || ':' || qtEntrada || ':' || CdUsuarioAuth, ' ' order by cdUsuario)"
                    " from tbEntradaConferenciaLote where cdLote = 2"),
              "1:3:3 2:3:3");
    EXPECT_EQ(Linha(100), "6/0/0");
    // Batch 1 now has no rows, so repeating the move is refused.
    EXPECT_EQ(Erro([&] { e->UpdConferenciaLote(100, "L2", "L1", 3); }),
              "[TEntrada] Lote inválido!\rO Lote L1 não foi conferido nesta Entrada.");
}

// Each case first runs its statement, so the cases build on one another's database changes.
TEST_F(TEntradaConferenciaTest, ControleSNGPCEEtiquetaImpressa)
{
    struct Caso {
        const char* preparo;
        qint64 produto;
        bool esperado;
    };
    // sector 1 holds product 100's address; product 200's sector is 1 too (address 2)
    const Caso casos[] = {
        {"select 1", 0, false},                                                             // no parameter
        {"insert into tbParametro (cdParametro, nmParametro, vlParametro) values (9201, 'SNGPC_Confronta_Quantidade_Lote_Venda', '1')", 0, false},
        {"update tbEnderecoSetor set ControlSNGPC = 1 where cdEnderecoSetor = 1", 0, true},
        {"select 1", 100, true},
        {"update tbParametro set vlParametro = '0' where cdParametro = 9201", 100, false},
        {"update tbParametro set vlParametro = '2' where cdParametro = 9201", 100, true},
        {"update tbEnderecoSetor set ControlSNGPC = 0 where cdEnderecoSetor = 1", 100, false},
        {"update tbProduto set cdEndereco = null where cdProduto = 200", 100, false},      // another product
        {"select 1", 200, true},                                                            // no storage address
    };
    for (const Caso& c : casos) {
        Sql(c.preparo);
        EXPECT_EQ(TEntrada::CheckControleSNGPC(10, c.produto), c.esperado) << c.preparo << " / " << c.produto;
    }
    auto e = Entrada();
    e->ConferirLote(100, 1, 1, 3, taSomar, 0);
    e->ConferirLote(100, 1, 2, 1, taSomar, 0);
    e->ConferirLote(100, 2, 2, 1, taSomar, 0);
    // Marks PrintEan on batch 1's rows of both users and leaves batch 2's row at 0.
    TEntrada::SavePrinEtqSNGPC(10, 1);
    EXPECT_EQ(Valor("select string_agg(cdLote || ':' || cdUsuario || ':' || PrintEan, ' ' order by cdLote, cdUsuario)"
                    " from tbEntradaConferenciaLote"),
              "1:1:1 1:2:1 2:2:0");
}

// Four stations add one unit at a time to the same line (10 units) at once: exactly ten
// entries are accepted and the line never goes above its quantity.
TEST_F(TEntradaConferenciaTest, DuasEstacoesNaMesmaLinha)
{
    // A separate helper program is expected next to the test binary; each process is one station.
    const QString programa = QCoreApplication::applicationDirPath() + "/vexa_sessao_conferencia";
    std::vector<std::unique_ptr<QProcess>> estacoes;
    for (int i = 0; i < 4; ++i) {
        auto p = std::make_unique<QProcess>();
        // Users alternate 1, 2, 1, 2 and batches cycle 1, 2, 3, 1 for invoice 10, product 100. 4
        // stations × 6 attempts = 24 outcomes, which are 10 accepted + 14 refused.
        p->start(programa, {Pasta(), "10", "100", QString::number(1 + i % 2), QString::number(1 + i % 3), "6"});
        estacoes.push_back(std::move(p));
    }
    int aceitas = 0;
    int recusadas = 0;
    for (auto& p : estacoes) {
        // Waits up to 120000 ms per station. A non-zero exit shows the station's stderr.
        ASSERT_TRUE(p->waitForFinished(120000));
        ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        // Only output lines of the form "aceitas N" or "recusadas N" are summed; any other line is
        // ignored.
        for (const QByteArray& linha : p->readAllStandardOutput().split('\n')) {
            const QList<QByteArray> partes = linha.trimmed().split(' ');
            if (partes.size() == 2 && partes[0] == "aceitas")
                aceitas += partes[1].toInt();
            if (partes.size() == 2 && partes[0] == "recusadas")
                recusadas += partes[1].toInt();
        }
    }
    EXPECT_EQ(aceitas, 10);
    EXPECT_EQ(recusadas, 14);
    // The stored rows must agree with the stations' reports: exactly 10 in all, and nothing above
    // the line's quantity.
    EXPECT_EQ(Numero("select sum(qtEntrada) from tbEntradaConferenciaLote where cdEntrada = 10"), 10);
    EXPECT_EQ(Linha(100), "10/0/0");
}

} // namespace
