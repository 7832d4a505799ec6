// Stock movements: which balances each movement type changes from and to each stock type, the
// row it records, how a failure leaves the balances (its own transaction or a caller's), and
// the dashboard and history queries over the current and the older movement tables.
#include "TEstoqueTeste.h"

#include "foundation/data/TTransacao.h"
#include "foundation/data/TdmPrincipal.h"
#include "foundation/text/uDataHora.h"
#include "model/receiving/TMovimentacao.h"

#include <map>

namespace {
// Batch 1 holds 100 in every area (segregated under reason 1, at addresses 1 and 2) and has
// picking reservations of 50 at address 1 and without an address.
const char* const Saldos = R"(
insert into tbEstoqueEspera values (1, 100, '2025-01-01');
insert into tbEstoqueCrossDocking values (1, 100);
insert into tbEstoqueSegregado values (1, 1, 100);
insert into tbEstoqueProducao values (1, 1, 100, '2025-01-01'), (2, 1, 100, '2025-01-01');
insert into tbEstoqueExpedicao values (1, 100);
insert into tbEstoqueReserva (cdEstoqueTipo, cdEndereco, cdLote, cdReservaMotivo, cdRegistro, qtReservada)
  values (7, 1, 1, 1, 0, 50), (7, null, 1, 1, 0, 50);
)";

struct TMovimento {
    int tipo;
    int origem, destino;                  // stock types
    int enderecoOrigem, enderecoDestino;  // address codes (0: none)
};

TMovimentacao* Preencher(TMovimentacao& m, const TMovimento& d, int lote = 1, int qtd = 10)
{
    m.SetCodigoUsuario(3);
    m.SetCodigoLote(lote);
    m.SetCodigoMotivo(1);
    m.Tipo()->SetCodigo(d.tipo);
    m.EstoqueOrigem()->SetCodigo(d.origem);
    m.EstoqueDestino()->SetCodigo(d.destino);
    m.SetCodigoEnderecoOrigem(d.enderecoOrigem);
    m.SetCodigoEnderecoDestino(d.enderecoDestino);
    m.SetOrigem(QString("origem %1").arg(d.origem));
    m.SetDestino(QString("destino %1").arg(d.destino));
    m.SetQtdMovimentada(qtd);
    return &m;
}
} // namespace

class TMovimentacaoTest : public TEstoqueTeste {
protected:
    void SetUp() override
    {
        TEstoqueTeste::SetUp();
        Sql(Saldos);
    }
    // Batch 1's balances: E waiting, C cross docking, S segregated, P1 / P2 the addresses,
    // X dispatch, R1 / R0 the picking reservations at address 1 / without an address.
    std::map<QString, int> Balancos()
    {
        const QString linhas = Valor(
            "select concat_ws(' ', "
            "(select 'E=' || qtLote from tbEstoqueEspera where cdLote = 1),"
            "(select 'C=' || qtLote from tbEstoqueCrossDocking where cdLote = 1),"
            "(select 'S=' || sum(qtLote) from tbEstoqueSegregado where cdLote = 1),"
            "(select string_agg('P' || cdEndereco || '=' || qtLote, ' ') from tbEstoqueProducao where cdLote = 1),"
            "(select 'X=' || qtLote from tbEstoqueExpedicao where cdLote = 1),"
            "(select string_agg('R' || coalesce(cdEndereco, 0) || '=' || qtReservada, ' ') from tbEstoqueReserva "
            "where cdLote = 1 and cdEstoqueTipo = 7))");
        std::map<QString, int> m;
        for (const QString& par : linhas.split(' ', Qt::SkipEmptyParts))
            m[par.section('=', 0, 0)] = par.section('=', 1).toInt();
        return m;
    }
    // What changed between two readings: "E-10 P2+10" (keys in name order).
    static QString Diferencas(const std::map<QString, int>& antes, const std::map<QString, int>& depois)
    {
        std::map<QString, int> d;
        for (const auto& [k, v] : antes)
            d[k] -= v;
        for (const auto& [k, v] : depois)
            d[k] += v;
        QStringList r;
        for (const auto& [k, v] : d)
            if (v != 0)
                r << k + (v > 0 ? "+" : "") + QString::number(v);
        return r.join(' ');
    }
    qint64 Movimentos() { return Numero("select count(*) from tbMovimentacao"); }
};

