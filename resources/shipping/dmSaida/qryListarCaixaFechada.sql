-- Stock candidates for the whole packs of an order: its items asking for at least one pack of
-- their product (qtCaixas whole packs; 0 for a product without a pack size), against
--   1 = storage balances at pallet addresses of batches whose remaining shelf life (whole days
--       to the expiry, rounded, over 30, whole) is at least the product's minimum, and
--   2 = waiting-area balances (no shelf-life test) while "saiBuscarAreaEspera" is 1;
-- each less what is reserved on it (at a pallet address the reservations of stock types 4 and
-- 7 of that batch and address together; in the waiting area those of type 1 of the batch) and,
-- while "saiDesconsiderarReposicao" is 1, the units that replenishments in progress (status 1
-- or 2) still have to collect from that batch and address. Only candidates with at least one
-- pack available; first expiring first.
with Parametro as (
  select coalesce((select trim(vlParametro) from tbParametro
                   where lower(nmParametro) = lower('saiBuscarAreaEspera') limit 1), '') = '1' as BuscarEspera,
         coalesce((select trim(vlParametro) from tbParametro
                   where lower(nmParametro) = lower('saiDesconsiderarReposicao') limit 1), '') = '1' as DescontarReposicao
), Solicitado as (
  select Sp.cdProduto, coalesce(Prd.Embalagem, 0) as Embalagem,
         case when Prd.Embalagem > 0 then Sp.qtSolicitada / Prd.Embalagem else 0 end as qtCaixas,
         coalesce(Prd.ValidadeMinimaSaida, 0) as ValidadeMinimaSaida
  from tbSaidaProduto Sp
  join tbProduto Prd on Prd.cdProduto = Sp.cdProduto
  where Sp.cdSaida = :pCdSaida
    and Sp.qtSolicitada >= coalesce(Prd.Embalagem, 0)
), Estoque as (
  select 1 as Ordem, S.cdProduto, S.Embalagem, S.qtCaixas, 4 as cdEstoqueTipo, Ep.cdEndereco, Edr.nmEndereco,
         Ep.cdLote, Lt.dtVencimento, date_trunc('day', Ep.dtEntrada) as dtEntrada, Ep.qtLote
  from Solicitado S
  join tbLote Lt on Lt.cdProduto = S.cdProduto
  join tbEstoqueProducao Ep on Ep.cdLote = Lt.cdLote
  join tbEndereco Edr on Edr.cdEndereco = Ep.cdEndereco
  where Edr.cdEnderecoTipo = 2
    and cast(round(extract(epoch from Lt.dtVencimento - getdate()) / 86400) as integer) / 30 >= S.ValidadeMinimaSaida
  union all
  select 2, S.cdProduto, S.Embalagem, S.qtCaixas, 1, 0, cast('' as varchar(20)), Ee.cdLote, Lt.dtVencimento,
         date_trunc('day', Ee.dtEntrada), Ee.qtLote
  from Solicitado S
  join tbLote Lt on Lt.cdProduto = S.cdProduto
  join tbEstoqueEspera Ee on Ee.cdLote = Lt.cdLote
  where (select BuscarEspera from Parametro)
), Disponivel as (
  select E.*,
         E.qtLote
         - coalesce((select sum(R.qtReservada) from tbEstoqueReserva R
                     where R.cdLote = E.cdLote
                       and ((E.cdEstoqueTipo = 4 and R.cdEstoqueTipo in (4, 7) and R.cdEndereco = E.cdEndereco)
                            or (E.cdEstoqueTipo = 1 and R.cdEstoqueTipo = 1))), 0)
         - coalesce((select sum(C.QtRepo) from TbReposicaoColeta C
                     join tbReposicao Rp on Rp.cdReposicao = C.CdReposicao
                     where C.CdLote = E.cdLote and C.CdEndereco = E.cdEndereco and C.QtAtendida = 0
                       and Rp.cdReposicaoStatus in (1, 2)
                       and (select DescontarReposicao from Parametro)), 0) as qtDisponivel
  from Estoque E
)
select D.Ordem as "Ordem", D.cdProduto as "cdProduto", D.Embalagem as "Embalagem", D.qtCaixas as "qtCaixas",
       D.cdEstoqueTipo as "cdEstoqueTipo", D.cdEndereco as "cdEndereco", D.nmEndereco as "nmEndereco",
       D.cdLote as "cdLote", D.dtVencimento as "dtVencimento", D.dtEntrada as "dtEntrada",
       cast(D.qtDisponivel as integer) as "qtDisponivel"
from Disponivel D
where D.qtDisponivel >= D.Embalagem
order by D.cdProduto, D.Ordem, D.dtVencimento, D.dtEntrada, D.nmEndereco
