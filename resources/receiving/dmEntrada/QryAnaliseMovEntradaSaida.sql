-- For one year: checked units per product and month of the invoices' checking date ("E" +
-- month) and served units per product and month of the order date ("S" + month), 0 where none.
-- Filters, 0 = all: product (which then must have both entries and exits), sector, manufacturer.
with M as (
  select EP.cdProduto, 'E' as Tipo, extract(month from E.dtConferencia)::int as Mes, coalesce(EP.qtEntrada, 0) as Qt
    from tbEntrada E join tbEntradaProduto EP on EP.cdEntrada = E.cdEntrada
   where E.dtConferencia >= make_date(:pAnoBase, 1, 1) and E.dtConferencia < make_date(:pAnoBase + 1, 1, 1)
     and (:pCdProduto = 0 or EP.cdProduto = :pCdProduto)
  union all
  select VP.cdProduto, 'S', extract(month from S.dtSaida)::int, VP.qtAtendida
    from tbSaida S join tbSaidaVolume V on V.cdSaida = S.cdSaida join tbSaidaVolumeProduto VP on VP.cdVolume = V.cdVolume
   where S.dtSaida >= make_date(:pAnoBase, 1, 1) and S.dtSaida < make_date(:pAnoBase + 1, 1, 1)
     and (:pCdProduto = 0 or VP.cdProduto = :pCdProduto)
)
select P.cdProduto as "CdProduto", P.nmProduto as "NmProduto", P.Embalagem as "Embalagem", P.Altura as "Altura",
       P.Largura as "Largura", P.Comprimento as "Comprimento", P.Volume as "Volume", P.Peso as "Peso(g)",
       P.nmFabricante as "nmFabricante", P.nmEnderecoSetor as "Setor",
       sum(case when M.Mes = 1 and M.Tipo = 'E' then M.Qt else 0 end) as "EJaneiro", sum(case when M.Mes = 1 and M.Tipo = 'S' then M.Qt else 0 end) as "SJaneiro",
       sum(case when M.Mes = 2 and M.Tipo = 'E' then M.Qt else 0 end) as "EFevereiro", sum(case when M.Mes = 2 and M.Tipo = 'S' then M.Qt else 0 end) as "SFevereiro",
       sum(case when M.Mes = 3 and M.Tipo = 'E' then M.Qt else 0 end) as "EMarco", sum(case when M.Mes = 3 and M.Tipo = 'S' then M.Qt else 0 end) as "SMarco",
       sum(case when M.Mes = 4 and M.Tipo = 'E' then M.Qt else 0 end) as "EAbril", sum(case when M.Mes = 4 and M.Tipo = 'S' then M.Qt else 0 end) as "SAbril",
       sum(case when M.Mes = 5 and M.Tipo = 'E' then M.Qt else 0 end) as "EMaio", sum(case when M.Mes = 5 and M.Tipo = 'S' then M.Qt else 0 end) as "SMaio",
       sum(case when M.Mes = 6 and M.Tipo = 'E' then M.Qt else 0 end) as "EJunho", sum(case when M.Mes = 6 and M.Tipo = 'S' then M.Qt else 0 end) as "SJunho",
       sum(case when M.Mes = 7 and M.Tipo = 'E' then M.Qt else 0 end) as "EJulho", sum(case when M.Mes = 7 and M.Tipo = 'S' then M.Qt else 0 end) as "SJulho",
       sum(case when M.Mes = 8 and M.Tipo = 'E' then M.Qt else 0 end) as "EAgosto", sum(case when M.Mes = 8 and M.Tipo = 'S' then M.Qt else 0 end) as "SAgosto",
       sum(case when M.Mes = 9 and M.Tipo = 'E' then M.Qt else 0 end) as "ESetembro", sum(case when M.Mes = 9 and M.Tipo = 'S' then M.Qt else 0 end) as "SSetembro",
       sum(case when M.Mes = 10 and M.Tipo = 'E' then M.Qt else 0 end) as "EOutubro", sum(case when M.Mes = 10 and M.Tipo = 'S' then M.Qt else 0 end) as "SOutubro",
       sum(case when M.Mes = 11 and M.Tipo = 'E' then M.Qt else 0 end) as "ENovembro", sum(case when M.Mes = 11 and M.Tipo = 'S' then M.Qt else 0 end) as "SNovembro",
       sum(case when M.Mes = 12 and M.Tipo = 'E' then M.Qt else 0 end) as "EDezembro", sum(case when M.Mes = 12 and M.Tipo = 'S' then M.Qt else 0 end) as "SDezembro"
  from M
  join vwProduto P on P.cdProduto = M.cdProduto
 where (:pCdEnderecoSetor = 0 or P.cdEnderecoSetor = :pCdEnderecoSetor)
   and (:pCdFabricante = 0 or P.cdFabricante = :pCdFabricante)
 group by P.cdProduto, P.nmProduto, P.Embalagem, P.Altura, P.Largura, P.Comprimento, P.Volume, P.Peso,
          P.nmFabricante, P.nmEnderecoSetor
having :pCdProduto = 0 or (bool_or(M.Tipo = 'E') and bool_or(M.Tipo = 'S'))
 order by P.nmProduto, P.cdProduto
