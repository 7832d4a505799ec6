-- As cargas geradas em 050 ganham o que o ciclo de carregamento deixa nelas:
--   * as cargas na doca (pedidos em expedição) passam por todas as fases antes do fim do
--     carregamento, pela rota: cadastrada (1), em conferência (2, metade dos volumes
--     bipados), conferida (3) e em carregamento (4, metade dos volumes bipados);
--   * a fase das cargas que saíram segue a dos seus volumes: com todos carregados (8) a
--     carga está carregada (5), ainda sem saída; com todos em trânsito (9), em trânsito (6);
--   * as carregadas, em trânsito e entregues registram o volume útil e a capacidade do
--     caminhão e o volume e o peso dos seus volumes vivos, calculados dos volumes;
--   * as cargas dos últimos 35 dias guardam os clientes, os tipos de pedido e os setores
--     escolhidos para montá-las.
-- Só roda sobre um banco sem volumes bipados nas docas.
select not exists (select 1 from tbCargaConferencia) and exists (select 1 from tbCarga) as gerar_cargas \gset
\if :gerar_cargas

set synchronous_commit = off;
set work_mem = '256MB';

update tbCarga set cdCargaStatus = 1 + cdRota % 4
where cdCargaStatus = 2;

update tbCarga Cg set cdCargaStatus = case F.Fase when 8 then 5 else 6 end,
                      dtExpedicao = case F.Fase when 8 then null else Cg.dtExpedicao end
from (select S.cdCarga, min(V.cdVolumeStatus) as Fase
      from tbSaida S
      join tbSaidaVolume V on V.cdSaida = S.cdSaida and V.cdVolumeStatus <> 11
      where S.cdCarga is not null
      group by S.cdCarga
      having min(V.cdVolumeStatus) = max(V.cdVolumeStatus) and min(V.cdVolumeStatus) in (8, 9)) F
where F.cdCarga = Cg.cdCarga and Cg.cdCargaStatus in (6, 7);

insert into tbCargaConferencia (cdCarga, cdVolume)
select Cg.cdCarga, V.cdVolume
from tbCarga Cg
join tbSaida S on S.cdCarga = Cg.cdCarga
join tbSaidaVolume V on V.cdSaida = S.cdSaida and V.cdVolumeStatus <> 11 and V.nrVolume % 2 = 1
where Cg.cdCargaStatus in (2, 4);

update tbCarga Cg
set VolumeCaminhao = round(T.Volume * T.Aproveitamento / 100.0), CapacidadeCaminhao = T.Capacidade,
    VolumeCarga = M.Volume, PesoCarga = M.Peso
from tbTransportadoraCaminhao T,
     (select S.cdCarga, round(sum(Vm.Volume)) as Volume, round(sum(Vm.Peso)) as Peso
      from tbSaida S
      join vwSaidaVolumeMedida Vm on Vm.cdSaida = S.cdSaida and Vm.cdVolumeStatus <> 11
      where S.cdCarga is not null
      group by S.cdCarga) M
where T.cdCaminhao = Cg.cdCaminhao and M.cdCarga = Cg.cdCarga and Cg.cdCargaStatus >= 5;

insert into tbCargaCliente (cdCarga, cdCliente)
select distinct S.cdCarga, S.cdCliente
from tbSaida S
where S.cdCarga is not null and S.dtSaida >= current_date - 35;

insert into tbCargaSaidaTipo (cdCarga, cdSaidaTipo)
select distinct S.cdCarga, S.cdSaidaTipo
from tbSaida S
where S.cdCarga is not null and S.dtSaida >= current_date - 35;

insert into tbCargaSetor (cdCarga, cdEnderecoSetor)
select Cg.cdCarga, St.cdEnderecoSetor
from tbCarga Cg
cross join (select distinct E.cdEnderecoSetor from tbEndereco E
            where E.cdEnderecoTipo = 1 and E.cdEnderecoSetor is not null) St
where Cg.dtInicial >= current_date - 35;

vacuum analyze tbCarga; vacuum analyze tbCargaConferencia; vacuum analyze tbCargaCliente;
vacuum analyze tbCargaSaidaTipo; vacuum analyze tbCargaSetor;

\endif
