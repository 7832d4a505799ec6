insert into tbEntradaLoteValidadeMinima as V (cdEntrada, cdLote, cdUsuario, dtVencimento, dtValidadeMinima)
values (:pCdEntrada, :pCdLote, :pCdUsuario, cast(:pDtVencimento as timestamp), cast(:pDtValidadeMinima as timestamp))
on conflict (cdEntrada, cdLote, cdUsuario) do update
   set dtVencimento = excluded.dtVencimento, dtValidadeMinima = excluded.dtValidadeMinima
