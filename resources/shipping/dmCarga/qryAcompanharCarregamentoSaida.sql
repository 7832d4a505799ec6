select V.cdVolume as "cdVolume", V.nrVolume as "nrVolume", V.cdCaixa as "cdCaixa", V.cdCaixaTipo as "cdCaixaTipo",
       Ct.nmCaixaTipo as "nmCaixaTipo", L.nmEnderecoSetor as "nmEnderecoSetor",
       case when exists (select 1 from tbCargaConferencia C where C.cdCarga = S.cdCarga and C.cdVolume = V.cdVolume)
            then 1 else 0 end as "Conferido"
from tbSaidaVolume V
join tbSaida S on S.cdSaida = V.cdSaida
left join tbCaixaTipo Ct on Ct.cdCaixaTipo = V.cdCaixaTipo
join lateral (
  select max(St.nmEnderecoSetor) as nmEnderecoSetor
  from tbSaidaVolumeProduto Vp
  join tbProduto P on P.cdProduto = Vp.cdProduto
  left join tbEndereco E on E.cdEndereco = P.cdEndereco
  left join tbEnderecoSetor St on St.cdEnderecoSetor = E.cdEnderecoSetor
  where Vp.cdVolume = V.cdVolume
  having count(*) > 0
) L on true
where V.cdSaida = :pCdSaida
order by V.nrVolume
