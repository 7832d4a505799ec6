-- Both tables in one statement.
with Legado as (
  update Endereco set Cod_Tipo = :pCdEnderecoSetor where Localizacao = :pNmEndereco
  returning Localizacao
)
update tbEndereco set cdEnderecoSetor = :pCdEnderecoSetor where nmEndereco = :pNmEndereco
