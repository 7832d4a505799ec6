-- Stock at the storage addresses per address type and sector: all of it, the part whose batch
-- expires within the next 180 days and the part whose batch has expired (a batch expiring
-- exactly now counts in neither). Summed per type and sector code first, only the batches
-- that expire within 180 days joined (a small table), the sector names joined last. "Now" is
-- the statement's time, as getdate() gives it, taken directly: getdate() is not declared
-- parallel safe, and a statement that calls it is never scanned in parallel.
with Agora as (
  select statement_timestamp()::timestamp as Dt
), Perto as (
  select Lt.cdLote, case when Lt.dtVencimento < A.Dt then 1 when Lt.dtVencimento > A.Dt then 2 end as Faixa
  from tbLote Lt
  cross join Agora A
  where Lt.dtVencimento <= A.Dt + interval '180 days'
), Soma as (
  select Edr.cdEnderecoTipo, Edr.cdEnderecoSetor, sum(Ep.qtLote) as Estoque,
         coalesce(sum(Ep.qtLote) filter (where P.Faixa = 2), 0) as PreVencido,
         coalesce(sum(Ep.qtLote) filter (where P.Faixa = 1), 0) as Vencido
  from tbEstoqueProducao Ep
  inner join tbEndereco Edr on Edr.cdEndereco = Ep.cdEndereco
  left join Perto P on P.cdLote = Ep.cdLote
  where Edr.cdEnderecoSetor is not null
  group by Edr.cdEnderecoTipo, Edr.cdEnderecoSetor
)
select S.cdEnderecoTipo as "CdEnderecoTipo", S.cdEnderecoSetor as "CdEnderecoSetor",
       Str.nmEnderecoSetor as "NmEnderecoSetor", S.Estoque as "Estoque", S.PreVencido as "PreVencido",
       S.Vencido as "Vencido"
from Soma S
inner join tbEnderecoSetor Str on Str.cdEnderecoSetor = S.cdEnderecoSetor
order by S.cdEnderecoTipo, Str.nmEnderecoSetor
