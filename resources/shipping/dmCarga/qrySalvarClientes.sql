insert into tbCargaCliente (cdCarga, cdCliente)
select distinct :pCdCarga, unnest(cast(:pCodigos as integer[]))
