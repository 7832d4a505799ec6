-- Whether a live volume other than this one holds the box; read once the box is locked, in a
-- statement of its own, so a link committed meanwhile is seen.
select CaixaComOutroVolume(:pCdCaixa, :pCdVolume) as "Ocupada"
