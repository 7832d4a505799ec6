-- The catalogue search of many filters: "like" patterns on code, name, manufacturer, control
-- type, liquid flag and sector; ranges on the picking address (text) and on the numeric
-- attributes (as numbers).
select Prd.cdProduto as "cdProduto", Prd.nmProduto as "nmProduto", Prd.nmEAN as "nmEAN", Prd.nmFabricante as "nmFabricante",
       Prd.nmProdutoControle as "nmProdutoControle", Prd.Embalagem as "Embalagem", Prd.Altura as "Altura",
       Prd.Largura as "Largura", Prd.Comprimento as "Comprimento", Prd.Volume as "Volume", Prd.Peso as "Peso",
       case when Prd.Liquido = 1 then 'SIM' else 'NÃO' end as "Liquido",
       Prd.EstoqueMinimo as "EstoqueMinimo", Prd.EstoqueMaximo as "EstoqueMaximo",
       Prd.ValidadeMinimaEntrada as "ValidadeMinimaEntrada", Prd.ValidadeMinimaSaida as "ValidadeMinimaSaida",
       Prd.nmEndereco as "nmEndereco", Prd.nmEnderecoSetor as "nmEnderecoSetor"
from vwProduto Prd
where cast(Prd.cdProduto as text) like :pCdProduto
  and Prd.nmProduto ilike :pNmProduto
  and coalesce(cast(Prd.cdFabricante as text), '') like :pCdFabricante
  and coalesce(cast(Prd.cdProdutoControle as text), '') like :pCdProdutoControle
  and coalesce(cast(Prd.Liquido as text), '') like :pLiquido
  and coalesce(cast(Prd.cdEnderecoSetor as text), '') like :pCdEnderecoSetor
  and Prd.nmEndereco between :pNmEnderecoIni and :pNmEnderecoFin
  and Prd.Embalagem between cast(:pEmbalagemIni as numeric) and cast(:pEmbalagemFin as numeric)
  and Prd.Altura between cast(:pAlturaIni as numeric) and cast(:pAlturaFin as numeric)
  and Prd.Largura between cast(:pLarguraIni as numeric) and cast(:pLarguraFin as numeric)
  and Prd.Comprimento between cast(:pComprimentoIni as numeric) and cast(:pComprimentoFin as numeric)
  and Prd.Volume between cast(:pVolumeIni as numeric) and cast(:pVolumeFin as numeric)
  and Prd.Peso between cast(:pPesoIni as numeric) and cast(:pPesoFin as numeric)
  and Prd.EstoqueMinimo between cast(:pEstoqueMinimoIni as numeric) and cast(:pEstoqueMinimoFin as numeric)
  and Prd.EstoqueMaximo between cast(:pEstoqueMaximoIni as numeric) and cast(:pEstoqueMaximoFin as numeric)
  and Prd.ValidadeMinimaEntrada between cast(:pValidadeMinimaEntradaIni as numeric)
                                    and cast(:pValidadeMinimaEntradaFin as numeric)
  and Prd.ValidadeMinimaSaida between cast(:pValidadeMinimaSaidaIni as numeric) and cast(:pValidadeMinimaSaidaFin as numeric)
order by Prd.nmProduto, Prd.cdProduto