TEST_F(TMovimentacaoTest, EachTypeChangesTheBalancesOfItsStockTypes)
{
    struct Caso {
        TMovimento m;
        const char* muda;
    };
    const Caso casos[] = {
        // entries: from outside or out of segregation, into waiting, cross docking or an address (6)
        {{1, 0, 1, 0, 0}, "E+10"},
        {{1, 0, 2, 0, 0}, "C+10"},
        {{1, 0, 6, 0, 2}, "P2+10"},
        {{1, 3, 1, 0, 0}, "E+10 S-10"},
        {{1, 3, 6, 0, 2}, "P2+10 S-10"},
        {{1, 0, 4, 0, 2}, ""},
        {{1, 0, 5, 0, 0}, ""},
        {{1, 1, 2, 0, 0}, "C+10"},
        // internal
        {{2, 1, 4, 0, 2}, "E-10 P2+10"},
        {{2, 2, 1, 0, 0}, "C-10 E+10"},
        {{2, 5, 2, 0, 0}, "C+10 X-10"},
        {{2, 4, 5, 1, 0}, "P1-10 X+10"},
        {{2, 4, 4, 1, 2}, "P1-10 P2+10"},
        {{2, 7, 4, 0, 2}, "E-10 P2+10 R0-10"},
        {{2, 7, 1, 1, 0}, "E+10 P1-10 R1-10"},
        {{2, 1, 3, 0, 0}, "E-10"},
        {{2, 1, 6, 0, 2}, "E-10"},
        // (an internal movement from 0, 3 or 6 is refused: TMovimentacaoRecusasTest)
        // exits: to outside or into segregation; from an address (6) it is the destination's
        {{3, 1, 0, 0, 0}, "E-10"},
        {{3, 2, 0, 0, 0}, "C-10"},
        {{3, 5, 0, 0, 0}, "X-10"},
        {{3, 6, 0, 0, 1}, "P1-10"},
        {{3, 6, 0, 2, 1}, "P1-10"},
        {{3, 4, 0, 1, 0}, ""},
        {{3, 5, 3, 0, 0}, "S+10 X-10"},
        {{3, 0, 3, 0, 0}, "S+10"},
        // any other type changes nothing, and is recorded all the same
        {{4, 1, 4, 0, 2}, ""},
        {{0, 1, 4, 0, 2}, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("tipo %1, %2 -> %3, endereços %4 -> %5")
                         .arg(c.m.tipo)
                         .arg(c.m.origem)
                         .arg(c.m.destino)
                         .arg(c.m.enderecoOrigem)
                         .arg(c.m.enderecoDestino)
                         .toStdString());
        const auto antes = Balancos();
        const qint64 linhas = Movimentos();
        TMovimentacao m;
        Preencher(m, c.m)->Salvar();
        EXPECT_EQ(Diferencas(antes, Balancos()), c.muda);
        EXPECT_EQ(Movimentos(), linhas + 1);
        EXPECT_GT(m.Codigo(), 0);
        EXPECT_FALSE(dmPrincipal->cntPrincipal.EmTransacao());
    }
}

