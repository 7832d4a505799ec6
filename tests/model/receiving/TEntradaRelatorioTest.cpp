#include "model/receiving/TEntrada.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/data/TConexao.h"
#include "foundation/data/TdmPrincipal.h"
#include "support/TAmbienteTeste.h"

#include <QDir>
#include <QFile>

namespace {

// Two suppliers, two users, products with package sizes 10 and 0, one batch each.
// Invoice 1: entered 03/03/2025, checked 05/03/2025 (25 units of product 1, 7 of product 2).
// Invoice 2: entered 04/03/2025, still open (12 units of product 1).
// Invoice 3: entered and checked 20/03/2025 (40 units of product 1: user 1 checked 30 and
// segregated 2, user 2 checked 8).
const char* const FIXTURE = R"(
insert into tbParametro (cdParametro, nmParametro, vlParametro) values
  (9001, 'entIndicadoresEficienciaMeta', '95'), (9002, 'entIndicadoresEficienciaAceitavel', '85')
  on conflict (cdParametro) do nothing;
insert into tbUsuarioPerfil (cdPerfil, nmPerfil) values (1, 'Conferentes') on conflict do nothing;
insert into tbUsuario (cdUsuario, nmUsuario, Senha, cdPerfil, cdUsuarioStatus) values
  (1, 'Ana', 'x', 1, 1), (2, 'Bruno', 'x', 1, 1);
insert into tbProduto (cdProduto, nmProduto, Embalagem) values (1, 'Dipirona', 10), (2, 'Soro', 0);
insert into tbLote (cdLote, cdProduto, nmLote) values (11, 1, 'L1'), (21, 2, 'L2');
insert into tbFornecedor (cdFornecedor, nmFornecedor) values (1, 'Alfa'), (2, 'Beta');
insert into tbEntradaTipo (cdEntradaTipo, nmEntradaTipo) values (1, 'Compra');
insert into tbEntrada (cdEntrada, dtEntrada, nrNotaFiscal, dtConferencia, cdEntradaTipo, cdEntradaStatus, cdFornecedor) values
  (1, '2025-03-03 10:00', '1001', '2025-03-05 14:00', 1, 2, 1),
  (2, '2025-03-04 09:00', '1002', null, 1, 1, 2),
  (3, '2025-03-20 08:00', '1003', '2025-03-20 17:00', 1, 2, 2);
insert into tbEntradaProduto (cdEntrada, cdProduto, qtNotaFiscal, qtEntrada, qtSegregada, qtDevolvida) values
  (1, 1, 25, 25, 0, 0), (1, 2, 7, 7, 0, 0), (2, 1, 12, 0, 0, 0), (3, 1, 40, 38, 2, 0);
insert into tbEntradaLote (cdEntrada, cdLote, cdUsuario, qtEntrada) values
  (1, 11, 1, 25), (1, 21, 1, 7), (3, 11, 1, 30), (3, 11, 2, 8);
insert into tbSegregadoMotivo (cdSegregadoMotivo, nmSegregadoMotivo) values (1, 'Avaria');
insert into tbEntradaSegregado (cdEntrada, cdLote, cdUsuario, cdSegregadoMotivo, qtSegregada) values (3, 11, 1, 1, 2);
)";

class TEntradaRelatorioTest : public TAmbienteTeste {
protected:
    void SetUp() override
    {
        TAmbienteTeste::SetUp();
        CriarBanco();
        ExecutarNoServidor(NomeBanco, FIXTURE);
        CriarDmPrincipal();
    }
    static int Linha(const DataPacket& p, const QString& coluna, const QVariant& valor)
    {
        const int c = p.IndiceCampo(coluna);
        for (int i = 0; i < p.RecordCount(); ++i)
            if (p.Valor(i, c) == valor)
                return i;
        return -1;
    }
    static qint64 Int(const DataPacket& p, int linha, const char* coluna) { return p.Inteiro(linha, p.IndiceCampoObrigatorio(coluna)); }
};

