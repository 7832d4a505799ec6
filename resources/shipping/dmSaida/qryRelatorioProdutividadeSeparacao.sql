-- Picking productivity per day, product and address: the batch lines served (above 0) of the
-- fractioned volumes (box type not 0) checked (status 6) in the period. The station is the
-- address name without its last three characters, measured on the first picking address.
-- The checks of the period are read first (the history's status and date index); the volumes
-- and batch lines of their range of volume codes are then read and matched to the checks,
-- instead of looking up each checked volume and its lines. Each check counts the volume's
-- lines once (a volume checked twice counts twice); they are added up per day, batch and
-- address first. A month's tens of thousands of such rows hold only a few thousand batches and
-- addresses: each batch's product and each address's name and sector are looked up once, by
-- key, rather than hashing the whole batch and address tables to name them.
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
), Faixa as materialized (
  select min(cdVolume) as Menor, max(cdVolume) as Maior from Conferidos
), Linhas as materialized (
  select date_trunc('day', Cnf.DataHora) as Dia, Vl.cdLote, Vl.cdEndereco, count(*) as qtAcessos,
         sum(Vl.qtAtendida) as qtUnidades
  from Faixa Fx
  join tbSaidaVolume Vlm on Vlm.cdVolume between Fx.Menor and Fx.Maior
  join tbSaidaVolumeLote Vl on Vl.cdVolume = Vlm.cdVolume
  join Conferidos Cnf on Cnf.cdVolume = Vlm.cdVolume
  where Vlm.cdCaixaTipo <> 0 and Vl.qtAtendida > 0
  group by date_trunc('day', Cnf.DataHora), Vl.cdLote, Vl.cdEndereco
), Lotes as (
  select Lt.cdLote, Prd.cdProduto, Prd.nmProduto
  from (select distinct cdLote from Linhas) L
  join tbLote Lt on Lt.cdLote = L.cdLote
  join tbProduto Prd on Prd.cdProduto = Lt.cdProduto
), Enderecos as (
  select Edr.cdEndereco, Edr.nmEndereco, Str.nmEnderecoSetor
  from (select distinct cdEndereco from Linhas) E
  join tbEndereco Edr on Edr.cdEndereco = E.cdEndereco
  left join tbEnderecoSetor Str on Str.cdEnderecoSetor = Edr.cdEnderecoSetor
)
select Lin.Dia::timestamp(0) as "DataHora", Lot.cdProduto as "cdProduto",
       Lot.nmProduto as "nmProduto", left(Edr.nmEndereco, (select Largura from Estacao)) as "Estacao",
       Edr.nmEndereco as "nmEndereco", coalesce(Edr.nmEnderecoSetor, 'SEM SETOR') as "nmEnderecoSetor",
       cast(sum(Lin.qtAcessos) as bigint) as "qtAcessos", cast(sum(Lin.qtUnidades) as bigint) as "qtUnidades"
from Linhas Lin
join Lotes Lot on Lot.cdLote = Lin.cdLote
left join Enderecos Edr on Edr.cdEndereco = Lin.cdEndereco
group by Lin.Dia, Lot.cdProduto, Lot.nmProduto, Edr.nmEndereco, Edr.nmEnderecoSetor