TEST_F(TMovimentacaoTest, TheRowRecordsTheWaitingAreaAndTheBalancesLeft)
{
    struct Caso {
        TMovimento m;
        int enderecoOrigem;   // stored (NULL as 0)
        int enderecoDestino;
        int finalOrigem, finalDestino;
    };
    const Caso casos[] = {
        {{2, 1, 4, 0, 2}, 999999, 2, 90, 110},     // waiting area -> address 2
        {{2, 7, 4, 0, 2}, 999999, 2, 80, 120},     // picking reservation without address: the waiting area
        {{2, 7, 5, 1, 0}, 1, 0, 90, 110},          // picking reservation at address 1: the address
        {{2, 2, 1, 0, 0}, 999999, 0, 90, 90},      // cross docking -> waiting area
        {{1, 3, 6, 0, 2}, 999999, 2, 90, 0},       // out of segregation (every reason summed) -> address (6: no balance)
        {{3, 5, 3, 0, 0}, 999999, 0, 100, 100},    // dispatch -> segregated
        {{2, 4, 7, 1, 0}, 1, 0, 80, 0},            // no balance is read for a destination 7
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("tipo %1, %2 -> %3").arg(c.m.tipo).arg(c.m.origem).arg(c.m.destino).toStdString());
        TMovimentacao m;
        Preencher(m, c.m)->Salvar();
        const QString linha = Valor(QString("select concat_ws('|', coalesce(cdEnderecoOrigem, 0), "
                                            "coalesce(cdEnderecoDestino, 0), qtFinalOrigem, qtFinalDestino, "
                                            "cdUsuario, cdLote, qtMovimentada, cdMovimentacaoTipo, flgIntegracao, "
                                            "Origem, Destino) from tbMovimentacao where cdMovimentacao = %1")
                                        .arg(m.Codigo()));
        EXPECT_EQ(linha, QString("%1|%2|%3|%4|3|1|10|%5|0|origem %6|destino %7")
                             .arg(c.enderecoOrigem)
                             .arg(c.enderecoDestino)
                             .arg(c.finalOrigem)
                             .arg(c.finalDestino)
                             .arg(c.m.tipo)
                             .arg(c.m.origem)
                             .arg(c.m.destino));
        EXPECT_EQ(m.QtdFinalOrigem(), c.finalOrigem);
        EXPECT_EQ(m.QtdFinalDestino(), c.finalDestino);
        EXPECT_EQ(m.CodigoEnderecoOrigem(), c.enderecoOrigem);
    }
    // the server's time, flagged for the ERP when asked
    TMovimentacao m;
    Preencher(m, {2, 1, 4, 0, 2})->SetFlagIntegracao(true);
    m.Salvar();
    EXPECT_EQ(Numero(QString("select count(*) from tbMovimentacao where cdMovimentacao = %1 and flgIntegracao = 1 "
                             "and DataHora between localtimestamp - interval '1 minute' and localtimestamp + interval "
                             "'1 minute'")
                         .arg(m.Codigo())),
              1);
    EXPECT_TRUE(m.DataHora().isValid());
    const QString log = LerLog();
    EXPECT_TRUE(log.contains("[TMovimentacao] Salvando movimentação: Lote=1, Tipo=2, Origem=1->Destino=4, Qtd=10."));
    EXPECT_TRUE(log.contains("[TMovimentacao] Movimentação salva com sucesso: Lote=1, Tipo=2, Qtd=10."));
}

