with Saidas as (
  update tbSaida set cdCarga = null where cdCarga = :pCdCarga
), Conferencia as (
  delete from tbCargaConferencia where cdCarga = :pCdCarga
), Clientes as (
  delete from tbCargaCliente where cdCarga = :pCdCarga
), Setores as (
  delete from tbCargaSetor where cdCarga = :pCdCarga
), Tipos as (
  delete from tbCargaSaidaTipo where cdCarga = :pCdCarga
)
delete from tbCarga where cdCarga = :pCdCarga
