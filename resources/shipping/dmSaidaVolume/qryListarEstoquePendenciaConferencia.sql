-- Stock that can complete the products whose checking is short (more requested than counted
-- on the volume's checking rows): their batches at pallet addresses (Ordem 1) and, when the
-- parameter saiBuscarAreaEspera is 1, in the waiting area (Ordem 2, shown as "99.999.999"),
-- each less what the batch lines of the volumes still in the warehouse's hands (status 1 to 6)
-- take from the same place; only what is left.
with Parametro as (
  select coalesce((select vlParametro from tbParametro where lower(nmParametro) = lower('endMascaraPallet')), '') as MascaraPallet,
         (select vlParametro from tbParametro where lower(nmParametro) = lower('saiBuscarAreaEspera')) as BuscarEspera
), Pendente as (
  select Lot.cdProduto
  from tbSaidaVolumeConferencia Cnf
  join tbLote Lot on Lot.cdLote = Cnf.cdLote
  where Cnf.cdVolume = :pCdVolume
  group by Lot.cdProduto
  having sum(Cnf.qtSolicitada) > sum(Cnf.qtConferida)
), LotePendente as (
  select Lot.cdLote, Lot.cdProduto, Lot.nmLote, Lot.dtVencimento
  from tbLote Lot
  where Lot.cdProduto in (select cdProduto from Pendente)
), Tomado as (
  select Vl.cdLote, Vl.cdEstoqueTipo, coalesce(Vl.cdEndereco, 0) as cdEndereco, sum(Vl.qtAtendida) as qtTomada
  from LotePendente Lp
  cross join lateral (select L.cdVolume, L.cdLote, L.cdEstoqueTipo, L.cdEndereco, L.qtAtendida
                      from tbSaidaVolumeLote L
                      where L.cdLote = Lp.cdLote and L.cdEstoqueTipo in (1, 4)
                      offset 0) Vl
  join tbSaidaVolume V on V.cdVolume = Vl.cdVolume
  where V.cdVolumeStatus between 1 and 6
  group by Vl.cdLote, Vl.cdEstoqueTipo, coalesce(Vl.cdEndereco, 0)
), Saldo as (
  select 1 as Ordem, Lp.cdProduto, Edr.nmEndereco::text as nmEndereco, Par.MascaraPallet::text as endMascara,
         Lp.nmLote, Lp.dtVencimento, Ep.qtLote - coalesce(T.qtTomada, 0) as qtLote
  from LotePendente Lp
  join tbEstoqueProducao Ep on Ep.cdLote = Lp.cdLote
  join tbEndereco Edr on Edr.cdEndereco = Ep.cdEndereco and Edr.cdEnderecoTipo = 2
  cross join Parametro Par
  left join Tomado T on T.cdLote = Ep.cdLote and T.cdEstoqueTipo = 4 and T.cdEndereco = Ep.cdEndereco
  union all
  select 2, Lp.cdProduto, '99.999.999', '', Lp.nmLote, Lp.dtVencimento, Ee.qtLote - coalesce(T.qtTomada, 0)
  from LotePendente Lp
  join tbEstoqueEspera Ee on Ee.cdLote = Lp.cdLote
  left join Tomado T on T.cdLote = Ee.cdLote and T.cdEstoqueTipo = 1
  where (select BuscarEspera from Parametro) = '1'
)
select distinct Ordem as "Ordem", cdProduto as "cdProduto", nmEndereco as "nmEndereco", endMascara as "endMascara",
       nmLote as "nmLote", dtVencimento as "dtVencimento", qtLote::integer as "qtLote"
from Saldo
where qtLote > 0
order by "cdProduto", "Ordem", "dtVencimento", "nmEndereco"