// The row's two balances are those the movement left, as read from the balance tables right
// after it (the waiting area's address for an origin 7, every reason of the segregated area, 0
// for a stock type that has none), for every type, pair of stock types and pair of addresses
// (none, picking addresses, the same one on both sides, the waiting area's own address),
// inside the caller's transaction and in the movement's own; and the origin address stored is
// the waiting area's when none was given.
TEST_F(TMovimentacaoTest, TheRowHoldsTheBalancesAsReadAfterTheMovement)
{
    Sql("insert into tbEstoqueSegregado values (2, 1, 40)"); // a second reason: the batch's sum is not one reason's
    const std::pair<int, int> enderecos[] = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 0}, {999999, 1}};
    // what the row's balances would be read as now, from the saved row's own columns
    const QString lidos = "select concat_ws('|', M.qtFinalOrigem, M.qtFinalDestino, coalesce(M.cdEnderecoOrigem, 0), "
                          "SaldoAreaLote(case when %2 <> 7 then %2 when exists (select 1 from tbEndereco E where "
                          "E.cdEndereco = M.cdEnderecoOrigem and E.nmEndereco = '99999999') then 1 else 4 end, M.cdLote, "
                          "coalesce(M.cdEnderecoOrigem, 0)), SaldoAreaLote(%3, M.cdLote, %4), "
                          "coalesce(nullif(%5, 0), 999999)) from tbMovimentacao M where M.cdMovimentacao = %1";
    int salvas = 0, lidasDoEndereco = 0;
    for (int tipo = 1; tipo <= 3; ++tipo)
        for (int origem = 0; origem <= 7; ++origem)
            for (int destino = 0; destino <= 7; ++destino)
                for (const auto& [enderecoOrigem, enderecoDestino] : enderecos) {
                    const TMovimento d{tipo, origem, destino, enderecoOrigem, enderecoDestino};
                    SCOPED_TRACE(QString("tipo %1, %2 -> %3, endereços %4 -> %5")
                                     .arg(tipo)
                                     .arg(origem)
                                     .arg(destino)
                                     .arg(enderecoOrigem)
                                     .arg(enderecoDestino)
                                     .toStdString());
                    // the caller's transaction, rolled back: every case starts from the same balances
                    TTransacao transacao;
                    TMovimentacao m;
                    if (!Erro([&] { Preencher(m, d)->Salvar(); }).isEmpty())
                        continue; // a take the area cannot give, or an unknown address 0
                    ++salvas;
                    const QStringList v = Valor(lidos.arg(m.Codigo()).arg(origem).arg(destino).arg(enderecoDestino).arg(
                                                    enderecoOrigem))
                                              .split('|');
                    ASSERT_EQ(v.size(), 6);
                    EXPECT_EQ(v[0].toStdString(), v[3].toStdString());
                    EXPECT_EQ(v[1].toStdString(), v[4].toStdString());
                    EXPECT_EQ(v[2].toStdString(), v[5].toStdString());
                    EXPECT_EQ(QString::number(m.QtdFinalOrigem()).toStdString(), v[0].toStdString());
                    EXPECT_EQ(QString::number(m.QtdFinalDestino()).toStdString(), v[1].toStdString());
                    EXPECT_EQ(QString::number(m.CodigoEnderecoOrigem()).toStdString(), v[2].toStdString());
                    lidasDoEndereco += origem == 7 && enderecoOrigem == 999999;
                }
    EXPECT_GT(salvas, 800);       // most of the 1,152 cases are movements the areas can make
    EXPECT_GT(lidasDoEndereco, 0); // an origin 7 at the waiting area's own address was saved

    // in its own transaction, one after the other on the same balances
    const TMovimento seguidas[] = {{2, 1, 4, 0, 2}, {2, 4, 4, 2, 2}, {2, 4, 1, 2, 0}, {2, 1, 1, 0, 0}, {1, 3, 1, 0, 0},
                                   {3, 1, 3, 0, 0}, {2, 5, 2, 0, 0}, {2, 7, 4, 999999, 1}, {3, 6, 3, 0, 1}};
    for (const TMovimento& d : seguidas) {
        SCOPED_TRACE(QString("tipo %1, %2 -> %3").arg(d.tipo).arg(d.origem).arg(d.destino).toStdString());
        TMovimentacao m;
        Preencher(m, d)->Salvar();
        const QStringList v =
            Valor(lidos.arg(m.Codigo()).arg(d.origem).arg(d.destino).arg(d.enderecoDestino).arg(d.enderecoOrigem)).split('|');
        ASSERT_EQ(v.size(), 6);
        EXPECT_EQ(v[0].toStdString(), v[3].toStdString());
        EXPECT_EQ(v[1].toStdString(), v[4].toStdString());
        EXPECT_EQ(v[2].toStdString(), v[5].toStdString());
    }
}

// A movement is one statement: its balance changes and its row go to the server in one call,
// which reads no balance the changes returned nor looks the waiting area's address up apart;
// on its own it opens no transaction (the server runs the call as one).
TEST_F(TMovimentacaoTest, AMovementIsOneStatement)
{
    const TMovimento casos[] = {
        {2, 1, 4, 0, 2}, {2, 4, 4, 1, 2}, {2, 2, 5, 0, 0}, {2, 4, 1, 1, 0},
        {2, 1, 1, 0, 0}, {1, 0, 1, 0, 0}, {1, 3, 6, 0, 2}, {3, 6, 0, 0, 1},
    };
    QStringList comandos;
    dmPrincipal->cntPrincipal.DefinirAoExecutar([&](const QString& sql) { comandos << sql; });
    for (const TMovimento& c : casos) {
        SCOPED_TRACE(QString("tipo %1, %2 -> %3").arg(c.tipo).arg(c.origem).arg(c.destino).toStdString());
        comandos.clear();
        TMovimentacao m;
        Preencher(m, c)->Salvar();
        ASSERT_EQ(comandos.size(), 1) << comandos.join("\n---\n").toStdString();
        EXPECT_TRUE(comandos.first().contains("from Movimentar(")) << comandos.first().toStdString();
    }
    dmPrincipal->cntPrincipal.DefinirAoExecutar({});
}

