/*
 * Shared helpers for the shipping tests, built on TExpedicaoTeste. SetUp runs the base set-up and
 * then seeds the warehouse rows in Armazem: users, a sector, addresses, products and lots. The
 * insert helpers build orders, volumes, lot and product lines and reservations in the test
 * database. Readers turn tables into compact text (Saldos, Estado) or numbers (Numero, Saldo) for
 * tests to compare. ArmarFalha installs a trigger that fails a set number of writes on a table
 * until DesarmarFalha drops it.
 */
#include "TSaidaTeste.h"

#include "foundation/data/TdmPrincipal.h"
#include "model/shipping/TSaidaVolume.h"
#include "support/TAssinaturaTabelas.h"
#include "support/TConservacaoEstoque.h"

#include <map>

// The product rows hold pack size, unit volume in cm3 and unit weight in grams; the tests' cubage
// and weight sums come from these. Address 999999 has no sector.
const char* const TSaidaTeste::Armazem = R"(
insert into tbUsuarioPerfil (cdPerfil, nmPerfil) values (1, 'Expedição');
insert into tbUsuario (cdUsuario, nmUsuario, Senha, cdPerfil, cdUsuarioStatus) values
  (3, 'CAIO', 'x', 1, 1), (4, 'DORA', 'x', 1, 1);
insert into tbEnderecoSetor (cdEnderecoSetor, nmEnderecoSetor, cdProdutoControle) values (1, 'Medicamentos', 1);
insert into tbEndereco (cdEndereco, nmEndereco, cdEnderecoSetor, cdEnderecoTipo) values
  (1, '01010101', 1, 1), (2, '01010102', 1, 1), (3, '11010101', 1, 2), (999999, '99999999', null, 2);
insert into tbProduto (cdProduto, nmProduto, Embalagem, Volume, Peso, cdEndereco) values
  (100, 'Dipirona 500mg', 10, 160, 30, 1), (200, 'Soro Fisiológico', 1, 1280, 500, 2), (300, 'Fralda G', 4, 24000, 900, null);
insert into tbLote (cdLote, cdProduto, nmLote, dtFabricacao, dtVencimento) values
  (1, 100, 'L1', '2025-01-10', '2027-01-31'), (2, 100, 'L2', '2025-06-10', '2027-06-30'),
  (3, 200, 'L3', '2025-02-01', '2026-12-31'), (4, 200, 'L4', '2025-08-01', '2027-08-31'),
  (5, 300, 'L5', '2025-03-01', '2028-03-31');
)";

void TSaidaTeste::SetUp()
{
    TExpedicaoTeste::SetUp();
    Sql(Armazem);
}

void TSaidaTeste::Saida(qint64 pCodigo, int pTipo) const
{
    // Every order gets date 2026-03-02, document "PV" plus its code, status 1 and client 5; %1
    // appears twice, so one argument fills both the code and the document.
    Sql(QStringLiteral("insert into tbSaida (cdSaida, dtSaida, nrDocumento, cdSaidaTipo, cdSaidaStatus, cdCliente) "
                       "values (%1, '2026-03-02', 'PV%1', %2, 1, 5)")
            .arg(pCodigo)
            .arg(pTipo));
}

void TSaidaTeste::Volume(qint64 pCodigo, qint64 pSaida, int pNumero, int pStatus, int pCaixaTipo) const
{
    Sql(QStringLiteral("insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) "
                       "values (%1, %2, %3, %4, %5)")
            .arg(pCodigo)
            .arg(pSaida)
            .arg(pNumero)
            .arg(pCaixaTipo)
            .arg(pStatus));
}

qint64 TSaidaTeste::Numero(const QString& sql) const
{
    // A query with no value is meant to read as 0 through the default passed to ExecuteScalar.
    return dmPrincipal->ExecuteScalar(sql, 0).toLongLong();
}

void TSaidaTeste::Lote(qint64 pVolume, int pLote, int pTipo, int pEndereco, int pQuantidade) const
{
    // An address of 0 is stored as null through nullif, and requested and attended both take the
    // same quantity.
    Sql(QStringLiteral("insert into tbSaidaVolumeLote (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, "
                       "qtAtendida) values (%1, %2, %3, nullif(%4, 0), %5, %5)")
            .arg(pVolume)
            .arg(pLote)
            .arg(pTipo)
            .arg(pEndereco)
            .arg(pQuantidade));
}

