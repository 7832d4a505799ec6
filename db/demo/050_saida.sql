-- Movimento de expedição dos últimos 13 meses até hoje: 2500 * :escala pedidos (saídas),
-- de 2 a 6 volumes cada (média 4: 10000 * :escala volumes), 5 produtos por volume
-- (50000 * :escala linhas), os itens dos pedidos, o histórico de status dos volumes, as
-- cargas por rota e dia e, nos últimos 35 dias, os lotes separados. Hoje há pedidos em todas
-- as fases, com separação desde o início do dia pelos separadores 101 a 112.
-- Tudo derivado do número da linha: o mesmo banco sai igual em toda máquina. Só roda sobre
-- um banco sem pedidos (rodar de novo não muda nada).
select not exists (select 1 from tbSaida) as gerar_saidas \gset
\if :gerar_saidas

set synchronous_commit = off;
-- The rows below are generated consistent with their keys; a superuser loads them without the
-- per-row foreign-key checks (several times faster at large scales).
select rolsuper as superusuario from pg_roles where rolname = current_user \gset
\if :superusuario
set session_replication_role = replica;
\endif
set maintenance_work_mem = '512MB';
set work_mem = '256MB';
-- Os totais da expedição (db/schema/150) são recalculados de uma vez no fim da demonstração
-- (150_saida_resumo.sql): durante a carga os gatilhos ficam desligados.
select SaidaResumoGatilhos(false);

-- Os índices de consulta são refeitos depois da carga (bem mais rápido que mantê-los).
drop index if exists ixSaidaData, ixSaidaCliente, ixSaidaCarga, ixSaidaProdutoProduto, ixSaidaProdutoSaida,
  ixVolumeSaida, ixVolumeStatus, ixVolumeCaixaTipo, ixVolumeCaixa, ixVolumeProdutoProduto,
  ixVolumeProdutoData, ixVolumeProdutoVolume, ixVolumeLoteVolume, ixVolumeLoteLote, ixVolumeHistoricoData,
  ixVolumeHistoricoUsuario;

select count(*) as nprod from tbProduto \gset
select count(*) as ncli from tbCliente \gset
-- Janela de trabalho de hoje: das 06:00 (ou da meia-noite, de madrugada) até agora.
select case when localtimestamp > current_date + interval '7 hours'
            then current_date + interval '6 hours' else current_date::timestamp end as hoje_ini \gset
select greatest(60, extract(epoch from localtimestamp - :'hoje_ini'::timestamp)::int) as hoje_seg \gset

-- Hoje é um dia cheio mesmo na escala 1: 60 pedidos a mais que a média.
select 60 + 2500 * :escala / 400 as nhoje \gset

-- Pedidos: dia d (0 = 395 dias atrás, 395 = hoje), idade a = 395 - d.
create temporary table tmpSaida on commit preserve rows as
select i as cdSaida, d, 395 - d as a,
       (current_date - (395 - d))::timestamp as dtSaida,
       1 + (i * 7907) % :ncli as cdCliente,
       case when i % 20 = 7 then 2 when i % 33 = 5 then 3 else 1 end as cdSaidaTipo,
       case when 395 - d >= 3 then case when h < 2 then 6 else 5 end
            when 395 - d = 2  then case when h < 2 then 6 when h < 80 then 5 else 4 end
            when 395 - d = 1  then case when h < 2 then 6 when h < 40 then 5 when h < 85 then 4 else 3 end
            else case when h < 15 then 1 when h < 30 then 2 when h < 75 then 3 else 4 end end as cdSaidaStatus
from (select i,
             case when i > 2500 * :escala - :nhoje then 395
                  else ((i - 1)::bigint * 395 / (2500 * :escala - :nhoje))::int end as d,
             (i * 7919) % 100 as h
      from generate_series(1::bigint, 2500 * :escala) i) x;

insert into tbSaida (cdSaida, dtSaida, nrDocumento, cdSaidaTipo, cdSaidaStatus, cdCliente, cdCarga, DataHoraProcessamento)
select s.cdSaida, s.dtSaida, 'PV' || lpad((400000 + s.cdSaida)::text, 9, '0'), s.cdSaidaTipo, s.cdSaidaStatus,
       s.cdCliente,
       case when s.cdSaidaStatus = 5 then s.d * 100 + Cli.cdRota
            when s.cdSaidaStatus = 4 then s.d * 100 + 50 + Cli.cdRota end,
       case when s.cdSaidaStatus > 1 then s.dtSaida + interval '5 hours' + (s.cdSaida % 3600) * interval '1 second' end
