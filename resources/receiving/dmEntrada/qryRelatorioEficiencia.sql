with Linhas as (
  select E.cdEntrada, E.dtEntrada::date as dtEntrada, E.dtConferencia::date as dtConferencia,
         EP.qtNotaFiscal as qtRecebida, EP.qtNotaFiscal as qtConferida, coalesce(P.Embalagem, 0) as Embalagem
  from tbEntrada E
  join tbEntradaProduto EP on EP.cdEntrada = E.cdEntrada
  join tbProduto P on P.cdProduto = EP.cdProduto
  where (E.cdEntradaStatus = 1 and E.dtEntrada <= cast(:pDataFinal as timestamp))
     or E.dtConferencia between cast(:pDataInicial as timestamp) and cast(:pDataFinal as timestamp)
), Pares as (
  select G.Dia::date as Dia, L.*, (L.dtConferencia = G.Dia::date) as ConferidaNoDia,
         case when L.Embalagem = 0 then 0
              else L.qtRecebida / L.Embalagem + case when L.qtRecebida % L.Embalagem > 0 then 1 else 0 end end as Volumes
  from Linhas L
  -- every day from the entry (or the period's start) to the checking (or the period's end)
  cross join lateral generate_series(cast(greatest(L.dtEntrada, cast(:pDataInicial as timestamp)::date) as timestamp),
                                     cast(least(coalesce(L.dtConferencia, cast(:pDataFinal as timestamp)::date), cast(:pDataFinal as timestamp)::date) as timestamp),
                                     interval '1 day') as G(Dia)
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
