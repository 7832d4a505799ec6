-- The stock that can serve each product line of the volume: the batches at storage addresses
-- (stock type 4) and, when the parameter saiBuscarAreaEspera is 1, in the waiting area (type 1,
-- no address), each with what is left after the reservations that block stock (the volume's
-- own are about to be replaced, so they do not count), only where at least one package is
-- left. Ordem: picking addresses "1", pallet addresses "2", the waiting area "3", then the
-- expiry date "yyyymmdd" and the entry "yyyy-mm-dd hh:mm:ss" (empty when none).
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
