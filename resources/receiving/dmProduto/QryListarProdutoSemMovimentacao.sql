-- Products of the sector with neither a receipt nor an order in the period (the last day at
-- 00:00), with their rows of the legacy stock at known addresses.
select distinct Prd.cdProduto as "CdProduto", Prd.nmProduto as "NmProduto", Prd.nmFabricante as "NmFabricante",
       Edr.nmEndereco as "NmEndereco", Prd.nmEnderecoSetor as "NmEnderecoSetor", Edr.cdEnderecoTipo as "CdEnderecoTipo",
       Tip.nmEnderecoTipo as "NmEnderecoTipo", Est.Quantidade as "Quantidade", Est.DtVencto as "DtVencto"
from vwProduto Prd
inner join Estoque Est on Est.Cod_Prod = Prd.cdProduto
inner join tbEndereco Edr on Edr.nmEndereco = Est.Localizacao
inner join tbEnderecoTipo Tip on Tip.cdEnderecoTipo = Edr.cdEnderecoTipo
where cast(Prd.cdEnderecoSetor as text) like :pCdEnderecoSetor
  and not exists (select 1 from tbEntradaProduto EP
                  inner join tbEntrada E on E.cdEntrada = EP.cdEntrada
                  where EP.cdProduto = Prd.cdProduto
                    and E.dtEntrada between cast(:pDataInicial as timestamp) and cast(:pDataFinal as timestamp))
  and not exists (select 1 from tbSaidaProduto SP
                  inner join tbSaida S on S.cdSaida = SP.cdSaida
                  where SP.cdProduto = Prd.cdProduto
                    and S.dtSaida between cast(:pDataInicial as timestamp) and cast(:pDataFinal as timestamp))
order by 2, 1, 4
