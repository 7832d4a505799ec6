-- Volumes per order and status. Filters (each "no filter" value in brackets): the order
-- (0), the order's day (1900-01-01), the client's route (0), a product of the volume whose
-- picking address is in the storage sector (0), the volume's box type (-1). Volumes = the
-- volumes of statuses 1 to 11; CxaFechada = the closed boxes (box type 0) among those listed.
select Sai.cdSaida as "Cdsaida", Sai.dtSaida as "DtSaida", Cli.cdRota as "CdRota", Cli.cdCliente as "CdCliente",
       Cli.nmCliente as "NmCliente",
       count(*) filter (where V.cdVolumeStatus = 1) as "Processados",
       count(*) filter (where V.cdVolumeStatus = 2) as "Impressos",
       count(*) filter (where V.cdVolumeStatus = 3) as "EmSeparacao",
       count(*) filter (where V.cdVolumeStatus = 4) as "Separados",
       count(*) filter (where V.cdVolumeStatus = 5) as "EmConferencia",
       count(*) filter (where V.cdVolumeStatus = 6) as "Conferidos",
       count(*) filter (where V.cdVolumeStatus = 7) as "EmExpedicao",
       count(*) filter (where V.cdVolumeStatus = 8) as "Carregados",
       count(*) filter (where V.cdVolumeStatus = 9) as "EmTransito",
       count(*) filter (where V.cdVolumeStatus = 10) as "Entregues",
       count(*) filter (where V.cdVolumeStatus = 11) as "Cancelados",
       count(*) filter (where V.cdCaixaTipo = 0) as "CxaFechada",
       count(*) filter (where V.cdVolumeStatus between 1 and 11) as "Volumes"
from tbSaida Sai
join tbCliente Cli on Cli.cdCliente = Sai.cdCliente
join tbSaidaVolume V on V.cdSaida = Sai.cdSaida
where (:pCdSaida = 0 or Sai.cdSaida = :pCdSaida)
  and (:pDtSaida = date '1900-01-01' or (Sai.dtSaida >= :pDtSaida and Sai.dtSaida < :pDtSaida + 1))
  and (:pCdRota = 0 or Cli.cdRota = :pCdRota)
  and (:pCdCaixaTipo = -1 or V.cdCaixaTipo = :pCdCaixaTipo)
  and (:pCdEnderecoSetor = 0
       or exists (select 1 from tbSaidaVolumeProduto Vp
                  join tbProduto Prd on Prd.cdProduto = Vp.cdProduto
                  join tbEndereco Edr on Edr.cdEndereco = Prd.cdEndereco
                  where Vp.cdVolume = V.cdVolume and Edr.cdEnderecoSetor = :pCdEnderecoSetor))
group by Sai.cdSaida, Sai.dtSaida, Cli.cdRota, Cli.cdCliente, Cli.nmCliente
order by Cli.cdRota, Cli.cdCliente, Sai.cdSaida
