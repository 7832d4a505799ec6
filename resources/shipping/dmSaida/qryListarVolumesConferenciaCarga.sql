-- The order's volumes in the dispatch area or loaded, with the greatest sector name of their
-- products and the volume's code when it was scanned on the order's load (else 0).
select V.cdVolume as "cdVolume", V.nrVolume as "nrVolume", Ct.nmCaixaTipo as "nmCaixaTipo",
       (select max(St.nmEnderecoSetor)
        from tbSaidaVolumeProduto Vp
        join tbProduto Prd on Prd.cdProduto = Vp.cdProduto
        join tbEndereco E on E.cdEndereco = Prd.cdEndereco
        join tbEnderecoSetor St on St.cdEnderecoSetor = E.cdEnderecoSetor
        where Vp.cdVolume = V.cdVolume) as "nmEnderecoSetor",
       coalesce((select Cc.cdVolume from tbCargaConferencia Cc
                 where Cc.cdVolume = V.cdVolume and Cc.cdCarga = Sai.cdCarga), 0) as "Conferido"
from tbSaidaVolume V
join tbSaida Sai on Sai.cdSaida = V.cdSaida
left join tbCaixaTipo Ct on Ct.cdCaixaTipo = V.cdCaixaTipo
where V.cdSaida = :pCdSaida and V.cdVolumeStatus in (7, 8)
order by V.nrVolume
