-- Checking progress of the volumes of one order, any day and sector (ConferenciaVolume,
-- db/schema/131); the sector shown is the greatest name among the volume's batch products.
select V.cdVolume as "cdVolume", V.nrVolume as "nrVolume", Ct.nmCaixaTipo as "nmCaixaTipo",
       Vs.nmVolumeStatus as "nmVolumeStatus",
       (select max(Str.nmEnderecoSetor)
        from tbSaidaVolumeLote Vl
        join tbLote Lt on Lt.cdLote = Vl.cdLote
        join tbProduto Prd on Prd.cdProduto = Lt.cdProduto
        join tbEndereco Edr on Edr.cdEndereco = Prd.cdEndereco
        join tbEnderecoSetor Str on Str.cdEnderecoSetor = Edr.cdEnderecoSetor
        where Vl.cdVolume = V.cdVolume) as "nmEnderecoSetor",
       V.Pendente as "Pendente", V.qtUnidades as "qtUnidades", V.qtUnidadesConferidas as "qtUnidadesConferidas"
from ConferenciaVolume('%', '%', :pCdSaida, null, null) V
left join tbCaixaTipo Ct on Ct.cdCaixaTipo = V.cdCaixaTipo
left join tbSaidaVolumeStatus Vs on Vs.cdVolumeStatus = V.cdVolumeStatus
order by V.nrVolume, V.cdVolume
