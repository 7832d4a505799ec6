// Box types: the volume's 64-bit product and its limits, the save's checks, inactivation and
// deletes through the links of routes, boxes and volumes.
#include "TExpedicaoTeste.h"

#include "foundation/data/TdmPrincipal.h"
#include "model/shipping/TCaixaTipo.h"
#include "support/TAssinaturaTabelas.h"

#include <functional>
#include <limits>

// Fixture over the shipping test base, which provides the database NomeBanco, the history object
// and the helpers Erro, Contar and Historicos. The seeded data starts with three box types, so a
// new type gets code 3.
class TCaixaTipoTest : public TExpedicaoTeste {
protected:
    // A volume of box type 2 in volume status pStatus (on an order of its own).
    void VolumeDoTipo2(int pStatus)
    {
        // Writes order 1 and its volume 11 with fixed codes straight into the server database.
        // Each test here calls it at most once.
        ExecutarNoServidor(NomeBanco, QStringLiteral(
            "insert into tbSaida (cdSaida, dtSaida, cdSaidaTipo, cdSaidaStatus, cdCliente) values (1, '2026-03-02', 1, 3, 5);"
            "insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) values (11, 1, 1, 2, %1)")
            .arg(pStatus));
    }
};

TEST_F(TCaixaTipoTest, VolumeIsTheProductInSixtyFourBitsAndRefusesWhatTheColumnCannotHold)
{
    // 2147483647 is the top the volume column can hold. The case {maximo, 1, 1} shows that exact
    // value comes back, while 1291³ passes it by 4,201,524 and must be refused.
    const int maximo = std::numeric_limits<int>::max();
    struct Caso {
        int a, l, c;
        // For a refused case, -1 is never compared with anything. The throw leaves the lambda
        // before the EXPECT_EQ inside it runs, so only the message check applies.
        qint64 esperado; // -1: refused
    };
    const Caso casos[] = {
        {30, 40, 50, 60000},
        {0, 40, 50, 0},
        {1290, 1290, 1290, 2146689000}, // close to the limit, still fits
        {1291, 1291, 1291, -1},         // 2151685171: wraps in 32 bits
        {maximo, 1, 1, maximo},
        {maximo, maximo, maximo, -1},   // beyond even 64 bits
        {-1, 10, 10, -1},
        {-10, -10, 10, -1},             // a positive product of negative dimensions
    };
    TCaixaTipo t;
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1 x %2 x %3").arg(c.a).arg(c.l).arg(c.c).toStdString());
        // Erro runs the lambda and returns the text of what it throws, or an empty string when
        // nothing is thrown. The check on the next line depends on that.
        const QString erro = Erro([&] {
            EXPECT_EQ(t.CalcularVolume(c.a, c.l, c.c), c.esperado);
        });
        // A case passes exactly when it expects a volume and no message came back. A refused case
        // must produce a message.
        EXPECT_EQ(erro.isEmpty(), c.esperado >= 0) << erro.toStdString();
        if (c.esperado < 0) {
            // The prefix is matched with startsWith rather than equality, so the message may carry
            // further text after it.
            EXPECT_TRUE(erro.startsWith("[TCaixaTipo] Volume do Tipo de Caixa inválido!")) << erro.toStdString();
        }
    }
}

TEST_F(TCaixaTipoTest, SaveRecomputesTheVolumeAndRefusesNoUsablePercentageBeforeWriting)
{
    TCaixaTipo t;
    t.SetNome("Caixa Nova");
    t.SetAltura(30);
    t.SetLargura(40);
    t.SetComprimento(50);
    // Storing a wrong volume of 1 tests the save: as shown by the check on t.Volume(), Salvar
    // replaces it with 30 × 40 × 50 = 60000 before writing.
    t.SetVolume(1);
    t.SetAproveitamento(0);
    EXPECT_EQ(Erro([&] { t.Salvar(historico); }), "[TCaixaTipo] Aproveitamento do Tipo de Caixa inválido!");
    // The count stays at the three seeded rows, so the refused save inserted nothing.
    EXPECT_EQ(Contar("select count(*) from tbCaixaTipo"), 3);

    t.SetAproveitamento(90);
    t.SetValorUnitario(12.34);
    t.SetStatus(std::make_unique<TCaixaTipoStatus>(1, "Ativo"));
    t.Salvar(historico);
    EXPECT_EQ(t.Codigo(), 3);
    EXPECT_EQ(t.Volume(), 60000);
    // Reading the row back shows that the recomputed volume and the unit value were written to the
    // database, not only set on the object.
    auto lido = TCaixaTipo::PegarTipoCaixa(3);
    EXPECT_EQ(lido->Volume(), 60000);
    EXPECT_DOUBLE_EQ(lido->ValorUnitario(), 12.34);
    EXPECT_EQ(Historicos(3), "Cadastro de novo Tipo de Caixa: Caixa Nova");

    // 2000000 × 40 × 50 = 4,000,000,000, which is above 2147483647. The save is refused, and the
    // stored Altura stays 30.
    t.SetAltura(2000000); // 4e9: refused, and the stored row stays as it was
    EXPECT_TRUE(Erro([&] { t.Salvar(historico); }).startsWith("[TCaixaTipo] Volume do Tipo de Caixa inválido!"));
    EXPECT_EQ(Contar("select Altura from tbCaixaTipo where cdCaixaTipo = 3"), 30);

    // The thrown text has no class prefix, while the log line has "[TCaixaTipo]". The prefix shows
    // up only in the log.
    EXPECT_EQ(Erro([] { TCaixaTipo::PegarTipoCaixa(44); }), "Código do Tipo de Caixa não encontrado!");
    EXPECT_TRUE(LerLog().contains("[ERROR] [TCaixaTipo] Código do Tipo de Caixa não encontrado!\r\n"));
}