from tmpSaida s
join tbCliente Cli on Cli.cdCliente = s.cdCliente;

-- Cargas: uma por rota e dia para os pedidos finalizados e outra para os que estão na doca.
insert into tbCarga (cdCarga, cdCargaStatus, cdRota, cdMotorista, cdCaminhao, dtInicial, dtFinal, dtExpedicao,
                     VolumeCaminhao, CapacidadeCaminhao, VolumeCarga, PesoCarga)
select c.cdCarga,
       case when c.cdCarga % 100 >= 50 then 2 when c.a >= 2 then 7 when c.a = 1 then 6 else 5 end,
       c.cdRota, Rt.cdMotorista, Rt.cdCaminhao, c.dtSaida, c.dtSaida,
       case when c.cdCarga % 100 < 50 and c.a >= 1 then c.dtSaida + interval '18 hours' end,
       case when c.cdCarga % 100 < 50 then Cmn.Volume * Cmn.Aproveitamento / 100 end,
       case when c.cdCarga % 100 < 50 then Cmn.Capacidade end,
       case when c.cdCarga % 100 < 50 then c.nSaidas * 4 * 52000 end,
       case when c.cdCarga % 100 < 50 then c.nSaidas * 4 * 7400 end
from (select Sai.cdCarga, Sai.cdCarga / 100 as d, 395 - Sai.cdCarga / 100 as a, Sai.dtSaida,
             Sai.cdCarga % 50 as cdRota, count(*) as nSaidas
      from tbSaida Sai where Sai.cdCarga is not null
      group by Sai.cdCarga, Sai.dtSaida) c
join tbRota Rt on Rt.cdRota = c.cdRota
join tbTransportadoraCaminhao Cmn on Cmn.cdCaminhao = Rt.cdCaminhao;

-- Volumes: o status segue o do pedido.
create temporary table tmpVolume on commit preserve rows as
select s.cdSaida * 10 + v as cdVolume, s.cdSaida, v as nrVolume, s.dtSaida, s.a,
       case when (s.cdSaida + v) % 3 = 0 then 0 else 1 + (s.cdSaida + v) % 4 end as cdCaixaTipo,
       case s.cdSaidaStatus
            when 6 then 11
            when 5 then case when s.a >= 3 then 10 when s.a = 2 then 9 else 8 end
            when 4 then 7
            when 3 then 3 + (s.cdSaida + v) % 4
            else s.cdSaidaStatus end as cdVolumeStatus,
       -- momento da separação do volume
       case when s.a = 0 then :'hoje_ini'::timestamp + ((s.cdSaida * 7919 + v * 104729) % :hoje_seg) * interval '1 second'
            else s.dtSaida + interval '6 hours' + ((s.cdSaida * 7919 + v * 104729) % 50400) * interval '1 second' end as dhSeparacao,
       101 + (s.cdSaida * 7 + v * 5) % 12 as cdSeparador,
       101 + (s.cdSaida * 5 + v * 11 + 3) % 12 as cdConferente
from tmpSaida s, generate_series(1, 2 + (s.cdSaida * 31) % 5) v;

insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus, cdCaixa)
select cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus, null from tmpVolume;

-- Produtos dos volumes: 5 produtos distintos por volume; caixa fechada em embalagens
-- inteiras do produto, caixa fracionada em unidades. Cerca de 3% das linhas com corte.
insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada, qtAtendida, qtEmbalagem, Separado,
                                  QtCorte, CdUsuario, DataHora)
select x.cdVolume, x.cdProduto, x.qtSol, x.qtAt, x.qtEmb, x.qtAt / x.qtEmb,
       case when x.separado then x.qtSol - x.qtAt else 0 end,
       case when x.separado then x.cdSeparador end,
       case when x.separado then x.dh end