QString Mensagem(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EVexaErro& e) {
        return e.Mensagem();
    }
    return QStringLiteral("(nenhum erro)");
}

} // namespace

TEST_F(TEntradaRelatorioTest, EfficiencyCountsAnInvoiceOnEveryDayFromEntryToChecking)
{
    const DataPacket p = TEntrada::RelatorioEficiencia("01/03/2025", "06/03/2025");
    QStringList campos;
    for (const TCampoDef& c : p.Campos())
        campos << c.Nome + ":" + NomeTipoCampo(c.Tipo);
    EXPECT_EQ(campos.join(','), "Data:DateTime,qtNotas:Integer,qtNotasConferidas:Integer,qtVolumes:Integer,"
                                "qtVolumesConferidos:Integer,qtUnidades:Integer,qtUnidadesConferidas:Integer");
    ASSERT_EQ(p.RecordCount(), 4); // 3rd to 6th; the 1st and 2nd have no invoice
    const struct {
        int dia, notas, conferidas, volumes, volConf, unidades, unidConf;
    } esperado[] = {{3, 1, 0, 3, 0, 32, 0}, {4, 2, 0, 5, 0, 44, 0}, {5, 2, 1, 5, 3, 44, 32}, {6, 1, 0, 2, 0, 12, 0}};
    for (int i = 0; i < 4; ++i) {
        const auto& e = esperado[i];
        EXPECT_EQ(p.DataHora(i, 0).date(), QDate(2025, 3, e.dia));
        EXPECT_EQ(Int(p, i, "qtNotas"), e.notas) << e.dia;
        EXPECT_EQ(Int(p, i, "qtNotasConferidas"), e.conferidas) << e.dia;
        EXPECT_EQ(Int(p, i, "qtVolumes"), e.volumes) << e.dia; // 25 in packs of 10: 3; package size 0: none
        EXPECT_EQ(Int(p, i, "qtVolumesConferidos"), e.volConf) << e.dia;
        EXPECT_EQ(Int(p, i, "qtUnidades"), e.unidades) << e.dia;
        EXPECT_EQ(Int(p, i, "qtUnidadesConferidas"), e.unidConf) << e.dia;
    }
    EXPECT_LE(TEntrada::RelatorioEficiencia("05/03/2025", "05/03/2025").RecordCount(), 1);
}

TEST_F(TEntradaRelatorioTest, PeriodChecksComeBeforeAnyQueryAndAreLogged)
{
    EXPECT_EQ(Mensagem([] { TEntrada::RelatorioEficiencia("06/03/2025", "01/03/2025"); }),
              "Datas inválidas!\rA Data Inicial não pode ser maior que a Data Final");
    EXPECT_EQ(Mensagem([] { TEntrada::RelatorioProdutividadeGeral("32/01/2025", "01/03/2025"); }), "Data Inicial inválida!");
    EXPECT_EQ(Mensagem([] { TEntrada::GraficosEficiencia("01/01/2025", "  /  /    ", 0); }), "Data Final inválida!");
    EXPECT_EQ(Mensagem([] { TEntrada::RelatorioEficienciaDiario(13, 2024, -1); }),
              "Operação inválida!\rO Mês e o Ano informados não formam uma data válida.");
    EXPECT_EQ(Mensagem([] { TEntrada::RelatorioProdutividadeIndividualMensal(0, 1); }),
              "Operação inválida!\rO Ano informado não forma uma data válida.");
    EXPECT_TRUE(LerLog().contains("[TEntrada] Operação inválida! O Mês e o Ano informados não formam uma data válida."));
}

