with Entrada as (
  update tbEntrada
     set cdEntradaTipo = :pCdEntradaTipo, cdEntradaStatus = 2, cdSegregadoMotivo = nullif(:pCdSegregadoMotivo, 0),
         dtConferencia = getdate(), cdImpressaoStatus = 1
   where cdEntrada = :pCdEntrada
  returning cdEntrada
)
insert into tbIntegracaoEntradaRetorno (cdEntrada, dtCadastro)
select cdEntrada, getdate() from Entrada
returning cdEntrada as "cdEntrada"
