// Stock areas beyond the balance rules: the segregated write-off and segregation movement with
// their legacy tables, the available stock of a batch, the dashboard and alert figures, the
// listings and lookups.
#include "TEstoqueTeste.h"

#include "foundation/data/TTransacao.h"
#include "foundation/data/TdmPrincipal.h"
#include "model/receiving/TEstoqueCrossDocking.h"
#include "model/receiving/TEstoqueEspera.h"
#include "model/receiving/TEstoqueExpedicao.h"
#include "model/receiving/TEstoqueProducao.h"
#include "model/receiving/TEstoqueReservaMotivo.h"
#include "model/receiving/TEstoqueSegregado.h"
#include "model/receiving/TEstoqueTipo.h"

namespace {
// Gives the tests the ERP event of the address stock.
struct TEstoqueProducaoTeste : TEstoqueProducao {
    using TEstoqueProducao::SalvarRetorno;
};
} // namespace

// Builds on the stock fixture. Each test seeds only the rows it needs.
class TEstoqueAreaTest : public TEstoqueTeste {
protected:
    QString Saldos()
    {
        // concat_ws skips NULL arguments, and string_agg over an empty table gives NULL, so an
        // empty area leaves no extra space. Waiting rows read E<batch>=qty, address rows
        // P<address>/<batch>=qty, and segregated rows S<batch>/<reason>=qty.
        return Valor("select concat_ws(' ', "
                     "(select string_agg('E' || cdLote || '=' || qtLote, ' ' order by cdLote) from tbEstoqueEspera), "
                     "(select string_agg('P' || cdEndereco || '/' || cdLote || '=' || qtLote, ' ' order by cdEndereco, cdLote) "
                     "from tbEstoqueProducao), "
                     "(select string_agg('S' || cdLote || '/' || cdSegregadoMotivo || '=' || qtLote, ' ' order by cdLote, "
                     "cdSegregadoMotivo) from tbEstoqueSegregado))");
    }
};

TEST_F(TEstoqueAreaTest, WriteOffKeepsTheLegacySegregatedStockAndTranslatesReasons)
{
    Sql("insert into EstoqueSegregado values (100, 'L1', 1, 10), (100, 'L1', 21500, 4), (100, 'L2', 2, 3)");
    // Reason 1500 is given, but the row it takes from is the one stored with 21500, so its 4 drop
    // to 0. Reason 1 then takes 6 of its 10, leaving 4.
    EXPECT_TRUE(TEstoqueSegregado::PostBaixa(1500, 100, "L1", 4, "NF-123", "ANA"));
    EXPECT_TRUE(TEstoqueSegregado::PostBaixa(1, 100, "L1", 6, "NF-123", "ANA"));
    // the row that reached 0 is gone, the other keeps its balance
    EXPECT_EQ(Valor("select string_agg(Lote || '/' || CodMotivo || '=' || Quantidade, ' ' order by Lote, CodMotivo) "
                    "from EstoqueSegregado"),
              "L1/1=4 L2/2=3");
    // Lists both write-offs of the invoice number, with the reason stored in the table and its
    // name.
    const DataPacket baixas = TEstoqueSegregado::GetBaixa("NF-123");
    EXPECT_EQ(Coluna(baixas, "CodMotivo"), "21500|1");
    EXPECT_EQ(Coluna(baixas, "nmSegregadoMotivo"), "Recall|Avaria");
    EXPECT_EQ(Coluna(baixas, "NmProduto"), "Dipirona 500mg|Dipirona 500mg");
    // Compares only the date part of the expiry.
    EXPECT_EQ(Coluna(baixas, "DtVencimento").left(10), "2027-01-31");
    EXPECT_EQ(Coluna(baixas, "Usuario"), "ANA|ANA");

    // an unknown batch, or no stock of the batch for the reason: raised, nothing written
    EXPECT_EQ(Erro([] { TEstoqueSegregado::PostBaixa(1, 100, "L9", 1, "NF-9", "ANA"); }), "Erro: Lote não encontrado!");
    // L1 has no reason-2 row; only L2 does. So the batch exists but the reason finds nothing.
    EXPECT_EQ(Erro([] { TEstoqueSegregado::PostBaixa(2, 100, "L1", 1, "NF-9", "ANA"); }),
              "Erro: Não há estoque segregado deste lote para o motivo informado!");
    EXPECT_EQ(Numero("select count(*) from EstoqueSegregadoBaixa where NumeroNotaFiscal = 'NF-9'"), 0);
    // The log line is prefixed with the class name in brackets.
    EXPECT_TRUE(LerLog().contains("[TEstoqueSegregado] Erro: Lote não encontrado!"));
}

