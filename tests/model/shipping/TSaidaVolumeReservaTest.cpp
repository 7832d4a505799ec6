// The batch reservation when picking starts reads, per product line, only the stock the walk
// needs: compared on generated warehouses with the statement that listed every usable balance
// of the volume's products (kept below), walked by the same class; and the balances' product
// and order of preference, which that reading relies on, kept through every change that
// moves them.
#include "TSaidaTeste.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/data/TConexao.h"
#include "foundation/data/TQuery.h"
#include "foundation/data/TTransacao.h"
#include "foundation/data/TdmPrincipal.h"
#include "model/shipping/TSaidaVolume.h"
#include "model/shipping/TdmSaidaVolume.h"

#include <map>

namespace {

// Every usable balance of the volume's products, in the walk's order, as the reservation
// listed them before it stopped at the row that covers each line.
const char* const EstoqueInteiro = R"(
with Linha as (
  select Vp.cdProduto, case when Vp.qtEmbalagem > 0 then Vp.qtEmbalagem else 1 end as qtEmbalagem,
         Vp.qtSolicitada, coalesce(Prd.cdEndereco, 0) as cdEnderecoProduto
  from tbSaidaVolumeProduto Vp
  join tbProduto Prd on Prd.cdProduto = Vp.cdProduto
  where Vp.cdVolume = :pCdVolume
), Parametro as (
  select (select vlParametro from tbParametro where lower(nmParametro) = lower('saiBuscarAreaEspera')) as BuscarEspera,
         (select vlParametro from tbParametro where lower(nmParametro) = lower('saiTipoSeparacao')) as TipoSeparacao
), Reserva as (
  select R.cdLote, R.cdEstoqueTipo, coalesce(R.cdEndereco, 0) as cdEndereco, sum(R.qtReservada) as qtReservada
  from tbEstoqueReserva R
  join tbEstoqueReservaMotivo M on M.cdReservaMotivo = R.cdReservaMotivo and M.BloqueiaEstoque = 1
  where R.cdLote in (select L.cdLote from tbLote L join Linha on Linha.cdProduto = L.cdProduto)
    and not (R.cdReservaMotivo = 1 and R.cdRegistro = :pCdVolume)
  group by R.cdLote, R.cdEstoqueTipo, coalesce(R.cdEndereco, 0)
), Estoque as (
  select L.cdProduto, Ep.cdLote, 4 as cdEstoqueTipo, Ep.cdEndereco,
         case when E.cdEnderecoTipo = 1 then '1' else '2' end
           || coalesce(to_char(L.dtVencimento, 'YYYYMMDD'), '')
           || coalesce(to_char(Ep.dtEntrada, 'YYYY-MM-DD HH24:MI:SS'), '') as Ordem,
         Ep.qtLote - coalesce(R.qtReservada, 0) as qtDisponivel
  from tbEstoqueProducao Ep
  join tbLote L on L.cdLote = Ep.cdLote
  join tbEndereco E on E.cdEndereco = Ep.cdEndereco
  left join Reserva R on R.cdLote = Ep.cdLote and R.cdEstoqueTipo = 4 and R.cdEndereco = Ep.cdEndereco
  where L.cdProduto in (select cdProduto from Linha)
  union all
  select L.cdProduto, Ee.cdLote, 1, 0,
         '3' || coalesce(to_char(L.dtVencimento, 'YYYYMMDD'), '')
             || coalesce(to_char(Ee.dtEntrada, 'YYYY-MM-DD HH24:MI:SS'), ''),
         Ee.qtLote - coalesce(R.qtReservada, 0)
  from tbEstoqueEspera Ee
  join tbLote L on L.cdLote = Ee.cdLote
  left join Reserva R on R.cdLote = Ee.cdLote and R.cdEstoqueTipo = 1 and R.cdEndereco = 0
  where L.cdProduto in (select cdProduto from Linha)
    and (select BuscarEspera from Parametro) = '1'
)
select distinct Linha.cdProduto as "cdProduto", Linha.qtEmbalagem as "qtEmbalagem", Linha.qtSolicitada as "qtSolicitada",
       Linha.cdEnderecoProduto as "cdEnderecoProduto", Est.cdLote as "cdLote", Est.cdEstoqueTipo as "cdEstoqueTipo",
       Est.cdEndereco as "cdEndereco", Est.Ordem as "Ordem", Est.qtDisponivel as "qtDisponivel",
       coalesce((select TipoSeparacao from Parametro), '') as "TipoSeparacao"
from Linha
join Estoque Est on Est.cdProduto = Linha.cdProduto
where Est.qtDisponivel >= Linha.qtEmbalagem
order by 1, 8, 5, 6, 7
)";