TEST_F(TMovimentacaoTest, AFailedMovementLeavesEveryBalanceAsItWas)
{
    const auto antes = Balancos();

    // no "99999999" address: found missing after the balances were changed, by a movement in a
    // transaction of its own (a reservation to take first) and by one that is a single statement
    Sql("update tbEndereco set nmEndereco = '99999998' where cdEndereco = 999999");
    for (const TMovimento& d : {TMovimento{2, 7, 4, 0, 2}, TMovimento{2, 1, 4, 0, 2}}) {
        SCOPED_TRACE(QString("origem %1").arg(d.origem).toStdString());
        TMovimentacao m;
        Preencher(m, d);
        EXPECT_EQ(Erro([&] { m.Salvar(); }),
                  "[TMovimentacao] Erro ao salvar movimentação (Lote=1, Tipo=2): Endereço não encontrado!");
        EXPECT_EQ(Diferencas(antes, Balancos()), "");
        EXPECT_EQ(Movimentos(), 0);
        EXPECT_EQ(m.Codigo(), 0);
        EXPECT_EQ(m.CodigoEnderecoOrigem(), 0);
        EXPECT_FALSE(dmPrincipal->cntPrincipal.EmTransacao());
    }
    EXPECT_TRUE(LerLog().contains("[TMovimentacao] Erro ao salvar movimentação (Lote=1, Tipo=2): Endereço não encontrado!"));
    Sql("update tbEndereco set nmEndereco = '99999999' where cdEndereco = 999999");

    // an unknown batch or address
    TMovimentacao lote;
    Preencher(lote, {2, 1, 4, 0, 2}, 99);
    EXPECT_TRUE(Erro([&] { lote.Salvar(); }).startsWith("[TMovimentacao] Erro ao salvar movimentação (Lote=99, Tipo=2): "));
    TMovimentacao endereco;
    Preencher(endereco, {2, 1, 4, 0, 777});
    EXPECT_FALSE(Erro([&] { endereco.Salvar(); }).isEmpty());
    EXPECT_EQ(Diferencas(antes, Balancos()), "");
    EXPECT_EQ(Movimentos(), 0);
}

TEST_F(TMovimentacaoTest, InsideACallersTransactionTheCallerDecides)
{
    const auto antes = Balancos();
    {
        TTransacao transacao;
        TMovimentacao primeira;
        Preencher(primeira, {2, 1, 4, 0, 2})->Salvar();
        // a failing one undoes only itself: the first stays and the transaction goes on
        TMovimentacao falha;
        Preencher(falha, {2, 4, 5, 1, 0}, 99);
        EXPECT_FALSE(Erro([&] { falha.Salvar(); }).isEmpty());
        EXPECT_TRUE(dmPrincipal->cntPrincipal.EmTransacao());
        EXPECT_EQ(Diferencas(antes, Balancos()), "E-10 P2+10");
        TMovimentacao segunda;
        Preencher(segunda, {2, 4, 5, 1, 0})->Salvar();
        EXPECT_EQ(Diferencas(antes, Balancos()), "E-10 P1-10 P2+10 X+10");
        EXPECT_EQ(Movimentos(), 2);
        transacao.Rollback(); // the caller changes its mind: nothing stays
    }
    EXPECT_EQ(Diferencas(antes, Balancos()), "");
    EXPECT_EQ(Movimentos(), 0);

    // committed by the caller, both stay
    TTransacao transacao;
    TMovimentacao m;
    Preencher(m, {2, 1, 4, 0, 2})->Salvar();
    transacao.Commit();
    EXPECT_EQ(Diferencas(antes, Balancos()), "E-10 P2+10");
}

// ---------------------------------------------------------------------------------------------
// Dashboard and history

