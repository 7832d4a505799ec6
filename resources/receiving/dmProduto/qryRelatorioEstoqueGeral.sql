-- Stock per product in each area, with the address reservations (type 4).
with S as (
  select Lt.cdProduto, Ew.qtLote as qtEspera, 0 as qtCrossDocking, 0 as qtProducao, 0 as qtExpedicao, 0 as qtReservada
  from tbEstoqueEspera Ew inner join tbLote Lt on Lt.cdLote = Ew.cdLote
  union all
  select Lt.cdProduto, 0, Cd.qtLote, 0, 0, 0 from tbEstoqueCrossDocking Cd inner join tbLote Lt on Lt.cdLote = Cd.cdLote
  union all
  select Lt.cdProduto, 0, 0, Ep.qtLote, 0, 0 from tbEstoqueProducao Ep inner join tbLote Lt on Lt.cdLote = Ep.cdLote
  union all
  select Lt.cdProduto, 0, 0, 0, Ex.qtLote, 0 from tbEstoqueExpedicao Ex inner join tbLote Lt on Lt.cdLote = Ex.cdLote
  union all
  select Lt.cdProduto, 0, 0, 0, 0, R.qtReservada
  from tbEstoqueReserva R inner join tbLote Lt on Lt.cdLote = R.cdLote
  where R.cdEstoqueTipo = 4
)
select Prd.cdProduto as "cdProduto", Prd.nmProduto as "nmProduto", Edr.nmEndereco as "nmEndereco",
       sum(S.qtEspera) as "qtEspera", sum(S.qtCrossDocking) as "qtCrossDocking", sum(S.qtProducao) as "qtProducao",
       sum(S.qtExpedicao) as "qtExpedicao", sum(S.qtReservada) as "qtReservada"
from S
inner join tbProduto Prd on Prd.cdProduto = S.cdProduto
left join tbEndereco Edr on Edr.cdEndereco = Prd.cdEndereco
where cast(S.cdProduto as text) like :pCdProduto
group by Prd.cdProduto, Prd.nmProduto, Edr.nmEndereco
order by Prd.cdProduto
