with Tipos as (
  delete from tbCargaSaidaTipo where cdCarga = :pCdCarga
), Setores as (
  delete from tbCargaSetor where cdCarga = :pCdCarga
)
delete from tbCargaCliente where cdCarga = :pCdCarga
