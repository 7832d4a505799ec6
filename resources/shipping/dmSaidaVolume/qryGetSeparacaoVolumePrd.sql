-- The collector's work list of a volume, built the first time it is asked for: one row per
-- product line served or picked and per address of its batch lines, with the product's address,
-- the display mask of the batch address's type (picking mask without batch lines), the quantity
-- as the collector shows it ("12 Un", or packages "3 Cx(12)"), what was counted of the product,
-- the volume's units and the product's controls. Returns the volume's rows, with the picking
-- self-check flag of the row address's sector, by address name.
with Parametro as (
  select (select vlParametro from tbParametro where lower(nmParametro) = lower('endMascaraPicking')) as MascaraPicking,
         (select vlParametro from tbParametro where lower(nmParametro) = lower('endMascaraPallet')) as MascaraPallet
), Lotes as (
  select Lt.cdProduto, Vl.cdEndereco, sum(Vl.qtAtendida) as qtAtendida
  from tbSaidaVolumeLote Vl
  join tbLote Lt on Lt.cdLote = Vl.cdLote
  where Vl.cdVolume = :pCdVolume
  group by Lt.cdProduto, Vl.cdEndereco
), Conferido as (
  select Lt.cdProduto, sum(C.qtConferida) as qtConferida
  from tbSaidaVolumeConferencia C
  join tbLote Lt on Lt.cdLote = C.cdLote
  where C.cdVolume = :pCdVolume
  group by Lt.cdProduto
), Unidades as (
  select coalesce(sum(qtEmbalagem * qtAtendida), 0) as QtUnid
  from tbSaidaVolumeProduto
  where cdVolume = :pCdVolume and qtAtendida > 0
), Linha as (
  select Vp.cdProduto, greatest(Vp.qtEmbalagem, 1) as qtEmbalagem, Vp.QtCorte,
         case when Lot.cdProduto is null then Vp.qtAtendida else Lot.qtAtendida end as Quantidade,
         case when Lot.cdProduto is null or EdrLote.cdEnderecoTipo = 1 then Par.MascaraPicking
              when EdrLote.cdEnderecoTipo = 2 then Par.MascaraPallet
              else '' end as endMascara
  from tbSaidaVolumeProduto Vp
  cross join Parametro Par
  left join Lotes Lot on Lot.cdProduto = Vp.cdProduto
  left join tbEndereco EdrLote on EdrLote.cdEndereco = Lot.cdEndereco
  where Vp.cdVolume = :pCdVolume and (Vp.qtAtendida > 0 or Vp.CdUsuario is not null)
), Novo as (
  insert into TbSeparacaoVolumePrd (CdVolume, nmEndereco, CdEndereco, endMascara, cdProduto, nmProduto, nmEAN,
                                    qtSolicitada, qtEmbalagem, qtSeparada, DataHoraSeparacao, QtConferida, QtUnid,
                                    Status, QtAuxiliar1, QtAuxiliar2, QtAuxiliar3, QtCorte, ControlSNGPC, BeepLoteSNGPC)
  select :pCdVolume, Prd.nmEndereco, Prd.cdEndereco, Lin.endMascara, Lin.cdProduto, Prd.nmProduto, Prd.nmEAN,
         case when Lin.qtEmbalagem = 1 then Lin.Quantidade || ' Un'
              else (Lin.Quantidade / Lin.qtEmbalagem) || ' Cx(' || Lin.qtEmbalagem || ')' end,
         Lin.qtEmbalagem, 0, null, coalesce(Con.qtConferida, 0), Uni.QtUnid, 0, 0, 0, 0, Lin.QtCorte,
         coalesce(Str.ControlSNGPC, 0), coalesce(Str.BeepLoteSNGPC, 0)
  from Linha Lin
  cross join Unidades Uni
  join vwProduto Prd on Prd.cdProduto = Lin.cdProduto
  left join tbEnderecoSetor Str on Str.cdEnderecoSetor = Prd.cdEnderecoSetor
  left join Conferido Con on Con.cdProduto = Lin.cdProduto
  where not exists (select 1 from TbSeparacaoVolumePrd Sep where Sep.CdVolume = :pCdVolume)
  returning *
), Lista as (
  select * from TbSeparacaoVolumePrd where CdVolume = :pCdVolume
  union all
  select * from Novo
)
select Lis.CdVolume as "CdVolume", Lis.nmEndereco as "nmEndereco", Lis.CdEndereco as "CdEndereco",
       Lis.endMascara as "endMascara", Lis.cdProduto as "cdProduto", Lis.nmProduto as "nmProduto",
       Lis.nmEAN as "nmEAN", Lis.qtSolicitada as "qtSolicitada", Lis.qtEmbalagem as "qtEmbalagem",
       Lis.qtSeparada as "qtSeparada", Lis.DataHoraSeparacao as "DataHoraSeparacao", Lis.QtConferida as "QtConferida",
       Lis.QtUnid as "QtUnid", Lis.Status as "Status", Lis.QtCorte as "QtCorte", Lis.ControlSNGPC as "ControlSNGPC",
       Lis.BeepLoteSNGPC as "BeepLoteSNGPC", coalesce(Str.SeparacaoConf, 0) as "SeparacaoConf"
from Lista Lis
left join tbEndereco Edr on Edr.cdEndereco = Lis.CdEndereco
left join tbEnderecoSetor Str on Str.cdEnderecoSetor = Edr.cdEnderecoSetor
order by Lis.nmEndereco, Lis.cdProduto, Lis.endMascara
