-- Orders with their volumes, weights and cubage, and the same figures per client over the
-- client's selected orders. Filters: code, document, type, status, client and the products'
-- sector by LIKE on their text; the order date between the two "yyyy-mm-dd" texts; the
-- client's route between the two bounds (clients without a route are left out); pCdCaixa "0" =
-- any box, else orders with a volume in that box. pNrLacre is passed but no condition uses it.
-- Only orders with a volume that is not cancelled and holds a product line are listed.
-- Cubage and weight of a volume (cancelled volumes count none): a closed box (type 0) has the
-- largest pack cubage of its lines and the sum of their pack weights; another volume the cubage
-- of its box type and the box's weight plus its lines' served packs' weight.
-- The products' sector is looked up per order (ItemDoSetor, db/schema/132: one item of a matching
-- sector). The volumes' counts and measures come from their totals kept by triggers
-- (tbSaidaVolumeResumo, db/schema/150: the line parts of the measures), read per order.
with Saida as (
  select Sai.cdSaida, Sai.dtSaida, Sai.cdSaidaTipo, Sai.cdCliente, Cli.cdRota, Sai.cdCarga, Sai.cdSaidaStatus
  from tbSaida Sai
  join tbCliente Cli on Cli.cdCliente = Sai.cdCliente
  cross join lateral ItemDoSetor(Sai.cdSaida, :pCdEnderecoSetor) Setor
  where cast(Sai.cdSaida as text) like :pCdSaida
    and coalesce(Sai.nrDocumento, '') like :pNrDocumento
    and cast(Sai.cdSaidaTipo as text) like :pCdSaidaTipo
    and cast(Sai.cdSaidaStatus as text) like :pCdSaidaStatus
    and cast(Sai.cdCliente as text) like :pCdCliente
    and Sai.dtSaida >= cast(:pDtSaidaInicial as date) and Sai.dtSaida < cast(:pDtSaidaFinal as date) + 1
    and Cli.cdRota between :pCdRotaInicial and :pCdRotaFinal
    and (:pCdCaixa = '0' or exists (select 1 from tbSaidaVolume Vc
                                    where Vc.cdSaida = Sai.cdSaida and cast(Vc.cdCaixa as text) = :pCdCaixa))
), PorSaida as (
  select S.cdSaida, P.*
  from Saida S
  cross join lateral (
    select count(*) as qtVolumes,
           count(*) filter (where V.cdVolumeStatus = 7) as qtExpedicao,
           count(*) filter (where V.cdVolumeStatus in (8, 9, 10)) as qtFinalizado,
           count(*) filter (where V.cdVolumeStatus = 11) as qtCancelado,
           count(*) filter (where V.cdCaixaTipo = 0) as CxaFec,
           count(*) filter (where V.cdCaixaTipo = 1) as CxaPla,
           count(*) filter (where V.cdVolumeStatus <> 11 and V.qtLinhas > 0) as qtVivos,
           coalesce(sum(C.Cubagem) filter (where V.cdCaixaTipo <> 0), 0) as VolFrac,
           coalesce(sum(C.Cubagem) filter (where V.cdCaixaTipo = 0), 0) as VolFech,
           coalesce(sum(C.Cubagem), 0) as Volume,
           coalesce(sum(C.Peso) filter (where V.cdCaixaTipo <> 0), 0) as PesoFrac,
           coalesce(sum(C.Peso) filter (where V.cdCaixaTipo = 0), 0) as PesoFech,
           coalesce(sum(C.Peso), 0) as Peso
    from tbSaidaVolumeResumo V
    left join tbCaixaTipo Ct on Ct.cdCaixaTipo = V.cdCaixaTipo
    cross join lateral (
      select case when V.cdVolumeStatus = 11 then 0
                  when V.cdCaixaTipo = 0 then V.CubagemFechada
                  else coalesce(Ct.Volume, 0) end::numeric as Cubagem,
             case when V.cdVolumeStatus = 11 then 0
                  when V.cdCaixaTipo = 0 then V.PesoFechado
                  else coalesce(Ct.Peso, 0) + V.PesoLinhas end::numeric as Peso
    ) C
    where V.cdSaida = S.cdSaida
  ) P
  where P.qtVivos > 0
), Linha as (
  select S.*, P.qtVolumes, P.qtExpedicao, P.qtFinalizado, P.qtCancelado, P.CxaFec, P.CxaPla,
         P.VolFrac, P.VolFech, P.Volume, P.PesoFrac, P.PesoFech, P.Peso
  from Saida S
  join PorSaida P on P.cdSaida = S.cdSaida
)
select L.cdSaida as "CdSaida", L.dtSaida as "DtSaida", L.cdSaidaTipo as "CdSaidaTipo", Tp.nmSaidaTipo as "NmSaidaTipo",
       L.cdCliente as "CdCliente", Cli.nmCliente as "NmCliente", L.cdRota as "CdRota", Rt.nmRota as "NmRota",
       coalesce(L.cdCarga, 0) as "CdCarga", L.cdSaidaStatus as "CdSaidaStatus", St.nmSaidaStatus as "NmSaidaStatus",
       L.qtVolumes as "qtVolumes", L.qtExpedicao as "qtExpedicao", L.qtFinalizado as "qtFinalizado",
       L.qtCancelado as "qtCancelado",
       count(*) over w as "TotSaidaCli", sum(L.qtVolumes) over w as "TotVolCli", sum(L.qtExpedicao) over w as "VolExpCli",
       sum(L.qtFinalizado) over w as "VolFinCli", sum(L.qtCancelado) over w as "VolCanCli",
       L.CxaFec as "CxaFec", L.CxaPla as "CxaPla", sum(L.CxaFec) over w as "CxaFecCli", sum(L.CxaPla) over w as "CxaPlaCli",
       round(L.VolFrac / 1000000, 6) as "VolFrac", round(L.VolFech / 1000000, 6) as "VolFech",
       round(L.Volume / 1000000, 6) as "Volume",
       round(L.PesoFrac / 1000, 3) as "PesoFrac", round(L.PesoFech / 1000, 3) as "PesoFech", round(L.Peso / 1000, 3) as "Peso",
       round(sum(L.VolFrac) over w / 1000000, 6) as "VolFracCli", round(sum(L.VolFech) over w / 1000000, 6) as "VolFechCli",
       round(sum(L.Volume) over w / 1000000, 6) as "VolumeCli",
       round(sum(L.PesoFrac) over w / 1000, 3) as "PesoFracCli", round(sum(L.PesoFech) over w / 1000, 3) as "PesoFechCli",
       round(sum(L.Peso) over w / 1000, 3) as "PesoCli"
from Linha L
join tbSaidaTipo Tp on Tp.cdSaidaTipo = L.cdSaidaTipo
join tbSaidaStatus St on St.cdSaidaStatus = L.cdSaidaStatus
join tbCliente Cli on Cli.cdCliente = L.cdCliente
join tbRota Rt on Rt.cdRota = L.cdRota
window w as (partition by L.cdCliente)
order by L.cdSaida
