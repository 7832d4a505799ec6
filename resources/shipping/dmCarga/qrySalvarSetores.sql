insert into tbCargaSetor (cdCarga, cdEnderecoSetor)
select distinct :pCdCarga, unnest(cast(:pCodigos as integer[]))