TEST_F(TEntradaRelatorioTest, ChartSeriesPickTheirFigureByType)
{
    const DataPacket ef = TEntrada::GraficosEficiencia("03/03/2025", "05/03/2025", 6);
    ASSERT_EQ(ef.RecordCount(), 3);
    EXPECT_EQ(ef.Texto(0, ef.IndiceCampo("Label")), "03/03");
    EXPECT_EQ(ef.Texto(2, ef.IndiceCampo("Value")), "72.73"); // 32 of 44 units checked on the 5th
    EXPECT_EQ(ef.Texto(0, ef.IndiceCampo("Value")), "0.00");
    EXPECT_EQ(ef.Texto(0, ef.IndiceCampo("RGB")), "227,233,235");
    EXPECT_EQ(TEntrada::GraficosEficiencia("03/03/2025", "05/03/2025", 0).Texto(1, 1), "2");
    const DataPacket nulo = TEntrada::GraficosEficiencia("03/03/2025", "05/03/2025", 7);
    ASSERT_EQ(nulo.RecordCount(), 3);
    EXPECT_TRUE(nulo.Nulo(0, nulo.IndiceCampo("Value")));
}

TEST_F(TEntradaRelatorioTest, DailyEfficiencyPairsAnInvoiceWithItsEntryAndCheckingDaysOnly)
{
    const DataPacket p = TEntrada::RelatorioEficienciaDiario(3, 2025, -1);
    ASSERT_EQ(p.RecordCount(), 31);
    auto dia = [&](int d) { return Linha(p, "Data", d); };
    EXPECT_EQ(Int(p, dia(3), "QtNotas"), 1);
    EXPECT_EQ(Int(p, dia(4), "QtNotas"), 1); // invoice 2 entered
    EXPECT_EQ(Int(p, dia(5), "QtNotas"), 1); // invoice 1 checked
    EXPECT_EQ(Int(p, dia(5), "QtNotasConferidas"), 1);
    EXPECT_EQ(Int(p, dia(3), "QtNotasConferidas"), 0);
    EXPECT_EQ(Int(p, dia(5), "qtUnidadesConferidas"), 32);
    EXPECT_EQ(Int(p, dia(20), "QtNotas"), 1); // entered and checked the same day: once
    EXPECT_EQ(Int(p, dia(20), "QtCaixa"), 4);
    EXPECT_EQ(Int(p, dia(1), "qtUnidades"), 0);
    EXPECT_EQ(Int(p, dia(1), "vlMeta"), 95);
    EXPECT_EQ(Int(p, dia(1), "vlAceitavel"), 85);
    const DataPacket mensal = TEntrada::RelatorioEficienciaMensal(2025, 0);
    ASSERT_EQ(mensal.RecordCount(), 12);
    const int marco = Linha(mensal, "Data", 3);
    EXPECT_EQ(Int(mensal, marco, "qtUnidades"), 32 + 12 + 32 + 40);
    EXPECT_EQ(Int(mensal, marco, "qtUnidadesConferidas"), 72);
}