void TSaidaTeste::Produto(qint64 pVolume, qint64 pProduto, int pQuantidade, int pEmbalagem) const
{
    Sql(QStringLiteral("insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada, qtAtendida, qtEmbalagem) "
                       "values (%1, %2, %3, %3, %4)")
            .arg(pVolume)
            .arg(pProduto)
            .arg(pQuantidade)
            .arg(pEmbalagem));
}

void TSaidaTeste::Conferido(qint64 pVolume, qint64 pSaida, const QStringList& pLinhas) const
{
    // The volume number is the code's last digit, and the volume is stored in status 6.
    Volume(pVolume, pSaida, static_cast<int>(pVolume % 10), 6);
    std::map<qint64, int> produtos;
    // Each line is "lot:stock type:address:quantity", so "1:4:0:5" is 5 of lot 1 in type 4 with no
    // address.
    for (const QString& linha : pLinhas) {
        const QStringList p = linha.split(':');
        Lote(pVolume, p[0].toInt(), p[1].toInt(), p[2].toInt(), p[3].toInt());
        // Quantities are summed per product of the lot, so two lots of product 100 produce one
        // product line with their total.
        produtos[Numero(QString("select cdProduto from tbLote where cdLote = %1").arg(p[0]))] += p[3].toInt();
    }
    for (const auto& [produto, quantidade] : produtos)
        Produto(pVolume, produto, quantidade);
    // One reservation per lot line, with motive 1, the volume's code as the record and the
    // requested quantity.
    Sql(QString("insert into tbEstoqueReserva (cdEstoqueTipo, cdEndereco, cdLote, cdReservaMotivo, cdRegistro, qtReservada) "
                "select cdEstoqueTipo, cdEndereco, cdLote, 1, cdVolume, qtSolicitada from tbSaidaVolumeLote "
                "where cdVolume = %1").arg(pVolume));
}

qint64 TSaidaTeste::Saldo(const QString& pArea, int pLote, int pEndereco) const
{
    // "E", "C" and "P" pick their own area table; any other letter reads the dispatch table.
    const QString tabela = pArea == QLatin1String("E")   ? QStringLiteral("tbEstoqueEspera")
                           : pArea == QLatin1String("C") ? QStringLiteral("tbEstoqueCrossDocking")
                           : pArea == QLatin1String("P") ? QStringLiteral("tbEstoqueProducao")
                                                         : QStringLiteral("tbEstoqueExpedicao");
    QString sql = QStringLiteral("select coalesce(sum(qtLote), 0) from %1 where cdLote = %2").arg(tabela).arg(pLote);
    // Only production stock is split by address; the other areas are summed over the lot alone.
    if (pArea == QLatin1String("P"))
        sql += QStringLiteral(" and cdEndereco = %1").arg(pEndereco);
    return Numero(sql);
}

void TSaidaTeste::ArmarFalha(const QString& pTabela, int pVezes, const QString& pSqlState) const
{
    // setval with false makes the first nextval return 1. With pVezes 2, the first two inserts or
    // updates on the table raise the given SQLSTATE and the third passes. Re-arming resets both
    // the count and the sequence.
    Sql(QString(R"(
create sequence if not exists sqFalha;
create table if not exists tbFalha (qtFalhas integer not null, cdErro text not null);
delete from tbFalha;
insert into tbFalha values (%2, '%3');
select setval('sqFalha', 1, false);
create or replace function fnFalha() returns trigger language plpgsql as $$
begin
  if nextval('sqFalha') <= (select qtFalhas from tbFalha) then
    raise exception 'deadlock detected' using errcode = (select cdErro from tbFalha);
  end if;
  return new;
end $$;
drop trigger if exists tgFalha on %1;
create trigger tgFalha before insert or update on %1 for each row execute function fnFalha();
)")
            .arg(pTabela)
            .arg(pVezes)
            .arg(pSqlState));
}

void TSaidaTeste::DesarmarFalha(const QString& pTabela) const
{
    // Only the trigger is dropped; tbFalha, the sequence and the function stay until the next
    // ArmarFalha replaces them.
    Sql(QString("drop trigger if exists tgFalha on %1").arg(pTabela));
}

