-- Internal movements in the period (whole days) of the product (0: all) by the user (0: all),
-- from the older log and from tbMovimentacao; the address "99999999" is the waiting area. The
-- older log's address kinds come from the legacy sector of the address: "flowrack" (S),
-- "pallet" (N), else "entrada" (origin) or "saida" (destination).
select A.DataHora as "DataHora", A.CodProduto as "CodProduto", A.Produto as "Produto", A.Usuario as "Usuario",
       case when A.EnderecoOrigem = '99999999' then 'Área de Espera' else A.EnderecoOrigem end as "EnderecoOrigem",
       case TpO.Tipo_Rep when 'S' then 'flowrack' when 'N' then 'pallet' else 'entrada' end as "TipoOrigem",
       case when A.EnderecoDestino = '99999999' then 'Área de Espera' else A.EnderecoDestino end as "EnderecoDestino",
       case TpD.Tipo_Rep when 'S' then 'flowrack' when 'N' then 'pallet' else 'saida' end as "TipoDestino",
       A.Lote as "Lote", A.DtFabricacao as "DtFabricacao", A.DtVencimento as "DtVencimento",
       A.QtdMovimentacao as "QtMovimentacao"
from vMovimentacaoLegado A
left join Endereco EdO on EdO.Localizacao = A.EnderecoOrigem
left join Tipo TpO on TpO.Cod_Tipo = EdO.Cod_Tipo
left join Endereco EdD on EdD.Localizacao = A.EnderecoDestino
left join Tipo TpD on TpD.Cod_Tipo = EdD.Cod_Tipo
where A.DataHora >= :pDataIni::date and A.DataHora < :pDataFin::date + 1
  and (:pCdProduto = 0 or A.CodProduto = :pCdProduto)
  and (:pCdUsuario = 0
       or exists (select 1 from tbUsuario U where U.nmUsuario = A.Usuario and U.cdUsuario = :pCdUsuario))
union
select B.DataHora, B.cdProduto, B.nmProduto, B.Usuario,
       case when B.nmEnderecoOrigem = '99999999' then 'Área de Espera' else B.nmEnderecoOrigem end,
       B.nmTipoOrigem,
       case when B.nmEnderecoDestino = '99999999' then 'Área de Espera' else B.nmEnderecoDestino end,
       B.nmTipoDestino, B.nmLote, B.dtFabricacao, B.dtVencimento, B.qtMovimentada
from vMovimentacaoInterna B
where B.DataHora >= :pDataIni::date and B.DataHora < :pDataFin::date + 1
  and (:pCdProduto = 0 or B.cdProduto = :pCdProduto)
  and (:pCdUsuario = 0 or B.cdUsuario = :pCdUsuario)
order by 1, 5, 7
