-- An empty date takes the server's clock (to the millisecond); texts are cut to 255.
insert into tbHistorico (cdUsuario, cdFuncao, cdRegistro, DataHora, Observacao, Estacao, Modulo, Versao)
values (:pCdUsuario, :pCdFuncao, :pCdRegistro,
        coalesce(cast(nullif(:pDataHora, '') as timestamp(0)), date_trunc('milliseconds', getdate())),
        left(:pObservacao, 255), left(:pEstacao, 255), left(:pModulo, 255), left(:pVersao, 255))