namespace {
// Users 11 ANA, 12 BRUNO, 13 CARLA (and a name the older log uses that no user has); the legacy
// product list; the older log and tbMovimentacao for 10/03/2025 and 11/03/2025; a sector 3
// whose legacy kind is unknown for address 3 (pallet, 'N') and the waiting area.
const char* const Historico = R"(
insert into tbUsuarioPerfil (cdPerfil, nmPerfil) values (1, 'Operador');
insert into tbUsuario (cdUsuario, nmUsuario, Senha, cdPerfil, cdUsuarioStatus) values
  (11, 'ANA', 'x', 1, 1), (12, 'BRUNO', 'x', 1, 1), (13, 'CARLA', 'x', 1, 1);
insert into PRODUTO (Cod_Prod, Descricao) values (100, 'DIPIRONA 500MG'), (200, 'SORO');
insert into MovimentacaoEstoque (CodProduto, Lote, DtFabricacao, DtVencimento, QtdMovimentacao, EnderecoOrigem,
                                 EnderecoDestino, DataHora, Usuario) values
  (100, 'L1', '2025-01-10', '2027-01-31', 10, '99999999', '01010101', '2025-03-10 08:00', 'ANA'),
  (100, 'L1', '2025-01-10', '2027-01-31', 7, '11010101', '01010102', '2025-03-10 09:00', 'BRUNO'),
  (200, 'L3', '2025-02-01', '2026-02-28', 4, '01010101', 'X9', '2025-03-10 23:59:59', 'ANA'),
  (200, 'L3', '2025-02-01', '2026-02-28', 5, '01010102', '11010101', '2025-03-11 00:00', 'ANA'),
  (100, 'L2', '2025-06-10', '2027-06-30', 9, '01010101', '01010102', '2025-03-10 10:00', 'ZECA'),
  (300, 'LX', null, null, 50, '01010101', '01010102', '2025-03-10 10:00', 'ANA');
insert into tbMovimentacao (cdUsuario, cdLote, cdEnderecoOrigem, cdEnderecoDestino, DataHora, Origem, Destino,
                            qtMovimentada, cdMovimentacaoTipo) values
  (11, 1, 999999, 1, '2025-03-10 11:00', 'Área de Espera', 'Endereço nº: 01010101', 15, 2),
  (12, 2, 3, 2, '2025-03-10 12:00', 'Endereço nº: 11010101', 'Endereço nº: 01010102', 7, 2),
  (13, 3, 999999, 3, '2025-03-11 07:00', 'Cross Docking', 'Endereço nº: 11010101', 20, 2),
  (13, 3, 999999, 3, '2025-03-10 07:00', 'Expedição', 'Endereço nº: 11010101', 99, 2),
  (13, 3, 999999, null, '2025-03-10 07:00', 'Área de Espera', 'Expedição', 98, 2),
  (13, 3, 999999, 3, '2025-03-10 07:00', 'Área de Espera', 'Endereço nº: 11010101', 97, 1),
  (99, 3, 999999, 3, '2025-03-10 07:00', 'Área de Espera', 'Endereço nº: 11010101', 96, 2);
)";

QDateTime Dia(int d, int h = 0) { return DataHoraParede(QDate(2025, 3, d), QTime(h, 0)); }
QString Linhas(const DataPacket& p, const QStringList& campos)
{
    QStringList r;
    for (int i = 0; i < p.RecordCount(); ++i) {
        QStringList c;
        for (const QString& campo : campos)
            c << p.Texto(i, p.IndiceCampo(campo));
        r << c.join(':');
    }
    return r.join(' ');
}
} // namespace

