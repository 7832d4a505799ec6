-- The order's volumes with their status and box type, lines, quantities and weight (kg).
select V.cdVolume as "cdVolume", V.nrVolume as "nrVolume", V.cdCaixaTipo as "cdCaixaTipo",
       Ct.nmCaixaTipo as "nmCaixaTipo", coalesce(V.cdCaixa, 0) as "cdCaixa",
       V.cdVolumeStatus as "cdVolumeStatus", Vs.nmVolumeStatus as "nmVolumeStatus",
       count(Vp.cdProduto) as "qtItens", coalesce(sum(Vp.qtSolicitada), 0) as "qtSolicitada",
       coalesce(sum(Vp.qtAtendida), 0) as "qtAtendida",
       round((coalesce(sum(Vp.qtAtendida * coalesce(Prd.Peso, 0)), 0) + coalesce(Ct.Peso, 0)) / 1000.0, 3) as "Peso"
from tbSaidaVolume V
left join tbCaixaTipo Ct on Ct.cdCaixaTipo = V.cdCaixaTipo
left join tbSaidaVolumeStatus Vs on Vs.cdVolumeStatus = V.cdVolumeStatus
left join tbSaidaVolumeProduto Vp on Vp.cdVolume = V.cdVolume
left join tbProduto Prd on Prd.cdProduto = Vp.cdProduto
where V.cdSaida = :pCdSaida
group by V.cdVolume, V.nrVolume, V.cdCaixaTipo, Ct.nmCaixaTipo, V.cdCaixa, V.cdVolumeStatus, Vs.nmVolumeStatus, Ct.Peso
order by V.nrVolume, V.cdVolume