TEST_F(TEstoqueAreaTest, SegregationMovementIsAppliedWhollyOrNotAtAll)
{
    // Address 1 holds 20 of batch 1, and the waiting area holds 9 of batch 3.
    Sql("insert into tbEstoqueProducao values (1, 1, 20, localtimestamp);"
        "insert into tbEstoqueEspera values (3, 9, localtimestamp)");
    // Direction 0 moves into segregated stock: 5 of batch 1 leave address 1 (20 becomes 15) under
    // reason 1.
    TEstoqueSegregado::SalvarMovimentacao(0, 1, 1, 1, 5, "ANA");        // address -> segregated
    // Address 999999 is the waiting area. All 9 of batch 3 leave it, and its row disappears from
    // Saldos.
    TEstoqueSegregado::SalvarMovimentacao(0, 999999, 2, 3, 9, "BRUNO"); // waiting area -> segregated
    EXPECT_EQ(Saldos(), "P1/1=15 S1/1=5 S3/2=9");
    // Direction 1 takes the 5 back out to address 3. The segregated row drops to 0 and is gone.
    TEstoqueSegregado::SalvarMovimentacao(1, 3, 1, 1, 5, "ANA"); // segregated -> a pallet address
    EXPECT_EQ(Saldos(), "P1/1=15 P3/1=5 S3/2=9");
    // The old movement table names addresses by their eight-character text, with separate names
    // standing for the segregated and waiting areas.
    EXPECT_EQ(Valor("select string_agg(EnderecoOrigem || '>' || EnderecoDestino || ':' || Lote || ':' || QtdMovimentacao "
                    "|| ':' || Usuario, ' ' order by DataHora, QtdMovimentacao) from MovimentacaoEstoque"),
              "01010101>88888888:L1:5:ANA 99999999>88888888:L3:9:BRUNO 88888888>11010101:L1:5:ANA");

    // a reason that does not exist fails after the address was changed: nothing remains
    EXPECT_FALSE(Erro([] { TEstoqueSegregado::SalvarMovimentacao(0, 1, 77, 1, 5, "ANA"); }).isEmpty());
    // Reason 77 fails after address 1 was debited. Unchanged balances and still three log rows
    // show the whole movement was rolled back.
    EXPECT_EQ(Saldos(), "P1/1=15 P3/1=5 S3/2=9");
    EXPECT_EQ(Numero("select count(*) from MovimentacaoEstoque"), 3);
    // The failed call leaves no transaction open behind it.
    EXPECT_FALSE(dmPrincipal->cntPrincipal.EmTransacao());
    // an unknown batch
    EXPECT_EQ(Erro([] { TEstoqueSegregado::SalvarMovimentacao(0, 1, 1, 99, 5, "ANA"); }),
              "Lote ou endereço da movimentação não encontrado!");

    // inside the caller's transaction it neither commits nor rolls back
    {
        TTransacao transacao;
        TEstoqueSegregado::SalvarMovimentacao(0, 1, 1, 1, 15, "ANA");
        EXPECT_TRUE(dmPrincipal->cntPrincipal.EmTransacao());
    }
    EXPECT_EQ(Saldos(), "P1/1=15 P3/1=5 S3/2=9");
}

