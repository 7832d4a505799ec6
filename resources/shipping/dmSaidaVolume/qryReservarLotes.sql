-- The stock that can serve each product line of the volume, in the order the choice walks it:
-- the batches at storage addresses (stock type 4) by their order of preference Ordem (picking
-- addresses "1", other addresses "2", then the expiry date "yyyymmdd" and the entry
-- "yyyy-mm-dd hh:mm:ss", empty when none; ties by batch and address) and, when the parameter
-- saiBuscarAreaEspera is 1, the waiting area after them (type 1, no address, "3" and the same two
-- parts), each with what is left after the reservations that block stock (the volume's own are
-- about to be replaced, so they do not count), only where at least one package is left.
-- The walk takes whole packages from each row in turn, so once a line's packages are covered
-- the rows after would give nothing: the statement stops there. The addresses are read one
-- balance at a time from ixEstoqueProducaoPreferencia (product, Ordem, batch, address), the
-- next after the last one read; the waiting area only for a line the addresses leave short.
-- A line always gets its first usable row, even when it asks for less than a package (the walk
-- checks the product's address on it).
with recursive Linha as (
  select Vp.cdProduto, case when Vp.qtEmbalagem > 0 then Vp.qtEmbalagem else 1 end as qtEmbalagem,
         Vp.qtSolicitada, coalesce(Prd.cdEndereco, 0) as cdEnderecoProduto
  from tbSaidaVolumeProduto Vp
  join tbProduto Prd on Prd.cdProduto = Vp.cdProduto
  where Vp.cdVolume = :pCdVolume
), Parametro as (
  select (select vlParametro from tbParametro where lower(nmParametro) = lower('saiBuscarAreaEspera')) as BuscarEspera,
         (select vlParametro from tbParametro where lower(nmParametro) = lower('saiTipoSeparacao')) as TipoSeparacao
), Bloqueio as (
  select cdReservaMotivo from tbEstoqueReservaMotivo where BloqueiaEstoque = 1
), Endereco (cdProduto, qtEmbalagem, Faltam, Passo, Ordem, cdLote, cdEndereco, qtDisponivel) as (
  -- step 0: every whole package of the line missing, before the first balance
  select Linha.cdProduto, Linha.qtEmbalagem::bigint,
         case when Linha.qtSolicitada >= Linha.qtEmbalagem then Linha.qtSolicitada / Linha.qtEmbalagem else 0 end::bigint,
         0, ''::text, 0, 0, 0::bigint
  from Linha
  union all
  -- step n: the next usable balance after the one step n-1 read, while packages are missing
  select E.cdProduto, E.qtEmbalagem, E.Faltam - S.qtDisponivel / E.qtEmbalagem, E.Passo + 1,
         S.Ordem, S.cdLote, S.cdEndereco, S.qtDisponivel
  from Endereco E
  cross join lateral (
    select Ep.Ordem, Ep.cdLote, Ep.cdEndereco, Ep.qtLote - R.qtReservada as qtDisponivel
    from tbEstoqueProducao Ep
    cross join lateral (
      select coalesce(sum(Rs.qtReservada), 0) as qtReservada
      from tbEstoqueReserva Rs
      where Rs.cdLote = Ep.cdLote and Rs.cdEstoqueTipo = 4 and coalesce(Rs.cdEndereco, 0) = Ep.cdEndereco
        and Rs.cdReservaMotivo in (select cdReservaMotivo from Bloqueio)
        and not (Rs.cdReservaMotivo = 1 and Rs.cdRegistro = :pCdVolume)
    ) R
    where Ep.cdProduto = E.cdProduto
      and (Ep.Ordem, Ep.cdLote, Ep.cdEndereco) > (E.Ordem, E.cdLote, E.cdEndereco)
      and Ep.qtLote - R.qtReservada >= E.qtEmbalagem
    order by Ep.Ordem, Ep.cdLote, Ep.cdEndereco
    limit 1
  ) S
  where E.Passo = 0 or E.Faltam > 0
), Curto as materialized (
  -- lines still short after their addresses: the packages missing, whether any address served
  -- (this and the waiting area below are planned apart: inlined, the planner spent 20 to 50 ms
  -- on every call weighing them against the rest of the statement)
  select E.cdProduto, min(E.qtEmbalagem) as qtEmbalagem, min(E.Faltam) as Faltam, max(E.Passo) > 0 as ComEndereco
  from Endereco E
  group by E.cdProduto
  having (min(E.Faltam) > 0 or max(E.Passo) = 0) and (select BuscarEspera from Parametro) = '1'
), Espera as materialized (
  select C.cdProduto, W.Ordem, W.cdLote, W.qtDisponivel
  from Curto C
  cross join lateral (
    select D.*, row_number() over Walk as n,
           coalesce(sum(D.qtDisponivel / C.qtEmbalagem) over (Walk rows between unbounded preceding and 1 preceding), 0)::bigint
             as Antes
    from (
      select Ee.cdLote,
             OrdemPreferenciaEstoque('3', L.dtVencimento, Ee.dtEntrada) as Ordem,
             Ee.qtLote - (select coalesce(sum(Rs.qtReservada), 0)
                          from tbEstoqueReserva Rs
                          where Rs.cdLote = Ee.cdLote and Rs.cdEstoqueTipo = 1 and coalesce(Rs.cdEndereco, 0) = 0
                            and Rs.cdReservaMotivo in (select cdReservaMotivo from Bloqueio)
                            and not (Rs.cdReservaMotivo = 1 and Rs.cdRegistro = :pCdVolume)) as qtDisponivel
      from tbLote L
      join tbEstoqueEspera Ee on Ee.cdLote = L.cdLote
      where L.cdProduto = C.cdProduto
    ) D
    where D.qtDisponivel >= C.qtEmbalagem
    window Walk as (order by D.Ordem, D.cdLote)
  ) W
  where W.Antes < C.Faltam or (W.n = 1 and not C.ComEndereco)
), Estoque as (
  select cdProduto, cdLote, 4 as cdEstoqueTipo, cdEndereco, Ordem, qtDisponivel from Endereco where Passo > 0
  union all
  select cdProduto, cdLote, 1, 0, Ordem, qtDisponivel from Espera
)
select Linha.cdProduto as "cdProduto", Linha.qtEmbalagem as "qtEmbalagem", Linha.qtSolicitada as "qtSolicitada",
       Linha.cdEnderecoProduto as "cdEnderecoProduto", Est.cdLote as "cdLote", Est.cdEstoqueTipo as "cdEstoqueTipo",
       Est.cdEndereco as "cdEndereco", Est.Ordem as "Ordem", Est.qtDisponivel as "qtDisponivel",
       coalesce((select TipoSeparacao from Parametro), '') as "TipoSeparacao"
from Linha
join Estoque Est on Est.cdProduto = Linha.cdProduto
order by 1, 8, 5, 6, 7
