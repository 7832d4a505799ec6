-- Entradas de demonstração: 6 * :escala notas por dia nos últimos 13 meses até hoje, de 3 a 8
-- produtos cada, conferidas no mesmo dia (7 em 10), no dia seguinte (2 em 10) ou dois dias
-- depois; as que ainda não chegaram à hora da conferência ficam abertas. Uma linha em 23 tem
-- 1 unidade segregada, uma em 31 uma unidade devolvida, uma em 37 chega num lote diferente do
-- anunciado. Rodar de novo não duplica.
create temporary table tmpEntrada as
select e,
       (current_date - 395 + (e - 1) / (6 * :escala))::timestamp
         + make_interval(mins => 420 + (e * 37) % 600) as dtEntrada,
       case when e % 10 < 7 then 0 when e % 10 < 9 then 1 else 2 end as atraso
from generate_series(1, 396 * 6 * :escala) e;

insert into tbEntrada (cdEntrada, dtEntrada, nrNotaFiscal, dtNotaFiscal, dtConferencia, cdEntradaTipo,
                       cdEntradaStatus, cdImpressaoStatus, cdFornecedor, DtChegadaCarga, HrChegadaCarga, TpMarcacao)
select e, dtEntrada, lpad(((e::bigint * 7919) % 900000 + 100000)::text, 9, '0'),
       dtEntrada - make_interval(days => 1 + e % 5),
       case when conf <= localtimestamp then conf end,
       (array[1, 1, 1, 2, 1, 3, 1, 4, 5])[1 + e % 9],
       case when conf <= localtimestamp then 2 else 1 end,
       case when conf <= localtimestamp then 1 else 0 end,
       1 + (e * 13) % 60,
       dtEntrada::date, (dtEntrada - interval '40 minutes')::time, 1 + e % 2
from (select e, dtEntrada, dtEntrada + make_interval(days => atraso, mins => 90 + (e * 17) % 300) as conf
      from tmpEntrada) x
on conflict do nothing;

create temporary table tmpLinha as
select E.cdEntrada, E.dtConferencia, E.cdEntradaStatus, k, P.cdProduto, P.Embalagem,
       greatest(P.Embalagem, 1) * (1 + (E.cdEntrada * k) % 12) + case when E.cdEntrada % 5 = 0 then k % 3 else 0 end as qtNota,
       case when (E.cdEntrada * k) % 23 = 0 then 1 else 0 end as qtSeg,
       case when (E.cdEntrada * k) % 31 = 0 then 1 else 0 end as qtDev,
       (P.cdProduto - 1) * 2 + 1 + E.cdEntrada % 2 as cdLoteAnunciado,
       (P.cdProduto - 1) * 2 + 1 + (E.cdEntrada + case when (E.cdEntrada * k) % 37 = 0 then 1 else 0 end) % 2 as cdLoteRecebido,
       101 + (E.cdEntrada * 3 + k) % (10 * greatest(:escala, 1)) as cdUsuario
from tbEntrada E
cross join generate_series(1, 8) k
join tbProduto P on P.cdProduto = 1 + (E.cdEntrada * 131 + k * 977) % (select count(*) from tbProduto)
where k <= 3 + E.cdEntrada % 6
  and not exists (select 1 from tbEntradaProduto x where x.cdEntrada = E.cdEntrada);

insert into tbEntradaProduto (cdEntrada, cdProduto, qtNotaFiscal, qtEntrada, qtSegregada, qtDevolvida, DtConfIni, HrInicio)
select cdEntrada, cdProduto, qtNota,
       case when cdEntradaStatus = 2 then qtNota - qtSeg - qtDev else 0 end,
       case when cdEntradaStatus = 2 then qtSeg else 0 end,
       case when cdEntradaStatus = 2 then qtDev else 0 end,
       (dtConferencia - make_interval(mins => 10 * k))::date,
       (dtConferencia - make_interval(mins => 10 * k))::time
from tmpLinha
on conflict do nothing;

insert into tbEntradaProdutoLote (cdEntrada, cdProduto, nmLote, qtNotaFiscal)
select T.cdEntrada, T.cdProduto, L.nmLote, T.qtNota
from tmpLinha T join tbLote L on L.cdLote = T.cdLoteAnunciado
on conflict do nothing;

insert into tbEntradaLote (cdEntrada, cdLote, cdUsuario, qtEntrada, DtConfIni, HrInicio, DtConfFin, HrFinal, CdUsuarioAuth)
select cdEntrada, cdLoteRecebido, cdUsuario, qtNota - qtSeg - qtDev,
       (dtConferencia - make_interval(mins => 10 * k))::date, (dtConferencia - make_interval(mins => 10 * k))::time,
       (dtConferencia - make_interval(mins => 10 * k - 6))::date, (dtConferencia - make_interval(mins => 10 * k - 6))::time, 0
from tmpLinha where cdEntradaStatus = 2
on conflict do nothing;

insert into tbEntradaSegregado (cdEntrada, cdLote, cdUsuario, cdSegregadoMotivo, qtSegregada)
select cdEntrada, cdLoteRecebido, cdUsuario, 1 + cdEntrada % 5, qtSeg
from tmpLinha where cdEntradaStatus = 2 and qtSeg > 0
on conflict do nothing;

insert into tbEntradaDevolucao (cdEntrada, cdLote, cdUsuario, cdDevolucaoMotivo, qtDevolvida)
select cdEntrada, cdLoteRecebido, cdUsuario, 1 + cdEntrada % 4, qtDev
from tmpLinha where cdEntradaStatus = 2 and qtDev > 0
on conflict do nothing;

-- Conferência em andamento nas notas abertas: metade dos produtos já contados.
insert into tbEntradaConferenciaLote (cdEntrada, cdLote, cdUsuario, qtEntrada, DtConfIni, HrInicio, DtConfFin, HrFinal)
select cdEntrada, cdLoteRecebido, cdUsuario, qtNota, current_date, localtime(0), current_date, localtime(0)
from tmpLinha where cdEntradaStatus = 1 and k % 2 = 0
on conflict do nothing;

insert into tbEntradaLoteValidadeMinima (cdEntrada, cdLote, cdUsuario, dtVencimento, dtValidadeMinima)
select T.cdEntrada, T.cdLoteRecebido, T.cdUsuario, L.dtVencimento, T.dtConferencia + interval '24 months'
from tmpLinha T join tbLote L on L.cdLote = T.cdLoteRecebido
where T.cdEntradaStatus = 2 and L.dtVencimento < T.dtConferencia + interval '24 months' and T.k = 1
on conflict do nothing;

insert into tbIntegracaoEntradaRetorno (cdEntrada, dtCadastro)
select E.cdEntrada, E.dtConferencia from tbEntrada E
where E.cdEntradaStatus = 2 and not exists (select 1 from tbIntegracaoEntradaRetorno x where x.cdEntrada = E.cdEntrada);

drop table tmpLinha;
drop table tmpEntrada;
