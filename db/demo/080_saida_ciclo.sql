-- O ciclo de vida da expedição coerente com o estoque, para os pedidos gerados em 050:
--   * reservas (motivo 1, registro = volume) dos volumes em separação até conferidos (3 a 6,
--     101, 102), pelas linhas de lote; as dos volumes na doca ou carregados (7, 8) já são
--     reservas da área de expedição (tipo 5, sem endereço), pelas quantidades atendidas;
--   * a área de expedição guarda as unidades dos volumes na doca ou carregados, e os
--     carregados têm a linha de histórico da expedição (7);
--   * as caixas retornáveis acompanham os volumes: ocupadas com um volume em andamento,
--     em trânsito com um volume em trânsito, na loja com um volume entregue nos últimos 45 dias;
--   * cada pedido que chegou à etapa do ERP (4, 5, 6) foi entregue à fila de integração, e
--     os de antes de hoje já foram enviados.
-- Só roda sobre um banco sem reservas de volumes.
select not exists (select 1 from tbEstoqueReserva where cdReservaMotivo = 1) as gerar_ciclo \gset
\if :gerar_ciclo

set synchronous_commit = off;
set work_mem = '256MB';

insert into tbEstoqueReserva (cdUsuario, cdEstoqueTipo, cdEndereco, cdLote, cdReservaMotivo, cdRegistro, qtReservada)
select null::integer, Vl.cdEstoqueTipo, Vl.cdEndereco, Vl.cdLote, 1, Vl.cdVolume, Vl.qtSolicitada
from tbSaidaVolumeLote Vl
join tbSaidaVolume V on V.cdVolume = Vl.cdVolume
where (V.cdVolumeStatus between 3 and 6 or V.cdVolumeStatus in (101, 102)) and Vl.qtSolicitada > 0
union all
select null::integer, 5, null::integer, Vl.cdLote, 1, Vl.cdVolume, sum(Vl.qtAtendida)
from tbSaidaVolumeLote Vl
join tbSaidaVolume V on V.cdVolume = Vl.cdVolume
where V.cdVolumeStatus in (7, 8) and Vl.qtAtendida > 0
group by Vl.cdVolume, Vl.cdLote;

insert into tbEstoqueExpedicao as E (cdLote, qtLote)
select Vl.cdLote, sum(Vl.qtAtendida)
from tbSaidaVolumeLote Vl
join tbSaidaVolume V on V.cdVolume = Vl.cdVolume
where V.cdVolumeStatus in (7, 8) and Vl.qtAtendida > 0
group by Vl.cdLote
on conflict (cdLote) do update set qtLote = E.qtLote + excluded.qtLote;

insert into tbSaidaVolumeHistorico (cdVolume, cdVolumeStatus, cdUsuario, DataHora)
select H.cdVolume, 7, H.cdUsuario, H.DataHora - interval '1 hour'
from tbSaidaVolumeHistorico H
join tbSaidaVolume V on V.cdVolume = H.cdVolume
where V.cdVolumeStatus = 8 and H.cdVolumeStatus = 8
on conflict do nothing;

with Caixa as (
  select cdCaixa, cdCaixaStatus, row_number() over (partition by cdCaixaStatus order by cdCaixa) as n
  from tbCaixa where cdCaixaStatus in (2, 3, 5)
), Volume as (
  -- as caixas na loja ficam com volumes entregues dos últimos 45 dias, espalhados pelos dias
  select cdVolume, st,
         row_number() over (partition by st order by case when st = 3 then cdVolume * 7919 % 1000003 end,
                                                     cdVolume desc) as n
  from (select V.cdVolume,
               case when V.cdVolumeStatus between 3 and 8 then 2 when V.cdVolumeStatus = 9 then 5 else 3 end as st
        from tbSaidaVolume V
        join tbSaida S on S.cdSaida = V.cdSaida
        where V.cdCaixaTipo <> 0 and V.cdVolumeStatus between 3 and 10
          and (V.cdVolumeStatus <> 10 or S.dtSaida >= current_date - 45)) v
)
update tbSaidaVolume V set cdCaixa = C.cdCaixa
from Volume Vo
join Caixa C on C.cdCaixaStatus = Vo.st and C.n = Vo.n
where V.cdVolume = Vo.cdVolume;

insert into tbIntegracaoSaidaERP (cdSaida, cdSaidaStatus, DataHora, DataHoraEnvio)
select cdSaida, cdSaidaStatus, least(coalesce(DataHoraProcessamento, dtSaida) + interval '8 hours', localtimestamp),
       case when dtSaida < current_date then coalesce(DataHoraProcessamento, dtSaida) + interval '8 hours 5 minutes' end
from tbSaida
where cdSaidaStatus in (4, 5, 6);

vacuum analyze tbEstoqueReserva; vacuum analyze tbEstoqueExpedicao; vacuum analyze tbIntegracaoSaidaERP;

\endif
