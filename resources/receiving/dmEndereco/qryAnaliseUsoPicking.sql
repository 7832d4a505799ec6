-- Picking addresses whose product had no receipt (invoice confirmed) and no dispatched volume
-- in the last pPeriodo days.
select Edr.cdEndereco as "CdEndereco", Edr.nmEndereco as "NmEndereco", Str.nmEnderecoSetor as "NmEnderecoSetor",
       Prd.cdProduto as "CdProduto", Prd.nmProduto as "NmProduto", coalesce(Edr.Status, 0) as "Status",
       coalesce((select sum(E.Quantidade) from Estoque E where E.Cod_Prod = Prd.cdProduto), 0) as "Estoque"
from tbEndereco Edr
inner join tbProduto Prd on Prd.cdEndereco = Edr.cdEndereco
inner join tbEnderecoSetor Str on Str.cdEnderecoSetor = Edr.cdEnderecoSetor
where Edr.cdEnderecoTipo = 1
  and cast(Edr.cdEnderecoSetor as text) like :pCdEnderecoSetor
  and not exists (select 1 from tbEntradaProduto EP
                  join tbEntrada E on E.cdEntrada = EP.cdEntrada
                  where EP.cdProduto = Prd.cdProduto and E.cdEntradaStatus = 2
                    and E.dtEntrada::date > (getdate() - make_interval(days => :pPeriodo))::date)
  and not exists (select 1 from tbSaidaVolumeProduto VP
                  join tbSaidaVolume V on V.cdVolume = VP.cdVolume
                  join tbSaida S on S.cdSaida = V.cdSaida
                  where VP.cdProduto = Prd.cdProduto and V.cdVolumeStatus in (7, 8, 9, 10) and S.cdSaidaStatus in (4, 5)
                    and S.dtSaida::date > (getdate() - make_interval(days => :pPeriodo))::date)
order by Prd.nmProduto