// The order of preference as the statement above writes it, from the batch, the address and
// the balance.
const char* const Divergentes = R"(
select count(*) from tbEstoqueProducao Ep
join tbLote L on L.cdLote = Ep.cdLote
join tbEndereco E on E.cdEndereco = Ep.cdEndereco
where Ep.cdProduto is distinct from L.cdProduto
   or Ep.Ordem is distinct from case when E.cdEnderecoTipo = 1 then '1' else '2' end
                                || coalesce(to_char(L.dtVencimento, 'YYYYMMDD'), '')
                                || coalesce(to_char(Ep.dtEntrada, 'YYYY-MM-DD HH24:MI:SS'), '')
)";

struct TCandidato {
    qint64 Produto;
    int Solicitada, Embalagem;
    QString Linha; // every column, as one text
    qint64 Disponivel;
};

} // namespace

class TSaidaVolumeReservaTest : public TSaidaTeste {
protected:
    void SetUp() override
    {
        TSaidaTeste::SetUp();
        atual = dmSaidaVolume->qryReservarLotes->SQL;
    }
    void TearDown() override
    {
        dmSaidaVolume->qryReservarLotes->SQL = atual;
        TSaidaTeste::TearDown();
    }

    // A warehouse drawn from a seed on top of the fixture's: 40 addresses of either type, 12
    // products (packages 0 to 6, two without a picking address), 6 batches each (few expiry
    // dates, some none, so the order keys tie), balances at addresses (some negative, some
    // below a package) entered on one of three days, the waiting area for about half the
    // batches, and reservations of other volumes, of this one and of a reason that blocks
    // nothing. Then three volumes: 7001 every product with an address (-2 to 38 units), 7002
    // the same products asking 600 to 1800 units (past the addresses, into the waiting area),
    // 7003 every product (-2 to 38 units); one line in ten with a package of 0.
    void Gerar(double pSemente) const
    {
        Sql(QStringLiteral(R"(
select setseed(%1);
insert into tbEstoqueReservaMotivo (cdReservaMotivo, nmReservaMotivo, BloqueiaEstoque) values (2, 'Contagem', 0);
insert into tbEndereco (cdEndereco, nmEndereco, cdEnderecoSetor, cdEnderecoTipo)
select 1000 + g, 'G' || lpad(g::text, 7, '0'), 1, case when random() < 0.4 then 1 else 2 end
from generate_series(1, 40) g;
insert into tbProduto (cdProduto, nmProduto, Embalagem, cdEndereco)
select 5000 + g, 'Produto ' || g, (random() * 6)::int, case when g > 2 then 1001 + (random() * 39)::int end
from generate_series(1, 12) g;
insert into tbLote (cdLote, cdProduto, nmLote, dtVencimento)
select 10000 + (P.cdProduto - 5000) * 10 + g, P.cdProduto, 'G' || g,
       case when random() < 0.2 then null else timestamp '2026-06-01' + (random() * 3)::int * interval '61 days' end
from tbProduto P cross join generate_series(1, 6) g
where P.cdProduto > 5000;
insert into tbEstoqueProducao (cdEndereco, cdLote, qtLote, dtEntrada)
select 1001 + (random() * 39)::int, L.cdLote, (random() * 70)::int - 8,
       timestamp '2026-01-05 08:30' + (random() * 2)::int * interval '1 day'
from tbLote L cross join generate_series(1, 4)
where L.cdLote > 10000
on conflict do nothing;
insert into tbEstoqueEspera (cdLote, qtLote, dtEntrada)
select L.cdLote, 1 + (random() * 60)::int, timestamp '2026-01-02' + (random() * 2)::int * interval '1 day'
from tbLote L where L.cdLote > 10000 and random() < 0.5;
insert into tbEstoqueReserva (cdEstoqueTipo, cdEndereco, cdLote, cdReservaMotivo, cdRegistro, qtReservada)
select 4, case when random() < 0.1 then null else Ep.cdEndereco end, Ep.cdLote, case when random() < 0.8 then 1 else 2 end,
       case when random() < 0.25 then 7001 else 9000 end, (random() * 40)::int
from tbEstoqueProducao Ep where Ep.cdLote > 10000 and random() < 0.35
union all
select 1, null, Ee.cdLote, case when random() < 0.8 then 1 else 2 end, case when random() < 0.25 then 7002 else 9000 end,
       (random() * 30)::int
from tbEstoqueEspera Ee where Ee.cdLote > 10000 and random() < 0.35;
insert into tbSaida (cdSaida, dtSaida, nrDocumento, cdSaidaTipo, cdSaidaStatus, cdCliente) values (700, '2026-03-02', 'PV700', 1, 1, 5);
insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) values
  (7001, 700, 1, 0, 2), (7002, 700, 2, 0, 2), (7003, 700, 3, 0, 2);
insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada, qtAtendida, qtEmbalagem)
select cdVolume, cdProduto, Quantidade, Quantidade, Embalagem
from (select V.cdVolume, P.cdProduto,
             case V.cdVolume when 7002 then 600 + (random() * 1200)::int else (random() * 40)::int - 2 end as Quantidade,
             case when random() < 0.1 then 0 else P.Embalagem end as Embalagem
      from tbProduto P
      cross join (values (7001), (7002), (7003)) V (cdVolume)
      where P.cdProduto > 5000 and (P.cdEndereco is not null or V.cdVolume = 7003)) Linha;
)")
                .arg(pSemente));
    }

    void Parametros(const char* pBuscarEspera, const char* pTipoSeparacao) const
    {
        Sql(QStringLiteral("delete from tbParametro where lower(nmParametro) in ('saibuscarareaespera', 'saitiposeparacao');"
                           "insert into tbParametro values (9001, 'saiBuscarAreaEspera', '%1'), (9002, 'saiTipoSeparacao', '%2')")
                .arg(pBuscarEspera, pTipoSeparacao));
    }

    // The rows the reservation's statement gives for the volume (the program's, or pSql).
    std::vector<TCandidato> Candidatos(qint64 pVolume, const QStringList& pSql) const
    {
        TQuery& q = *dmSaidaVolume->qryReservarLotes;
        q.SQL = pSql;
        q.Close();
        q.ParamByName(QStringLiteral("pCdVolume")).Value = pVolume;
        q.Open();
        const DataPacket p = q.Data();
        q.Close();
        q.SQL = atual;
        std::vector<TCandidato> r;
        for (int l = 0; l < p.RecordCount(); ++l) {
            QStringList campos;
            for (int c = 0; c < p.FieldCount(); ++c)
                campos << p.Valor(l, c).toString();
            r.push_back({p.Inteiro(l, p.IndiceCampoObrigatorio("cdProduto")),
                         static_cast<int>(p.Inteiro(l, p.IndiceCampoObrigatorio("qtSolicitada"))),
                         static_cast<int>(p.Inteiro(l, p.IndiceCampoObrigatorio("qtEmbalagem"))), campos.join('|'),
                         p.Inteiro(l, p.IndiceCampoObrigatorio("qtDisponivel"))});
        }
        return r;
    }

    // What the reservation writes for the volume with the statement pSql (batch lines and
    // reservations, or its message), rolled back afterwards.
    QString Escolha(qint64 pVolume, const QStringList& pSql) const
    {
        dmSaidaVolume->qryReservarLotes->SQL = pSql;
        TTransacao t; // never committed: each walk starts from the same stock
        QString r = Erro([&] { TSaidaVolume::PegarVolume(QString::number(pVolume))->ReservarLotes(); });
        if (r.isEmpty())
            r = Texto(QStringLiteral("select concat_ws(' / ', (select string_agg(format('%s:%s:%s=%s/%s', cdLote, cdEstoqueTipo, "
                                     "cdEndereco, qtSolicitada, qtAtendida), ' ' order by cdLote, cdEstoqueTipo, cdEndereco) "
                                     "from tbSaidaVolumeLote where cdVolume = %1), (select string_agg(format('%s:%s:%s=%s', "
                                     "cdLote, cdEstoqueTipo, cdEndereco, qtReservada), ' ' order by cdLote, cdEstoqueTipo, "
                                     "cdEndereco) from tbEstoqueReserva where cdReservaMotivo = 1 and cdRegistro = %1))")
                          .arg(pVolume));
        dmSaidaVolume->qryReservarLotes->SQL = atual;
        return r;
    }

    // Compares the volume's reservation with the whole-stock walk; counts what it saw.
    void Comparar(qint64 pVolume)
    {
        SCOPED_TRACE(pVolume);
        const QStringList inteiro = QString(EstoqueInteiro).split('\n');
        const std::vector<TCandidato> todos = Candidatos(pVolume, inteiro);
        const std::vector<TCandidato> lidos = Candidatos(pVolume, atual);
        // per product, a leading part of the whole list, every row but the first needed: the
        // packages of the rows before it do not cover the line
        std::map<qint64, std::vector<const TCandidato*>> porProduto;
        for (const TCandidato& c : todos)
            porProduto[c.Produto].push_back(&c);
        std::map<qint64, size_t> visto;
        qint64 pacotes = 0;
        for (const TCandidato& c : lidos) {
            size_t& n = visto[c.Produto];
            const auto& lista = porProduto[c.Produto];
            ASSERT_LT(n, lista.size()) << c.Linha.toStdString();
            EXPECT_EQ(c.Linha.toStdString(), lista[n]->Linha.toStdString());
            const int embalagem = std::max(1, c.Embalagem);
            if (n == 0)
                pacotes = 0;
            else
                EXPECT_LT(pacotes * embalagem, c.Solicitada - embalagem + 1) << "row not needed: " << c.Linha.toStdString();
            pacotes += c.Disponivel / embalagem;
            ++n;
        }
        for (const auto& [produto, lista] : porProduto) {
            EXPECT_GT(visto[produto], 0u) << "product " << produto << " lost its first row";
            linhasInteiras += lista.size();
            linhasLidas += visto[produto];
        }
        const QString escolha = Escolha(pVolume, atual);
        EXPECT_EQ(escolha.toStdString(), Escolha(pVolume, inteiro).toStdString());
        if (escolha.startsWith(QStringLiteral("Operação inválida!")))
            ++recusas;
        else if (escolha.contains(QLatin1String(":1:=")))
            ++comEspera;
        else
            ++escolhas;
    }

    // The three volumes under the four settings: the waiting area searched or not, picking by
    // pallet or not.
    void CompararTudo()
    {
        for (const char* espera : {"0", "1"})
            for (const char* tipo : {"Picking", "Pallet"}) {
                SCOPED_TRACE(std::string(espera) + " " + tipo);
                Parametros(espera, tipo);
                for (qint64 volume : {7001, 7002, 7003})
                    Comparar(volume);
            }
    }

    QStringList atual;
    size_t linhasInteiras = 0, linhasLidas = 0;
    int recusas = 0, comEspera = 0, escolhas = 0;
};