QString TSaidaTeste::Saldos() const
{
    // concat_ws skips areas with no rows, so an empty area adds no separator.
    return Texto(R"(select concat_ws(' ',
  (select string_agg(format('P%s.%s=%s', cdEndereco, cdLote, qtLote), ' ' order by cdEndereco, cdLote) from tbEstoqueProducao),
  (select string_agg(format('E%s=%s', cdLote, qtLote), ' ' order by cdLote) from tbEstoqueEspera),
  (select string_agg(format('C%s=%s', cdLote, qtLote), ' ' order by cdLote) from tbEstoqueCrossDocking),
  (select string_agg(format('X%s=%s', cdLote, qtLote), ' ' order by cdLote) from tbEstoqueExpedicao)))");
}

void TSaidaTeste::ConferirPassos(std::initializer_list<TPassoVolume> pCasos)
{
    for (const TPassoVolume& caso : pCasos) {
        SCOPED_TRACE(caso.Nome);
        // Volumes are fetched by their code as text.
        auto v = TSaidaVolume::PegarVolume(QString::number(caso.Volume));
        ConferirRecusa(NomeBanco, [&] { caso.Passo(*v, historico); }, caso.Esperado);
        // After each step, whether refused or not, the stock conservation check must report
        // nothing.
        EXPECT_EQ(TConservacaoEstoque::Verificar().toStdString(), "");
    }
}

QString TSaidaTeste::Estado() const
{
    // Sections are joined with " / ", and empty tables drop out. A before and after pair therefore
    // shows any change to stock, reservations, volumes, orders, lines, history, boxes or the
    // movement, ERP and audit row counts.
    return Texto(R"(
select concat_ws(' / ',
  (select string_agg(format('E%s=%s', cdLote, qtLote), ' ' order by cdLote) from tbEstoqueEspera),
  (select string_agg(format('C%s=%s', cdLote, qtLote), ' ' order by cdLote) from tbEstoqueCrossDocking),
  (select string_agg(format('P%s.%s=%s', cdEndereco, cdLote, qtLote), ' ' order by cdEndereco, cdLote) from tbEstoqueProducao),
  (select string_agg(format('X%s=%s', cdLote, qtLote), ' ' order by cdLote) from tbEstoqueExpedicao),
  (select string_agg(format('R%s:%s:%s:%s=%s', cdRegistro, cdEstoqueTipo, cdEndereco, cdLote, qtReservada), ' '
                     order by cdReserva) from tbEstoqueReserva),
  (select string_agg(format('V%s=%s:%s', cdVolume, cdVolumeStatus, cdCaixa), ' ' order by cdVolume) from tbSaidaVolume),
  (select string_agg(format('S%s=%s:%s', cdSaida, cdSaidaStatus, cdCarga), ' ' order by cdSaida) from tbSaida),
  (select string_agg(format('L%s:%s:%s:%s=%s/%s', cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtAtendida), ' '
                     order by cdVolume, cdLote, cdEstoqueTipo, cdEndereco) from tbSaidaVolumeLote),
  (select string_agg(format('I%s:%s=%s/%s', cdVolume, cdProduto, qtSolicitada, qtAtendida), ' '
                     order by cdVolume, cdProduto) from tbSaidaVolumeProduto),
  (select string_agg(format('H%s:%s:%s', cdVolume, cdVolumeStatus, cdUsuario), ' '
                     order by cdVolume, cdVolumeStatus, cdUsuario) from tbSaidaVolumeHistorico),
  (select string_agg(format('K%s=%s', cdCaixa, cdCaixaStatus), ' ' order by cdCaixa) from tbCaixa),
  (select 'M' || count(*) from tbMovimentacao),
  (select 'ERP' || count(*) from tbIntegracaoSaidaERP),
  (select 'A' || count(*) from tbHistorico))
)");
}

// Holds the no-op volume wait for the lifetime of the object, and the destructor puts back an
// empty callback.
TSemEsperaVolume::TSemEsperaVolume()
{
    TSaidaVolume::DefinirEspera([](int) {});
}

TSemEsperaVolume::~TSemEsperaVolume()
{
    TSaidaVolume::DefinirEspera({});
}
