-- The batch lines the reservation chose, all in one statement: four arrays of one element per
-- line (batch, stock type, address with 0 for none, quantity), kept in their order.
insert into tbSaidaVolumeLote (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtAtendida)
select :pCdVolume, L.cdLote, L.cdEstoqueTipo, nullif(L.cdEndereco, 0), L.qtLote, L.qtLote
from unnest(:pLotes::integer[], :pTipos::integer[], :pEnderecos::integer[], :pQuantidades::integer[])
       with ordinality as L (cdLote, cdEstoqueTipo, cdEndereco, qtLote, n)
order by L.n