// Eight warehouses, four settings each (waiting area or not, picking by pallet or not), three
// volumes: the same batch lines and reservations (or the same refusal) as the whole-stock walk.
TEST_F(TSaidaVolumeReservaTest, ChoiceEqualsTheWalkOverTheWholeStock)
{
    const double sementes[] = {0.11, -0.42, 0.73, -0.05, 0.37, -0.81, 0.59, 0.95};
    for (double semente : sementes) {
        SCOPED_TRACE(semente);
        Sql("delete from tbSaidaVolume where cdSaida = 700; delete from tbSaida where cdSaida = 700;"
            "delete from tbEstoqueReserva; delete from tbEstoqueProducao; delete from tbEstoqueEspera;"
            "delete from tbLote where cdLote > 10000; delete from tbProduto where cdProduto > 5000;"
            "delete from tbEndereco where cdEndereco > 1000; delete from tbEstoqueReservaMotivo where cdReservaMotivo = 2");
        Gerar(semente);
        CompararTudo();
    }
    // the warehouses reached every branch, and the statement read less than the whole stock
    EXPECT_GT(escolhas, 0);
    EXPECT_GT(comEspera, 0);
    EXPECT_GT(recusas, 0);
    EXPECT_LT(linhasLidas * 2, linhasInteiras);
}

