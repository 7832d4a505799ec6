-- Products of an order still to pick in fractions, with the stock available for them: per
-- item the units not yet in the order's volumes (its pack, the product's volume and weight, 1
-- when 0 or empty, and its picking address), against the storage balances of at least one
-- pack of batches whose remaining shelf life (whole days to the expiry, rounded, over 30,
-- whole) is at least the product's minimum, plus the waiting area while "saiBuscarAreaEspera"
-- is 1, less the reservations whose reason blocks stock (stock type 4, and 1 with the waiting
-- area) and the units of the box volumes (box type other than 0) still processed or printed
-- (status 1 or 2) of the other open orders (status 1 or 2) of the same order type. Only items
-- with at least one pack still to pick and one pack available.
with Parametro as (
  select coalesce((select trim(vlParametro) from tbParametro
                   where lower(nmParametro) = lower('saiBuscarAreaEspera') limit 1), '') = '1' as BuscarEspera
), Itens as (
  select Sp.cdSaida, Sai.cdSaidaTipo, Sp.cdProduto,
         case when coalesce(Sp.qtEmbalagem, 0) = 0 then 1 else Sp.qtEmbalagem end as qtEmbalagem,
         case when coalesce(Prd.Volume, 0) = 0 then 1 else Prd.Volume end as VolumeProduto,
         case when coalesce(Prd.Peso, 0) = 0 then 1 else Prd.Peso end as PesoProduto,
         Edr.cdEnderecoRua, Edr.nmEndereco,
         Sp.qtSolicitada - coalesce((select sum(Vp.qtSolicitada)
                                     from tbSaidaVolume Vlm
                                     join tbSaidaVolumeProduto Vp on Vp.cdVolume = Vlm.cdVolume
                                     where Vlm.cdSaida = Sp.cdSaida and Vp.cdProduto = Sp.cdProduto), 0) as qtSolicitada,
         coalesce(Prd.ValidadeMinimaSaida, 0) as ValidadeMinimaSaida
  from tbSaidaProduto Sp
  join tbSaida Sai on Sai.cdSaida = Sp.cdSaida
  join tbProduto Prd on Prd.cdProduto = Sp.cdProduto
  left join tbEndereco Edr on Edr.cdEndereco = Prd.cdEndereco
  where Sp.cdSaida = :pCdSaida
), Pendentes as (
  select I.*,
         coalesce((select sum(Ep.qtLote)
                   from tbLote Lt
                   join tbEstoqueProducao Ep on Ep.cdLote = Lt.cdLote
                   where Lt.cdProduto = I.cdProduto
                     and Ep.qtLote >= I.qtEmbalagem
                     and cast(round(extract(epoch from Lt.dtVencimento - getdate()) / 86400) as integer) / 30
                         >= I.ValidadeMinimaSaida), 0)
         + coalesce((select sum(Ee.qtLote)
                     from tbLote Lt
                     join tbEstoqueEspera Ee on Ee.cdLote = Lt.cdLote
                     where Lt.cdProduto = I.cdProduto and (select BuscarEspera from Parametro)), 0)
         - coalesce((select sum(R.qtReservada)
                     from tbLote Lt
                     join tbEstoqueReserva R on R.cdLote = Lt.cdLote
                     join tbEstoqueReservaMotivo M on M.cdReservaMotivo = R.cdReservaMotivo
                     where Lt.cdProduto = I.cdProduto and M.BloqueiaEstoque = 1
                       and (R.cdEstoqueTipo = 4 or (R.cdEstoqueTipo = 1 and (select BuscarEspera from Parametro)))), 0)
         - coalesce((select sum(Vp.qtSolicitada)
                     from tbSaidaVolume Vlm
                     join tbSaida Sx on Sx.cdSaida = Vlm.cdSaida
                     join tbSaidaVolumeProduto Vp on Vp.cdVolume = Vlm.cdVolume
                     where Vlm.cdVolumeStatus in (1, 2) and Vlm.cdCaixaTipo <> 0
                       and Vp.cdProduto = I.cdProduto
                       and Sx.cdSaida <> I.cdSaida and Sx.cdSaidaTipo = I.cdSaidaTipo
                       and Sx.cdSaidaStatus in (1, 2)), 0) as qtDisponivel
  from Itens I
  where I.qtSolicitada >= I.qtEmbalagem
)
select P.cdProduto as "cdProduto", P.qtEmbalagem as "qtEmbalagem", cast(P.qtSolicitada as integer) as "qtSolicitada",
       P.VolumeProduto as "VolumeProduto", P.PesoProduto as "PesoProduto", P.cdEnderecoRua as "cdEnderecoRua",
       P.nmEndereco as "nmEndereco", cast(P.qtDisponivel as integer) as "qtDisponivel"
from Pendentes P
where P.qtDisponivel >= P.qtEmbalagem
order by P.cdProduto
