-- Boxes at a store or in transit, with the volumes of each box's latest order, per route,
-- client, order date and box status. TCxa: the client's rows. Dates "yyyy-mm-dd" or NULL (no
-- bound); route and client 0 = all.
with Caixa as (
  select Cx.cdCaixa, St.nmCaixaStatus, Cli.cdRota, Rt.nmRota, Cli.cdCliente, Cli.nmCliente, Sai.dtSaida
  from tbCaixa Cx
  join tbCaixaStatus St on St.cdCaixaStatus = Cx.cdCaixaStatus
  join tbSaidaVolume V on V.cdCaixa = Cx.cdCaixa
  join tbSaida Sai on Sai.cdSaida = V.cdSaida
  join tbCliente Cli on Cli.cdCliente = Sai.cdCliente
  join tbRota Rt on Rt.cdRota = Cli.cdRota
  where Cx.cdCaixaStatus in (3, 5)
    and V.cdSaida = (select max(V2.cdSaida) from tbSaidaVolume V2 where V2.cdCaixa = Cx.cdCaixa)
    and (:pCdCliente = 0 or Cli.cdCliente = :pCdCliente)
    and (:pCdRota = 0 or Cli.cdRota = :pCdRota)
    and (:pDtInicio::date is null or Sai.dtSaida::date >= :pDtInicio::date)
    and (:pDtFinal::date is null or Sai.dtSaida::date <= :pDtFinal::date)
), PorCliente as (
  select C.*, (count(*) over (partition by C.cdCliente))::integer as TCxa from Caixa C
)
select P.TCxa as "TCxa", P.cdRota as "CdRota", P.nmRota as "NmRota", P.cdCliente as "CdCliente",
       P.nmCliente as "NmCliente", P.dtSaida as "DtSaida", P.nmCaixaStatus as "NmCaixaStatus",
       count(*)::integer as "QtdCxa"
from PorCliente P
group by P.TCxa, P.cdRota, P.nmRota, P.cdCliente, P.nmCliente, P.dtSaida, P.nmCaixaStatus
order by P.nmRota, P.nmCliente, P.dtSaida