TEST_F(TEstoqueAreaTest, AvailableStockSumsEachSourceOnItsOwn)
{
    // Batch 1 has 100 at address 1 and 40 at address 2, and 20 waiting. Reservations are 5 + 3
    // (type 4) and 2 (type 7) at address 1, plus 30 at address 2.
    Sql("insert into tbEstoqueProducao values (1, 1, 100, localtimestamp), (2, 1, 40, localtimestamp);"
        "insert into tbEstoqueEspera values (1, 20, localtimestamp);"
        "insert into tbEstoqueReserva (cdEstoqueTipo, cdEndereco, cdLote, cdReservaMotivo, cdRegistro, qtReservada) values"
        "  (4, 1, 1, 1, 501, 5), (4, 1, 1, 1, 502, 3), (7, 1, 1, 1, 503, 2), (4, 2, 1, 1, 504, 30)");
    const DataPacket p = TEstoqueProducao::GetConsEstDisponivel(1, 1);
    // A single join with the three reservation rows of address 1 would count its 100 three times.
    // One row with 100 shows that each source is summed apart.
    ASSERT_EQ(p.RecordCount(), 1);
    EXPECT_EQ(p.Inteiro(0, p.IndiceCampo("Estoque")), 100);
    EXPECT_EQ(p.Inteiro(0, p.IndiceCampo("Espera")), 20);
    // 5 + 3 + 2 at address 1. The 30 at address 2 is left out.
    EXPECT_EQ(p.Inteiro(0, p.IndiceCampo("Reserva")), 10);
    // 100 + 20 − 10 = 110.
    EXPECT_EQ(p.Inteiro(0, p.IndiceCampo("Disponivel")), 110);
    // An unknown second code gives no row rather than a row of zeros.
    EXPECT_EQ(TEstoqueProducao::GetConsEstDisponivel(1, 99).RecordCount(), 0);
}

TEST_F(TEstoqueAreaTest, DashboardCountsAddressStockPerTypeAndSectorWithItsExpiry)
{
    EXPECT_EQ(TEstoqueProducao::DhsEstoque().RecordCount(), 0);
    // Batch 11 expired three days ago, and 12, 13 and 14 expire in 100, 179 and 400 days. The
    // 1000s in the other areas must not reach the dashboard, which counts address stock only.
    Sql("insert into tbLote values (11, 100, 'VENCIDO', '2020-01-01', localtimestamp - interval '3 days'),"
        "  (12, 100, 'VENCENDO', '2024-01-01', localtimestamp + interval '100 days'),"
        "  (13, 100, 'LIMITE', '2024-01-01', localtimestamp + interval '179 days'),"
        "  (14, 100, 'LONGE', '2024-01-01', localtimestamp + interval '400 days');"
        "insert into tbEstoqueProducao values (1, 11, 5, localtimestamp), (1, 12, 7, localtimestamp),"
        "  (2, 14, 11, localtimestamp), (3, 13, 13, localtimestamp), (3, 14, 17, localtimestamp);"
        "insert into tbEstoqueEspera values (11, 1000, localtimestamp); insert into tbEstoqueExpedicao values (12, 1000);"
        "insert into tbEstoqueCrossDocking values (13, 1000); insert into tbEstoqueSegregado values (1, 14, 1000)");
    const DataPacket p = TEstoqueProducao::DhsEstoque();
    QStringList linhas;
    for (int l = 0; l < p.RecordCount(); ++l) {
        QStringList v;
        for (const char* c : {"CdEnderecoTipo", "CdEnderecoSetor", "NmEnderecoSetor", "Estoque", "PreVencido", "Vencido"})
            v.append(p.Texto(l, p.IndiceCampoObrigatorio(c)));
        linhas.append(v.join(':'));
    }
    // Group 1 gets 5 + 7 + 11 = 23, with 7 about to expire (batch 12) and 5 expired (batch 11).
    // Group 2 gets 13 + 17 = 30, and the 179-day batch still counts as about to expire while the
    // 400-day one does not.
    EXPECT_EQ(linhas.join(' '), "1:1:Medicamentos:23:7:5 2:2:Pulmão:30:13:0");
}

