-- Stock at the storage addresses per address type and sector: all of it, the part whose batch
-- expires within the next 180 days and the part whose batch has expired. A batch expiring
-- exactly now counts in neither.
select Edr.cdEnderecoTipo as "CdEnderecoTipo", Edr.cdEnderecoSetor as "CdEnderecoSetor",
       Str.nmEnderecoSetor as "NmEnderecoSetor", sum(Ep.qtLote) as "Estoque",
       coalesce(sum(Ep.qtLote) filter (where Lt.dtVencimento > Agora.Dt
                                         and Lt.dtVencimento <= Agora.Dt + interval '180 days'), 0) as "PreVencido",
       coalesce(sum(Ep.qtLote) filter (where Lt.dtVencimento < Agora.Dt), 0) as "Vencido"
from tbEstoqueProducao Ep
inner join tbEndereco Edr on Edr.cdEndereco = Ep.cdEndereco
inner join tbEnderecoSetor Str on Str.cdEnderecoSetor = Edr.cdEnderecoSetor
inner join tbLote Lt on Lt.cdLote = Ep.cdLote
cross join (select getdate() as Dt) Agora
group by Edr.cdEnderecoTipo, Edr.cdEnderecoSetor, Str.nmEnderecoSetor
order by Edr.cdEnderecoTipo, Str.nmEnderecoSetor
