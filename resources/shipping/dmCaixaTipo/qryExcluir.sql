delete from tbCaixaTipo where cdCaixaTipo = :pCdCaixaTipo