TEST_F(TEstoqueAreaTest, ListingsFilterByProductBatchAndAddressRange)
{
    // Address 3 holds two batches, 4 and 1. Batch 1 there has two reservations, 6 and 1. The
    // reservation of batch 2 has no address.
    Sql("insert into tbEstoqueProducao values (1, 1, 10, localtimestamp), (2, 3, 20, localtimestamp),"
        "  (3, 4, 30, localtimestamp), (3, 1, 40, localtimestamp);"
        "insert into tbEstoqueReserva (cdEstoqueTipo, cdEndereco, cdLote, cdReservaMotivo, cdRegistro, qtReservada) values"
        "  (4, 3, 1, 1, 1, 6), (4, 3, 1, 1, 2, 1), (1, null, 2, 1, 3, 4);"
        "insert into tbEstoqueEspera values (2, 50, localtimestamp), (3, 60, localtimestamp);"
        "insert into tbEstoqueCrossDocking values (4, -2); insert into tbEstoqueExpedicao values (1, 8);"
        "insert into tbEstoqueSegregado values (1, 2, 3), (2, 2, 4)");
    struct Caso {
        QString Produto, Lote, Inicial, Final, Setor, Esperado;
    };
    // Each case gives product, batch, first address, last address, sector and the expected
    // address/batch pairs, in address order.
    const Caso casos[] = {
        {"", "", "", "", "", "01010101/L1 01010102/L3 11010101/L1 11010101/L4"},
        {"", "", "", "01010102", "", "01010102/L3"}, // one bound: that address alone
        {"", "", "01010101", "11010101", "", "01010101/L1 01010102/L3 11010101/L1 11010101/L4"},
        {"100", "", "", "", "", "01010101/L1 11010101/L1"},
        {"", "4", "", "", "", "11010101/L4"},
        {"", "", "", "", "2", "11010101/L1 11010101/L4"},
    };
    for (const Caso& c : casos) {
        // Labels any failure with the filters of its case.
        SCOPED_TRACE(QString("%1|%2|%3|%4|%5").arg(c.Produto, c.Lote, c.Inicial, c.Final, c.Setor).toStdString());
        const DataPacket p = TEstoqueProducao::ListarEstoque(c.Produto, c.Lote, c.Inicial, c.Final, c.Setor);
        QStringList linhas;
        for (int l = 0; l < p.RecordCount(); ++l)
            linhas.append(p.Texto(l, p.IndiceCampo("nmEndereco")) + "/" + p.Texto(l, p.IndiceCampo("nmLote")));
        EXPECT_EQ(linhas.join(' '), c.Esperado);
    }
    const DataPacket estoque = TEstoqueProducao::ListarEstoque("100", "L1", "11010101", "11010101", "");
    // 6 + 1, the two reservations of batch 1 at address 3.
    EXPECT_EQ(Coluna(estoque, "qtReservada"), "7");

    const DataPacket espera = TEstoqueEspera::ListarEstoque("100", "");
    EXPECT_EQ(Coluna(espera, "nmLote") + " " + Coluna(espera, "qtReservada") + " " + Coluna(espera, "NmEndereco"),
              "L2 4 01010101");
    // The lowercase "l" still returns both waiting batches.
    EXPECT_EQ(Coluna(TEstoqueEspera::ListarEstoque("", "l"), "cdLote"), "2|3");
    // A negative balance is listed as it is.
    EXPECT_EQ(Coluna(TEstoqueCrossDocking::ListarEstoque("200", ""), "qtLote"), "-2");
    EXPECT_EQ(Coluna(TEstoqueExpedicao::ListarEstoque("", "1"), "nmProduto"), "Dipirona 500mg");
    EXPECT_EQ(Coluna(TEstoqueSegregado::ListarEstoque("", "", "1", ""), "qtLote"), "3|4");
    EXPECT_EQ(Coluna(TEstoqueSegregado::ListarEstoque("", "", "", "2"), "qtLote"), "4");
    EXPECT_EQ(Coluna(TEstoqueSegregado::GetEstoqueByProdEnd(100, "qualquer"), "CdSegregadoMotivo"), "1|2");
    // Only batch 1's 40 counts at that address. The 30 of batch 4 does not.
    EXPECT_EQ(TEstoqueProducao::PegarEstoqueProduto(100, "11010101"), 40);
    EXPECT_EQ(TEstoqueProducao::PegarEstoqueProduto(100, "01010102"), 0);

    // by EAN, at an address, with the waiting batches when asked for
    EXPECT_EQ(Coluna(TEstoqueProducao::GetEstoqueByProdEnd(100, "11010101", 0), "QtLote"), "33");
    // The product is given by its EAN. With the flag set, the waiting batch 2 is added: 50 less
    // its 4 reserved = 46.
    EXPECT_EQ(Coluna(TEstoqueProducao::GetEstoqueByProdEnd(7891000100015LL, "11010101", 1), "QtLote"), "33|46");
    // the handheld query: product by EAN text, the address, and the waiting area
    const DataPacket coletor = TEstoqueProducao::PegarEstoqueConsultaColetor("", "17891000100012");
    EXPECT_EQ(Coluna(coletor, "NmEndereco"), "01010101|11010101|99999999");
    EXPECT_EQ(Coluna(coletor, "QtReservada"), "0|7|0");
}