TEST_F(TMovimentacaoTest, DashboardSourcesAreGroupedApartAndJoinedWithoutAdding)
{
    Sql(Historico);
    // 10/03: ANA 10 + 4 (older log; 23:59:59 still the day; the unknown product not joined) and
    // 15 (current): two rows; BRUNO 7 in both: one row; ZECA only in the older log; CARLA's
    // rows are not internal moves from the waiting area, cross docking or an address to an
    // address, or of another type
    const DataPacket dia = TMovimentacao::DshMovDiaria(Dia(10, 8), Dia(10, 8), 0);
    EXPECT_EQ(Linhas(dia, {"DtMovimentacao", "Usuario", "QtMovimentacao"}),
              "2025-03-10:ANA:14 2025-03-10:ANA:15 2025-03-10:BRUNO:7 2025-03-10:ZECA:9");
    EXPECT_EQ(dia.FieldCount(), 3);
    // one user: his rows of both sources (the older log by his name)
    EXPECT_EQ(Linhas(TMovimentacao::DshMovDiaria(Dia(10), Dia(11), 11), {"DtMovimentacao", "Usuario", "QtMovimentacao"}),
              "2025-03-10:ANA:14 2025-03-10:ANA:15 2025-03-11:ANA:5");
    EXPECT_EQ(Linhas(TMovimentacao::DshMovDiaria(Dia(11), Dia(11), 13), {"Usuario", "QtMovimentacao"}), "CARLA:20");

    // the period per operator, by name
    const DataPacket mes = TMovimentacao::DshMovMensal(Dia(1), Dia(31), 0);
    EXPECT_EQ(Linhas(mes, {"Usuario", "QtMovimentacao"}), "ANA:15 ANA:19 BRUNO:7 CARLA:20 ZECA:9");
    EXPECT_EQ(Linhas(TMovimentacao::DshMovMensal(Dia(1), Dia(31), 12), {"Usuario", "QtMovimentacao"}), "BRUNO:7");

    // the top of the month: the largest rows, by name
    EXPECT_EQ(Linhas(TMovimentacao::DshMovMensalTop10(3, 2025, 3), {"Usuario", "QtMovimentacao"}),
              "ANA:15 ANA:19 CARLA:20");
    EXPECT_EQ(Linhas(TMovimentacao::DshMovMensalTop10(3, 2025, 10), {"Usuario", "QtMovimentacao"}),
              Linhas(mes, {"Usuario", "QtMovimentacao"}));
    EXPECT_EQ(TMovimentacao::DshMovMensalTop10(2, 2025, 10).RecordCount(), 0);
    EXPECT_EQ(TMovimentacao::DshMovMensalTop10(3, 2025, 0).RecordCount(), 0);
}

TEST_F(TMovimentacaoTest, InternalHistoryShowsBothSourcesWithTheirAddressKinds)
{
    Sql(Historico);
    Sql("insert into Tipo (Cod_Tipo, Descricao, Tipo_Rep) values (3, 'Outros', 'X');"
        "insert into Endereco (Localizacao, Cod_Tipo) values ('01010199', 3)");
    Sql("insert into MovimentacaoEstoque values (100, 'L1', null, null, 3, '01010199', '99999999', "
        "'2025-03-11 09:00', 'BRUNO')");
    const QStringList campos = {"DataHora", "CodProduto", "Produto", "Usuario", "EnderecoOrigem", "TipoOrigem",
                                "EnderecoDestino", "TipoDestino", "Lote", "QtMovimentacao"};
    EXPECT_EQ(Linhas(TMovimentacao::HistoricoMovimentacaoInterna(100, 0, "10/03/2025", "11/03/2025"), campos),
              "2025-03-10T08:00:00.000:100:DIPIRONA 500MG:ANA:Área de Espera:entrada:01010101:flowrack:L1:10 "
              "2025-03-10T09:00:00.000:100:DIPIRONA 500MG:BRUNO:11010101:pallet:01010102:flowrack:L1:7 "
              "2025-03-10T10:00:00.000:100:DIPIRONA 500MG:ZECA:01010101:flowrack:01010102:flowrack:L2:9 "
              "2025-03-10T11:00:00.000:100:Dipirona 500mg:ANA:Área de Espera:Pallet:01010101:Picking:L1:15 "
              "2025-03-10T12:00:00.000:100:Dipirona 500mg:BRUNO:11010101:Pallet:01010102:Picking:L2:7 "
              "2025-03-11T09:00:00.000:100:DIPIRONA 500MG:BRUNO:01010199:entrada:Área de Espera:saida:L1:3");
    // a user and every product; a period of one day
    EXPECT_EQ(Linhas(TMovimentacao::HistoricoMovimentacaoInterna(0, 13, "11/03/2025", "11/03/2025"),
                     {"Usuario", "EnderecoOrigem", "TipoOrigem", "EnderecoDestino", "Lote", "QtMovimentacao"}),
              "CARLA:Área de Espera:Pallet:11010101:L3:20");
    EXPECT_EQ(Erro([] { TMovimentacao::HistoricoMovimentacaoInterna(0, 0, "31/02/2025", "11/03/2025"); }),
              "'31/02/2025' não é uma data válida");
}

