-- Erros de separação e de conferência e a conferência em andamento sobre os volumes gerados em
-- 050_saida.sql e 051_saida_historico.sql, para os relatórios de erros dos 13 meses:
-- - erro de separação (tipo 2, "Quantidade divergente") em toda linha separada com corte, e
--   de tipo 1 a 3 no menor produto de cerca de 1 em 43 volumes separados, no endereço do
--   produto e no momento da separação da linha;
-- - períodos de exceção (tbErroExcecao) de 10 dias para 3 produtos, em meses diferentes;
-- - erros de conferência no maior produto de cerca de 1 em 89 volumes conferidos (os de
--   051 ficam no menor), em nome de quem conferiu;
-- - linhas de conferência dos volumes em conferência ou reconferência agora: uma por linha
--   de lote, com cerca de dois terços já conferidos.
-- Derivado do número do volume, como o resto da demonstração. Só roda uma vez.
select not exists (select 1 from tbSaidaVolumeErroSeparacao)
       and exists (select 1 from tbSaidaVolume) as gerar_erros \gset
\if :gerar_erros

set synchronous_commit = off;
set work_mem = '256MB';

insert into tbSaidaVolumeErroSeparacao (cdErroSeparacao, dtErroSeparacao, cdVolume, cdProduto, cdEndereco, cdErroTipo)
select row_number() over (order by e.cdVolume, e.cdProduto), e.dh, e.cdVolume, e.cdProduto, Prd.cdEndereco, e.tipo
from (select distinct on (Vp.cdVolume, Vp.cdProduto) Vp.cdVolume, Vp.cdProduto, Vp.DataHora as dh,
             case when Vp.QtCorte > 0 then 2 else 1 + Vp.cdVolume % 3 end as tipo
      from tbSaidaVolumeProduto Vp
      where Vp.CdUsuario is not null and Vp.DataHora is not null
        and (Vp.QtCorte > 0
             or (Vp.cdVolume % 43 = 0
                 and Vp.cdProduto = (select min(V2.cdProduto) from tbSaidaVolumeProduto V2 where V2.cdVolume = Vp.cdVolume)))
      order by Vp.cdVolume, Vp.cdProduto, Vp.QtCorte desc) e
join tbProduto Prd on Prd.cdProduto = e.cdProduto;

insert into tbErroExcecao (cdProduto, dtInicial, dtFinal)
select p.cdProduto, current_date - p.inicio, current_date - p.inicio + 9
from (values (1, 40), (2, 130), (3, 250)) p (cdProduto, inicio)
where exists (select 1 from tbProduto Prd where Prd.cdProduto = p.cdProduto);

insert into tbSaidaVolumeErroConferencia (cdErroConferencia, dtErroConferencia, cdVolume, cdProduto, cdErroTipo, cdUsuario)
select (select coalesce(max(cdErroConferencia), 0) from tbSaidaVolumeErroConferencia)
         + row_number() over (order by His.cdVolume),
       date_trunc('day', His.DataHora), His.cdVolume,
       (select max(Vp.cdProduto) from tbSaidaVolumeProduto Vp where Vp.cdVolume = His.cdVolume),
       1 + His.cdVolume % 3, His.cdUsuario
from tbSaidaVolumeHistorico His
where His.cdVolumeStatus = 6 and His.cdVolume % 89 = 0 and His.cdVolume % 67 <> 0
  and exists (select 1 from tbSaidaVolumeProduto Vp where Vp.cdVolume = His.cdVolume);

insert into tbSaidaVolumeConferencia (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtConferida)
select Vl.cdVolume, Vl.cdLote, Vl.cdEstoqueTipo, Vl.cdEndereco,
       case when Vlm.cdVolumeStatus >= 6 then Vl.qtAtendida else Vl.qtSolicitada end,
       case when (Vl.cdVolume + Vl.cdLote) % 3 = 0 then 0
            when Vlm.cdVolumeStatus >= 6 then Vl.qtAtendida else Vl.qtSolicitada end
from tbSaidaVolume Vlm
join tbSaidaVolumeLote Vl on Vl.cdVolume = Vlm.cdVolume
where Vlm.cdVolumeStatus in (5, 101)
  and not exists (select 1 from tbSaidaVolumeConferencia C where C.cdVolume = Vlm.cdVolume)
  and case when Vlm.cdVolumeStatus >= 6 then Vl.qtAtendida else Vl.qtSolicitada end > 0;

vacuum analyze tbSaidaVolumeErroSeparacao; vacuum analyze tbSaidaVolumeErroConferencia;
vacuum analyze tbSaidaVolumeConferencia; vacuum analyze tbErroExcecao;

\endif
