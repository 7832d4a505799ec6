select cdImpressaoStatus as "cdImpressaoStatus", nmImpressaoStatus as "nmImpressaoStatus"
  from tbImpressaoStatus
 order by cdImpressaoStatus
