with Dias as (
  select generate_series(cast(:pDataInicial as timestamp)::date, cast(:pDataFinal as timestamp)::date, interval '1 day')::date as Dia
), Linhas as (
  select E.cdEntrada, E.dtEntrada::date as dtEntrada, E.dtConferencia::date as dtConferencia,
         EP.qtNotaFiscal as qtRecebida, EP.qtNotaFiscal as qtConferida, coalesce(P.Embalagem, 0) as Embalagem
  from tbEntrada E
  join tbEntradaProduto EP on EP.cdEntrada = E.cdEntrada
  join tbProduto P on P.cdProduto = EP.cdProduto
  where (E.cdEntradaStatus = 1 and E.dtEntrada <= cast(:pDataFinal as timestamp))
     or E.dtConferencia between cast(:pDataInicial as timestamp) and cast(:pDataFinal as timestamp)
), Pares as (
  select D.Dia, L.*, (L.dtConferencia = D.Dia) as ConferidaNoDia,
         case when L.Embalagem = 0 then 0
              else L.qtRecebida / L.Embalagem + case when L.qtRecebida % L.Embalagem > 0 then 1 else 0 end end as Volumes
  from Dias D
  join Linhas L on L.dtEntrada <= D.Dia and (L.dtConferencia >= D.Dia or L.dtConferencia is null)
)
select Dia::timestamp as "Data",
       count(distinct cdEntrada) as "qtNotas",
       count(distinct case when ConferidaNoDia then cdEntrada end) as "qtNotasConferidas",
       sum(Volumes) as "qtVolumes",
       sum(case when ConferidaNoDia then Volumes else 0 end) as "qtVolumesConferidos",
       sum(qtRecebida) as "qtUnidades",
       sum(case when ConferidaNoDia then qtConferida else 0 end) as "qtUnidadesConferidas"
from Pares
group by Dia
order by Dia