TEST_F(TMovimentacaoTest, StockHistoryAndStockSinceADay)
{
    Sql(R"(
insert into tbFornecedor (cdFornecedor, nmFornecedor) values (1, 'Distribuidora');
insert into tbEntradaTipo (cdEntradaTipo, nmEntradaTipo) values (1, 'Compra');
insert into tbEntrada (cdEntrada, dtEntrada, nrNotaFiscal, cdEntradaTipo, cdEntradaStatus, cdFornecedor) values
  (501, '2025-03-10 08:00', 'NF1', 1, 2, 1), (502, '2025-03-12 08:00', 'NF2', 1, 2, 1),
  (503, '2025-03-12 09:00', 'NF3', 1, 1, 1);
insert into tbEntradaProduto (cdEntrada, cdProduto, qtNotaFiscal) values (501, 100, 30), (502, 200, 12), (503, 100, 99);
insert into tbEntradaProdutoLote (cdEntrada, cdProduto, nmLote, qtNotaFiscal) values
  (501, 100, 'L1', 20), (501, 100, 'L2', 10), (502, 200, 'L3', 12), (503, 100, 'L1', 99);
insert into tbCliente (cdCliente, nmCliente) values (1, 'Drogaria');
insert into tbSaida (cdSaida, dtSaida, cdSaidaTipo, cdSaidaStatus, cdCliente) values
  (701, '2025-03-11', 1, 4, 1), (702, '2025-03-12', 1, 5, 1), (703, '2025-03-12', 1, 3, 1);
insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) values
  (71, 701, 1, 0, 7), (72, 701, 2, 0, 10), (73, 701, 3, 0, 11), (74, 702, 1, 0, 8), (75, 703, 1, 0, 7);
insert into tbSaidaVolumeLote (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtAtendida) values
  (71, 1, 4, 1, 5, 5), (72, 1, 4, 1, 3, 3), (73, 1, 4, 1, 40, 40), (74, 3, 4, 2, 2, 2), (75, 1, 4, 1, 60, 60);
insert into Ajuste (Cod_Ajuste, DataHora, Localizacao, Cod_Prod, Lote, DtVencto, Quantidade) values
  (9, '2025-03-11 15:00', '01010101', 100, 'L1', '2027-01-31', -2),
  (9, '2025-03-11 15:00', '01010102', 100, 'L1', '2027-01-31', -1),
  (9, '2025-03-11 15:00', '11010101', 100, 'L2', '2027-06-30', 0),
  (10, '2025-03-13 10:00', '01010102', 200, 'L3', '2026-02-28', 4);
)");
    const QStringList campos = {"Documento", "Data", "CdProduto", "NmProduto", "NmLote", "DtVencimento", "Quant", "Tipo"};
    EXPECT_EQ(Linhas(TMovimentacao::HistoricoMovimentacao(100, "01/03/2025", "12/03/2025"), campos),
              "501:2025-03-10T08:00:00.000:100:Dipirona 500mg:L1:2027-01-31T00:00:00.000:20:Entrada "
              "501:2025-03-10T08:00:00.000:100:Dipirona 500mg:L2:2027-06-30T00:00:00.000:10:Entrada "
              "701:2025-03-11T00:00:00.000:100:Dipirona 500mg:L1:2027-01-31T00:00:00.000:-8:Saida "
              "9:2025-03-11T15:00:00.000:100:Dipirona 500mg:L1:2027-01-31T00:00:00.000:-3:Inventario");
    // every product: the other product's invoice and dispatch; the adjustment after the period is out
    EXPECT_EQ(Linhas(TMovimentacao::HistoricoMovimentacao(0, "12/03/2025", "12/03/2025"), {"Documento", "CdProduto", "Quant", "Tipo"}),
              "702:200:-2:Saida 502:200:12:Entrada");

    // from the day after the date on: received + adjusted - dispatched
    struct Caso {
        qint64 produto;
        const char* data;
        int esperado;
    };
    const Caso casos[] = {
        {100, "09/03/2025", 30 - 8 - 3}, {100, "10/03/2025", -8 - 3}, {100, "11/03/2025", 0},
        {0, "10/03/2025", -8 - 3 + 12 - 2 + 4}, {200, "11/03/2025", 12 - 2 + 4}, {200, "31/12/2030", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(TMovimentacao::SaldoEstoqueNaData(c.produto, c.data), c.esperado);
    }
    EXPECT_EQ(Erro([] { TMovimentacao::SaldoEstoqueNaData(0, "ontem"); }), "'ontem' não é uma data válida");
}
