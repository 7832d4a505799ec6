-- Orders to process (SaidasProcessar, db/schema/132) that ask for a product of a matching
-- sector (ItemDoSetor), with the route's box type and the lowest and highest status of their
-- volumes (0 without volumes). Bloqueada: an item of a matching sector whose product has no
-- picking address while the legacy stock holds it (a product without an address has no
-- sector: only the empty sector filter matches it).
-- pSituacao: 1 = only orders that already have volumes (reprinting, reprocessing); 2 = only
-- orders never processed and without volumes; 0 = no further condition.
select Sai.cdSaida as "cdSaida", Sai.dtSaida as "dtSaida", Sai.nrDocumento as "nrDocumento",
       Sai.cdSaidaStatus as "cdSaidaStatus", Sai.cdRota as "cdRota", Sai.nmCliente as "nmCliente",
       Rt.cdCaixaTipo as "cdCaixaTipo", Ct.Volume as "Volume", Ct.Capacidade as "Capacidade",
       Ct.Aproveitamento as "Aproveitamento",
       coalesce(Vol.Menor, 0) as "cdStatusMinimo", coalesce(Vol.Maior, 0) as "cdStatusMaximo",
       case when exists (select 1
                         from tbSaidaProduto Sb
                         join tbProduto Pb on Pb.cdProduto = Sb.cdProduto
                         where Sb.cdSaida = Sai.cdSaida
                           and Pb.cdEndereco is null
                           and '' like :pCdEnderecoSetor
                           and exists (select 1 from Estoque E where E.Cod_Prod = Pb.cdProduto))
            then 1 else 0 end as "Bloqueada"
from SaidasProcessar(:pCdSaidaTipo, :pCdSaida, :pNrDocumento, :pDataInicial, :pDataFinal, :pCdRotaInicial,
                     :pCdRotaFinal, :pCdSaidaStatus, :pCdCliente) Sai
cross join lateral ItemDoSetor(Sai.cdSaida, :pCdEnderecoSetor) Setor
left join tbRota Rt on Rt.cdRota = Sai.cdRota
left join tbCaixaTipo Ct on Ct.cdCaixaTipo = Rt.cdCaixaTipo
cross join lateral (select min(Vlm.cdVolumeStatus) as Menor, max(Vlm.cdVolumeStatus) as Maior, count(*) as Quantidade
                    from tbSaidaVolume Vlm
                    where Vlm.cdSaida = Sai.cdSaida) Vol
where (:pSituacao <> 1 or Vol.Quantidade > 0)
  and (:pSituacao <> 2 or (Sai.DataHoraProcessamento is null and Vol.Quantidade = 0))
