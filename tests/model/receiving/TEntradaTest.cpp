// The receiving invoice itself: loading, deleting, arrival, type and print status, and the
// searches and lists of the receiving screens.
#include "TEntradaTeste.h"

#include "foundation/text/uDataHora.h"

#include <QDir>
#include <QFile>

namespace {

// Adds nothing to TEntradaTeste; the tests below rely on its invoice 10, its products 100 and 200
// and its users, and add their own rows with Sql.
class TEntradaTest : public TEntradaTeste {};

// For a bad or unknown code the thrown message has no class prefix, while the log line for the
// same failure does, so the two texts are checked separately.
TEST_F(TEntradaTest, PegarEntrada)
{
    EXPECT_EQ(Erro([] { TEntrada::PegarEntrada("1x"); }), "Código da Entrada inválido!");
    EXPECT_EQ(Erro([] { TEntrada::PegarEntrada("999"); }), "Entrada não encontrada!");
    EXPECT_TRUE(LerLog().contains("[TEntrada] Código da Entrada inválido!"));
    EXPECT_TRUE(LerLog().contains("[TEntrada] Entrada não encontrada!"));
    // The two work rows go in out of time order: the 10:30 row of user 1 is inserted before the
    // 10:05 row of user 2, so InicioConferencia has to take the earliest start, 10:05, and not the
    // first row inserted.
    Sql("update tbEntrada set cdSegregadoMotivo = 2, DtChegadaCarga = '2026-03-02', HrChegadaCarga = '08:15' where cdEntrada = 10;"
        "insert into tbEntradaConferenciaLote (cdEntrada, cdLote, cdUsuario, qtEntrada, DtConfIni, HrInicio) values"
        " (10, 1, 1, 2, '2026-03-02', '10:30'), (10, 3, 2, 1, '2026-03-02', '10:05');");
    // Spaces around the code are accepted, unlike the letter in "1x".
    auto e = TEntrada::PegarEntrada(" 10 ");
    EXPECT_EQ(e->Codigo(), 10);
    EXPECT_EQ(e->NotaFiscal(), "NF'10");
    EXPECT_EQ(e->Data(), DataHoraParede(QDate(2026, 3, 2), QTime(9, 0)));
    EXPECT_EQ(e->DataNotaFiscal(), DataHoraParede(QDate(2026, 2, 27)));
    EXPECT_FALSE(e->DataConferencia().isValid());
    EXPECT_EQ(e->Status()->Codigo(), 1);
    EXPECT_EQ(e->Status()->Nome(), "Aberta");
    EXPECT_EQ(e->Impressao()->Nome(), "Não Impressa");
    ASSERT_NE(e->MotivoSegregado(), nullptr);
    EXPECT_EQ(e->MotivoSegregado()->Nome(), "Vencido");
    EXPECT_EQ(e->DtChegadaCarga(), QDate(2026, 3, 2));
    // The hour comes back as text with seconds added, while ChegaCarga joins the date and the hour
    // into one wall-clock value.
    EXPECT_EQ(e->HrChegadaCarga(), "08:15:00");
    EXPECT_EQ(e->ChegaCarga(), DataHoraParede(QDate(2026, 3, 2), QTime(8, 15)));
    EXPECT_EQ(e->InicioConferencia(), DataHoraParede(QDate(2026, 3, 2), QTime(10, 5)));
    EXPECT_EQ(e->CodigoFornecedor(), 1);
    EXPECT_EQ(e->Fornecedor()->Nome(), "Alfa Distribuidora");
    EXPECT_EQ(e->Tipo()->Nome(), "Compra");
    EXPECT_EQ(e->Tipo()->Estoque()->Codigo(), 1);

    // A default-built invoice has supplier code 0. Asking for its supplier throws, but its type
    // and segregation reason come back null, and setting a null supplier keeps the code at 0.
    TEntrada vazia;
    EXPECT_EQ(Erro([&] { vazia.Fornecedor(); }), "Código do Fornecedor inválido!");
    EXPECT_EQ(vazia.Tipo(), nullptr);
    EXPECT_EQ(vazia.MotivoSegregado(), nullptr);
    vazia.SetFornecedor(nullptr);
    EXPECT_EQ(vazia.CodigoFornecedor(), 0);
}

// Only an open invoice can be deleted. Invoice 11, with status 2, is refused with its status name
// in the message and stays in the table.
TEST_F(TEntradaTest, ExcluirSoEntradaAberta)
{
    Sql("insert into tbEntrada (cdEntrada, dtEntrada, nrNotaFiscal, cdEntradaTipo, cdEntradaStatus, cdFornecedor) values"
        " (11, '2026-03-03', '11', 1, 2, 1)");
    auto conferida = Entrada(11);
    EXPECT_EQ(Erro([&] { conferida->Excluir(historico); }),
              "[TEntrada] Operação inválida!\rA Entrada selecionada não pode ser excluída.\r\rStatus atual: Conferida");
    auto aberta = Entrada(10);
    aberta->Excluir(historico);
    EXPECT_EQ(Numero("select count(*) from tbEntrada"), 1);
    EXPECT_EQ(Valor("select Observacao || '/' || cdRegistro from tbHistorico"), "Exclusão da Entrada/10");
    // Deleting through the same object again gives the not-found text, so Excluir checks the row
    // in the database again instead of relying on the loaded object.
    EXPECT_TRUE(Erro([&] { aberta->Excluir(historico); }).contains("Entrada não encontrada!"));
}

// Only invoices with status 1 that have no arrival yet are listed, so 11 is absent and 12 is
// listed ahead of 10.
TEST_F(TEntradaTest, RegistrarChegadaDizSeRegistrou)
{
    Sql("insert into tbEntrada (cdEntrada, dtEntrada, nrNotaFiscal, cdEntradaTipo, cdEntradaStatus, cdFornecedor) values"
        " (11, '2026-03-01', '11', 2, 2, 2), (12, '2026-03-01', '12', 2, 1, 2)");
    EXPECT_EQ(Coluna(TEntrada::GetEntradaRegChegada(), "CdEntrada"), "12|10");
    struct Caso {
        int entrada;
        const char* hora;
        bool registrou;
    };
    // The cases run in order on the same rows. Invoice 10 is registered at 07:40, so the later
    // 09:00 call on it returns false and 07:40 stays. Invoice 11 is refused for its status, 999
    // because it does not exist, and 12 accepts an hour with seconds.
    const Caso casos[] = {{10, "07:40", true}, {10, "09:00", false}, {11, "07:00", false}, {999, "07:00", false},
                          {12, "13:05:30", true}};
    for (const Caso& c : casos)
        EXPECT_EQ(TEntrada::RegistrarChegada(c.entrada, DataHoraParede(QDate(2026, 3, 4)), c.hora, 2), c.registrou)
            << c.entrada << " " << c.hora;
    // The last argument, 2, is stored as TpMarcacao, and invoice 11 keeps every arrival column
    // empty.
    EXPECT_EQ(Valor("select string_agg(cdEntrada || ' ' || coalesce(DtChegadaCarga::text, '-') || ' ' ||"
                    " coalesce(HrChegadaCarga::text, '-') || ' ' || coalesce(TpMarcacao::text, '-'), '|' order by cdEntrada)"
                    " from tbEntrada"),
              "10 2026-03-04 07:40:00 2|11 - - -|12 2026-03-04 13:05:30 2");
    // Once both open invoices have an arrival, none is left to list.
    EXPECT_EQ(TEntrada::GetEntradaRegChegada().RecordCount(), 0);
    // A malformed hour throws instead of returning false.
    EXPECT_EQ(Erro([] { TEntrada::RegistrarChegada(10, DataHoraParede(QDate(2026, 3, 4)), "25:99", 1); }),
              "Hora de Chegada inválida!");
}

TEST_F(TEntradaTest, AlterarTipoEImpressao)
{
    // AlterarTipoEntrada writes the new type only to the table, while AlterarImpressaoStatus also
    // changes the object's print status, as the reads after the query show.
    auto e = Entrada();
    e->AlterarTipoEntrada(2);
    e->AlterarImpressaoStatus(1);
    EXPECT_EQ(Valor("select cdEntradaTipo || '/' || cdImpressaoStatus from tbEntrada where cdEntrada = 10"), "2/1");
    EXPECT_EQ(e->Impressao()->Codigo(), 1);
    EXPECT_EQ(e->CodigoTipo(), 1); // the object's type is left as it was
}

// The invoice search: each filter on its own, the period of entry dates (both days included)
// and its errors.
TEST_F(TEntradaTest, Pesquisar)
{
    // Invoice 11 was entered at 18:30 on 3 March and invoice 12 at 23:59 on 31 March. Periods
    // ending on those days still find them, so the end date covers the whole day and not just
    // midnight.
    Sql("insert into tbEntrada (cdEntrada, dtEntrada, nrNotaFiscal, dtNotaFiscal, dtConferencia, cdEntradaTipo, cdEntradaStatus,"
        " cdImpressaoStatus, cdFornecedor, cdSegregadoMotivo) values"
        " (11, '2026-03-03 18:30', '5510', '2026-03-01', '2026-03-04 10:00', 2, 2, 1, 2, 1),"
        " (12, '2026-03-31 23:59', '777', null, null, 1, 1, 0, 2, null);"
        "insert into tbEntradaProduto (cdEntrada, cdProduto, qtNotaFiscal) values (11, 200, 3), (12, 300, 1);");
    struct Caso {
        QStringList filtros; // code, start, end, number, invoice date, supplier code, name, type, status, print, product
        const char* esperado;
    };
    // The text filters are loose. "alfa" finds "Alfa Distribuidora" whatever the case, "1%" on the
    // code acts as a pattern and finds 10, 11 and 12, and " 12 " is trimmed. Status 1 finds the
    // open invoices 10 and 12, and product 200 finds both invoices that carry it.
    const Caso casos[] = {
        {{"", "", "", "", "", "", "", "", "", "", ""}, "10|11|12"},
        {{"", "02/03/2026", "03/03/2026", "", "", "", "", "", "", "", ""}, "10|11"},
        {{"", "03/03/2026", "31/03/2026", "", "", "", "", "", "", "", ""}, "11|12"},
        {{"", "", "", "10", "", "", "", "", "", "", ""}, "11|10"},          // the number's end: "5510" and "NF'10"
        {{"", "", "", "NF'10", "", "", "", "", "", "", ""}, "10"},
        {{"", "", "", "", "01/03/2026", "", "", "", "", "", ""}, "11"},
        {{"", "", "", "", "", "2", "", "", "", "", ""}, "11|12"},
        {{"", "", "", "", "", "", "alfa", "", "", "", ""}, "10"},
        {{"", "", "", "", "", "", "", "2", "", "", ""}, "11"},
        {{"", "", "", "", "", "", "", "", "1", "", ""}, "10|12"},
        {{"", "", "", "", "", "", "", "", "", "1", ""}, "11"},
        {{"", "", "", "", "", "", "", "", "", "", "200"}, "10|11"},
        {{"1%", "", "", "", "", "", "", "", "", "", ""}, "10|11|12"},
        {{" 12 ", "", "", "", "", "", "", "", "", "", ""}, "12"},
    };
    for (const Caso& c : casos) {
        const QStringList& f = c.filtros;
        // Pesquisar is called with eleven filters here and with ten further down, so the product
        // filter can be left out.
        const DataPacket p = TEntrada::Pesquisar(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10]);
        QStringList codigos = Coluna(p, "cdEntrada").split('|');
        // Both lists are sorted as numbers, so only the set of codes is compared and the order
        // Pesquisar returns plays no part.
        std::sort(codigos.begin(), codigos.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
        const QString esperado = c.esperado;
        QStringList e = esperado.split('|');
        std::sort(e.begin(), e.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
        EXPECT_EQ(codigos, e) << f.join(',').toStdString();
    }
    // A code with a start date but no end date is accepted here, while the same half period
    // without a code throws below.
    const DataPacket um = TEntrada::Pesquisar("11", "03/03/2026", "", "", "", "", "", "", "", "");
    EXPECT_EQ(Coluna(um, "nmSegregadoMotivo") + "/" + Coluna(um, "nmImpressaoStatus") + "/" + Coluna(um, "nmFornecedor"),
              "Avaria/Impressa/Beta Comercial");
    EXPECT_EQ(Coluna(TEntrada::Pesquisar("10", "", "", "", "", "", "", "", "", ""), "cdSegregadoMotivo"), "0");

    EXPECT_EQ(Erro([] { TEntrada::Pesquisar("", "01/03/2026", "", "", "", "", "", "", "", "", ""); }),
              "Preencha a data inicial e final");
    // An impossible day such as 31 February is refused rather than carried into March.
    EXPECT_EQ(Erro([] { TEntrada::Pesquisar("", "31/02/2026", "01/03/2026", "", "", "", "", "", "", "", ""); }),
              "Data da Entrada inválida!");
    EXPECT_EQ(Erro([] { TEntrada::Pesquisar("", "", "", "", "x", "", "", "", "", "", ""); }),
              "Data da Nota Fiscal inválida!");
    // As in PegarEntrada, the log line carries the class prefix that the thrown text lacks.
    EXPECT_TRUE(LerLog().contains("[TEntrada] Preencha a data inicial e final"));

    // the collectors see open invoices only, whatever status is asked for
    EXPECT_EQ(Coluna(TEntrada::PesquisarColetor("", "", "", "", "", "", "", "2", "", ""), "cdEntrada"), "10|12");
    // The collector search accepts a start date on its own: from 31 March it finds only invoice
    // 12, entered at 23:59 that day.
    EXPECT_EQ(Coluna(TEntrada::PesquisarColetor("", "31/03/2026", "", "", "", "", "", "", "", ""), "cdEntrada"), "12");
}

TEST_F(TEntradaTest, ListasDaEntrada)
{
    // Product 100 gets four work rows on L1 and L5, one of them for user 0. It also gets a
    // confirmed segregated unit and a returned work unit, both of L2. Its line then reads 7
    // entered, 1 segregated and a null returned quantity.
    Sql("insert into tbLote (cdLote, cdProduto, nmLote, dtFabricacao, dtVencimento) values (5, 100, 'L5', '2025-01-01', '2028-01-01');"
        "insert into tbEntradaConferenciaLote (cdEntrada, cdLote, cdUsuario, qtEntrada) values"
        " (10, 1, 1, 3), (10, 1, 0, 1), (10, 1, 2, 2), (10, 5, 2, 1);"
        "insert into tbEntradaSegregado (cdEntrada, cdLote, cdUsuario, cdSegregadoMotivo, qtSegregada) values (10, 2, 1, 1, 1);"
        "insert into tbEntradaConferenciaDevolucao (cdEntrada, cdLote, cdUsuario, cdDevolucaoMotivo, qtDevolvida) values (10, 2, 2, 2, 1);"
        "update tbEntradaProduto set qtEntrada = 7, qtSegregada = 1, qtDevolvida = null where cdEntrada = 10 and cdProduto = 100;"
        "insert into tbProdutoEAN (cdProduto, nmEAN, qtEAN, Principal) values (100, '12', 1, 0);");
    auto e = Entrada();
    // Product 100 has 6 + 4 = 10 units announced against 7 + 1 + 0 = 8 checked, which leaves 2
    // divergent. Product 200 has its 5 announced units against nothing checked. The null returned
    // quantity reads 0.
    const DataPacket produtos = e->ListarProdutos();
    EXPECT_EQ(Coluna(produtos, "cdProduto"), "100|200");
    EXPECT_EQ(Coluna(produtos, "qtDevolvida"), "0|0");
    EXPECT_EQ(Coluna(produtos, "qtDivergente"), "2|5");
    EXPECT_EQ(Coluna(produtos, "nmEndereco"), "01010101|01010102");

    struct Caso {
        int usuario;
        const char* lotes;
        const char* entrada;
        const char* segregada;
        const char* devolvida;
    };
    // user 0's line counts for every user; L5 was not announced
    const Caso casos[] = {{0, "L1|L2|L5", "6|0|1", "0|1|0", "0|1|0"},
                          {1, "L1|L2|L5", "4|0|0", "0|1|0", "0|0|0"},
                          {2, "L1|L2|L5", "3|0|1", "0|0|0", "0|1|0"}};
    for (const Caso& c : casos) {
        // Asked for user 1, L1 counts that user's 3 units plus the 1 of user 0, making 4. User 2
        // gets 2 + 1 = 3, and user 0 adds every row, 3 + 1 + 2 = 6. Segregated units come from the
        // confirmed table and returned units from the work table, each filtered by user in the
        // same way.
        const DataPacket lotes = e->ListarLotes(100, c.usuario);
        EXPECT_EQ(Coluna(lotes, "nmLote"), c.lotes) << c.usuario;
        EXPECT_EQ(Coluna(lotes, "qtNotaFiscal"), "6|4|0") << c.usuario;
        EXPECT_EQ(Coluna(lotes, "qtEntrada"), c.entrada) << c.usuario;
        EXPECT_EQ(Coluna(lotes, "qtSegregada"), c.segregada) << c.usuario;
        EXPECT_EQ(Coluna(lotes, "qtDevolvida"), c.devolvida) << c.usuario;
    }
    // The list has one name per work row of the product, so Bruno appears once for L1 and once for
    // L5, and the row of user 0 shows as Sistema.
    EXPECT_EQ(Coluna(e->ListarUsuarios(tlEntrada, 100), "nmUsuario"), "Ana|Bruno|Bruno|Sistema");
    EXPECT_EQ(Coluna(e->ListarUsuarios(tlDevolvidos, 100), "nmDevolucaoMotivo"), "Não pedido");
    // Only announced batches are listed, so L5 is missing: it was checked but never announced.
    EXPECT_EQ(Coluna(e->ListarProdutoLote(), "nmLote"), "L1|L2|L3");
    EXPECT_EQ(Coluna(e->PlanilhaCegaProdutos(), "nmFabricante"), "EMS|EMS");
    EXPECT_EQ(Coluna(e->PlanilhaCegaLotes(), "cdProduto"), "100|100|200");
    // The EAN inserted as '12' comes out padded to five digits, 00012.
    EXPECT_EQ(Coluna(e->PlanilhaCegaEANs(), "nmEAN"), "00012|00015|00200");
    EXPECT_EQ(Coluna(TEntrada::AcompanharConferenciaPedido(10), "qtUnidadesConferidas"), "8|0");
}

TEST_F(TEntradaTest, AcompanharConferencia)
{
    // The dates are relative to current_date and localtimestamp, so the totals hold whatever day
    // the test runs. Invoice 12 was confirmed yesterday and invoice 11 today.
    Sql("insert into tbEntrada (cdEntrada, dtEntrada, nrNotaFiscal, dtConferencia, cdEntradaTipo, cdEntradaStatus, cdFornecedor) values"
        " (11, current_date - 1, '11', localtimestamp, 1, 2, 1), (12, current_date - 3, '12', current_date - 1, 1, 2, 1);"
        "insert into tbEntradaProduto (cdEntrada, cdProduto, qtNotaFiscal, qtEntrada) values (11, 100, 4, 3), (12, 100, 9, 9);"
        "update tbEntradaProduto set qtEntrada = 10 where cdEntrada = 10 and cdProduto = 100;"
        "update tbEntradaProduto set qtEntrada = 2, qtDevolvida = 1 where cdEntrada = 10 and cdProduto = 200;");
    const DataPacket p = TEntrada::AcompanharConferencia();
    // Every figure comes from a single row of totals, read column by column.
    ASSERT_EQ(p.RecordCount(), 1);
    QStringList v;
    for (const char* c : {"qtEntradas", "qtEntradasConferidas", "qtItens", "qtItensConferidos", "qtUnidades", "qtUnidadesConferidas"})
        v << Coluna(p, c);
    EXPECT_EQ(v.join(' '), "2 1 3 2 19 17");
    EXPECT_EQ(Coluna(TEntrada::AcompanharConferenciaFornecedor(1), "qtItensConferidos"), "1|1");
    EXPECT_EQ(TEntrada::AcompanharConferenciaFornecedor(2).RecordCount(), 0);
}

// Controlled-product labels: without a start date the work lines of open invoices, with it
// the confirmed lines of confirmed invoices; an invoice number with an apostrophe is a value
// like any other, and the statement is left in "EtqControlados.Sql".
TEST_F(TEntradaTest, EtiquetasDeControlados)
{
    // Sector 1 is marked as controlled. Invoice 10 is still open and has work rows, one of which
    // (L3) has PrintEan 0. Invoice 11 was confirmed at 16:00 on 5 March with a line of 9 units of
    // L2.
    Sql("update tbEnderecoSetor set ControlSNGPC = 1 where cdEnderecoSetor = 1;"
        "insert into tbEntrada (cdEntrada, dtEntrada, nrNotaFiscal, dtConferencia, cdEntradaTipo, cdEntradaStatus, cdFornecedor) values"
        " (11, '2026-03-01', '11', '2026-03-05 16:00', 1, 2, 1);"
        "insert into tbEntradaProduto (cdEntrada, cdProduto, qtNotaFiscal) values (11, 100, 9);"
        "insert into tbEntradaConferenciaLote (cdEntrada, cdLote, cdUsuario, qtEntrada, PrintEan) values"
        " (10, 1, 1, 3, 1), (10, 1, 2, 2, 1), (10, 3, 1, 4, 0);"
        "insert into tbEntradaLote (cdEntrada, cdLote, cdUsuario, qtEntrada) values (11, 2, 1, 9);");
    struct Caso {
        qint64 produto;
        int entrada;
        QDate inicial;
        QDate final_;
        const char* nota;
        const char* esperado; // invoice:batch:units
    };
    // Work rows of the same batch add up across users, 3 + 2 = 5 for L1, and the PrintEan 0 of L3
    // does not drop that row. "11" finds nothing without dates because invoice 11 is not open,
    // while a period ending on 5 March still includes its 16:00 confirmation.
    const Caso casos[] = {
        {0, 0, {}, {}, "", "10:1:5|10:3:4"},
        {100, 0, {}, {}, "", "10:1:5"},
        {0, 0, {}, {}, "NF'10", "10:1:5|10:3:4"},
        {0, 0, {}, {}, "11", ""},
        {0, 0, QDate(2026, 3, 5), {}, "", "11:2:9"},
        {0, 0, QDate(2026, 3, 6), {}, "", ""},
        {0, 0, QDate(2026, 3, 1), QDate(2026, 3, 4), "", ""},
        {0, 11, QDate(2026, 3, 1), QDate(2026, 3, 5), "11", "11:2:9"},
        {200, 0, QDate(2026, 3, 1), {}, "", ""},
    };
    // The statement file is written relative to the working directory, which is moved to the test
    // folder so the file can be read back from there.
    QDir::setCurrent(Pasta());
    for (const Caso& c : casos) {
        const DataPacket p = TEntrada::EtqControlados(c.produto, c.entrada, c.inicial, c.final_, c.nota);
        QStringList linhas;
        for (int i = 0; i < p.RecordCount(); ++i)
            linhas << QString("%1:%2:%3").arg(p.Inteiro(i, p.IndiceCampo("CdEntrada")))
                          .arg(p.Inteiro(i, p.IndiceCampo("CdLote")))
                          .arg(p.Inteiro(i, p.IndiceCampo("QtEntrada")));
        EXPECT_EQ(linhas.join('|'), c.esperado) << c.produto << " " << c.entrada << " " << c.nota;
    }
    // The last case had a start date, and the file holds a statement that reads tbEntradaLote.
    QFile dump(Pasta() + "EtqControlados.Sql");
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    EXPECT_TRUE(dump.readAll().contains("From tbEntradaLote El"));

    // the file cannot be written (a folder stands in its place): the list still comes, with a warning
    dump.remove();
    // A folder with the file's name blocks the write but does not stop the query.
    QDir(Pasta()).mkdir("EtqControlados.Sql");
    EXPECT_EQ(TEntrada::EtqControlados(0, 0, {}, {}, "").RecordCount(), 2);
    EXPECT_TRUE(LerLog().contains("EtqControlados.Sql não gravado"));

    // L1 has 7 units waiting and 5 at address 1, reported together as 12. L2 has 2 at the address.
    // Every row has PrintEan 1 and invoice 0.
    Sql("insert into tbEstoqueEspera (cdLote, qtLote) values (1, 7);"
        "insert into tbEstoqueProducao (cdEndereco, cdLote, qtLote) values (1, 1, 5), (1, 2, 2);");
    const DataPacket estoque = TEntrada::EtqControladosEstoque(100);
    EXPECT_EQ(Coluna(estoque, "NmLote") + " " + Coluna(estoque, "QtEntrada") + " " + Coluna(estoque, "PrintEan") + " "
                  + Coluna(estoque, "CdEntrada"),
              "L1|L2 12|2 1|1 0|0");
}

TEST_F(TEntradaTest, DetalheEEspelho)
{
    // Invoice 10 is confirmed with 6 units of product 100 and 4 plus 1 returned of product 200,
    // all checked on 4 March. Only L1's line has an authorising user, user 2.
    Sql("update tbEntrada set cdEntradaStatus = 2, dtConferencia = '2026-03-04 15:00' where cdEntrada = 10;"
        "update tbEntradaProduto set qtEntrada = 6, qtSegregada = 0, qtDevolvida = 0, DtConfIni = '2026-03-04', HrInicio = '10:00'"
        " where cdEntrada = 10 and cdProduto = 100;"
        "update tbEntradaProduto set qtEntrada = 4, qtDevolvida = 1, DtConfIni = '2026-03-04', HrInicio = '11:00'"
        " where cdEntrada = 10 and cdProduto = 200;"
        "insert into tbEntradaLote (cdEntrada, cdLote, cdUsuario, qtEntrada, DtConfIni, HrInicio, CdUsuarioAuth) values"
        " (10, 1, 1, 6, '2026-03-04', '10:00', 2), (10, 3, 2, 4, '2026-03-04', '11:00', 0);"
        "insert into tbEntradaDevolucao (cdEntrada, cdLote, cdUsuario, cdDevolucaoMotivo, qtDevolvida) values (10, 3, 2, 1, 1);");
    struct Caso {
        int entrada;
        QDate inicial;
        QDate final_;
        const char* nota;
        int linhas;
    };
    // The invoice number must match in full: "NF'10" finds invoice 10 but "NF" does not, unlike
    // the end-of-number match in Pesquisar. A period starting on 5 March or ending on 3 March
    // misses the confirmation on 4 March.
    const Caso casos[] = {{0, {}, {}, "", 1},
                          {10, QDate(2026, 3, 4), QDate(2026, 3, 4), "NF'10", 1},
                          {0, QDate(2026, 3, 5), {}, "", 0},
                          {0, {}, QDate(2026, 3, 3), "", 0},
                          {11, {}, {}, "", 0},
                          {0, {}, {}, "NF", 0}};
    for (const Caso& c : casos)
        EXPECT_EQ(TEntrada::EntradaDetalhe(c.entrada, c.inicial, c.final_, c.nota).RecordCount(), c.linhas) << c.entrada;
    const DataPacket d = TEntrada::EntradaDetalhe(10, {}, {}, "");
    // The detail gives one row per invoice: 10 + 5 announced, 6 + 4 entered and 1 returned.
    EXPECT_EQ(Coluna(d, "QtFiscal") + " " + Coluna(d, "QtEntra") + " " + Coluna(d, "QtDevol"), "15 10 1");

    const DataPacket lotes = TEntrada::EntradaDetalheLote(10);
    // L3 appears twice, once for its entered line and once for its returned unit, and only the
    // second row carries that unit. The authorising user 0 on L3 gives an empty name.
    EXPECT_EQ(Coluna(lotes, "NmLote"), "L1|L3|L3");
    EXPECT_EQ(Coluna(lotes, "UsuarioAuth"), "Bruno||");
    EXPECT_EQ(Coluna(lotes, "QtDevolvida"), "0|0|1");

    // L2 was announced and never received: a row without user
    const DataPacket espelho = TEntrada::EntradaEspelho(0, 10, {}, {}, "");
    EXPECT_EQ(Coluna(espelho, "NmLote"), "L2|L1|L3");
    EXPECT_EQ(Coluna(espelho, "NmUsuario"), "|Ana|Bruno");
    EXPECT_EQ(Coluna(espelho, "QtNotaFiscal") + " " + Coluna(espelho, "QtEntrada"), "4|6|5 0|6|4");
    EXPECT_EQ(Coluna(espelho, "NmUsuarioAuth"), "|Bruno|");
    // A product filter without an invoice code keeps only that product's batch rows, a single one
    // for product 200.
    EXPECT_EQ(TEntrada::EntradaEspelho(200, 0, {}, {}, "").RecordCount(), 1);
}

TEST_F(TEntradaTest, AnaliseMovimentacaoEntradaSaida)
{
    // The "on conflict do nothing" inserts let these lookup rows sit beside any that already
    // exist. Invoice 10 is confirmed in March with every announced unit entered, and one exit in
    // May serves 2 of the 3 units asked for product 100.
    Sql("update tbEntrada set cdEntradaStatus = 2, dtConferencia = '2026-03-04' where cdEntrada = 10;"
        "update tbEntradaProduto set qtEntrada = qtNotaFiscal where cdEntrada = 10;"
        "insert into tbSaidaTipo (cdSaidaTipo, nmSaidaTipo) values (1, 'Venda') on conflict do nothing;"
        "insert into tbCliente (cdCliente, nmCliente) values (1, 'Loja') on conflict do nothing;"
        "insert into tbCaixaTipo (cdCaixaTipo, nmCaixaTipo) values (1, 'P') on conflict do nothing;"
        "insert into tbSaida (cdSaida, dtSaida, cdSaidaTipo, cdCliente) values (1, '2026-05-10', 1, 1);"
        "insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo) values (1, 1, 1, 1);"
        "insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada, qtAtendida) values (1, 100, 3, 2);");
    const DataPacket todos = TEntrada::AnaliseMovimentacaoEntrSaida(2026, 0, 0, 0);
    EXPECT_EQ(Coluna(todos, "CdProduto"), "100|200");
    // Entries fall in March, 10 and 5 units. Exits in May count the 2 units served rather than the
    // 3 asked for.
    EXPECT_EQ(Coluna(todos, "EMarco") + " " + Coluna(todos, "SMaio") + " " + Coluna(todos, "EMaio"), "10|5 2|0 0|0");
    EXPECT_EQ(Coluna(TEntrada::AnaliseMovimentacaoEntrSaida(2026, 100, 0, 0), "CdProduto"), "100");
    EXPECT_EQ(TEntrada::AnaliseMovimentacaoEntrSaida(2026, 200, 0, 0).RecordCount(), 0); // no exits
    // A year with no movement gives no rows.
    EXPECT_EQ(TEntrada::AnaliseMovimentacaoEntrSaida(2025, 0, 0, 0).RecordCount(), 0);
    EXPECT_EQ(TEntrada::AnaliseMovimentacaoEntrSaida(2026, 0, 0, 9).RecordCount(), 0);
}

} // namespace
