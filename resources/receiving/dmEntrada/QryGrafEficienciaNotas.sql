with Linhas as (
  select E.cdEntrada, E.dtEntrada::date as dtEntrada, E.dtConferencia::date as dtConferencia,
         EP.qtNotaFiscal as qtRecebida, EP.qtNotaFiscal as qtConferida, coalesce(P.Embalagem, 0) as Embalagem
  from tbEntrada E
  join tbEntradaProduto EP on EP.cdEntrada = E.cdEntrada
  join tbProduto P on P.cdProduto = EP.cdProduto
  where (E.cdEntradaStatus = 1 and E.dtEntrada::date <= cast(:pDataFinal as date))
     or E.dtConferencia::date between cast(:pDataInicial as date) and cast(:pDataFinal as date)
), Pares as (
  select G.Dia::date as Dia, L.*, (L.dtConferencia = G.Dia::date) as ConferidaNoDia,
         case when L.Embalagem = 0 then 0
              else L.qtRecebida / L.Embalagem + case when L.qtRecebida % L.Embalagem > 0 then 1 else 0 end end as Volumes
  from Linhas L
  -- every day from the entry (or the period's start) to the checking (or the period's end)
  cross join lateral generate_series(cast(greatest(L.dtEntrada, cast(:pDataInicial as date)) as timestamp),
                                     cast(least(coalesce(L.dtConferencia, cast(:pDataFinal as date)), cast(:pDataFinal as date)) as timestamp),
                                     interval '1 day') as G(Dia)
), PorDia as (
  select Dia,
         count(distinct cdEntrada) as qtNotas,
         count(distinct case when ConferidaNoDia then cdEntrada end) as qtNotasConferidas,
         sum(Volumes) as qtVolumes,
         sum(case when ConferidaNoDia then Volumes else 0 end) as qtVolumesConferidos,
         sum(qtRecebida) as qtUnidades,
         sum(case when ConferidaNoDia then qtConferida else 0 end) as qtUnidadesConferidas
  from Pares
  group by Dia
)
select substring(to_char(Dia, 'YYYY-MM-DD') from 9 for 2) || '/' || substring(to_char(Dia, 'YYYY-MM-DD') from 6 for 2) as "Label",
       case :pTipo
         when 0 then qtNotas::text
         when 1 then qtNotasConferidas::text
         when 2 then qtVolumes::text
         when 3 then qtVolumesConferidos::text
         when 4 then qtUnidades::text
         when 5 then qtUnidadesConferidas::text
         when 6 then case when qtUnidades = 0 then '0.00'
                          else round(qtUnidadesConferidas * 100.0 / qtUnidades, 2)::numeric(12, 2)::text end
       end as "Value",
       '227,233,235' as "RGB"
from PorDia
order by Dia
