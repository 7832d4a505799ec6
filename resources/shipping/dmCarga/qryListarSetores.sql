select case when exists (select 1 from tbCargaSetor Cs where Cs.cdCarga = :pCdCarga and Cs.cdEnderecoSetor = St.cdEnderecoSetor)
            then 1 else 0 end as "Ativo",
       St.cdEnderecoSetor as "cdEnderecoSetor", St.nmEnderecoSetor as "nmEnderecoSetor"
from tbEnderecoSetor St
where exists (select 1 from tbEndereco E where E.cdEnderecoSetor = St.cdEnderecoSetor and E.cdEnderecoTipo = 1)
order by St.nmEnderecoSetor
