-- The filtered orders: order date within the period (whole days), client (0 = every
-- client), load range and the client's route range (0 = no bound).
-- One row per product and package size of the filtered orders' volumes; quantities in
-- whole packages (a package size of 0 or less counts as 1 unit per package).
with Saidas as (
  select Sai.cdSaida
  from tbSaida Sai
  join tbCliente Cli on Cli.cdCliente = Sai.cdCliente
  where Sai.dtSaida >= :pDtSaidaIni and Sai.dtSaida < :pDtSaidaFin + 1
    and (:pCdCliente = 0 or Sai.cdCliente = :pCdCliente)
    and (:pCdCargaIni = 0 or Sai.cdCarga >= :pCdCargaIni)
    and (:pCdCargaFin = 0 or Sai.cdCarga <= :pCdCargaFin)
    and (:pCdRotaIni = 0 or Cli.cdRota >= :pCdRotaIni)
    and (:pCdRotaFin = 0 or Cli.cdRota <= :pCdRotaFin)
)
select Prd.cdProduto as "CdProduto", Prd.nmProduto as "NmProduto", Prd.nmEndereco as "NmEndereco",
       Prd.Embalagem as "Embalagem", Vp.qtEmbalagem as "qtEmbalagem",
       coalesce(sum(Vp.qtSolicitada / greatest(Vp.qtEmbalagem, 1)), 0) as "QtSolicitada",
       sum(Vp.qtAtendida / greatest(Vp.qtEmbalagem, 1)) as "QtAtendida",
       coalesce(sum(Vp.qtSolicitada / greatest(Vp.qtEmbalagem, 1)) - sum(Vp.qtAtendida / greatest(Vp.qtEmbalagem, 1)), 0) as "Corte"
from Saidas S
join tbSaidaVolume Vlm on Vlm.cdSaida = S.cdSaida
join tbSaidaVolumeProduto Vp on Vp.cdVolume = Vlm.cdVolume
join vwProduto Prd on Prd.cdProduto = Vp.cdProduto
group by Prd.cdProduto, Prd.nmProduto, Prd.nmEndereco, Prd.Embalagem, Vp.qtEmbalagem
order by Prd.nmProduto, Prd.cdProduto, Vp.qtEmbalagem