TEST_F(TEstoqueAreaTest, ExportViewEventsAndLookups)
{
    Sql("insert into tbEstoqueProducao values (1, 1, 10, localtimestamp); insert into tbEstoqueEspera values (1, 5, localtimestamp);"
        "insert into tbEstoqueExpedicao values (3, 2)");
    // Zero filters export everything. L1 sums address and waiting stock, 10 + 5 = 15.
    const DataPacket todos = TEstoqueProducao::GetEstoqueExportaERP(0, 0);
    EXPECT_EQ(Coluna(todos, "NmLote"), "L1|L3");
    EXPECT_EQ(Coluna(todos, "QtTotal"), "15|2");
    // Filtering on product 200 leaves only the batch in the dispatch area.
    EXPECT_EQ(Coluna(TEstoqueProducao::GetEstoqueExportaERP(200, 0), "QtExpedicao"), "2");

    // The payload is stored in tbEvento unchanged, with its event type and origin.
    TEstoqueProducaoTeste::SalvarRetorno("<estoque produto=\"100\"/>");
    EXPECT_EQ(Valor("select tpEvento || '|' || Origem || '|' || Dados from tbEvento"), "ESTOQUE|VEXA4|<estoque produto=\"100\"/>");

    EXPECT_EQ(Coluna(TEstoqueTipo::ListarTipos(), "cdEstoqueTipo"), "1|2|3|4|5|6|7");
    EXPECT_EQ(Coluna(TEstoqueReservaMotivo::Listar(), "BloqueiaEstoque"), "1");

    Sql("insert into Estoque (Localizacao, Cod_Prod, Lote, DtVencto, Quantidade) values"
        "  ('01010101', 100, 'A', localtimestamp - interval '1 day', 4), ('01010101', 100, 'B', localtimestamp + interval '10 days', 6),"
        "  ('01010101', 100, 'C', localtimestamp + interval '40 days', 8), ('01010101', 100, 'D', localtimestamp - interval '1 day', -9)");
    // A is expired (type 0) and B is due in 10 days (type 1). C, 40 days out, is not flagged, and
    // D is left out because its quantity is negative.
    const DataPacket alerta = TEstoqueProducao::AlertaProdVenc();
    EXPECT_EQ(Coluna(alerta, "Tipo") + " " + Coluna(alerta, "Quant"), "0|1 4|6");
}

TEST_F(TEstoqueAreaTest, BatchListsSubtractWhatOpenVolumesAsk)
{
    // Volume 11 has status 3 and volume 12 has status 7. Volume 11 asks for 8 of batch 1 from the
    // waiting area and 6 and 2 from addresses 1 and 3.
    Sql("insert into tbEstoqueEspera values (1, 30, localtimestamp), (2, 12, localtimestamp);"
        "insert into tbEstoqueProducao values (1, 1, 40, localtimestamp), (3, 1, 9, localtimestamp);"
        "insert into tbCliente (cdCliente, nmCliente) values (1, 'Drogaria');"
        "insert into tbSaida (cdSaida, dtSaida, cdSaidaTipo, cdSaidaStatus, cdCliente) values (1, '2026-01-05', 1, 3, 1);"
        "insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) values"
        "  (11, 1, 1, 0, 3), (12, 1, 2, 0, 7);"
        "insert into tbSaidaVolumeLote (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada) values"
        "  (11, 1, 1, null, 8), (12, 1, 1, null, 5), (11, 1, 4, 1, 6), (11, 1, 4, 3, 2)");
    // a volume already in the dispatch area (status 7) no longer holds the batch
    const DataPacket espera = TEstoqueEspera::ListarLotes(100);
    // L1: 30 less volume 11's 8 leaves 22, and volume 12's 5 is ignored. L2 has no request, so all
    // 12 are free.
    EXPECT_EQ(Coluna(espera, "nmLote") + " " + Coluna(espera, "qtReservada") + " " + Coluna(espera, "qtDisponivel"),
              "L1|L2 8|0 22|12");
    const DataPacket endereco = TEstoqueProducao::ListarLotes(100, 1);
    // Address 1 only: 40 − 6 = 34. The 2 asked from address 3 are not counted here.
    EXPECT_EQ(Coluna(endereco, "qtReservada") + " " + Coluna(endereco, "qtDisponivel"), "6 34");
    EXPECT_EQ(TEstoqueProducao::ListarLotes(200, 1).RecordCount(), 0);
}
