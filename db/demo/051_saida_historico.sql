-- Completa o histórico dos volumes gerado em 050_saida.sql com as etapas que os relatórios
-- de produção e de conferência leem: processado (1) e impresso (2) para todo volume, menos
-- os "volumes extras" (cerca de 1 em 53 dos que chegaram à conferência, criados já na
-- conferência); início da conferência (5) de 3 a 12 minutos antes de conferido (6), pelo
-- mesmo conferente, e para os volumes que estão em conferência agora; reconferência (101 e
-- 102) de cerca de 1 em 41 volumes conferidos; e erros de conferência em cerca de 1 em 67.
-- Derivado do número do volume, como o resto da demonstração. Só roda uma vez.
insert into tbSaidaVolumeErroTipo (cdErroTipo, nmErroTipo) values
  (1, 'Produto trocado'), (2, 'Quantidade divergente'), (3, 'Lote divergente')
on conflict do nothing;

select not exists (select 1 from tbSaidaVolumeHistorico where cdVolumeStatus = 5)
       and exists (select 1 from tbSaidaVolume) as gerar_historico \gset
\if :gerar_historico

set synchronous_commit = off;
select rolsuper as superusuario from pg_roles where rolname = current_user \gset
\if :superusuario
set session_replication_role = replica;
\endif
set work_mem = '256MB';

create temporary table tmpConferido on commit preserve rows as
select His.cdVolume, His.cdUsuario, His.DataHora
from tbSaidaVolumeHistorico His
where His.cdVolumeStatus = 6;

-- Processado e impresso: no processamento do pedido (ou às 05:00 do seu dia).
insert into tbSaidaVolumeHistorico (cdVolume, cdVolumeStatus, cdUsuario, DataHora)
select Vlm.cdVolume, Sts.st, 1 + Sai.cdSaida % 3,
       least(coalesce(Sai.DataHoraProcessamento, Sai.dtSaida + interval '5 hours')
             + (Sts.st - 1) * interval '2 minutes', localtimestamp)
from tbSaidaVolume Vlm
join tbSaida Sai on Sai.cdSaida = Vlm.cdSaida
cross join (values (1), (2)) Sts (st)
where not (Vlm.cdVolume % 53 = 0 and (Vlm.cdVolumeStatus between 5 and 10 or Vlm.cdVolumeStatus > 100))
  and Sts.st <= case when Vlm.cdVolumeStatus = 1 then 1 else 2 end
on conflict do nothing;

-- Início da conferência dos volumes conferidos.
insert into tbSaidaVolumeHistorico (cdVolume, cdVolumeStatus, cdUsuario, DataHora)
select Cnf.cdVolume, 5, Cnf.cdUsuario, Cnf.DataHora - (3 + Cnf.cdVolume % 10) * interval '1 minute'
from tmpConferido Cnf
on conflict do nothing;

-- Volumes em conferência agora: 10 minutos depois de separados, pelo conferente do volume.
insert into tbSaidaVolumeHistorico (cdVolume, cdVolumeStatus, cdUsuario, DataHora)
select Vlm.cdVolume, 5, 101 + (Vlm.cdSaida * 5 + Vlm.nrVolume * 11 + 3) % 12,
       least(Sep.DataHora + interval '10 minutes', localtimestamp)
from tbSaidaVolume Vlm
join tbSaidaVolumeHistorico Sep on Sep.cdVolume = Vlm.cdVolume and Sep.cdVolumeStatus = 4
where Vlm.cdVolumeStatus = 5
on conflict do nothing;

-- Reconferência.
insert into tbSaidaVolumeHistorico (cdVolume, cdVolumeStatus, cdUsuario, DataHora)
select Cnf.cdVolume, Sts.st, 101 + Cnf.cdVolume % 12,
       least(Cnf.DataHora + case Sts.st when 101 then interval '20 minutes' else interval '28 minutes' end,
             localtimestamp)
from tmpConferido Cnf
cross join (values (101), (102)) Sts (st)
where Cnf.cdVolume % 41 = 0
on conflict do nothing;

-- Erros de conferência: um produto do volume, em nome de quem o conferiu.
insert into tbSaidaVolumeErroConferencia (cdErroConferencia, dtErroConferencia, cdVolume, cdProduto, cdErroTipo, cdUsuario)
select row_number() over (order by Cnf.cdVolume), date_trunc('day', Cnf.DataHora), Cnf.cdVolume,
       (select min(Vp.cdProduto) from tbSaidaVolumeProduto Vp where Vp.cdVolume = Cnf.cdVolume),
       1 + Cnf.cdVolume % 3, Cnf.cdUsuario
from tmpConferido Cnf
where Cnf.cdVolume % 67 = 0
  and exists (select 1 from tbSaidaVolumeProduto Vp where Vp.cdVolume = Cnf.cdVolume);

\if :superusuario
set session_replication_role = origin;
\endif

vacuum analyze tbSaidaVolumeHistorico; vacuum analyze tbSaidaVolumeErroConferencia;

\endif