// The numbers of a box type are checked as a truck's and a product's are: a unit value that is
// no number (NaN, which the column would keep and the box-status report would sum into every
// value), infinite, negative or beyond the column, and a negative weight, capacity or number of
// seals are refused before anything is written; zeros are a box type's own.
TEST_F(TCaixaTipoTest, NumbersNoBoxTypeHasAreRefusedBeforeWriting)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinito = std::numeric_limits<double>::infinity();
    const QString valor = "[TCaixaTipo] Valor Unitário do Tipo de Caixa inválido!";
    const struct {
        const char* Nome;
        std::function<void(TCaixaTipo&)> Alterar;
        QString Esperado; // "" = saved
    } casos[] = {
        {"NaN as the unit value", [&](TCaixaTipo& t) { t.SetValorUnitario(nan); }, valor},
        {"an infinite unit value", [&](TCaixaTipo& t) { t.SetValorUnitario(infinito); }, valor},
        {"a unit value of minus infinity", [&](TCaixaTipo& t) { t.SetValorUnitario(-infinito); }, valor},
        {"a negative unit value", [](TCaixaTipo& t) { t.SetValorUnitario(-0.01); }, valor},
        {"a unit value beyond the column", [](TCaixaTipo& t) { t.SetValorUnitario(1e17); }, valor},
        {"a negative weight", [](TCaixaTipo& t) { t.SetPeso(-1); }, "[TCaixaTipo] Peso do Tipo de Caixa inválido!"},
        {"a negative capacity", [](TCaixaTipo& t) { t.SetCapacidade(-5); },
         "[TCaixaTipo] Capacidade do Tipo de Caixa inválida!"},
        {"a negative number of seals", [](TCaixaTipo& t) { t.SetQtdLacre(-1); },
         "[TCaixaTipo] Quantidade de Lacres do Tipo de Caixa inválida!"},
        {"zeros", [](TCaixaTipo& t) { t.SetValorUnitario(0); }, ""},
        {"the largest value the column holds", [](TCaixaTipo& t) { t.SetValorUnitario(99999999999999984.0); }, ""},
    };
    // Each case starts from a fresh, valid box type and changes one field. The refusal therefore
    // names that field and no other.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        TCaixaTipo t;
        t.SetNome("Caixa Nova");
        t.SetAltura(30);
        t.SetLargura(40);
        t.SetComprimento(50);
        t.SetAproveitamento(90);
        t.SetPeso(2);
        t.SetCapacidade(20);
        t.SetQtdLacre(1);
        t.SetValorUnitario(12.5);
        caso.Alterar(t);
        // An empty expected message means this save must succeed and write its row.
        ConferirRecusa(NomeBanco, [&] { t.Salvar(historico); }, caso.Esperado);
    }
    // After all cases, no row holds NaN or a negative unit value, weight, capacity or seal count.
    // So no refused case reached the table.
    EXPECT_EQ(Contar("select count(*) from tbCaixaTipo where vlUnitario = 'NaN' or vlUnitario < 0 or Peso < 0 "
                     "or Capacidade < 0 or qtLacre < 0"),
              0);
    // Exactly two cases are saved: the zeros and the value 99999999999999984.0. That leaves two
    // rows named "Caixa Nova", and the refused 1e17 marks the limit from the other side.
    EXPECT_EQ(Contar("select count(*) from tbCaixaTipo where nmCaixaTipo = 'Caixa Nova'"), 2);
}

