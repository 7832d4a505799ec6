-- Closed-box picking labels: one row per batch line of the processed closed-box volumes (box
-- type 0, status 1) of the orders of the processing filters (SaidasProcessar, db/schema/132);
-- only batch lines of a product of a matching sector (a product without a sector matches only
-- "%"). The client is shown by the last three digits of its code; the stock address is "Área
-- de Espera" for the waiting area (stock type 1).
select Sai.cdSaida as "cdSaida", Sai.dtSaida as "dtSaida", Sai.cdRota as "cdRota",
       right('000' || cast(Sai.cdCliente as text), 3) as "cdCliente", Vlm.cdVolume as "cdVolume",
       Vlm.nrVolume as "nrVolume", Prd.cdProduto as "cdProduto", Prd.nmProduto as "nmProduto",
       Edp.nmEndereco as "nmEnderecoProduto", Lt.nmLote as "nmLote", Lt.dtVencimento as "dtVencimento",
       Vl.qtSolicitada as "qtSolicitada", Vl.cdEstoqueTipo as "cdEstoqueTipo",
       cast(case when Vl.cdEstoqueTipo = 1 then 'Área de Espera' else Ede.nmEndereco end as varchar(20))
         as "nmEnderecoEstoque"
from SaidasProcessar(:pCdSaidaTipo, :pCdSaida, :pNrDocumento, :pDataInicial, :pDataFinal, :pCdRotaInicial,
                     :pCdRotaFinal, :pCdSaidaStatus, :pCdCliente) Sai
join tbSaidaVolume Vlm on Vlm.cdSaida = Sai.cdSaida
join tbSaidaVolumeLote Vl on Vl.cdVolume = Vlm.cdVolume
join tbLote Lt on Lt.cdLote = Vl.cdLote
join tbProduto Prd on Prd.cdProduto = Lt.cdProduto
left join tbEndereco Edp on Edp.cdEndereco = Prd.cdEndereco
left join tbEndereco Ede on Ede.cdEndereco = Vl.cdEndereco
where Vlm.cdCaixaTipo = 0
  and Vlm.cdVolumeStatus = 1
  and coalesce(cast(Edp.cdEnderecoSetor as text), '') like :pCdEnderecoSetor
order by Vl.cdEstoqueTipo, "nmEnderecoEstoque" desc, Prd.cdProduto, Sai.cdRota, Sai.cdCliente, Sai.cdSaida,
         Vlm.nrVolume