// Every change that moves a balance's product or order of preference (new balances, a batch's
// expiry or number saved again, a batch moved to another product, an address's type, the entry
// time, a direct write of the key, a row inserted by position, balances taken to zero) leaves
// each balance with the key its batch, address and entry give; the choice still equals the
// whole-stock walk afterwards.
TEST_F(TSaidaVolumeReservaTest, BalancesKeepTheirProductAndOrderThroughEveryChange)
{
    Gerar(0.27);
    Parametros("1", "Pallet");
    struct TCaso {
        const char* Nome;
        const char* Sql;
        bool Muda = true; // whether the balances' keys change
    };
    const TCaso casos[] = {
        {"movements into new and existing balances",
         "select AlterarEstoqueProducao(1000 + g, 10000 + 10 * p + 1, 12) from generate_series(1, 5) g, generate_series(3, 6) p"},
        {"a batch's expiry saved again", "select SalvarLote(5004, 'G2', 'G2', null, '2025-01-15', 'teste')"},
        {"a batch renumbered (its stock entered again)", "select SalvarLote(5005, 'G9', 'G3', null, '2027-03-01', 'teste')"},
        {"expiry removed", "update tbLote set dtVencimento = null where cdLote in (10041, 10052, 10063)"},
        {"a batch moved to another product", "update tbLote set cdProduto = 5007, nmLote = 'M1' where cdLote = 10061"},
        {"addresses change type", "update tbEndereco set cdEnderecoTipo = 3 - cdEnderecoTipo where cdEndereco between 1001 and 1012"},
        {"entry time written", "update tbEstoqueProducao set dtEntrada = dtEntrada + interval '1 hour' where cdLote % 3 = 0"},
        {"the key written directly", "update tbEstoqueProducao set Ordem = '0', cdProduto = 5001 where cdLote % 5 = 0", false},
        {"a row inserted by position", "insert into tbEstoqueProducao values (2, 10012, 9, '2026-02-01')"},
        {"balances taken to zero", "select AlterarEstoqueProducao(cdEndereco, cdLote, -qtLote) from tbEstoqueProducao "
                                   "where cdLote between 10071 and 10076 and qtLote <> 0"},
    };
    const QString chaves = "select md5(string_agg(format('%s:%s:%s:%s', cdEndereco, cdLote, cdProduto, Ordem), ' ' "
                           "order by cdEndereco, cdLote)) from tbEstoqueProducao";
    EXPECT_EQ(Contar(Divergentes), 0);
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        const QString antes = Texto(chaves);
        Sql(caso.Sql);
        if (caso.Muda)
            EXPECT_NE(Texto(chaves).toStdString(), antes.toStdString()); // the case did reach balances
        else
            EXPECT_EQ(Texto(chaves).toStdString(), antes.toStdString());
        EXPECT_EQ(Contar(Divergentes), 0);
    }
    CompararTudo();
}

