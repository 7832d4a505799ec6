-- Data1 (date): first day, parameter pData1
-- Data2 (date): last day, parameter pData2
-- CdUsuario (integer): the picker, 0 for every picker, parameter pCdUsuario
-- Setores (int[]): the products' sectors, "{}" for every sector, parameter pSetores
select Vp.CdVolume as "CdVolume", Prd.CdProduto as "CdProduto", Prd.nmProduto as "nmProduto", TEnd.nmEndereco as "nmEndereco", Vp.qtAtendida as "qtAtendida", Vp.Separado * Vp.QtEmbalagem as "Separado", to_char(Vp.DataHora, 'DD-MM-YYYY') as "DataHora"
from TbSaidaVolumeProduto Vp
left join vwProduto Prd on Prd.CdProduto = Vp.CdProduto
left join TbEndereco TEnd on TEnd.CdEndereco = Prd.CdEndereco
left join TbEnderecoSetor ES on ES.CdEnderecoSetor = TEnd.CdEnderecoSetor
left join TbUsuario Usu on Usu.CdUsuario = Vp.CdUsuario
where (Vp.DataHora >= :pData1 and Vp.DataHora < :pData2 + 1) and Vp.CdUsuario <> 0
and (cardinality(:pSetores::int[]) = 0 or Prd.CdEnderecoSetor = any(:pSetores::int[]))
and ((:pCdUsuario <> 0 and Usu.CdUsuario = :pCdUsuario) or (:pCdUsuario = 0 and Usu.CdUsuario <> :pCdUsuario))
order by Vp.CdVolume, TEnd.nmEndereco nulls first
