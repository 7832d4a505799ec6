-- The batch lines of a volume with product, batch, stock type and address (lines whose address,
-- address type or stock type is missing are left out).
select L.cdProduto as "cdProduto", Prd.nmProduto as "NmProduto", L.nmLote as "NmLote", L.dtVencimento as "dtVencimento",
       Vl.qtSolicitada as "qtSolicitada", Vl.qtAtendida as "qtAtendida", Et.nmEstoqueTipo as "nmEstoqueTipo",
       E.nmEndereco as "NmEndereco", Tp.nmEnderecoTipo as "NmEnderecoTipo"
from tbSaidaVolumeLote Vl
join tbLote L on L.cdLote = Vl.cdLote
join tbProduto Prd on Prd.cdProduto = L.cdProduto
join tbEstoqueTipo Et on Et.cdEstoqueTipo = Vl.cdEstoqueTipo
join tbEndereco E on E.cdEndereco = Vl.cdEndereco
join tbEnderecoTipo Tp on Tp.cdEnderecoTipo = E.cdEnderecoTipo
where Vl.cdVolume = :pCdVolume
order by L.cdProduto, L.nmLote