// The chosen lines go to the database in one statement: a volume of many lines runs as many
// statements as one of a few.
TEST_F(TSaidaVolumeReservaTest, ChosenLinesAreWrittenInOneStatement)
{
    Gerar(0.64);
    Parametros("1", "Pallet");
    Sql("insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) values (7004, 700, 4, 0, 2);"
        "insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada, qtAtendida, qtEmbalagem) "
        "select 7004, cdProduto, qtSolicitada, qtAtendida, qtEmbalagem from tbSaidaVolumeProduto "
        "where cdVolume = 7002 order by cdProduto limit 1");
    int comandos = 0;
    dmPrincipal->cntPrincipal.DefinirAoExecutar([&](const QString&) { ++comandos; });
    const auto reservar = [&](qint64 volume) {
        auto v = TSaidaVolume::PegarVolume(QString::number(volume));
        comandos = 0;
        v->ReservarLotes();
        return std::pair{comandos, Contar(QString("select count(*) from tbSaidaVolumeLote where cdVolume = %1").arg(volume))};
    };
    const auto [comandosUma, linhasUma] = reservar(7004);
    const auto [comandosMuitas, linhasMuitas] = reservar(7002);
    dmPrincipal->cntPrincipal.DefinirAoExecutar({});
    EXPECT_GE(linhasUma, 1);
    EXPECT_GT(linhasMuitas, 3 * linhasUma);
    EXPECT_EQ(comandosMuitas, comandosUma);
}
