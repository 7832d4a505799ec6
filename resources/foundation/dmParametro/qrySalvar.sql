update tbParametro set vlParametro = :pVlParametro where cdParametro = :pCdParametro
