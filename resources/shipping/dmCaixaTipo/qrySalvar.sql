with Novo as (
  insert into tbCaixaTipo (cdCaixaTipo, nmCaixaTipo, Altura, Largura, Comprimento, Volume, Aproveitamento,
                           Peso, Capacidade, qtLacre, vlUnitario, Rastrear, cdCaixaTipoStatus)
  select ProximoCodigo('tbCaixaTipo', 'cdCaixaTipo'), left(:pNmCaixaTipo, 255), :pAltura, :pLargura,
         :pComprimento, :pVolume, :pAproveitamento, :pPeso, :pCapacidade, :pQtLacre, :pVlUnitario,
         :pRastrear, :pCdCaixaTipoStatus
  where :pCdCaixaTipo = 0
  returning cdCaixaTipo
), Alterado as (
  update tbCaixaTipo
     set nmCaixaTipo = left(:pNmCaixaTipo, 255), Altura = :pAltura, Largura = :pLargura,
         Comprimento = :pComprimento, Volume = :pVolume, Aproveitamento = :pAproveitamento,
         Peso = :pPeso, Capacidade = :pCapacidade, qtLacre = :pQtLacre, vlUnitario = :pVlUnitario,
         Rastrear = :pRastrear, cdCaixaTipoStatus = :pCdCaixaTipoStatus
   where cdCaixaTipo = :pCdCaixaTipo and :pCdCaixaTipo <> 0
  returning cdCaixaTipo
)
select cdCaixaTipo as "cdCaixaTipo" from Novo
union all
select cdCaixaTipo from Alterado