TEST_F(TCaixaTipoTest, SearchCountsTheBoxesNotWithdrawnAndFiltersByPatterns)
{
    DataPacket p = TCaixaTipo::Pesquisar("1", "", "", "");
    ASSERT_EQ(p.RecordCount(), 1);
    // The single row for code 1 carries qtCaixas = 2, which counts only that type's boxes that are
    // not withdrawn.
    EXPECT_EQ(p.Inteiro(0, p.IndiceCampoObrigatorio("qtCaixas")), 2);
    EXPECT_EQ(Coluna(TCaixaTipo::Pesquisar("", "caixa", "0", ""), "cdCaixaTipo"), "0|2");
    EXPECT_EQ(Coluna(TCaixaTipo::Pesquisar("", "", "", "2"), "cdCaixaTipo"), "2");
    // With every filter empty, all three types come back.
    EXPECT_EQ(TCaixaTipo::Pesquisar("", "", "", "").RecordCount(), 3); // the closed box included
}

TEST_F(TCaixaTipoTest, InactivationIsRefusedWhileAnActiveRouteBoxOrVolumeUsesTheType)
{
    // Each call reloads type 2 from the database, sets status 2 "Inativo" and returns the save's
    // message, which is empty when the save succeeds.
    auto inativar = [&] {
        auto t = TCaixaTipo::PegarTipoCaixa(2);
        t->SetStatus(std::make_unique<TCaixaTipoStatus>(2, "Inativo"));
        return Erro([&] { t->Salvar(historico); });
    };
    const QString vinculos = "[TCaixaTipo] Operação não permitida!\rEste Tipo de Caixa possui vínculos com Rotas, "
                             "Saídas ou Caixas que estão ativas.";
    // only an inactive route, a withdrawn box and a delivered volume: allowed
    ExecutarNoServidor(NomeBanco, "insert into tbCaixa values (9004, 2, 4, 1)");
    VolumeDoTipo2(10);
    // Once this save succeeds, type 2 is stored as inactive. The later calls are still refused, so
    // the link check runs on every save with status 2, not only when the status first changes.
    EXPECT_EQ(inativar(), "");

    // Volume status 6 alone makes the volume an active link.
    ExecutarNoServidor(NomeBanco, "update tbSaidaVolume set cdVolumeStatus = 6");
    EXPECT_EQ(inativar(), vinculos);
    // The volume goes back to status 11 and box 9004 moves to status 3. The box alone now blocks
    // inactivation.
    ExecutarNoServidor(NomeBanco, "update tbSaidaVolume set cdVolumeStatus = 11; update tbCaixa set cdCaixaStatus = 3 where cdCaixa = 9004");
    EXPECT_EQ(inativar(), vinculos);
    // Only route 12, now set to status 1, is left as a link. Each of the three kinds of link gives
    // the same message.
    ExecutarNoServidor(NomeBanco, "update tbCaixa set cdCaixaStatus = 4 where cdCaixa = 9004; update tbRota set cdRotaStatus = 1 where cdRota = 12");
    EXPECT_EQ(inativar(), vinculos);
}

TEST_F(TCaixaTipoTest, DeleteWithoutLinksOrTheLinkMessageForRoutesBoxesAndVolumes)
{
    // Type 5 is inserted with nothing linked to it. Deleting it removes the row and records a
    // history entry under code 5.
    ExecutarNoServidor(NomeBanco, "insert into tbCaixaTipo (cdCaixaTipo, nmCaixaTipo) values (5, 'Sem uso')");
    TCaixaTipo::Excluir(5, historico);
    EXPECT_EQ(Contar("select count(*) from tbCaixaTipo where cdCaixaTipo = 5"), 0);
    EXPECT_EQ(Historicos(5), "Exclusão do Cadastro do Tipo de Caixa");

    const QString mensagem = "Operação inválida!\rExistem vínculos que impedem a exclusão deste Tipo de Caixa.";
    EXPECT_EQ(Erro([&] { TCaixaTipo::Excluir(1, historico); }), mensagem); // routes and boxes
    ExecutarNoServidor(NomeBanco, "update tbRota set cdCaixaTipo = 1 where cdRota = 12");
    // Route 12 now points to type 1, which leaves one link on type 2: the volume added with status
    // 11.
    VolumeDoTipo2(11);
    EXPECT_EQ(Erro([&] { TCaixaTipo::Excluir(2, historico); }), mensagem); // a volume only
    // Both refused deletes left their rows in place.
    EXPECT_EQ(Contar("select count(*) from tbCaixaTipo where cdCaixaTipo in (1, 2)"), 2);
    // The log flattens the message's \r into a space and adds the class prefix.
    EXPECT_TRUE(LerLog().contains("[ERROR] [TCaixaTipo] Operação inválida! Existem vínculos que impedem a exclusão "
                                  "deste Tipo de Caixa.\r\n"));
    // No transaction is left open after the refused deletes, so the delete also ends its
    // transaction when it refuses.
    EXPECT_FALSE(dmPrincipal->cntPrincipal.EmTransacao());
}
