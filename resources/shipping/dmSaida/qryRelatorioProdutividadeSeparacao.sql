-- Picking productivity per day, product and address: the batch lines served (above 0) of the
-- fractioned volumes (box type not 0) checked (status 6) in the period. The station is the
-- address name without its last three characters, measured on the first picking address.
-- The checks of the period are read first (the history's status and date index), then the
-- batch lines of each checked volume through their covering index (a month's checks are
-- about 150,000 volumes, a tenth of the lines of the period's range of volume codes), counted
-- per day, batch and address before the names are joined (the product's from its own table).
with Parametros as (
  select cast(:pDataInicial as timestamp) as DataInicial, cast(:pDataFinal as timestamp) as DataFinal
), Estacao as (
  select length(Edr.nmEndereco) - 3 as Largura
  from tbEndereco Edr
  where Edr.cdEnderecoTipo = 1
  order by Edr.cdEndereco
  limit 1
), Conferidos as materialized (
  select His.DataHora, His.cdVolume
  from Parametros Par
  join tbSaidaVolumeHistorico His on His.cdVolumeStatus = 6 and His.DataHora between Par.DataInicial and Par.DataFinal
), Linhas as (
  select date_trunc('day', Cnf.DataHora) as Dia, Vl.cdLote, Vl.cdEndereco, count(*) as qtAcessos,
         sum(Vl.qtAtendida) as qtUnidades
  from Conferidos Cnf
  cross join lateral (select L.cdLote, L.cdEndereco, L.qtAtendida
                      from tbSaidaVolume Vlm
                      join tbSaidaVolumeLote L on L.cdVolume = Vlm.cdVolume
                      where Vlm.cdVolume = Cnf.cdVolume and Vlm.cdCaixaTipo <> 0 and L.qtAtendida > 0
                      offset 0) Vl
  group by date_trunc('day', Cnf.DataHora), Vl.cdLote, Vl.cdEndereco
)
select Lin.Dia::timestamp(0) as "DataHora", Prd.cdProduto as "cdProduto",
       Prd.nmProduto as "nmProduto", left(Edr.nmEndereco, (select Largura from Estacao)) as "Estacao",
       Edr.nmEndereco as "nmEndereco", coalesce(Str.nmEnderecoSetor, 'SEM SETOR') as "nmEnderecoSetor",
       cast(sum(Lin.qtAcessos) as bigint) as "qtAcessos", cast(sum(Lin.qtUnidades) as bigint) as "qtUnidades"
from Linhas Lin
join tbLote Lt on Lt.cdLote = Lin.cdLote
join tbProduto Prd on Prd.cdProduto = Lt.cdProduto
left join tbEndereco Edr on Edr.cdEndereco = Lin.cdEndereco
left join tbEnderecoSetor Str on Str.cdEnderecoSetor = Edr.cdEnderecoSetor
group by Lin.Dia, Prd.cdProduto, Prd.nmProduto, Edr.nmEndereco, Str.nmEnderecoSetor
