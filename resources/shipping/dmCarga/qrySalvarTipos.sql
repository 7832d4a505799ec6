insert into tbCargaSaidaTipo (cdCarga, cdSaidaTipo)
select distinct :pCdCarga, unnest(cast(:pCodigos as integer[]))
