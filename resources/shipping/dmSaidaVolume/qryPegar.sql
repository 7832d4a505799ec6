-- A volume by its code, or by its order and number. Endereco: the first four characters of
-- the alphabetically first address of its batch lines.
select V.cdVolume as "cdVolume", V.nrVolume as "nrVolume", V.cdVolumeStatus as "cdVolumeStatus",
       V.cdSaida as "cdSaida", V.cdCaixaTipo as "cdCaixaTipo", coalesce(V.cdCaixa, 0) as "cdCaixa",
       (select left(min(E.nmEndereco), 4)
        from tbSaidaVolumeLote Vl join tbEndereco E on E.cdEndereco = Vl.cdEndereco
        where Vl.cdVolume = V.cdVolume) as "Endereco"
from tbSaidaVolume V
where V.cdVolume = :pCdVolume
   or (V.cdSaida = :pCdSaida and V.nrVolume = :pNrVolume)
