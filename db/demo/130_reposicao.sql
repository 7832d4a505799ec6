-- Reposições de picking e conferência em andamento.
--  * 25 * :escala reposições, cada uma coletando de 4 endereços pallet (lote e endereço tirados
--    do estoque de armazenagem, com passo fixo); situação pela ordem: 1 e 2 em andamento
--    (coleta pendente, QtAtendida 0), 3 concluída (coletada inteira), 4 cancelada.
--  * Volumes em conferência (status 5) sem linhas de conferência: metade das unidades de cada
--    linha de lote já conferida.
-- Só roda sobre um banco sem reposições (rodar de novo não muda nada).
select not exists (select 1 from tbReposicao) as gerar_reposicoes \gset
\if :gerar_reposicoes

select count(*) as npallet, count(*) > 0 as tem_pallet
from tbEstoqueProducao Ep join tbEndereco E on E.cdEndereco = Ep.cdEndereco
where E.cdEnderecoTipo = 2 \gset

\if :tem_pallet
insert into tbReposicao (cdReposicao, cdReposicaoStatus)
select i, 1 + (i - 1) % 4
from generate_series(1, 25 * :escala) i;

with Pallet as (
  select row_number() over (order by Ep.cdEndereco, Ep.cdLote) - 1 as n, Ep.cdEndereco, Ep.cdLote, Ep.qtLote
  from tbEstoqueProducao Ep join tbEndereco E on E.cdEndereco = Ep.cdEndereco
  where E.cdEnderecoTipo = 2
)
insert into TbReposicaoColeta (CdReposicao, CdEndereco, CdLote, QtRepo, QtAtendida)
select R.cdReposicao, P.cdEndereco, P.cdLote, greatest(1, P.qtLote / 4),
       case when R.cdReposicaoStatus = 3 then greatest(1, P.qtLote / 4) else 0 end
from tbReposicao R
cross join generate_series(0, 3) j
join Pallet P on P.n = ((R.cdReposicao - 1) * 4 + j) * 7919 % :npallet
on conflict do nothing;
\endif

insert into tbSaidaVolumeConferencia (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtConferida)
select Vl.cdVolume, Vl.cdLote, Vl.cdEstoqueTipo, Vl.cdEndereco, Vl.qtSolicitada, Vl.qtSolicitada / 2
from tbSaidaVolume V
join tbSaidaVolumeLote Vl on Vl.cdVolume = V.cdVolume
where V.cdVolumeStatus = 5
  and not exists (select 1 from tbSaidaVolumeConferencia C where C.cdVolume = V.cdVolume);

analyze tbReposicao;
analyze TbReposicaoColeta;
analyze tbSaidaVolumeConferencia;
\endif