TEST_F(TEntradaRelatorioTest, InvoiceTotalsFollowEveryChangeOfTheirLines)
{
    // the totals kept per invoice against the same totals added up from the lines themselves
    const auto totais = [](const QString& origem) {
        return dmPrincipal
            ->ExecuteScalar("select coalesce(string_agg(format('%s:%s:%s:%s', cdEntrada, qtLinhas, qtNotaFiscal, QtCaixa), ','"
                            " order by cdEntrada), '') from (" + origem + ") T",
                            QString())
            .toString();
    };
    const QString linhas = "select EP.cdEntrada, count(*) as qtLinhas, sum(EP.qtNotaFiscal) as qtNotaFiscal,"
                           " sum(case when coalesce(P.Embalagem, 0) = 0 then 0 else EP.qtNotaFiscal / P.Embalagem end)"
                           " as QtCaixa from tbEntradaProduto EP join tbProduto P on P.cdProduto = EP.cdProduto"
                           " group by EP.cdEntrada";
    const QString resumo = "select cdEntrada, qtLinhas, qtNotaFiscal, QtCaixa from tbEntradaResumo";
    // the fixture: 25 / 10 + 7 / 0, 12 / 10, 40 / 10
    ASSERT_EQ(totais(resumo), "1:2:32:2,2:1:12:1,3:1:40:4");
    const char* const mudancas[] = {
        "insert into tbProduto (cdProduto, nmProduto, Embalagem) values (3, 'Gaze', 4), (4, 'Luva', null)",
        "insert into tbEntrada (cdEntrada, dtEntrada, nrNotaFiscal, cdEntradaTipo, cdEntradaStatus, cdFornecedor) values"
        " (4, '2025-03-21 08:00', '1004', 1, 1, 1), (5, '2025-03-21 09:00', '1005', 1, 1, 2)",
        // one statement over several invoices, one of them new
        "insert into tbEntradaProduto (cdEntrada, cdProduto, qtNotaFiscal) values (4, 1, 33), (4, 3, 9), (2, 3, 7), (5, 4, 5)",
        "update tbEntradaProduto set qtNotaFiscal = qtNotaFiscal + 11 where cdProduto = 1",
        // a line moved to another product and another invoice
        "update tbEntradaProduto set cdProduto = 2, cdEntrada = 3 where cdEntrada = 4 and cdProduto = 3",
        "delete from tbEntradaProduto where cdEntrada = 1 and cdProduto = 2",
        // the last line of an invoice
        "delete from tbEntradaProduto where cdEntrada = 5",
        // packages of a product changed, and a change that keeps them
        "update tbProduto set Embalagem = 3 where cdProduto = 1",
        "update tbProduto set nmProduto = 'Dipirona 500' where cdProduto = 1",
        "update tbProduto set Embalagem = 0 where cdProduto in (1, 3)",
        // an invoice deleted with its lines
        "delete from tbEntrada where cdEntrada = 2",
        "update tbEntradaProduto set qtNotaFiscal = 0",
        "truncate tbEntradaProduto cascade",
        "insert into tbEntradaProduto (cdEntrada, cdProduto, qtNotaFiscal) values (1, 1, 8), (1, 4, 9)",
    };
    for (const char* mudanca : mudancas) {
        ExecutarNoServidor(NomeBanco, mudanca);
        EXPECT_EQ(totais(resumo), totais(linhas)) << mudanca;
    }
    EXPECT_EQ(totais(resumo), "1:2:17:0");
}

TEST_F(TEntradaRelatorioTest, ProductivityOverallAndPerUserAndTheStatementDump)
{
    const DataPacket g = TEntrada::RelatorioProdutividadeGeral("01/03/2025", "31/03/2025");
    ASSERT_EQ(g.RecordCount(), 2); // the open invoice is not there
    const int n1 = Linha(g, "cdEntrada", 1);
    EXPECT_EQ(g.Texto(n1, g.IndiceCampo("nmFornecedor")), "Alfa");
    EXPECT_EQ(Int(g, n1, "qtItens"), 2);
    EXPECT_EQ(Int(g, n1, "qtUnidades"), 32);
    EXPECT_EQ(Int(g, n1, "qtVolumes"), 3); // a product without package size counts no volume (no division error)
    EXPECT_EQ(Int(g, Linha(g, "cdEntrada", 3), "qtSegregada"), 2);

    QDir::setCurrent(Pasta());
    const DataPacket ind = TEntrada::RelatorioProdutividadeIndividual("20/03/2025", "20/03/2025");
    EXPECT_TRUE(QFile::exists(Pasta() + "ProdIndividual.Sql"));
    ASSERT_EQ(ind.RecordCount(), 2);
    const int ana = Linha(ind, "nmUsuario", "Ana");
    ASSERT_GE(ana, 0);
    EXPECT_EQ(Int(ind, ana, "qtEntrada"), 30);
    EXPECT_EQ(Int(ind, ana, "qtSegregada"), 2);
    EXPECT_EQ(Int(ind, ana, "qtUnidades"), 32);
    EXPECT_EQ(Int(ind, ana, "qtVolumes"), 4);
    EXPECT_EQ(ind.Campo(ind.IndiceCampo("cdProduto")).Tipo, TTipoCampo::ftLargeint);

    const DataPacket diario = TEntrada::RelatorioProdutividadeIndividualDiario(3, 2025, 1);
    ASSERT_EQ(diario.RecordCount(), 31);
    EXPECT_EQ(Int(diario, Linha(diario, "Data", 20), "qtConferida"), 32);
    EXPECT_EQ(Int(diario, Linha(diario, "Data", 5), "qtConferida"), 32);
    EXPECT_EQ(Int(diario, Linha(diario, "Data", 4), "qtConferida"), 0);
}

