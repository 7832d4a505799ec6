-- Picking productivity per day, product and address: the batch lines served (above 0) of the
-- fractioned volumes (box type not 0) checked (status 6) in the period. The station is the
-- address name without its last three characters, measured on the first picking address.
with Parametros as (
  select cast(:pDataInicial as timestamp) as DataInicial, cast(:pDataFinal as timestamp) as DataFinal
), Estacao as (
  select length(Edr.nmEndereco) - 3 as Largura
  from tbEndereco Edr
  where Edr.cdEnderecoTipo = 1
  order by Edr.cdEndereco
  limit 1
)
select date_trunc('day', His.DataHora)::timestamp(0) as "DataHora", Prd.cdProduto as "cdProduto",
       Prd.nmProduto as "nmProduto", left(Edr.nmEndereco, (select Largura from Estacao)) as "Estacao",
       Edr.nmEndereco as "nmEndereco", coalesce(Str.nmEnderecoSetor, 'SEM SETOR') as "nmEnderecoSetor",
       count(*) as "qtAcessos", sum(Vl.qtAtendida) as "qtUnidades"
from Parametros Par
join tbSaidaVolumeHistorico His on His.DataHora between Par.DataInicial and Par.DataFinal
join tbSaidaVolume Vlm on Vlm.cdVolume = His.cdVolume
join tbSaidaVolumeLote Vl on Vl.cdVolume = Vlm.cdVolume
join tbLote Lt on Lt.cdLote = Vl.cdLote
join vwProduto Prd on Prd.cdProduto = Lt.cdProduto
left join tbEndereco Edr on Edr.cdEndereco = Vl.cdEndereco
left join tbEnderecoSetor Str on Str.cdEnderecoSetor = Edr.cdEnderecoSetor
where His.cdVolumeStatus = 6 and Vlm.cdCaixaTipo <> 0 and Vl.qtAtendida > 0
group by date_trunc('day', His.DataHora), Prd.cdProduto, Prd.nmProduto, Edr.nmEndereco, Str.nmEnderecoSetor
