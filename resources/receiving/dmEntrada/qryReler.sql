-- The invoice's status read again inside the confirmation, its row locked until the end of it:
-- a second workstation confirming the same invoice waits here and then sees status 2.
select cdEntradaStatus as "cdEntradaStatus" from tbEntrada where cdEntrada = :pCdEntrada for update