TEST_F(TEntradaRelatorioTest, AStatementDumpThatCannotBeWrittenDoesNotStopTheReport)
{
    QDir::setCurrent(Pasta());
    ASSERT_TRUE(QDir(Pasta()).mkdir("ProdIndividual.Sql")); // a folder where the file would go
    const DataPacket ind = TEntrada::RelatorioProdutividadeIndividual("20/03/2025", "20/03/2025");
    EXPECT_EQ(ind.RecordCount(), 2);
    EXPECT_TRUE(LerLog().contains("[WARN] [TEntrada] " + Pasta() + "ProdIndividual.Sql não gravado: "))
        << LerLog().toStdString();
}

TEST_F(TEntradaRelatorioTest, ProductionOfADayWithoutOrdersHasNoRow)
{
    EXPECT_EQ(TEntrada::RelatorioProducaoVolume(QDateTime(QDate(2025, 3, 5), QTime(10, 0))).RecordCount(), 0);
    EXPECT_EQ(TEntrada::RelatorioProducao(QDateTime(QDate(2025, 3, 5), QTime(10, 0))).RecordCount(), 0);
    EXPECT_EQ(TEntrada::RelatorioProducaoExcl(QDateTime(QDate(2025, 3, 5), QTime(10, 0))).RecordCount(), 0);
    EXPECT_EQ(TEntrada::RelatorioProducaoTempo(QDateTime(QDate(2025, 3, 5), QTime(10, 0))).RecordCount(), 0);

    // A failure is logged once with the class prefix, rolled back and raised again.
    ExecutarNoServidor(NomeBanco, "drop table tbSaidaResumoSetor cascade"); // what the statement reads
    EXPECT_THROW(TEntrada::RelatorioProducao(QDateTime(QDate(2025, 3, 5), QTime(10, 0))), std::exception);
    const QString log = LerLog();
    EXPECT_TRUE(log.contains("[ERROR] [TEntrada] ")) << log.toStdString();
    EXPECT_FALSE(log.contains("[TEntrada] [TEntrada]"));
    EXPECT_FALSE(dmPrincipal->cntPrincipal.EmTransacao());
}

TEST_F(TEntradaRelatorioTest, EntriesPerProductAndDivergentBatches)
{
    const DataPacket p = TEntrada::RelatorioEntradaPorProduto(1, "", "  /  /    ", "  /  /    ");
    ASSERT_EQ(p.RecordCount(), 3);
    EXPECT_EQ(Int(p, 0, "ttlEntradas"), 3);
    EXPECT_EQ(Int(p, 0, "ttlNotaFiscal"), 77);
    EXPECT_EQ(Int(p, 0, "ttlEntrada"), 63);
    // No batch was announced, so every checked batch of a checked invoice diverges.
    const DataPacket d = TEntrada::RelatorioLotesDivergentes("", "", "", "", "", "2", "");
    ASSERT_EQ(d.RecordCount(), 1);
    EXPECT_EQ(Int(d, 0, "cdEntrada"), 3);
    EXPECT_EQ(TEntrada::RelatorioLotesDivergentes("3", "01/01/1999", "", "", "", "", "").RecordCount(), 1);
    EXPECT_EQ(Mensagem([] { TEntrada::RelatorioLotesDivergentes("", "31/02/2025", "", "", "", "", ""); }),
              "Data da Entrada inválida!");
    const DataPacket lotes = TEntrada::RelatorioLotesDivergentesLotes(3);
    ASSERT_EQ(lotes.RecordCount(), 1);
    EXPECT_EQ(Int(lotes, 0, "qtRecebida"), 38);
}