from (select v.cdVolume, Prd.cdProduto, v.cdSeparador,
             case when v.cdCaixaTipo = 0 then Prd.Embalagem else 1 end as qtEmb,
             case when v.cdCaixaTipo = 0 then Prd.Embalagem * (1 + (v.cdVolume + k * 13) % 6)
                  else 1 + (v.cdVolume * 3 + k * 7) % 12 end as qtSol,
             (v.cdVolumeStatus between 4 and 10 or v.cdVolumeStatus > 100
               or (v.cdVolumeStatus = 3 and k < 2)) as separado,
             case when v.a = 0 then least(v.dhSeparacao + k * interval '40 seconds', localtimestamp)
                  else v.dhSeparacao + k * interval '40 seconds' end as dh,
             case when not (v.cdVolumeStatus between 4 and 10 or v.cdVolumeStatus > 100
                            or (v.cdVolumeStatus = 3 and k < 2)) then 0
                  when (v.cdVolume * 7 + k) % 31 = 0 then
                       case when v.cdCaixaTipo = 0 then Prd.Embalagem * ((v.cdVolume + k * 13) % 6)
                            else (v.cdVolume * 3 + k * 7) % 12 end
                  when v.cdCaixaTipo = 0 then Prd.Embalagem * (1 + (v.cdVolume + k * 13) % 6)
                  else 1 + (v.cdVolume * 3 + k * 7) % 12 end as qtAt
      from tmpVolume v
      cross join generate_series(0, 4) k
      join tbProduto Prd on Prd.cdProduto = 1 + (v.cdVolume * 37 + k * (:nprod / 5)) % :nprod) x;

-- Itens dos pedidos: a soma dos volumes por produto.
insert into tbSaidaProduto (cdSaida, cdProduto, qtSolicitada, qtEmbalagem)
select cdVolume / 10, cdProduto, sum(qtSolicitada), max(qtEmbalagem)
from tbSaidaVolumeProduto
group by cdVolume / 10, cdProduto;

-- Histórico de status: separado (4), conferido (6) e o status final de expedição (7 a 11);
-- os volumes que não chegaram a ser separados têm a linha do seu status atual.
insert into tbSaidaVolumeHistorico (cdVolume, cdVolumeStatus, cdUsuario, DataHora)
select cdVolume, st, usr, case when a = 0 then least(dh, localtimestamp) else dh end
from (select v.cdVolume, v.a, 4 as st, v.cdSeparador as usr, v.dhSeparacao + interval '3 minutes' as dh
      from tmpVolume v where v.cdVolumeStatus between 4 and 10 or v.cdVolumeStatus > 100
      union all
      select v.cdVolume, v.a, 6, v.cdConferente, v.dhSeparacao + interval '25 minutes'
      from tmpVolume v where v.cdVolumeStatus between 6 and 10 or v.cdVolumeStatus = 102
      union all
      select v.cdVolume, v.a, v.cdVolumeStatus, 1 + v.cdSaida % 3,
             v.dhSeparacao + case when v.cdVolumeStatus = 11 then interval '1 hour' else interval '3 hours' end
      from tmpVolume v where v.cdVolumeStatus between 7 and 11
      union all
      select v.cdVolume, v.a, v.cdVolumeStatus,
             case when v.cdVolumeStatus = 3 then v.cdSeparador else 1 + v.cdSaida % 3 end,
             case when v.cdVolumeStatus = 3 then v.dhSeparacao else v.dtSaida + interval '5 hours' end
      from tmpVolume v where v.cdVolumeStatus between 1 and 3) h;

-- Lotes separados nos últimos 35 dias, do endereço de picking do produto.
insert into tbSaidaVolumeLote (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtAtendida)
select Vp.cdVolume, (Vp.cdProduto - 1) * 2 + 1 + Vp.cdVolume % 2, 4, Prd.cdEndereco, Vp.qtSolicitada, Vp.qtAtendida
from tbSaidaVolumeProduto Vp
join tbProduto Prd on Prd.cdProduto = Vp.cdProduto
where Vp.cdVolume >= 10 * (select min(cdSaida) from tmpSaida where a <= 35);

-- Caixas retornáveis: 50 * :escala, algumas retiradas.
insert into tbCaixa (cdCaixa, cdCaixaTipo, cdCaixaStatus, cdCaixaMotivoRetirada)
select 1000000 + i, 1 + i % 4,
       case when i % 40 = 0 then 4 else 1 + i % 3 end,
       case when i % 40 = 0 then 1 + i % 4 end
from generate_series(1, 50 * :escala) i;

\if :superusuario
set session_replication_role = origin;
\endif

\ir ../schema/059_saida_indices.sql
\ir ../schema/120_saida_pesquisa_indices.sql

-- vacuum too: the visibility map lets the covering indexes answer without the tables
vacuum analyze tbSaida; vacuum analyze tbSaidaProduto; vacuum analyze tbSaidaVolume;
vacuum analyze tbSaidaVolumeProduto; vacuum analyze tbSaidaVolumeHistorico; vacuum analyze tbSaidaVolumeLote;
vacuum analyze tbCarga; vacuum analyze tbCaixa;

\endif
