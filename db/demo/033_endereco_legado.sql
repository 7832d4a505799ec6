-- Armazenagem para o estoque: as ruas U a Z com 2.500 + 500 * :escala posições de pallet a
-- mais (102.500 na escala 200) e as tabelas antigas de setores (Tipo) e endereços (Endereco)
-- em dia com as atuais, como os módulos antigos do produto as mantêm. Os gatilhos do banco
-- espelham as linhas antigas nas atuais; aqui elas já existem, então só se confirmam.
-- Rodar de novo não duplica as linhas.
insert into tbEnderecoRua (cdEnderecoRua, nmEnderecoRua)
select r, 'Rua ' || chr(64 + r) from generate_series(21, 26) r
on conflict do nothing;

-- Pallet: rua (21 a 26), prédio, nível e posição; setor pela rua.
insert into tbEndereco (cdEndereco, nmEndereco, cdEnderecoRua, cdEnderecoSetor, cdEnderecoTipo, Volume, Status)
select 200000 + i,
       lpad((21 + (i - 1) / 20000)::text, 2, '0') || lpad((1 + (i - 1) / 400 % 50)::text, 2, '0')
         || lpad((1 + (i - 1) / 50 % 8)::text, 2, '0') || lpad((1 + (i - 1) % 50)::text, 2, '0') || '01',
       21 + (i - 1) / 20000, 1 + ((i - 1) / 20000) % 8, 2, 2000000, case when i % 211 = 0 then 1 else 0 end
from generate_series(1, 2500 + 500 * :escala) i
on conflict do nothing;

insert into Tipo (Cod_Tipo, Descricao, Tipo_Rep)
select cdEnderecoSetor, nmEnderecoSetor, 'S' from tbEnderecoSetor
on conflict do nothing;

insert into Endereco (Localizacao, Cod_Tipo, OrdemP, Rua, Nivel, Lado)
select nmEndereco, cdEnderecoSetor, 1, cdEnderecoRua, '00', '00'
from tbEndereco
where cdEnderecoSetor is not null
on conflict do nothing;
